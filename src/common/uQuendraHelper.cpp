/*
 * Supplies colour palettes, small integer and bit conversions, and gamma curves. A gamma lookup
 * goes from GetGammaValue to GetGammaTable, which tries the pair this thread used last before it
 * locks the shared cache, where a missing curve is built for levels 0 to 255. Levels without a
 * usable integer result are marked in the table, and asking for one of them through GetGammaValue
 * throws.
 */
#include "uQuendraHelper.h"

#include <QString>

#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

std::vector<TLedColor> Palette(std::initializer_list<std::uint32_t> windowsColors)
{
    std::vector<TLedColor> palette;
    for (std::uint32_t color : windowsColors)
        palette.push_back(TLedColor::Create(color));
    return palette;
}

// The gamma curves asked for so far, keyed by the maximum and the gamma's exact bits.
// Tables are created once and never move or change, so references to them stay valid.
class GammaCache
{
public:
    using Key = std::pair<int, std::uint32_t>;

    // Keying by bits also lets a NaN gamma find its table again; as a float it would break the
    // map's ordering.
    static Key KeyOf(int maxValue, float gamma)
    {
        // 0.0 and -0.0 give the same curve; one key serves both.
        return {maxValue, gamma == 0.0f ? 0u : std::bit_cast<std::uint32_t>(gamma)};
    }

    const QuendraHelper::GammaTable &Table(int maxValue, float gamma)
    {
        const Key key = KeyOf(maxValue, gamma);
        // Held during the build too, so a second thread asking for the same new pair waits and
        // gets the first one's table.
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_tables.find(key);
        if (found == m_tables.end())
            found = m_tables.emplace(key, Build(maxValue, gamma)).first;
        return *found->second;
    }

private:
    // A level that can't be computed gets the marker instead of an exception, so the rest of the
    // curve stays usable: a negative gamma makes level 0 infinite, for example.
    static std::unique_ptr<QuendraHelper::GammaTable> Build(int maxValue, float gamma)
    {
        auto table = std::make_unique<QuendraHelper::GammaTable>();
        for (int level = 0; level < 256; ++level) {
            const std::optional<int> value = TryCompute(level, maxValue, gamma);
            (*table)[std::size_t(level)] = value.value_or(QuendraHelper::NoGammaValue);
        }
        return table;
    }

public:
    static std::optional<int> TryCompute(int level, int maxValue, float gamma)
    {
        // Level 128 with maximum 255 and gamma 2.0 gives 64.25, which is cut to 64.
        const long double value =
            std::pow(static_cast<long double>(level) / 255.0L, static_cast<long double>(gamma))
            * maxValue;
        const long double truncated = std::trunc(value);
        // Tested before the cast, because converting a non-finite or out-of-range value to int is
        // undefined. INT_MIN itself is refused as well.
        if (!std::isfinite(truncated) || truncated <= INT_MIN || truncated > INT_MAX)
            return std::nullopt;
        return int(truncated);
    }

    static int Compute(int level, int maxValue, float gamma)
    {
        const std::optional<int> value = TryCompute(level, maxValue, gamma);
        if (!value)
            throw std::domain_error(
                QStringLiteral("Gamma 校正结果无效：level %1, max %2, gamma %3。")
                    .arg(level)
                    .arg(maxValue)
                    .arg(double(gamma))
                    .toStdString());
        return *value;
    }

private:
    std::mutex m_lock;
    std::map<Key, std::unique_ptr<QuendraHelper::GammaTable>> m_tables;
};

GammaCache &TheGammaCache()
{
    static GammaCache cache;
    return cache;
}

// The curve this thread used last: the matrix builders ask the same pair for every
// pixel, so the shared cache's lock is taken only when the pair changes.
struct LastGammaTable
{
    GammaCache::Key Key{INT_MIN, 0};
    // Null until the thread's first lookup, which therefore goes to the shared cache whatever Key
    // holds.
    const QuendraHelper::GammaTable *Table = nullptr;
};

thread_local LastGammaTable t_lastGamma;

} // namespace

