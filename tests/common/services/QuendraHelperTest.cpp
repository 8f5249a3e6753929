/*
 * Checks palettes, bit packing, rounding, powers of two and gamma values against tables of
 * expected results. Bit packing and gamma are also compared with plain reference functions that
 * work one bit or one level at a time. Palettes and gamma tables are compared by address too,
 * which pins that a repeated request gets the same object. The last test asks for gamma values
 * from eight threads at once.
 */
#include "services/uQuendraHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A '1' becomes a set bit and any other character a clear one; the leftmost character is bit 0.
TBitArray BitsOf(const char *text)
{
    TBitArray bits;
    for (const char *c = text; *c; ++c)
        bits.Add(*c == '1' ? 1 : 0);
    return bits;
}

// One bit at a time, the way the card reads the bytes: first bit in the high bit.
QByteArray ReferenceBytes(const TBitArray &bits)
{
    // The count must be a multiple of 8: 12 bits would get one byte, and bit 8 would then index
    // past it.
    QByteArray bytes(bits.Count() / 8, '\0');
    for (int i = 0; i < bits.Count(); ++i) {
        if (bits[i])
            bytes[i / 8] = char(std::uint8_t(bytes[i / 8]) | (0x80 >> (i % 8)));
    }
    return bytes;
}

int ReferenceGamma(int level, int maxValue, float gamma)
{
    // Cut off, not rounded: level 128, maximum 31 and gamma 2.0 give about 7.81 and so 7. Level 0
    // with a negative gamma has no finite result, so callers keep to positive gammas.
    return int(std::trunc(std::pow(level / 255.0L, static_cast<long double>(gamma)) * maxValue));
}

} // namespace

TEST(QuendraHelper, PalettesInOrderBuiltOnce)
{
    struct Case
    {
        const std::vector<TLedColor> &(*get)();
        std::vector<std::uint32_t> colors;
    };
    const Case cases[] = {
        {&QuendraHelper::GetSingleColorPalette, {0x0000FF}},
        {&QuendraHelper::GetDoubleColorPalette, {0x0000FF, 0x00FFFF, 0x00FF00}},
        {&QuendraHelper::GetFullColorPalette,
         {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF}},
    };
    for (const Case &c : cases) {
        const std::vector<TLedColor> &palette = c.get();
        // Compares addresses, so a getter that built an equal list anew would fail.
        EXPECT_EQ(&palette, &c.get()) << "the same list on every call";
        ASSERT_EQ(palette.size(), c.colors.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            EXPECT_EQ(palette[i].Color, c.colors[i]);
            EXPECT_EQ(palette[i].GetA(), 255);
        }
    }
    // Color has red in its low byte and Argb has blue there, so yellow is 0x00FFFF in one and
    // 0xFFFFFF00, with full alpha, in the other.
    EXPECT_EQ(QuendraHelper::GetDoubleColorPalette()[1].Argb, 0xFFFFFF00u) << "yellow";
}

TEST(QuendraHelper, RoundUpTo16)
{
    // Rounding goes towards the larger number, also below zero: -17 gives -16 and -1 gives 0.
    // INT_MAX - 15 is the largest multiple of 16 an int holds.
    const std::pair<int, int> cases[] = {{0, 0},
                                         {1, 16},
                                         {15, 16},
                                         {16, 16},
                                         {17, 32},
                                         {33, 48},
                                         {1024, 1024},
                                         {-1, 0},
                                         {-16, -16},
                                         {-17, -16},
                                         {INT_MAX - 15, INT_MAX - 15}};
    for (auto [count, rounded] : cases)
        EXPECT_EQ(QuendraHelper::RoundUpTo16(count), rounded) << count;
    // The next multiple would be 2^31, which does not fit an int.
    EXPECT_THROW(QuendraHelper::RoundUpTo16(INT_MAX), std::out_of_range);
}

TEST(QuendraHelper, BitsToBytesFirstBitHigh)
{
    struct Case
    {
        const char *bits;
        QByteArray bytes;
    };
    // "10000001" reads the same both ways; only the second case, 0x40 then 0xfe, tells a reversed
    // bit order.
    const Case cases[] = {
        {"10000001", QByteArray::fromHex("81")},
        {"0100000011111110", QByteArray::fromHex("40fe")},
        {"", QByteArray()},
    };
    for (const Case &c : cases) {
        // Old content shows that a successful call replaces the output, even with nothing for an
        // empty input.
        QByteArray out("stale");
        QuendraHelper::BitsToBytes(BitsOf(c.bits), out);
        EXPECT_EQ(out, c.bytes) << c.bits;
    }

    // A count that is no multiple of 8 leaves the output alone (and gives nothing back).
    QByteArray untouched("keep");
    QuendraHelper::BitsToBytes(BitsOf("101010101010"), untouched);
    EXPECT_EQ(untouched, QByteArray("keep"));
    EXPECT_TRUE(QuendraHelper::BitsToBytes(BitsOf("1")).isEmpty());

    // Planes whose length ends inside a packed word, against the bit-by-bit reference.
    std::mt19937 random(7);
    // 64 bits fill whole words; the others leave 8, 56 and 40 bits beyond a multiple of 64.
    for (int count : {64, 72, 8 * 127, 1024 * 128 + 40}) {
        TBitArray bits(count);
        for (int i = 0; i < count; ++i)
            bits.SetBit(i, random() & 1);
        EXPECT_EQ(QuendraHelper::BitsToBytes(bits), ReferenceBytes(bits)) << count;
    }
}

