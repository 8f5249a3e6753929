#include "uColorFilter.h"

#include "uColorMatchTable.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "regions/uRegionInfo.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Magenta = 0xFF00FF;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t White = 0xFFFFFF;

QList<TLedColor> Palette(std::initializer_list<uint32_t> colors)
{
    QList<TLedColor> list;
    for (uint32_t c : colors)
        list << TLedColor::Create(c);
    return list;
}

// The palettes of the colour modes, made once: a conversion asks for them once per pixel
// it measures.
struct TLedPalettes
{
    QList<TLedColor> Single = Palette({Red});
    QList<TLedColor> TwoColours = Palette({Red, Yellow, Green});
    QList<TLedColor> Full = Palette({Red, Yellow, Green, Blue, Magenta, Cyan, White});
    QList<TLedColor> OneColour = Palette({Red, Red, Red}); // what a single-colour card shows of the two
    QList<TLedColor> TextColours = Palette({Red, Blue, Green});
};

const TLedPalettes &LedPalettes()
{
    static const TLedPalettes palettes;
    return palettes;
}

// Nearest palette entry: the output colour, or the background when none is near enough.
struct TPalettes
{
    QList<TLedColor> Match;
    QList<TLedColor> Output;
};

TPalettes PalettesOf(const TColorFilterOptions &options)
{
    return {options.MatchPalette(), options.OutputPalette()};
}

TLedColor Nearest(const TLedColor &source, const TPalettes &palettes, int threshold)
{
    double best = 1.7e308;
    int bestIndex = 0;
    for (int i = 0; i < palettes.Match.size(); ++i) {
        const double distance = TColorFilter::ColorDistance(source, palettes.Match[i]);
        if (distance >= 0 && distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    if (best < static_cast<double>(threshold))
        return palettes.Output[bestIndex];
    return TColorFilter::BackgroundColor();
}

#if defined(__x86_64__)
// From X on, in steps of 32, where the first pixels are that the filter may change: with
// colours mapped, those that are neither opaque black nor Kept; else those not opaque.
// X itself where the CPU has no 256-bit vectors.
__attribute__((target("avx2"))) int UnchangedUpToWide(const QRgb *line, int x, int width, QRgb kept, bool mapping)
{
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u)), same = _mm256_set1_epi32(int(kept));
    for (; x + 32 <= width; x += 32) {
        __m256i all = _mm256_set1_epi32(-1);
        for (int k = 0; k < 4; ++k) {
            const __m256i pixel = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(line + x) + k);
            all = _mm256_and_si256(all, mapping ? _mm256_or_si256(_mm256_cmpeq_epi32(pixel, opaque),
                                                                  _mm256_cmpeq_epi32(pixel, same))
                                                : _mm256_cmpeq_epi32(_mm256_and_si256(pixel, opaque), opaque));
        }
        if (_mm256_movemask_epi8(all) != -1)
            break;
    }
    return x;
}

int UnchangedUpTo(const QRgb *line, int x, int width, QRgb kept, bool mapping)
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide ? UnchangedUpToWide(line, x, width, kept, mapping) : x;
}
#else
int UnchangedUpTo(const QRgb *, int x, int, QRgb, bool)
{
    return x;
}
#endif

// The filter of one conversion, for any band of its rows.
struct TRowFilter
{
    bool Mapping = false; // palette colours looked up (else only black becomes the background)
    bool YellowAsBlue = false;
    QRgb Background = 0;
    std::shared_ptr<const TColorMatchTable> Table;

    // Runs of one colour are common: the last one is kept at hand (0 is no opaque colour).
    struct TLast
    {
        QRgb Source = 0, Result = 0;
    };

    void Rows(QImage &pixels, int from, int to) const
    {
        TLast last;
        for (int y = from; y < to; ++y)
            Row(reinterpret_cast<QRgb *>(pixels.scanLine(y)), pixels.width(), last);
    }

    void Row(QRgb *line, int width, TLast &last) const
    {
        for (int x = Quads(line, width, last.Source, last.Result); x < width; ++x)
            line[x] = Filtered(line[x], last.Source, last.Result);
    }

