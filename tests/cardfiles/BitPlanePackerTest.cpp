#include "regionfiles/uACFBinaryFile.h"
#include "bitplanes/uBitPlanePacker.h"
#include "bitplanes/uBitPlaneRows.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
constexpr QRgb kYellow = 0xFFFFFF00u, kMagenta = 0xFFFF00FFu, kCyan = 0xFF00FFFFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;

QImage Image(int w, int h, QRgb fill = kBlack)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The conversion as the card documents it: one bit array, set bit by bit, packed into
// bytes most significant bit first, then paired into words.
TWordList Reference(const QImage &image, QRgb background, const TBitPlaneFormat &f)
{
    const int w = image.width(), h = image.height();
    const int s = (w + 15) / 16 * 16;
    const std::int64_t cells = static_cast<std::int64_t>(f.PlaneCount) * s * h;
    const int g = f.GreyLevels == 256  ? 8
                  : f.GreyLevels == 32 ? 5
                                       : 0;
    const bool cellBytes = g && f.HighByteFirst;
    std::vector<bool> bits(static_cast<std::size_t>(cellBytes ? cells * 8 : cells * (g ? g : 1)));
    auto planesOf = [&](QRgb c) -> int {
        if (f.PlaneCount == 1)
            return 1;
        if (f.PlaneCount == 2)
            return c == kRed      ? 1
                   : c == kYellow ? 3
                   : c == kGreen  ? 2
                                  : 0;
        const QRgb table[] = {kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite};
        const int masks[] = {1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 7; ++i)
            if (c == table[i])
                return masks[i];
        return 0;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == background)
                continue;
            for (int p = 0; p < f.PlaneCount; ++p) {
                const std::int64_t cell = static_cast<std::int64_t>(p) * s * h + std::int64_t{y} * s + x;
                if (!g) {
                    if (planesOf(c) >> p & 1)
                        bits[cell] = true;
                    continue;
                }
                const int comp = p == 0   ? qRed(c)
                                 : p == 1 ? qGreen(c)
                                 : p == 2 ? qBlue(c)
                                          : 0;
                const int level = static_cast<int>(std::trunc(
                    std::pow(static_cast<long double>(comp) / 255.0L, static_cast<long double>(f.Gamma))
                    * (f.GreyLevels - 1)));
                for (int i = 0; i < g; ++i) {
                    if (cellBytes)
                        bits[cell * 8 + i] = level >> (g - 1 - i) & 1;
                    else
                        bits[cell + i * cells] = level >> i & 1;
                }
            }
        }
    TWordList words(bits.size() / 16);
    for (std::size_t k = 0; k < words.size(); ++k) {
        int b0 = 0, b1 = 0;
        for (int i = 0; i < 8; ++i) {
            b0 = b0 << 1 | bits[16 * k + i];
            b1 = b1 << 1 | bits[16 * k + 8 + i];
        }
        words[k] = static_cast<std::uint16_t>(f.HighByteFirst ? b0 << 8 | b1 : b1 << 8 | b0);
    }
    return words;
}

TEST(BitPlanePacker, DocumentedThreePixelExample)
{
    QImage image = Image(3, 1);
    image.setPixel(0, 0, kRed);
    image.setPixel(2, 0, kGreen);
    EXPECT_EQ(TBitPlanePacker({1, 0, 1.0f, false}).Pack(image, kBlack), TWordList{0x00A0});
    EXPECT_EQ(TBitPlanePacker({1, 0, 1.0f, true}).Pack(image, kBlack), TWordList{0xA000});
}

TEST(BitPlanePacker, SizesAndPadding)
{
    EXPECT_TRUE(TBitPlanePacker({3, 256, 1.0f, false}).Pack(Image(0, 5), kBlack).empty());
    EXPECT_TRUE(TBitPlanePacker({1, 0, 1.0f, false}).Pack(Image(5, 0), kBlack).empty());
    // 17 wide: stride 32, so two words a row, the second holding only column 16.
    const TWordList words = TBitPlanePacker({1, 0, 1.0f, true}).Pack(Image(17, 2, kRed), kBlack);
    EXPECT_EQ(words, (TWordList{0xFFFF, 0x8000, 0xFFFF, 0x8000}));
    EXPECT_EQ(TBitPlanePacker({3, 32, 1.0f, false}).WordCount(17, 2), 3 * 32 * 2 * 5 / 16);
    EXPECT_EQ(TBitPlanePacker({3, 256, 1.0f, false}).WordCount(16, 1), 3 * 8);
}

