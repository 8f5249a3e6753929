/*
 * Draws bounded random integers from a seeded engine, or from a script when one is set.
 */
#include "uEffectRandom.h"

#include <QRandomGenerator>

TEffectRandom::TEffectRandom() : m_engine(QRandomGenerator::global()->generate64()) {}

int TEffectRandom::Value(int range)
{
    if (range <= 0)
        return 0;
    if (m_script) {
        const int r = m_script(range) % range;
        // The remainder keeps its sign: a script answer of -1 with range 5 becomes 4.
        return r < 0 ? r + range : r;
    }
    return static_cast<int>(std::uniform_int_distribution<int>(0, range - 1)(m_engine));
}
