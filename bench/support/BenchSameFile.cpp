/*
 * Compares two byte arrays and, when they differ, skips the benchmark with a message locating the
 * difference.
 */
#include "BenchSameFile.h"

#include <algorithm>
#include <string>

bool SameFile(benchmark::State &state, const QByteArray &made, const QByteArray &plain)
{
    if (made == plain)
        return true;
    const qsizetype common = std::min(made.size(), plain.size());
    // The search is bounded by the shorter size: 10 bytes that begin a 12-byte file report byte
    // 10.
    const qsizetype at = std::mismatch(made.begin(), made.begin() + common, plain.begin()).first - made.begin();
    const std::string error = "the file differs from the plain pass's at byte " + std::to_string(at) + " ("
                              + std::to_string(made.size()) + " against " + std::to_string(plain.size())
                              + " bytes)";
    state.SkipWithError(error.c_str());
    return false;
}