TEST(QuendraHelper, LogarithmAndPowerAreBounded)
{
    // Only exact powers of two have a logarithm here; zero, negatives and values between powers,
    // such as 3 or 255, give -1.
    const std::pair<int, int> logs[] = {{1, 0},
                                        {2, 1},
                                        {32, 5},
                                        {256, 8},
                                        {1 << 30, 30},
                                        {0, -1},
                                        {3, -1},
                                        {255, -1},
                                        {-8, -1},
                                        {INT_MIN, -1},
                                        {INT_MAX, -1}};
    for (auto [value, exponent] : logs)
        EXPECT_EQ(QuendraHelper::Log2(value), exponent) << value;

    // A negative exponent gives 0, and 30 is the largest accepted, since 2^31 exceeds an int.
    const std::pair<int, int> powers[] = {{0, 1}, {1, 2}, {5, 32}, {8, 256}, {30, 1 << 30}, {-1, 0}, {INT_MIN, 0}};
    for (auto [n, value] : powers)
        EXPECT_EQ(QuendraHelper::PowerOfTwo(n), value) << n;
    EXPECT_THROW(QuendraHelper::PowerOfTwo(31), std::out_of_range);
}

TEST(QuendraHelper, GammaIsKeyedByTheExactValue)
{
    struct Case
    {
        // Neither level nor result is clamped: level 300 with gamma 2.0 gives 42 for a maximum of
        // 31, and level 10 with gamma -1.0 gives 790.
        int level;
        int maxValue;
        float gamma;
        int value;
    };
    // Asked in this order on purpose: a tolerance-keyed cache would answer the 2.1 and
    // 2.05 questions with the 2.0 results asked before them.
    const Case cases[] = {
        {128, 31, 2.0f, 7},
        {0, 255, 2.5f, 0},
        {255, 255, 2.5f, 255},
        {128, 255, 2.0f, 64},
        {128, 255, 2.1f, 59},
        {128, 31, 2.05f, 7},
        {128, 31, 2.2f, 6},
        {200, 31, 2.2f, 18},
        {10, 31, -1.0f, 790},
        {300, 31, 2.0f, 42},
        {128, 31, 2.0f, 7},
        {128, 255, 2.0f, 64},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuendraHelper::GetGammaValue(c.level, c.maxValue, c.gamma), c.value)
            << c.level << " " << c.maxValue << " " << c.gamma;

    const QuendraHelper::GammaTable &table = QuendraHelper::GetGammaTable(31, 2.0f);
    EXPECT_EQ(&table, &QuendraHelper::GetGammaTable(31, 2.0f));
    EXPECT_EQ(table[128], 7);
    EXPECT_EQ(table[255], 31);

    // A level whose curve point is infinite raises instead of handing out garbage.
    EXPECT_THROW(QuendraHelper::GetGammaValue(0, 31, -1.0f), std::domain_error);
    // The table marks such a level with NoGammaValue; GetGammaValue is what turns it into an
    // exception.
    EXPECT_EQ(QuendraHelper::GetGammaTable(31, -1.0f)[0], QuendraHelper::NoGammaValue);
}

TEST(QuendraHelper, GammaFromManyThreadsMatchesTheFormula)
{
    const float gammas[] = {1.0f, 1.8f, 2.2f, 2.5f, 2.2000001f};
    const int maxima[] = {1, 3, 15, 31, 255};
    std::vector<std::thread> threads;
    threads.reserve(8);
    // One counter per thread, so no lock is needed. They are read only after the joins, which
    // keeps the assertions on the main thread.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (float gamma : gammas) {
                    // Shifting by the thread number makes threads ask for different maxima at the
                    // same time, while threads 0 and 5 ask for the same one. In 20 rounds each
                    // thread passes every maximum four times.
                    const int maxValue = maxima[(t + round) % 5];
                    for (int level = 0; level < 256; ++level) {
                        if (QuendraHelper::GetGammaValue(level, maxValue, gamma)
                            != ReferenceGamma(level, maxValue, gamma))
                            ++mismatches[std::size_t(t)];
                    }
                }
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}
