#include "canvas/uRegionImage.h"
#include "led/uLedFonts.h"
#include "regions/uRegionFont.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Green = 0xFF00FF00u;
constexpr QRgb Yellow = 0xFFFFFF00u;

// The box of the pixels of each colour drawn on black.
std::map<QRgb, QRect> BoxesByColour(const QImage &image)
{
    std::map<QRgb, QRect> boxes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != 0xFF000000u)
                boxes[p] |= QRect(x, y, 1, 1);
        }
    return boxes;
}

TRegionFont Font()
{
    TRegionFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = 12;
    font.Color = 0x0000FF; // red until a list says otherwise
    return font;
}

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xFF000000u);
    return image;
}

} // namespace

// Side by side: a line split by tabs into colours is followed by the next line only after
// the whole first line; a line without a colour list of its own keeps the colour in force.
TEST(DrawTextToBitmap, SideBySideLinesAndColoursInForce)
{
    QImage image = Blank(240, 40);
    const TColorLines colours = {{TLedColor::Create(0x0000FF), TLedColor::Create(0x00FF00)}};
    TRegionImage::DrawTextToBitmap(image, QStringLiteral("AA\tBB\nCC"), colours, false, 5, Font());
    const auto boxes = BoxesByColour(image);
    ASSERT_TRUE(boxes.count(Red) && boxes.count(Green));
    const QRect a = boxes.at(Red);
    const QRect bc = boxes.at(Green);
    EXPECT_EQ(boxes.size(), 2u) << "line 2 has no list: it stays green";
    const QFontMetrics m = TLedFonts::Metrics(TLedFonts::ForLed(Font().ToQFont()));
    // "CC" starts after the whole of "AABB" and the spacing.
    const int total = m.horizontalAdvance(QStringLiteral("AABBCC")) + 5;
    const int left = (240 - total) / 2;
    EXPECT_GE(a.left(), left);
    EXPECT_LT(a.right(), left + m.horizontalAdvance(QStringLiteral("AA")) + 1);
    EXPECT_GE(bc.right(), left + m.horizontalAdvance(QStringLiteral("AABB")) + 5);
    // Centred across and down, within a pixel or two of the glyph bearings.
    EXPECT_NEAR(a.left() - 0, 240 - 1 - bc.right(), 3);
}

TEST(DrawTextToBitmap, StackedLinesAreCentredAsABlock)
{
    QImage image = Blank(120, 60);
    const TColorLines colours = {{TLedColor::Create(0x0000FF)}, {TLedColor::Create(0x00FFFF)}};
    TRegionImage::DrawTextToBitmap(image, QStringLiteral("12:30\n\nMON\r ignored"), colours, true, 4, Font());
    const auto boxes = BoxesByColour(image);
    ASSERT_TRUE(boxes.count(Red));
    // The empty line is skipped; the third line takes the colour in force (yellow from
    // line 2's list is never reached, line 3 has none): still red.
    EXPECT_FALSE(boxes.count(Yellow));
    const QRect all = boxes.at(Red);
    const QFontMetrics m = TLedFonts::Metrics(TLedFonts::ForLed(Font().ToQFont()));
    const int top = (60 - (2 * m.height() + 4)) / 2;
    EXPECT_GE(all.top(), top);
    EXPECT_LE(all.bottom(), top + 2 * m.height() + 4);
    EXPECT_NEAR(all.left(), 120 - 1 - all.right(), 4) << "each line centred across";
}

TEST(DrawTextToBitmap, OneLineIsCentred)
{
    QImage image = Blank(100, 30);
    TRegionImage::DrawTextToBitmap(image, QStringLiteral("25℃"), {}, false, 0, Font());
    const auto boxes = BoxesByColour(image);
    ASSERT_EQ(boxes.size(), 1u) << "the font's own colour";
    const QRect box = boxes.begin()->second;
    EXPECT_EQ(boxes.begin()->first, Red);
    EXPECT_NEAR(box.left(), 100 - 1 - box.right(), 3);
    EXPECT_NEAR(box.top(), 30 - 1 - box.bottom(), 6);
}
