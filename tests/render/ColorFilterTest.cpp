#include "uColorFilter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TLedColor Rgb(int r, int g, int b) { return TLedColor::FromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

const TColorFilterOptions Double = TColorFilterOptions::ForScreen(2, 0, 28);
const TColorFilterOptions Full = TColorFilterOptions::ForScreen(3, 0, 28);

struct TMapping
{
    const char *what;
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
