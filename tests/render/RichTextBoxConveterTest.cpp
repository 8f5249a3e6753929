/*
 * Checks how RTF text is cut into LED pages and into the screens of a running line, against
 * hand-computed numbers and widths taken from the font's own metrics. Text goes from RtfTestText
 * through TLoaded into a document, and a converter lays that document out: Paginate comes before
 * RenderPage, GetScreenCount before RenderScreen. The document and the box size are passed again
 * with each layout call, so one converter can be asked for several layouts in turn. Page and
 * screen numbers start at 1, and a number past the last gives a null picture.
 */
#include "RtfTestText.h"
#include "rtf/uRichTextBoxConveter.h"
#include "rtf/uRtfLedDocument.h"
#include "rtf/uRtfReader.h"
#include "led/uLedFonts.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// A document read from RTF and ready for layout: it is prepared while still empty, then filled,
// and antialiasing is switched off last, when the text it applies to is there.
struct TLoaded
{
    TRtfTextDocument Document;
    explicit TLoaded(const QString &rtf)
    {
        RtfLedDocument::Prepare(Document);
        // The RTF goes in as Latin-1 bytes, so Chinese text has to be in the string as RTF escapes
        // already; a raw character beyond Latin-1 would be lost here.
        TRtfReader::Read(rtf.toLatin1(), Document);
        RtfLedDocument::SetNoAntialiasing(Document);
    }
};

// The width of a text on one line in a face at a pixel size, by the font's own metrics.
double NaturalWidth(const QString &text, const QString &face, double points)
{
    // The size is in points, while RtfTestText::Lines takes half-points: text made with 24 is
    // measured here with 12, and text made with 96 with 48.
    QFont font(face);
    font.setPointSizeF(points);
    return TLedFonts::MetricsF(TLedFonts::ForLed(font)).horizontalAdvance(text);
}

// One past the rightmost column with a pixel that is not black, alpha ignored. Dark columns to the
// left of it count too: a last lit pixel at x = 9 gives 10, and an all-black or null picture gives
// 0.
int LitColumns(const QImage &image)
{
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                last = x;
    return last + 1;
}

} // namespace

// A twip is 1/1440 inch, so twips = pixels * 1440 / dpi: 20 pixels at 96 DPI are 300 twips, 7 at
// 120 DPI are 84.
TEST(RichTextBoxConveter, ConvertsPixelsAndTwipsTruncatingTowardZero)
{
    struct Case
    {
        int Pixels, Dpi, Twips;
    };
    // The last case has a DPI of 0, which must give 0 and not divide by it.
    const Case toTwips[] = {{20, 96, 300}, {1, 96, 15}, {7, 120, 84}, {-3, 96, -45}, {0, 96, 0}, {10, 0, 0}};
    for (const Case &c : toTwips)
        EXPECT_EQ(TRichTextBoxConveter::PixelsToTwips(c.Pixels, c.Dpi), c.Twips) << c.Pixels << "@" << c.Dpi;
    // 29 twips at 96 DPI are 1.93 pixels and become 1; -29 become -1, where rounding down would
    // give -2.
    const Case toPixels[] = {{20, 96, 300}, {0, 96, 14}, {1, 96, 29}, {-1, 96, -29}, {25, 120, 300}};
    for (const Case &c : toPixels)
        EXPECT_EQ(TRichTextBoxConveter::TwipsToPixels(c.Twips, c.Dpi), c.Pixels) << c.Twips << "@" << c.Dpi;
}