TEST(BitPlanePacker, PaletteAndGreyCases)
{
    struct Case
    {
        const char *what;
        TBitPlaneFormat format;
        QRgb pixel;
        TWordList expected; // one pixel at column 0 of a 16 x 1 picture
    };
    const Case cases[] = {
        {"double colour keeps blue dark", {2, 0, 1.0f, true}, kBlue, {0, 0}},
        {"double colour white dark", {2, 0, 1.0f, true}, kWhite, {0, 0}},
        {"double colour yellow lights both", {2, 0, 1.0f, true}, kYellow, {0x8000, 0x8000}},
        {"full colour cyan", {3, 0, 1.0f, true}, kCyan, {0, 0x8000, 0x8000}},
        {"off-palette colour dark", {3, 0, 1.0f, true}, 0xFF808080u, {0, 0, 0}},
        {"single colour takes any colour", {1, 0, 1.0f, true}, 0xFF123456u, {0x8000}},
        {"one plane grey counts red only", {1, 32, 1.0f, false}, kBlue, {0, 0, 0, 0, 0}},
        {"Z7 256 levels: level byte in its cell", {1, 256, 1.0f, true}, 0xFFC80000u, {0xC800, 0, 0, 0, 0, 0, 0, 0}},
        {"Z7 32 levels: level in the high bits", {1, 32, 1.0f, true}, kRed, {0xF800, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        QImage image = Image(16, 1);
        image.setPixel(0, 0, c.pixel);
        EXPECT_EQ(TBitPlanePacker(c.format).Pack(image, kBlack), c.expected) << c.what;
    }
    // The background stays dark even where gamma would give it a level.
    QImage grey = Image(16, 1, 0xFF404040u);
    EXPECT_EQ(TBitPlanePacker({3, 256, 0.5f, false}).Pack(grey, 0xFF404040u),
              TWordList(std::size_t{3} * 8, 0));
}

// Every plane count, grey mode and card byte layout against the bit-by-bit conversion, on
// pictures whose widths straddle the 16-pixel stride and the wide rows' 64 pixels, with the
// processor's wide rows, with its AVX2 rows and with the baseline rows. The backgrounds: black, which lights
// nothing; red and white, which light planes and must be told apart; blue, which lights
// only a full-colour screen; transparent black, which no palette holds.
TEST(BitPlanePacker, MatchesBitByBitConversion)
{
    using BitPlaneRows::TRowWidth;
    for (TRowWidth rows : {TRowWidth::Widest, TRowWidth::Avx2, TRowWidth::Baseline}) {
        SCOPED_TRACE(rows == TRowWidth::Widest ? "wide rows"
                     : rows == TRowWidth::Avx2 ? "AVX2 rows"
                                               : "baseline rows");
        BitPlaneRows::SetWidestAllowed(rows);
        QRandomGenerator random(7);
        // The screen's colours, and colours no palette holds: grey, translucent red, near red,
        // a red whose top bit alone is set, a byte one short of full, almost opaque white, and
        // transparent black and white.
        const QRgb palette[] = {kBlack, kRed, kGreen, kBlue, kYellow, kMagenta,
                                kCyan, kWhite, 0xFF808080u, 0x80FF0000u, 0xFFFE0000u, 0xFF800000u,
                                0xFF7F00FFu, 0xFEFFFFFFu, 0x00000000u, 0x00FFFFFFu};
        const auto colours = static_cast<quint32>(std::size(palette));
        // One list packed into case after case: it comes to each holding the words of the last
        // one, longer or shorter, and must end up as a fresh list would.
        TWordList reused(4096, 0xA5A5);
        for (int planes = 1; planes <= 3; ++planes)
            for (int grey : {0, 32, 256})
                for (bool z7 : {false, true})
                    for (QRgb background : {kBlack, kRed, kWhite, kBlue, 0x00000000u})
                        for (int width : {1, 15, 16, 17, 40, 48, 63, 64, 65, 100, 129, 130, 191}) {
                            const TBitPlaneFormat format{planes, grey, 2.2f, z7};
                            const int height = 1 + width % 4;
                            QImage image = Image(width, height);
                            for (int y = 0; y < height; ++y)
                                for (int x = 0; x < width; ++x)
                                    image.setPixel(x, y,
                                                   random.bounded(4) == 0 ? background
                                                   : !grey                ? palette[random.bounded(colours)]
                                                                          : 0xFF000000u | random.bounded(0x1000000u));
                            const TWordList words = TBitPlanePacker(format).Pack(image, background);
                            ASSERT_EQ(words, Reference(image, background, format))
                                << "planes " << planes << " grey " << grey << " z7 " << z7
                                << " background " << std::hex << background << std::dec << " width " << width;
                            TBitPlanePacker(format).Pack(image, background, reused);
                            ASSERT_EQ(reused, words) << "packed into a used list: planes " << planes << " grey " << grey
                                                     << " z7 " << z7 << " width " << width;
                            // Either pixel-word order in a region file, words one after another.
                            HyperTextMatrixInfo page;
                            page.PageWords = {words};
                            page.ShowRecords.resize(1);
                            page.ShowExRecords.resize(1);
                            page.BodySize = TeleTextACFBinaryFile::BodySizeOf(page);
                            for (bool bigEndian : {false, true}) {
                                const QByteArray file = TeleTextACFBinaryFile(page).ToBytes({false, bigEndian});
                                for (std::size_t k = 0; k < words.size(); ++k) {
                                    const auto hi = static_cast<std::uint8_t>(words[k] >> 8);
                                    const auto lo = static_cast<std::uint8_t>(words[k]);
                                    const auto first = static_cast<std::uint8_t>(file[56 + 2 * qsizetype(k)]);
                                    const auto second = static_cast<std::uint8_t>(file[57 + 2 * qsizetype(k)]);
                                    ASSERT_EQ(first, bigEndian ? hi : lo);
                                    ASSERT_EQ(second, bigEndian ? lo : hi);
                                }
                            }
                        }
    }
    BitPlaneRows::SetWidestAllowed(TRowWidth::Widest);
}

// Grey screens as large as a card takes, packed by the wide, AVX2 and baseline rows: the
// same words from each. Widths one short of and one past the rows' 32 and 64 pixels and the
// wide rows' groups of 512, rows of whole cache lines and not, and a whole screen; gammas
// that give the background levels of its own (it must be told apart) and that leave dark
// greys at level 0.
TEST(BitPlanePacker, GreyRowsOfEveryWidthGiveTheSameWords)
{
    using BitPlaneRows::TRowWidth;
    struct Case
    {
        int width, height, planes, grey;
        float gamma;
        QRgb background;
    };
    const Case cases[] = {
        {4096, 8, 3, 256, 2.2f, kBlack},
        {4096, 3, 3, 32, 2.2f, kBlack},
        {4095, 3, 3, 256, 1.0f, 0xFF404040u},
        {1000, 5, 2, 256, 0.45f, 0xFF101010u},
        {1023, 4, 1, 32, 0.45f, kWhite},
        {33, 7, 3, 256, 2.2f, kRed},
        {31, 7, 2, 32, 1.0f, kBlack},
        {97, 2, 3, 32, 0.45f, 0xFF000001u},
        {2049, 2, 1, 256, 2.2f, 0x00000000u},
        {65, 9, 3, 256, 0.45f, 0xFF404040u},
    };
    QRandomGenerator random(19);
    for (const Case &c : cases) {
        QImage image = Image(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                image.setPixel(x, y, random.bounded(5) == 0 ? c.background : random.generate());
        const TBitPlaneFormat format{c.planes, c.grey, c.gamma, false};
        std::vector<TWordList> packed;
        for (TRowWidth rows : {TRowWidth::Baseline, TRowWidth::Avx2, TRowWidth::Widest}) {
            BitPlaneRows::SetWidestAllowed(rows);
            packed.push_back(TBitPlanePacker(format).Pack(image, c.background));
        }
        BitPlaneRows::SetWidestAllowed(TRowWidth::Widest);
        ASSERT_EQ(packed[0].size(), static_cast<std::size_t>(TBitPlanePacker(format).WordCount(c.width, c.height)));
        for (std::size_t k : {1, 2}) {
            // the first word that differs, not a screen of words
            ASSERT_EQ(packed[k].size(), packed[0].size());
            const auto differs = std::mismatch(packed[k].begin(), packed[k].end(), packed[0].begin());
            EXPECT_TRUE(differs.first == packed[k].end())
                << (k == 1 ? "AVX2" : "wide") << " rows, width " << c.width << " planes " << c.planes << " grey "
                << c.grey << " gamma " << c.gamma << ": word " << differs.first - packed[k].begin();
        }
    }
}

} // namespace