    QRgb Filtered(QRgb pixel, QRgb &lastSource, QRgb &lastResult) const
    {
        const QRgb argb = pixel | 0xFF000000u;
        if ((argb & 0x00FFFFFFu) == 0)
            return Background;
        if (!Mapping)
            return argb;
        if (argb != lastSource) {
            lastSource = argb;
            lastResult = Table->Map(YellowAsBlue && argb == YellowArgb() ? BlueArgb() : argb);
        }
        return lastResult;
    }

    static QRgb YellowArgb()
    {
        static const QRgb yellow = TLedColor::Create(Yellow).Argb;
        return yellow;
    }

    static QRgb BlueArgb()
    {
        static const QRgb blue = TLedColor::Create(Blue).Argb;
        return blue;
    }

    // Whether colours are mapped sixteen lanes at a time (SixteenGathered).
    bool Wide() const
    {
#if defined(__x86_64__)
        static const bool gathers = __builtin_cpu_supports("avx512f");
        return gathers && Mapping;
#else
        return false;
#endif
    }

#if defined(__x86_64__)
    // Sixteen pixels at once; whether any is a new colour (neither black nor the colour at
    // hand). Those that are all known are written at once; else every pixel's block word is
    // gathered from the table, the entry of mixed blocks from their cells, and the answers
    // of those entries; black becomes the background, and the pixels of blocks not worked
    // out yet go one by one. The last pixel that is not black is the colour at hand after
    // them, as one by one. The words and cells are read as they are: cells are in place
    // before their block's word says Mixed, and x86 keeps loads in order.
    bool SixteenGathered(QRgb *at, QRgb &lastSource, QRgb &lastResult) const;
#endif

    // The pixels of the lanes set in Lanes, one by one: out of line, so that the sixteen-lane
    // loop that seldom calls it keeps its vectors in registers rather than on the stack.
    __attribute__((noinline)) void OneByOne(QRgb *at, unsigned lanes, QRgb &lastSource, QRgb &lastResult) const
    {
        for (; lanes != 0; lanes &= lanes - 1) {
            const int k = __builtin_ctz(lanes);
            at[k] = Filtered(at[k], lastSource, lastResult);
        }
    }

    // The row sixteen and four pixels at a time: pixels that are all black or the colour last
    // seen (most of a page) at once, others one by one; where the pixels left over start.
    int Quads(QRgb *line, int width, QRgb &lastSource, QRgb &lastResult) const
    {
        int x = 0;
#if defined(__SSE2__)
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        const __m128i background = _mm_set1_epi32(int(Background));
        // Black pixels become the background, the others themselves or, mapped, the last answer.
        const auto known = [&](__m128i pixel, __m128i last) {
            return Mapping ? _mm_or_si128(_mm_cmpeq_epi32(pixel, opaque), _mm_cmpeq_epi32(pixel, last))
                           : _mm_set1_epi32(-1);
        };
        const auto result = [&](__m128i pixel, __m128i answer) {
            const __m128i black = _mm_cmpeq_epi32(pixel, opaque);
            return _mm_or_si128(_mm_and_si128(black, background), _mm_andnot_si128(black, Mapping ? answer : pixel));
        };
        // Where black stays black, pixels the filter would not change are only read: on a text
        // page most of them.
        // Right after sixteen pixels of new colours the next are seldom unchanged (a
        // picture's colours change from pixel to pixel): they are not looked over for it.
        const bool blackStays = Background == 0xFF000000u, wide = Wide();
        bool newColours = false;
        for (; x + 16 <= width; x += 16) {
            if (blackStays && !newColours) {
                const QRgb kept = lastSource && lastResult == lastSource ? lastSource : 0xFF000000u;
                x = UnchangedUpTo(line, x, width, kept, Mapping);
                if (x + 16 > width)
                    break;
                if (Unchanged(reinterpret_cast<const __m128i *>(line + x), kept))
                    continue;
            }
#if defined(__x86_64__)
            if (wide) {
                newColours = SixteenGathered(line + x, lastSource, lastResult);
                continue;
            }
#endif
            __m128i *at = reinterpret_cast<__m128i *>(line + x);
            const __m128i last = _mm_set1_epi32(int(lastSource)), answer = _mm_set1_epi32(int(lastResult));
            __m128i p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = _mm_or_si128(_mm_loadu_si128(at + k), opaque);
            const __m128i all = _mm_and_si128(_mm_and_si128(known(p[0], last), known(p[1], last)),
                                              _mm_and_si128(known(p[2], last), known(p[3], last)));
            newColours = _mm_movemask_epi8(all) != 0xFFFF;
            if (newColours) {
                for (int k = 0; k < 16; ++k)
                    line[x + k] = Filtered(line[x + k], lastSource, lastResult);
                continue;
            }
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(at + k, result(p[k], answer));
        }
        for (; x + 4 <= width; x += 4) {
            __m128i *at = reinterpret_cast<__m128i *>(line + x);
            const __m128i pixel = _mm_or_si128(_mm_loadu_si128(at), opaque);
            if (_mm_movemask_epi8(known(pixel, _mm_set1_epi32(int(lastSource)))) != 0xFFFF) {
                for (int k = x; k < x + 4; ++k)
                    line[k] = Filtered(line[k], lastSource, lastResult);
                continue;
            }
            _mm_storeu_si128(at, result(pixel, _mm_set1_epi32(int(lastResult))));
        }
#else
        Q_UNUSED(line);
        Q_UNUSED(width);
        Q_UNUSED(lastSource);
        Q_UNUSED(lastResult);
#endif
        return x;
    }

#if defined(__SSE2__)
    // Sixteen pixels the filter leaves as they are (black is taken to stay black): with
    // colours mapped, each opaque black or Kept, a colour that maps to itself; else each opaque.
    bool Unchanged(const __m128i *at, QRgb kept) const
    {
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), same = _mm_set1_epi32(int(kept));
        __m128i all = _mm_set1_epi32(-1);
        for (int k = 0; k < 4; ++k) {
            const __m128i pixel = _mm_loadu_si128(at + k);
            all = _mm_and_si128(all, Mapping ? _mm_or_si128(_mm_cmpeq_epi32(pixel, opaque), _mm_cmpeq_epi32(pixel, same))
                                             : _mm_cmpeq_epi32(_mm_and_si128(pixel, opaque), opaque));
        }
        return _mm_movemask_epi8(all) == 0xFFFF;
    }
