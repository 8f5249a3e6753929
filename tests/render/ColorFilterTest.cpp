#include "uColorFilter.h"
#include "uColorMatchTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace ColorFilterTests {

namespace {

TLedColor Rgb(int r, int g, int b) { return TLedColor::FromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

const TColorFilterOptions Single = TColorFilterOptions::ForScreen(1, 0, 28);
const TColorFilterOptions Double = TColorFilterOptions::ForScreen(2, 0, 28);
const TColorFilterOptions Full = TColorFilterOptions::ForScreen(3, 0, 28);

struct TMapping
{
    const char *what = nullptr;
    TColorFilterOptions options;
    TLedColor source;
    TLedColor expected;
};

TEST(ColorFilter, MapsPixelsToThePaletteOrTheBackground)
{
    const TLedColor red = Rgb(255, 0, 0), yellow = Rgb(255, 255, 0), green = Rgb(0, 255, 0);
    const TLedColor white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    const TMapping cases[] = {
        {"dark red", Double, Rgb(200, 30, 30), red},
        {"green", Double, Rgb(40, 200, 40), green},
        {"nearly black red", Double, Rgb(15, 0, 0), black},
        {"orange", Double, Rgb(255, 128, 0), black},
        {"gold at 28", Double, Rgb(255, 200, 0), black},
        {"gold at the picture threshold", Double.WithPictureThreshold(), Rgb(255, 200, 0), yellow},
        {"grey", Full, Rgb(128, 128, 128), black},
        {"white, full palette", Full, white, white},
        {"white, double palette", Double, white, black},
        {"yellow with the text palette", Double.WithTextPalette(), yellow, black},
        // A single-colour card lights in red whatever the filter lets through.
        {"yellow, single colour", Single, yellow, red},
        {"green, single colour", Single, green, red},
        {"gold at the picture threshold, single colour", Single.WithPictureThreshold(), Rgb(255, 200, 0), red},
        {"orange, single colour", Single, Rgb(255, 128, 0), black},
        {"white, single colour", Single, white, black},
        {"grey levels pass", TColorFilterOptions::ForScreen(2, 1, 28), Rgb(10, 20, 30), Rgb(10, 20, 30)},
        {"unconfigured passes", TColorFilterOptions::Disabled(), Rgb(10, 20, 30), Rgb(10, 20, 30)},
    };
    for (const TMapping &c : cases)
        EXPECT_EQ(TColorFilter::FindNearestColor(c.source, c.options).Argb, c.expected.Argb) << c.what;
}

TEST(ColorFilter, DistancesMatchTheWorkedExamples)
{
    EXPECT_NEAR(TColorFilter::ColorDistance(Rgb(255, 0, 0), Rgb(255, 0, 0)), 0.01, 1e-9);
    EXPECT_NEAR(TColorFilter::ColorDistance(Rgb(200, 30, 30), Rgb(255, 0, 0)), 2.73, 0.01);
    EXPECT_NEAR(TColorFilter::ColorDistance(Rgb(255, 200, 0), Rgb(255, 255, 0)), 73.2, 0.1);
    // Grey has no direction: unmeasurable against every colour but itself.
    EXPECT_LT(TColorFilter::ColorDistance(Rgb(128, 128, 128), Rgb(255, 0, 0)), 0);
}

QImage OneRow(std::initializer_list<QRgb> pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return image;
}

TEST(ColorFilter, ConvertsWholeImagesInTextAndKeepModes)
{
    const QImage source = OneRow({0xFFFFFF00, 0xFF0000FF, 0xFF000000, 0x80C81E1E});
    const QImage before = source.copy();

    const TLedBitmap text = TColorFilter::ApplyColorFilter(source, true, false, Double.WithTextPalette());
    // Yellow text and blue text both come out yellow on a double-colour screen.
    EXPECT_EQ(text.pixel(0, 0), 0xFFFFFF00u);
    EXPECT_EQ(text.pixel(1, 0), 0xFFFFFF00u);
    EXPECT_EQ(text.pixel(2, 0), 0xFF000000u);
    EXPECT_EQ(text.pixel(3, 0), 0xFFFF0000u) << "alpha is dropped before matching";

    const TLedBitmap kept = TColorFilter::ApplyColorFilter(OneRow({0xFFFF0000, 0xFF000000}), false, true,
                                                           TColorFilterOptions::ForScreen(1, 0, 28));
    EXPECT_EQ(kept.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(kept.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(source, before) << "the source stays as it was";

    // Yellow and blue text on a single-colour screen: red, as the card lights it.
    const TLedBitmap single = TColorFilter::ApplyColorFilter(source, true, false, Single.WithTextPalette());
    EXPECT_EQ(single.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(single.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(single.pixel(2, 0), 0xFF000000u);
    EXPECT_EQ(text.format(), QImage::Format_ARGB32);
}

TEST(ColorFilter, ScreensConvertAtOnceWithTheirOwnOptions)
{
    QImage white(64, 64, QImage::Format_ARGB32);
    white.fill(0xFFFFFFFF);
    TLedBitmap onFull, onDouble;
    std::thread a([&] { for (int i = 0; i < 20; ++i) onFull = TColorFilter::ApplyColorFilter(white, false, false, Full); });
    std::thread b([&] { for (int i = 0; i < 20; ++i) onDouble = TColorFilter::ApplyColorFilter(white, false, false, Double); });
    a.join();
    b.join();
    EXPECT_EQ(onFull.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(onDouble.pixel(10, 10), 0xFF000000u);
}

TEST(ColorFilter, InstanceKeepsTheCurrentScreen)
{
    TColorFilter &filter = TColorFilter::Instance();
    filter.SetColorMode(3, 0);
    filter.SetThreshold(32);
    const TColorFilterOptions current = filter.CurrentOptions();
    EXPECT_TRUE(current.Enabled());
    EXPECT_FALSE(current.LimitedPalette());
    EXPECT_EQ(current.Threshold, 32);
    filter.SetColorMode(2, 2);
    EXPECT_FALSE(filter.CurrentOptions().Enabled());
}

} // namespace

namespace {

// The distance rule written out as it reads, apart from the filter: chroma directions by
// integer thirds, the weight 2^|max/min - 1|, and the arc cosine of a ratio held to
// [-1, 1]. Negative: the entry cannot be measured.
double ReferenceDistance(int sr, int sg, int sb, int pr, int pg, int pb)
{
    const bool same = sr == pr && sg == pg && sb == pb;
    if (sr == 0 && sg == 0 && sb == 0)
        sr = 1;
    const int t = std::max(1, (pr + pg + pb) / 3);
    const int v = std::max(1, (sr + sg + sb) / 3);
    const double w = std::pow(2.0, std::fabs(double(std::max(t, v)) / double(std::min(t, v)) - 1.0));
    const long long px = pr - t, py = pg - t, pz = pb - t, qx = sr - v, qy = sg - v, qz = sb - v;
    double d = double(px * qx + py * qy + pz * qz);
    double c = std::sqrt(double(px * px + py * py + pz * pz)) * std::sqrt(double(qx * qx + qy * qy + qz * qz));
    if (c == 0) {
        if (!same)
            return -1;
        d = c = 1e-10;
    }
    const double ratio = std::min(1.0, std::max(-1.0, d / c));
    return (std::acos(ratio) * 324.68 + 0.01) * w;
}

// The nearest entry of Palette (its colour in Output), or black when none is near enough.
QRgb ReferenceNearest(int r, int g, int b, const std::vector<QRgb> &palette, int threshold,
                      const std::vector<QRgb> &output)
{
    double best = 1.7e308;
    std::size_t index = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double d = ReferenceDistance(r, g, b, qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]));
        if (d >= 0 && d < best) {
            best = d;
            index = i;
        }
    }
    return best < threshold ? output[index] : qRgb(0, 0, 0);
}

// Every colour against the rule, for each palette at the screen threshold, the picture
// threshold and a threshold so wide that palette colours' reaches overlap: whatever the
// filter works out ahead or keeps, the answers stay the rule's.
TEST(ColorFilter, EveryColourOfTheCubeFollowsTheRule)
{
    struct Case
    {
        const char *what;
        TColorFilterOptions options;
        std::vector<QRgb> palette;
        int threshold;
        std::vector<QRgb> output; // when it differs from the palette
    };
    const std::vector<QRgb> twoColours = {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 0)};
    const std::vector<QRgb> fullColours = {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                           qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // clang-format off
    const std::vector<Case> cases = {
        {"double colour", Double, twoColours, 28, {}},
        {"full colour", Full, fullColours, 28, {}},
        {"double colour, picture threshold", Double.WithPictureThreshold(), twoColours, 150, {}},
        {"full colour, picture threshold", Full.WithPictureThreshold(), fullColours, 150, {}},
        {"double colour, text palette", Double.WithTextPalette(), {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)},
         28, twoColours},
        {"full colour, wide threshold", TColorFilterOptions::ForScreen(3, 0, 400), fullColours, 400, {}},
        {"single colour", Single, twoColours, 28, {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)}},
        {"single colour, text palette", Single.WithTextPalette(), {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)},
         28, {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRgb> &output = c.output.empty() ? c.palette : c.output;
        // One red value per task; the threads count what differs and keep the first few.
        std::atomic<int> differ{0};
        std::mutex lock;
        std::vector<std::string> firsts;
        auto scan = [&](int from, int to) {
            for (int r = from; r < to; ++r)
                for (int g = 0; g < 256; ++g)
                    for (int b = 0; b < 256; ++b) {
                        const QRgb want = ReferenceNearest(r, g, b, c.palette, c.threshold, output);
                        const QRgb got = TColorFilter::FindNearestColor(Rgb(r, g, b), c.options).Argb;
                        if ((want & 0xFFFFFFu) == (got & 0xFFFFFFu))
                            continue;
                        if (++differ <= 5) {
                            std::lock_guard<std::mutex> guard(lock);
                            firsts.push_back(std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
                        }
                    }
        };
        std::vector<std::thread> threads;
        threads.reserve(4);
        for (int part = 0; part < 4; ++part)
            threads.emplace_back(scan, part * 64, part * 64 + 64);
        for (std::thread &t : threads)
            t.join();
        EXPECT_EQ(differ.load(), 0) << "first: " << (firsts.empty() ? std::string() : firsts.front());
    }
    // The colour the missing clamp sent to the background.
    EXPECT_EQ(TColorFilter::FindNearestColor(Rgb(159, 0, 0), Double).Argb, Rgb(255, 0, 0).Argb);
}

// A table keeps four bits an answer: fifteen palette colours and the background are the most
// it holds, the last of them told apart from the background; a sixteenth colour is refused.
TEST(ColorFilter, ColourTablesHoldFifteenColoursAndTheBackground)
{
    QList<TLedColor> match, output;
    for (int i = 0; i < 15; ++i) {
        match << Rgb(255, i * 17, 0);
        output << Rgb(i, 0, 0);
    }
    const TColorMatchTable table(match, output, 28);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(table.Map(match[i].Argb), output[i].Argb) << "entry " << i;
    EXPECT_EQ(table.Map(Rgb(0, 0, 255).Argb), TColorFilter::BackgroundColor().Argb);
    EXPECT_THROW(TColorMatchTable(match << Rgb(0, 0, 255), output << Rgb(0, 0, 255), 28), std::length_error);
}

} // namespace

} // namespace ColorFilterTests
