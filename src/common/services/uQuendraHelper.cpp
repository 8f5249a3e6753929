#include "services/uQuendraHelper.h"

#include <QString>

#include <atomic>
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

// One point of a gamma curve in extended precision; nullopt when it is no finite integer.
std::optional<int> TryComputeGamma(int level, int maxValue, float gamma)
{
    const long double value =
        std::pow(static_cast<long double>(level) / 255.0L, static_cast<long double>(gamma))
        * maxValue;
    const long double truncated = std::trunc(value);
    if (!std::isfinite(truncated) || truncated <= INT_MIN || truncated > INT_MAX)
        return std::nullopt;
    return int(truncated);
}

int ComputeGamma(int level, int maxValue, float gamma)
{
    const std::optional<int> value = TryComputeGamma(level, maxValue, gamma);
    if (!value)
        throw std::domain_error(QStringLiteral("Gamma 校正结果无效：level %1, max %2, gamma %3。")
                                    .arg(level)
                                    .arg(maxValue)
                                    .arg(double(gamma))
                                    .toStdString());
    return *value;
}

// The maximum and the gamma's exact bits; 0.0 and -0.0 give the same curve and one key.
using GammaKey = std::pair<int, std::uint32_t>;

GammaKey KeyOf(int maxValue, float gamma)
{
    return {maxValue, gamma == 0.0f ? 0u : std::bit_cast<std::uint32_t>(gamma)};
}

struct GammaCurve
{
    GammaKey Key;
    QuendraHelper::GammaTable Table{};
};

// The gamma curves asked for so far. A curve is built once and never moves, changes or
// goes away before exit, so pointers to it stay valid without the lock.
class GammaCache
{
public:
    const GammaCurve &Curve(int maxValue, float gamma)
    {
        const GammaKey key = KeyOf(maxValue, gamma);
        // The matrix builders ask the same pair for every pixel: the curve asked last is
        // found with one atomic load, and the lock is taken only when the pair changes.
        const GammaCurve *last = m_last.load(std::memory_order_acquire);
        if (last != nullptr && last->Key == key)
            return *last;
        const GammaCurve *curve = Find(key, maxValue, gamma);
        m_last.store(curve, std::memory_order_release);
        return *curve;
    }

private:
    const GammaCurve *Find(const GammaKey &key, int maxValue, float gamma)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_curves.find(key);
        if (found == m_curves.end())
            found = m_curves.emplace(key, Build(key, maxValue, gamma)).first;
        return found->second.get();
    }

    static std::unique_ptr<GammaCurve> Build(const GammaKey &key, int maxValue, float gamma)
    {
        auto curve = std::make_unique<GammaCurve>();
        curve->Key = key;
        for (int level = 0; level < 256; ++level) {
            const std::optional<int> value = TryComputeGamma(level, maxValue, gamma);
            curve->Table[std::size_t(level)] = value.value_or(QuendraHelper::NoGammaValue);
        }
        return curve;
    }

    std::mutex m_lock;
    std::map<GammaKey, std::unique_ptr<GammaCurve>> m_curves;
    std::atomic<const GammaCurve *> m_last{nullptr};
};

GammaCache &TheGammaCache()
{
    static GammaCache cache;
    return cache;
}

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
    const std::int64_t rounded = (std::int64_t(count) + 15) & ~std::int64_t(15);
    if (rounded > INT_MAX)
        throw std::out_of_range("RoundUpTo16: the rounded count does not fit 32 bits");
    return int(rounded);
}

void QuendraHelper::BitsToBytes(const TBitArray &bits, QByteArray &bytes)
{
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
    return TheGammaCache().Curve(maxValue, gamma).Table;
}

int QuendraHelper::GetGammaValue(int level, int maxValue, float gamma)
{
    if (level < 0 || level > 255)
        return ComputeGamma(level, maxValue, gamma);
    const int value = GetGammaTable(maxValue, gamma)[std::size_t(level)];
    // Raises with the full question for a level whose curve point is no integer.
    return value == NoGammaValue ? ComputeGamma(level, maxValue, gamma) : value;
}