#endif
};

#if defined(__x86_64__)
// GCC 12's AVX-512 headers make their "undefined" vectors by self-assignment, which its
// own flow analysis then reports as (maybe) uninitialised inside every intrinsic using one.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
// The bits of every lane from Shift up, those of Bits kept.
__attribute__((target("avx512f"))) inline __m512i LowBits(__m512i v, unsigned shift, int bits)
{
    return _mm512_and_si512(_mm512_srli_epi32(v, shift), _mm512_set1_epi32(bits));
}

__attribute__((target("avx512f"))) inline QRgb Lane(__m512i v, int k)
{
    return QRgb(_mm_cvtsi128_si32(_mm512_castsi512_si128(_mm512_permutexvar_epi32(_mm512_set1_epi32(k), v))));
}

__attribute__((target("avx512f"))) bool TRowFilter::SixteenGathered(QRgb *at, QRgb &lastSource, QRgb &lastResult) const
{
    const __m512i pixels = _mm512_or_si512(_mm512_loadu_si512(at), _mm512_set1_epi32(int(0xFF000000u)));
    const __mmask16 black = _mm512_testn_epi32_mask(pixels, _mm512_set1_epi32(0x00FFFFFF));
    if (static_cast<__mmask16>(black | _mm512_cmpeq_epi32_mask(pixels, _mm512_set1_epi32(int(lastSource)))) == 0xFFFF) {
        _mm512_storeu_si512(at, _mm512_mask_blend_epi32(black, _mm512_set1_epi32(int(lastResult)),
                                                        _mm512_set1_epi32(int(Background))));
        return false;
    }
    __m512i colour = pixels;
    if (YellowAsBlue)
        colour = _mm512_mask_mov_epi32(colour, _mm512_cmpeq_epi32_mask(pixels, _mm512_set1_epi32(int(YellowArgb()))),
                                       _mm512_set1_epi32(int(BlueArgb())));
    // Map's block (the top five bits of red, green and blue) and cell (the low three).
    const __m512i block = _mm512_ternarylogic_epi32(LowBits(colour, 9, 0x7C00), LowBits(colour, 6, 0x03E0),
                                                    LowBits(colour, 3, 0x001F), 0xFE);
    const __m512i cell = _mm512_ternarylogic_epi32(LowBits(colour, 10, 0x1C0), LowBits(colour, 5, 0x38),
                                                   _mm512_and_si512(colour, _mm512_set1_epi32(7)), 0xFE);
    const __m512i words = _mm512_i32gather_epi32(block, Table->BlockWords(), 4);
    __m512i entry = _mm512_and_si512(words, _mm512_set1_epi32(TColorMatchTable::CodeBits));
    const __mmask16 told = _mm512_mask_cmplt_epu32_mask(~black, entry, _mm512_set1_epi32(TColorMatchTable::Mixed));
    // The entries of mixed blocks from their cells; a block not worked out yet goes one by one.
    const __mmask16 mixed =
        _mm512_mask_cmpeq_epi32_mask(~black, entry, _mm512_set1_epi32(TColorMatchTable::Mixed));
    if (mixed != 0) {
        const __m512i index = _mm512_or_si512(_mm512_srli_epi32(words, TColorMatchTable::CellsShift), cell);
        // The aligned four bytes that hold the cell (so that no read leaves the cells), and
        // its four bits in them.
        const __m512i cellWords = _mm512_mask_i32gather_epi32(
            _mm512_setzero_si512(), mixed, _mm512_and_si512(_mm512_srli_epi32(index, 1), _mm512_set1_epi32(~3)),
            Table->Cells(), 1);
        const __m512i shift = _mm512_slli_epi32(_mm512_and_si512(index, _mm512_set1_epi32(7)), 2);
        entry = _mm512_mask_mov_epi32(
            entry, mixed, LowBits(_mm512_srlv_epi32(cellWords, shift), 0, TColorMatchTable::CellBits));
    }
    const auto answered = static_cast<__mmask16>(told | mixed);
    // A palette's answers fit in one vector: picked from it rather than gathered.
    static_assert(TColorMatchTable::ResultLanes == 16);
    const __m512i answers = _mm512_mask_permutexvar_epi32(_mm512_set1_epi32(int(Background)), answered, entry,
                                                          _mm512_loadu_si512(Table->Results()));
    // The colour at hand after them is taken from the vectors (read back from memory just
    // stored, a lane would wait for the store), unless the last lane goes one by one.
    const unsigned rest = ~unsigned(black | answered) & 0xFFFFu, shown = ~unsigned(black) & 0xFFFFu;
    const int k = shown != 0 ? 31 - __builtin_clz(shown) : 0;
    const bool lastAnswered = shown != 0 && (rest >> k) == 0;
    const QRgb source = lastAnswered ? Lane(pixels, k) : 0, result = lastAnswered ? Lane(answers, k) : 0;
    _mm512_mask_storeu_epi32(at, static_cast<__mmask16>(~rest), answers);
    if (rest != 0)
        OneByOne(at, rest, lastSource, lastResult);
    if (lastAnswered) {
        lastSource = source;
        lastResult = result;
    }
    return true;
}
#pragma GCC diagnostic pop
#endif

} // namespace