// Alignment 0 puts the text at the top, 1 in the middle at (height - used) / 2, and 2 at the
// bottom at height - used. The half is truncated toward zero: 11 / 2 gives 5, and -5 / 2 gives -2,
// not -3.
TEST(RichTextBoxConveter, VerticalOffsetsAndTheBadAlignment)
{
    struct Case
    {
        int Alignment, Height, Used, Offset;
    };
    const Case cases[] = {
        {0, 32, 20, 0},
        {1, 32, 20, 6},
        {2, 32, 20, 12},
        {1, 32, 21, 5},
        {1, 16, 20, -2},
        {1, 16, 21, -2},
        {2, 16, 20, -4},
        // taller than the page: shifted up
    };
    for (const Case &c : cases)
        EXPECT_EQ(TRichTextBoxConveter::VerticalOffset(c.Alignment, c.Height, c.Used), c.Offset)
            << c.Alignment << " " << c.Height << " " << c.Used;
    // Values just outside 0 to 2, and one far outside, must throw with this exact text;
    // ADD_FAILURE is reached only when the call returns normally.
    for (const int bad : {-1, 3, 255}) {
        try {
            TRichTextBoxConveter::VerticalOffset(bad, 32, 20);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const TTextException &e) {
            EXPECT_EQ(e.Text(), QStringLiteral("TextVerticalAlignment不存在的值。"));
        }
    }
}

// A page takes as many whole lines as fit. Seven lines of 20 pixels on a height of 64 go 3, 3 and
// 1, so there are 3 pages and the last is 20 high. On a height of 19 no line fits, yet each still
// gets a page, and the last height is 20, more than the page itself.
TEST(RichTextBoxConveter, PagesHoldWholeLinesAndATallLineIsAPageOfItsOwn)
{
    struct Case
    {
        int Lines, Height, Pages, LastHeight;
    };
    // Lines exactly 20 pixels high (300 twips).
    const Case cases[] = {{7, 64, 3, 20}, {6, 60, 2, 60}, {1, 64, 1, 20}, {3, 19, 3, 20}, {0, 64, 0, 0}};
    for (const Case &c : cases) {
        QStringList lines;
        for (int i = 0; i < c.Lines; ++i)
            lines << QStringLiteral("line %1").arg(i);
        TLoaded text(c.Lines ? RtfTestText::Lines(lines, 1, 24, 300) : RtfTestText::Document(QString()));
        TRichTextBoxConveter converter;
        EXPECT_EQ(converter.Paginate(text.Document, 200, false, c.Height), c.Pages) << c.Lines << "/" << c.Height;
        EXPECT_EQ(converter.GetLastPageHeight(text.Document, 200, c.Height), c.LastHeight) << c.Lines;
    }
    // A glyph far taller than the page: still drawn on its page, never dropped.
    TLoaded huge(RtfTestText::Lines({QStringLiteral("A"), QStringLiteral("B")}, 1, 400));
    TRichTextBoxConveter converter;
    // The two paragraphs are 200 points high, so each takes a page of its own, and the height
    // recorded for it is that of the line, not the 32 of the page.
    ASSERT_EQ(converter.Paginate(huge.Document, 300, false, 32), 2);
    EXPECT_GT(converter.Pages()[0].Height, 32);
    const QImage page = converter.RenderPage(huge.Document, 300, 1, 1, 32);
    EXPECT_GT(LitColumns(page), 0);
    EXPECT_TRUE(converter.RenderPage(huge.Document, 300, 1, 3, 32).isNull());
}