const std::vector<TLedColor> &QuendraHelper::GetSingleColorPalette()
{
    static const std::vector<TLedColor> palette = Palette({0x0000FF});
    return palette;
}

const std::vector<TLedColor> &QuendraHelper::GetDoubleColorPalette()
{
    static const std::vector<TLedColor> palette = Palette({0x0000FF, 0x00FFFF, 0x00FF00});
    return palette;
}

const std::vector<TLedColor> &QuendraHelper::GetFullColorPalette()
{
    static const std::vector<TLedColor> palette = Palette(
        {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF});
    return palette;
}

int QuendraHelper::RoundUpTo16(int count)
{
    // The sum is taken in 64 bits because adding 15 near INT_MAX would overflow an int. 17 gives
    // 32, 16 stays 16, and 2147483632 is the largest result that fits.
    const std::int64_t rounded = (std::int64_t(count) + 15) & ~std::int64_t(15);
    if (rounded > INT_MAX)
        throw std::out_of_range("RoundUpTo16: the rounded count does not fit 32 bits");
    return int(rounded);
}

void QuendraHelper::BitsToBytes(const TBitArray &bits, QByteArray &bytes)
{
    // A count that isn't whole bytes leaves the caller's array untouched; the overload that
    // returns an array then gives an empty one.
    if (bits.Count() % 8 != 0)
        return;
    const int byteCount = bits.Count() / 8;
    bytes.resize(byteCount);
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    const std::vector<std::uint64_t> &words = bits.Words();
    // Each packed word holds 64 bits first-bit-high, so its bytes go out high byte first.
    const int wholeWords = byteCount / 8;
    for (int w = 0; w < wholeWords; ++w) {
        const std::uint64_t word = words[std::size_t(w)];
        for (int k = 0; k < 8; ++k)
            out[8 * w + k] = std::uint8_t(word >> (56 - 8 * k));
    }
    // The bytes after the last whole word: 80 bits make 10 bytes, and bytes 8 and 9 come from
    // words[1], shifted by 56 and 48.
    for (int i = wholeWords * 8; i < byteCount; ++i)
        out[i] = std::uint8_t(words[std::size_t(i / 8)] >> (56 - 8 * (i % 8)));
}

QByteArray QuendraHelper::BitsToBytes(const TBitArray &bits)
{
    QByteArray bytes;
    BitsToBytes(bits, bytes);
    return bytes;
}

int QuendraHelper::Log2(int value)
{
    // The sign test is needed besides the bit test: INT_MIN has a single bit set as unsigned and
    // would give 31.
    if (value <= 0 || !std::has_single_bit(static_cast<unsigned>(value)))
        return -1;
    return std::countr_zero(static_cast<unsigned>(value));
}

int QuendraHelper::PowerOfTwo(int n)
{
    if (n < 0)
        return 0;
    if (n > 30)
        throw std::out_of_range("PowerOfTwo: 2^n does not fit 32 bits for n above 30");
    return 1 << n;
}

const QuendraHelper::GammaTable &QuendraHelper::GetGammaTable(int maxValue, float gamma)
{
    const GammaCache::Key key = GammaCache::KeyOf(maxValue, gamma);
    if (t_lastGamma.Table == nullptr || t_lastGamma.Key != key) {
        // The table is fetched before the key is stored, so if building it throws, the remembered
        // pair still belongs together.
        t_lastGamma.Table = &TheGammaCache().Table(maxValue, gamma);
        t_lastGamma.Key = key;
    }
    return *t_lastGamma.Table;
}

int QuendraHelper::GetGammaValue(int level, int maxValue, float gamma)
{
    // The table has no entry for these levels, so they are computed on each call: 300 with maximum
    // 255 and gamma 2.0 gives 352, while -1 with gamma 2.2 is NaN and throws.
    if (level < 0 || level > 255)
        return GammaCache::Compute(level, maxValue, gamma);
    const int value = GetGammaTable(maxValue, gamma)[std::size_t(level)];
    // Raises with the full question for a level whose curve point is no integer.
    return value == NoGammaValue ? GammaCache::Compute(level, maxValue, gamma) : value;
}