int TColorFilterOptions::EffectiveThreshold() const
{
    return PictureThreshold && Enabled() ? PictureThresholdValue : Threshold;
}

TColorFilterOptions TColorFilterOptions::ForScreen(int colorMode, int colorGrayed, int threshold, float gamma)
{
    TColorFilterOptions options;
    options.ColorMode = colorMode;
    options.GreyLevel = colorGrayed;
    options.Threshold = threshold;
    options.Gamma = gamma;
    options.m_configured = true;
    return options;
}

TColorFilterOptions TColorFilterOptions::ForScreen(const TMonitorInfo &screen)
{
    return ForScreen(screen.GetCardColorMode(), screen.ColorGrayed(), screen.Threshold(), screen.GammaReviseValue());
}

TColorFilterOptions TColorFilterOptions::ForProgram(const TProgramInfo &program)
{
    return program.Screen() ? ForScreen(program.Screen()->MonitorInfo()) : Disabled();
}

TColorFilterOptions TColorFilterOptions::ForRegion(const TRegionInfo &region)
{
    return region.Program() ? ForProgram(*region.Program()) : Disabled();
}

TColorFilterOptions TColorFilterOptions::WithPictureThreshold() const
{
    TColorFilterOptions copy = *this;
    copy.PictureThreshold = true;
    return copy;
}