TEST(RichTextBoxConveter, ScreensOfOneLineAndTheGapAfterIt)
{
    const int width = 64;
    struct Case
    {
        QString Text;
    };
    const Case cases[] = {{QStringLiteral("Hi")},
                          {QStringLiteral("W")},
                          {QStringLiteral("LED board 123")},
                          {QStringLiteral("aaaa bbbb cccc dddd eeee ffff")},
                          {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWW")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TLoaded text(RtfTestText::Lines({c.Text}, 1, 24));
        TRichTextBoxConveter converter;
        const double natural = NaturalWidth(c.Text, QStringLiteral("Arial"), 12);
        const int screens = converter.GetScreenCount(text.Document, width, 32);
        // The small amount taken off keeps a rounding error in the division from adding a screen
        // when the text fills its screens exactly.
        EXPECT_EQ(screens, static_cast<int>(std::ceil(natural / width - 1e-9)));
        // Starts at -1 so that the 0 expected below proves the call wrote it.
        int lastHeight = -1;
        const int gap = converter.GetTrailingGap(text.Document, width, lastHeight, 32);
        EXPECT_EQ(lastHeight, 0);
        EXPECT_GE(gap, 0);
        EXPECT_LT(gap, width);
        EXPECT_NEAR(gap, screens * width - natural, 1.5);
        // The text ends where the gap begins: the last screen is dark after it.
        const QImage last = converter.RenderScreen(text.Document, width, 1, screens, 32);
        EXPECT_LE(LitColumns(last), width - gap);
        // The last glyph may have a blank edge of its own, so the lit part can end up to three
        // columns before the gap.
        EXPECT_GE(LitColumns(last), width - gap - 3);
        EXPECT_TRUE(converter.RenderScreen(text.Document, width, 1, screens + 1, 32).isNull());
    }
}

TEST(RichTextBoxConveter, WrappedWordsNeedNoMoreScreensThanTheLineItself)
{
    // At 44 pixels two words never fit, so they wrap one to a line with most of each
    // line unused; one line needs fewer screens than there are wrapped lines.
    const QString words = QStringLiteral("abc abc abc abc abc abc");
    TLoaded text(RtfTestText::Lines({words}, 1, 24));
    TRichTextBoxConveter converter;
    // The wrapped layout is made first on the same converter and document, so a screen count taken
    // from the lines it leaves behind would come out as 6 and fail below.
    const int lines = converter.Paginate(text.Document, 44, true, 32);
    const int screens = converter.GetScreenCount(text.Document, 44, 32);
    EXPECT_EQ(lines, 6);
    EXPECT_LT(screens, lines);
    EXPECT_EQ(screens, static_cast<int>(std::ceil(NaturalWidth(words, QStringLiteral("Arial"), 12) / 44)));
}

// With more than one paragraph there is no single line to run on: the three short paragraphs give
// three screens, and the gap is 0 although each leaves part of its screen free.
TEST(RichTextBoxConveter, SeveralParagraphsTakeAScreenPerLineAndNoGap)
{
    TLoaded text(RtfTestText::Lines({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    TRichTextBoxConveter converter;
    int lastHeight = -1;
    EXPECT_EQ(converter.GetScreenCount(text.Document, 64, 32), 3);
    EXPECT_EQ(converter.GetTrailingGap(text.Document, 64, lastHeight, 32), 0);
}

TEST(RichTextBoxConveter, ScreensSideBySideAreTheLineDrawnOnce)
{
    TLoaded text(RtfTestText::Lines({QStringLiteral("中文和Latin混排的一行文字 0123456789")}, 0, 24));
    TRichTextBoxConveter converter;
    const int width = 48, height = 24;
    const int screens = converter.GetScreenCount(text.Document, width, height);
    ASSERT_GE(screens, 3);
    const QImage first = converter.RenderScreen(text.Document, width, 1, 1, height);
    const QImage strip = [&] {
        // The image starts with undefined pixels; the screens must cover it completely, each
        // placed at (i - 1) * width.
        QImage s(width * screens, height, QImage::Format_ARGB32);
        QPainter p(&s);
        for (int i = 1; i <= screens; ++i)
            p.drawImage((i - 1) * width, 0, converter.RenderScreen(text.Document, width, 1, i, height));
        return s;
    }();
    // The same strip drawn in one go by the page mode of a one-screen-per-region converter
    // as wide as all screens.
    TRichTextBoxConveter wide;
    // The text is no wider than the strip, so at that width it has to fit on one screen. A glyph
    // cut at a screen edge must therefore continue on the next screen without a lost or repeated
    // column.
    ASSERT_EQ(wide.GetScreenCount(text.Document, width * screens, height), 1);
    const QImage whole = wide.RenderScreen(text.Document, width * screens, 1, 1, height);
    EXPECT_EQ(strip.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(first.size(), QSize(width, height));
    // Chinese glyphs light many pixels (a missing glyph would be an outline box or nothing).
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lit += (first.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 40);
}

TEST(RichTextBoxConveter, ASingleCharacterIsMeasuredInItsOwnFont)
{
    // A large glyph: its own width, not that of a small default font, sets the gap.
    TLoaded text(RtfTestText::Lines({QStringLiteral("W")}, 1, 96));
    TRichTextBoxConveter converter;
    int lastHeight = 0;
    // The W has to fit on one screen for the expected gap to be simply 128 minus its width; a W 60
    // pixels wide would leave 68.
    const int gap = converter.GetTrailingGap(text.Document, 128, lastHeight, 64);
    EXPECT_NEAR(gap, 128 - NaturalWidth(QStringLiteral("W"), QStringLiteral("Arial"), 48), 1.5);
}

// Nothing to show is no error: the counts and the gap are 0 and the picture is null. A width of 0
// or a negative height gives 0 pages as well.
TEST(RichTextBoxConveter, EmptyTextHasNoPages)
{
    TLoaded text(RtfTestText::Document(QString()));
    TRichTextBoxConveter converter;
    int lastHeight = 0;
    EXPECT_EQ(converter.Paginate(text.Document, 64, false, 32), 0);
    EXPECT_EQ(converter.GetScreenCount(text.Document, 64, 32), 0);
    EXPECT_EQ(converter.GetTrailingGap(text.Document, 64, lastHeight, 32), 0);
    EXPECT_TRUE(converter.RenderScreen(text.Document, 64, 1, 1, 32).isNull());
    EXPECT_EQ(converter.Paginate(text.Document, 0, false, 32), 0);
    EXPECT_EQ(converter.Paginate(text.Document, 64, false, -1), 0);
}

// A screen takes the pixels of a bitmap handed back only when nothing else holds them:
// a screen kept elsewhere (a frame list, the caller's copy) is never drawn over.
TEST(RichTextBoxConveter, AScreenIsDrawnOverOnlyWhenNobodyElseHoldsIt)
{
    TLoaded text(RtfTestText::Lines({QStringLiteral("LED board 123 and more text")}, 1, 24));
    TRichTextBoxConveter converter;
    const int screens = converter.GetScreenCount(text.Document, 64, 32);
    ASSERT_GE(screens, 2);
    const TLedBitmap first = converter.RenderScreen(text.Document, 64, 1, 1, 32);
    const TLedBitmap second = converter.RenderScreen(text.Document, 64, 1, 2, 32);
    // The two screens have to differ, or drawing the second over the first would go unnoticed
    // below.
    ASSERT_NE(first, second);
    // A deep copy: a plain one would share its pixels with first and change along with it if they
    // were drawn over.
    const QImage keptFirst = first.copy();

    TLedBitmap handedBack = first; // still held by `first`
    const TLedBitmap drawn = converter.RenderScreen(text.Document, 64, 1, 2, 32, std::move(handedBack));
    EXPECT_EQ(drawn, second);
    EXPECT_EQ(first, keptFirst);

    // Here the bitmap has a single holder. Its pixel address is read before the move, through
    // constBits, which does not detach, so the same address afterwards shows that the memory was
    // reused.
    TLedBitmap own(keptFirst.copy());
    const uchar *pixels = own.constBits();
    const TLedBitmap reused = converter.RenderScreen(text.Document, 64, 1, 2, 32, std::move(own));
    EXPECT_EQ(reused, second);
    EXPECT_EQ(reused.constBits(), pixels) << "a bitmap nobody else held is drawn over";
    EXPECT_EQ(reused.dotsPerMeterX(), second.dotsPerMeterX());
    // One of another size is not taken.
    EXPECT_EQ(converter.RenderScreen(text.Document, 64, 1, 1, 32, TLedBitmap(10, 10)), keptFirst);
}
