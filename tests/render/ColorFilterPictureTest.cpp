// Whole-picture conversion against the colour-by-colour rule: whatever the conversion
// remembers of the colours it has met, and however many pixels it takes at once, must not
// change a single answer.
#include "uColorFilter.h"

#include <gtest/gtest.h>

#include <iterator>

// Names of this file stay apart from those of the files it is compiled with.
namespace ColorFilterPictureTests {

namespace {

TLedColor Rgb(int r, int g, int b) { return TLedColor::FromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

const TColorFilterOptions Double = TColorFilterOptions::ForScreen(2, 0, 28);
const TColorFilterOptions Full = TColorFilterOptions::ForScreen(3, 0, 28);

// Whole pictures of many colours (more than any memory of recent colours holds) convert
// exactly as each of their colours does alone.
TEST(ColorFilter, PicturesOfManyColoursMapAsTheirColoursDoOneByOne)
{
    QImage picture(512, 300, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 11) & 0xFF, ((x + y) * 5) & 0xFF));
    // Pure colours, greys, black and white, and yellow for the text palette.
    const QRgb pure[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFFFF,
                         0xFF000000, 0xFF808080, 0xFF010101, 0xFF00FFFF, 0xFFFF00FF};
    for (int i = 0; i < int(std::size(pure)); ++i)
        picture.setPixel(i, 0, pure[i]);
    const struct
    {
        const char *What = nullptr;
        TColorFilterOptions Options;
        bool TextMode = false;
    } cases[] = {
        {"double, picture", Double.WithPictureThreshold(), false},
        {"double, text", Double.WithTextPalette(), true},
        {"single, text", TColorFilterOptions::ForScreen(1, 0, 28).WithTextPalette(), true},
        {"full, picture", Full.WithPictureThreshold(), false},
        {"full, text", Full.WithTextPalette(), true},
    };
    for (const auto &c : cases) {
        const TLedBitmap converted = TColorFilter::ApplyColorFilter(picture, c.TextMode, false, c.Options);
        int wrong = 0;
        for (int y = 0; y < picture.height() && wrong < 5; ++y)
            for (int x = 0; x < picture.width() && wrong < 5; ++x) {
                const QRgb source = picture.pixel(x, y);
                TLedColor colour = TLedColor::FromArgb(source);
                if (c.TextMode && c.Options.LimitedPalette() && (source & 0xFFFFFF) == 0xFFFF00)
                    colour = Rgb(0, 0, 255);
                const QRgb expected = (source & 0xFFFFFF) == 0 ? TColorFilter::BackgroundColor().Argb
                                                               : TColorFilter::FindNearestColor(colour, c.Options).Argb;
                if (converted.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << c.What << " at " << x << "," << y << std::hex << ": " << source << " -> "
                                  << converted.pixel(x, y) << ", alone " << expected;
                }
            }
    }
}

// Text pages: long runs of black and of a few colours (opaque, half transparent, transparent
// black, colours that map to others), rows whose width leaves a few pixels over, converted
// whole or only in a band of rows, with colours mapped or kept: pixel by pixel as the rule
// says, and the rows outside the band as they were.
TEST(ColorFilter, RunsOfBlackAndOfOneColourMapAsTheirColoursDoOneByOne)
{
    const QRgb colours[] = {0xFF000000, 0xFF000000, 0x00000000, 0x80000000, 0xFFFF0000, 0x80FF0000,
                            0xFF808080, 0xFFFFFF00, 0xFFF00A0A, 0xFFFFFFFF, 0xFF00FF00};
    QImage page(203, 40, QImage::Format_ARGB32);
    quint32 seed = 12345;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width();) {
            const QRgb colour = colours[next(std::size(colours))];
            for (int n = 1 + int(next(100)); n > 0 && x < page.width(); --n)
                page.setPixel(x++, y, colour);
        }
    const struct
    {
        const char *What = nullptr;
        TColorFilterOptions Options;
        bool KeepColors = false;
        int From = 0, To = 0;
    } cases[] = {
        {"full, mapped", Full.WithTextPalette(), false, 0, 40},
        {"double, mapped, band", Double.WithTextPalette(), false, 7, 29},
        {"single, kept", TColorFilterOptions::ForScreen(1, 0, 28).WithTextPalette(), true, 0, 40},
        {"full, kept, band", Full.WithTextPalette(), true, 3, 4},
    };
    for (const auto &c : cases) {
        const TLedBitmap converted =
            TColorFilter::ApplyColorFilterToRows(page.copy(), c.From, c.To, true, c.KeepColors, c.Options);
        int wrong = 0;
        for (int y = 0; y < page.height() && wrong < 5; ++y)
            for (int x = 0; x < page.width() && wrong < 5; ++x) {
                const QRgb source = page.pixel(x, y);
                QRgb expected = source;
                if (y >= c.From && y < c.To) {
                    TLedColor colour = TLedColor::FromArgb(source);
                    if (c.Options.LimitedPalette() && (source & 0xFFFFFF) == 0xFFFF00)
                        colour = Rgb(0, 0, 255);
                    expected = (source & 0xFFFFFF) == 0 ? TColorFilter::BackgroundColor().Argb
                               : c.KeepColors           ? source | 0xFF000000u
                                                        : TColorFilter::FindNearestColor(colour, c.Options).Argb;
                }
                if (converted.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << c.What << " at " << x << "," << y << std::hex << ": " << source << " -> "
                                  << converted.pixel(x, y) << ", alone " << expected;
                }
            }
    }
}

} // namespace

} // namespace ColorFilterPictureTests