TColorFilterOptions TColorFilterOptions::WithTextPalette() const
{
    TColorFilterOptions copy = *this;
    copy.TextPalette = true;
    return copy;
}

QList<TLedColor> TColorFilterOptions::OutputPalette() const
{
    const TLedPalettes &palettes = LedPalettes();
    if (!m_configured)
        return palettes.Single;
    if (ColorMode == 3)
        return palettes.Full;
    // A single-colour card lights whatever it is given in its one colour: what the double
    // palette lets through shows red, as the card shows it.
    if (ColorMode == 1)
        return palettes.OneColour;
    return palettes.TwoColours;
}

QList<TLedColor> TColorFilterOptions::MatchPalette() const
{
    const TLedPalettes &palettes = LedPalettes();
    if (!m_configured)
        return palettes.Single;
    if (ColorMode == 3)
        return palettes.Full;
    // Text drawn yellow is matched as blue so that it comes out yellow and not as a
    // neighbour of red or green.
    if (TextPalette && LimitedPalette())
        return palettes.TextColours;
    // A single-colour screen is matched against red, yellow and green too.
    return palettes.TwoColours;
}

TColorFilter &TColorFilter::Instance()
{
    static TColorFilter filter;
    return filter;
}

void TColorFilter::SetColorMode(int colorMode, int greyLevel)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_current = TColorFilterOptions::ForScreen(colorMode, greyLevel, m_current.Threshold, m_current.Gamma);
}

void TColorFilter::SetThreshold(int threshold)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_current.Threshold = threshold;
}

TColorFilterOptions TColorFilter::CurrentOptions() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_current;
}

double TColorFilter::ColorDistance(const TLedColor &source, const TLedColor &palette)
{
    int sr = source.GetR();
    const int sg = source.GetG(), sb = source.GetB();
    const int pr = palette.GetR(), pg = palette.GetG(), pb = palette.GetB();
    // Pure black is measured as a very dark red, so that it has a direction at all.
    if (sr == 0 && sg == 0 && sb == 0)
        sr = 1;
    int t = (pr + pg + pb) / 3;
    if (t == 0)
        t = 1;
    int v = (sr + sg + sb) / 3;
    if (v == 0)
        v = 1;
    const double weight = std::pow(2.0, std::fabs(double(std::max(t, v)) / double(std::min(t, v)) - 1.0));
    const std::array<int, 3> p = {pr - t, pg - t, pb - t};
    const std::array<int, 3> s = {sr - v, sg - v, sb - v};
    double dot = p[0] * s[0] + p[1] * s[1] + p[2] * s[2];
    double lengths = std::sqrt(double(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]))
                     * std::sqrt(double(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]));
    if (lengths == 0) {
        if (!(palette == source))
            return -1;
        dot = lengths = 1e-10;
    }
    // Rounding can put the ratio of a colour that lies on a palette colour's line just
    // beyond 1 ((159, 0, 0) against red gives 1.0000000000000002): it is that line.
    const double ratio = std::clamp(dot / lengths, -1.0, 1.0);
    return (std::acos(ratio) * 324.68 + 0.01) * weight;
}

TLedColor TColorFilter::FindNearestColor(const TLedColor &source, const TColorFilterOptions &options)
{
    if (!options.Enabled())
        return source;
    const TPalettes palettes = PalettesOf(options);
    // A translucent colour is never the same as a palette colour; the table knows only
    // opaque ones.
    if (source.GetA() != 0xFF)
        return Nearest(source, palettes, options.EffectiveThreshold());
    const auto table = TColorMatchTable::For(palettes.Match, palettes.Output, options.EffectiveThreshold());
    return TLedColor::FromArgb(table->Map(source.Argb));
}

TLedBitmap TColorFilter::ApplyColorFilter(const QImage &image, bool textMode, bool keepColors,
                                          const TColorFilterOptions &options)
{
    return ApplyColorFilter(QImage(image), textMode, keepColors, options);
}

TLedBitmap TColorFilter::ApplyColorFilter(QImage &&image, bool textMode, bool keepColors,
                                          const TColorFilterOptions &options)
{
    // Alpha is dropped: the LED shows every pixel opaque. The pixels are filtered in a
    // 32-bit image of their own that every pixel leaves opaque, so the result is that
    // image taken as ARGB with no second conversion.
    const bool direct = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
    QImage pixels = direct ? std::move(image) : image.convertToFormat(QImage::Format_RGB32);
    const int height = pixels.height();
    return ApplyColorFilterToRows(std::move(pixels), 0, height, textMode, keepColors, options);
}

