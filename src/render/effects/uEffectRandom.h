#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The random numbers of one effect object: seeded once when the effect is made, so effects
// built on two threads never disturb each other, and replaceable in tests.
class TEffectRandom
{
public:
    TEffectRandom();

    // A uniform integer r with 0 <= r < range; 0 for a range of zero or less.
    int Value(int range);

    // Starts the sequence again from a known seed.
    void Seed(std::uint64_t seed) { m_engine.seed(seed); }
    // Every later draw asks the script (with the range) instead of the generator; the
    // answer is brought into 0 .. range - 1.
    void Script(std::function<int(int)> script) { m_script = std::move(script); }

private:
    std::mt19937_64 m_engine;
    std::function<int(int)> m_script;
};
