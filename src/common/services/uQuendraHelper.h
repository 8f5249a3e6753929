#pragma once

#include "buffers/uBitArray.h"
#include "led/uLedColor.h"

#include <QByteArray>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// The fixed LED palettes of the three colour modes and the arithmetic the matrix builders
// need to turn pictures into card bit planes. Every function is safe from any thread:
// palettes are built once and never change, logarithms and powers are computed, and the
// gamma curves are cached per exact (maximum, gamma) pair under a lock, with a lock-free
// look-up of the curve asked last.
class QuendraHelper
{
public:
    // Red.
    static const std::vector<TLedColor> &GetSingleColorPalette();
    // Red, yellow, green.
    static const std::vector<TLedColor> &GetDoubleColorPalette();
    // Red, yellow, green, blue, magenta, cyan, white.
    static const std::vector<TLedColor> &GetFullColorPalette();

    // count itself when it is a multiple of 16, else the next multiple of 16.
    static int RoundUpTo16(int count);

    // Byte i holds bits 8i .. 8i + 7, bit 8i in the most significant position. When the
    // bit count is not a multiple of 8 the output is left as it was.
    static void BitsToBytes(const TBitArray &bits, QByteArray &bytes);
    // The same as a result: empty when the bit count is not a multiple of 8.
    static QByteArray BitsToBytes(const TBitArray &bits);

    // n with 2^n = value for n in 0..30; -1 for any value that is not such a power.
    static int Log2(int value);
    // 2^n as an integer: 0 for negative n (2^n < 1 truncates to 0); n above 30 does not
    // fit and raises std::out_of_range.
    static int PowerOfTwo(int n);

    // Trunc((level / 255) ^ gamma * maxValue), computed in extended precision and cached
    // for the exact gamma given (never for a neighbouring one). level is a channel value
    // 0..255; a result that is no finite integer raises std::domain_error.
    static int GetGammaValue(int level, int maxValue, float gamma);

    // The 256 gamma results of one (maximum, gamma) pair, level-indexed; the table lives
    // until exit, so callers may keep the reference for a whole picture. A level whose
    // result is no finite integer (a gamma at or below 0 at level 0) holds NoGammaValue.
    using GammaTable = std::array<int, 256>;
    static constexpr int NoGammaValue = INT_MIN;
    static const GammaTable &GetGammaTable(int maxValue, float gamma);
};