namespace {

TRowFilter FilterOf(bool textMode, bool keepColors, const TColorFilterOptions &options)
{
    const TPalettes palettes = PalettesOf(options);
    TRowFilter filter;
    filter.Mapping = options.Enabled() && !keepColors;
    filter.YellowAsBlue = textMode && options.LimitedPalette();
    filter.Background = TColorFilter::BackgroundColor().Argb | 0xFF000000u;
    // Every colour's answer is worked out once per palette and threshold and kept.
    filter.Table = TColorMatchTable::For(palettes.Match, palettes.Output, options.EffectiveThreshold());
    return filter;
}

// Band(from, to) for bands of the rows [From, To) that together cover them: a large picture
// is filtered in bands at once, as Qt scales one. A band goes to another thread only when
// it pays for the hand-off: waking the pool's threads and bringing the pixels and the colour
// table into their caches made a 1024 x 256 page in bands of 65,536 pixels take a third to
// a half more CPU time than on the calling thread, so bands are a quarter megapixel at
// least and a page of that size or less stays on the calling thread.
template <typename BandFn>
void InBands(int width, int from, int to, BandFn band)
{
    constexpr qint64 BandPixels = 1 << 18;
    const qint64 total = qint64(width) * (to - from);
    if (total < 2 * BandPixels) {
        band(from, to);
        return;
    }
    const int bands = int(std::min<qint64>(total / BandPixels, 2 * qint64{QThread::idealThreadCount()}));
    std::vector<std::pair<int, int>> rows;
    rows.reserve(std::size_t(bands));
    for (int b = 0; b < bands; ++b)
        rows.emplace_back(from + int(qint64(to - from) * b / bands), from + int(qint64(to - from) * (b + 1) / bands));
    QtConcurrent::blockingMap(rows, [&](const std::pair<int, int> &rowsOfBand) { band(rowsOfBand.first, rowsOfBand.second); });
}

// The filtered pixels as the bitmap, sharing them: given the bitmap's resolution first,
// so that the bitmap does not copy them to change it.
TLedBitmap AsBitmap(QImage &pixels)
{
    pixels.reinterpretAsFormat(QImage::Format_ARGB32);
    TLedBitmap::SetLedResolution(pixels);
    return TLedBitmap(pixels);
}

} // namespace

TLedBitmap TColorFilter::ApplyColorFilterToRows(QImage &&image, int fromRow, int toRow, bool textMode,
                                                bool keepColors, const TColorFilterOptions &options)
{
    QImage pixels = std::move(image);
    const TRowFilter filter = FilterOf(textMode, keepColors, options);
    pixels.bits(); // the pixels are this image's own before rows are filtered at once
    const int from = std::clamp(fromRow, 0, pixels.height()), to = std::clamp(toRow, from, pixels.height());
    InBands(pixels.width(), from, to, [&](int bandFrom, int bandTo) { filter.Rows(pixels, bandFrom, bandTo); });
    return AsBitmap(pixels);
}

TLedBitmap TColorFilter::FilterFilledRows(const QSize &size, const TRowFill &fill, bool textMode, bool keepColors,
                                          const TColorFilterOptions &options)
{
    QImage pixels(size, QImage::Format_ARGB32);
    if (pixels.isNull())
        return {};
    const TRowFilter filter = FilterOf(textMode, keepColors, options);
    const int width = size.width();
    uchar *const bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    std::atomic<bool> refused = false;
    InBands(width, 0, size.height(), [&](int from, int to) {
        TRowFilter::TLast last;
        for (int y = from; y < to && !refused.load(std::memory_order_relaxed); ++y) {
            auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
            const TFilled filled = fill(y, line, y > from);
            if (filled == TFilled::Refused)
                refused = true;
            else if (filled == TFilled::AsAbove) // filtered as the row above was
                std::memcpy(line, bits + (y - 1) * stride, std::size_t(width) * sizeof(QRgb));
            else
                filter.Row(line, width, last);
        }
    });
    return refused ? TLedBitmap() : AsBitmap(pixels);
}
