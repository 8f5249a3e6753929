/*
 * Draws clock texts through ClockMaker and checks sizes, colours and places by looking at pixels
 * rather than by comparison with stored pictures. A region font and a Windows colour go into
 * MakeTextBitmap or DrawTextInBox, and the pictures that come out hold nothing but black and the
 * text colour. The layout works on finished pictures: AdvanceLayout sums their extent without
 * painting, while PlaceClockPart and AppendBitmap paint and move a running offset that the caller
 * passes on. An empty text becomes a null picture, which those three skip without moving anything.
 */
#include "LedPictureChecks.h"
#include "clock/uClockTextMaker.h"
#include "uColorFilter.h"
#include "led/uLedFonts.h"
#include "regions/uTimerRegionInfo.h"

#include <gtest/gtest.h>

#include <QPainter>

// Names of this file stay apart from those of the files it is compiled with.
namespace ClockTextMakerTests {

namespace {

constexpr QRgb Black = 0xFF000000u;
// Red is the low byte here but bits 16 to 23 of a QRgb, so Red and RedArgb are the same colour:
// one goes in, the other is read back.
constexpr quint32 Red = 0x0000FF; // Windows colour value
constexpr QRgb RedArgb = 0xFFFF0000u;
// Pictures whose text has a width do not pass the colour filter: any screen draws them alike.
const TColorFilterOptions Any = TColorFilterOptions::Disabled();

TRegionFont Font(const char16_t *face, int size, bool italic = false)
{
    TRegionFont font;
    font.Name = QString::fromUtf16(face);
    font.Size = size;
    font.Italic = italic;
    return font;
}

TEST(ClockTextMaker, TextPicturesAreTightAndHoldOnlyTheTextColour)
{
    const QString texts[] = {QStringLiteral("0123456789"), QStringLiteral("2026年03月05日"),
                             QStringLiteral("星期四"), QStringLiteral("12时30分45秒"), QStringLiteral("12時30分"),
                             QStringLiteral(" Tues."), QStringLiteral("Thursday"), QStringLiteral("℃ ℉ 度 天")};
    for (const char16_t *face : {u"宋体", u"黑体", u"Arial"}) {
        const TRegionFont font = Font(face, 12);
        for (const QString &text : texts) {
            const TLedBitmap picture = ClockMaker::MakeTextBitmap(font, Red, text, Any);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), ClockMaker::MeasureText(text, font)) << text.toStdString();
            EXPECT_EQ(picture.dotsPerMeterX(), TLedBitmap::DotsPerMeter);
            // The sets have to be equal, so a smoothed edge in a darker red fails just as a
            // picture without text would.
            EXPECT_EQ(LedPicture::Colours(picture), (QSet<QRgb>{Black, RedArgb})) << text.toStdString();
        }
    }
}

// Separators and week names come out as glyphs of the mapped faces, never as the boxes of
// a face that lacks them.
TEST(ClockTextMaker, ChineseSeparatorsAreRealGlyphs)
{
    const QString chars = QStringLiteral("年月日星期时時分秒天一二三四五六℃℉度");
    for (const char16_t *face : {u"宋体", u"黑体", u"Arial", u"Times New Roman"}) {
        const QFont font = ClockMaker::LedFont(Font(face, 16));
        const QFontMetrics metrics = TLedFonts::Metrics(font);
        for (const QChar c : chars) {
            EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString() << " in " << QString::fromUtf16(face).toStdString();
            const TLedBitmap glyph = ClockMaker::MakeTextBitmap(Font(face, 16), Red, QString(c), Any);
            // inFont asks the font alone; the count shows that the picture really has strokes. The
            // floor stays low because 一 is a single stroke.
            EXPECT_GT(LedPicture::CountOf(glyph, RedArgb), 4) << QString(c).toStdString();
        }
    }
}

TEST(ClockTextMaker, ItalicPictureKeepsTheOverhangingStroke)
{
    const TRegionFont font = Font(u"Times New Roman", 28, true);
    // The slanted top of the last letter leans past the advance width, so a picture as wide as the
    // advance would cut it.
    const QString text = QStringLiteral("ff");
    const TLedBitmap picture = ClockMaker::MakeTextBitmap(font, Red, text, Any);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), TLedFonts::Metrics(ClockMaker::LedFont(font)).horizontalAdvance(text));

    // The same text on a roomy canvas lights as many pixels: nothing was cut off.
    TLedBitmap roomy(picture.width() * 3, picture.height());
    roomy.fill(Black);
    {
        // The painter lives in its own block so that it has finished before the pixels are
        // counted. Centring on three times the width leaves room on both sides for the overhang.
        QPainter painter(&roomy);
        painter.setFont(ClockMaker::LedFont(font));
        painter.setPen(QColor(RedArgb));
        painter.drawText(QRect(0, 0, roomy.width(), roomy.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    EXPECT_EQ(LedPicture::CountOf(picture, RedArgb), LedPicture::CountOf(roomy, RedArgb));
}

TEST(ClockTextMaker, EmptyBlankAndZeroWidthTexts)
{
    const TRegionFont font = Font(u"Arial", 12);
    const QSize box(20, 16);
    EXPECT_TRUE(ClockMaker::MakeTextBitmap(font, Red, QString(), Any).isNull());
    EXPECT_TRUE(ClockMaker::DrawTextInBox(box, font, QString(), Red).isNull());
    // Blanks have a width, so MakeTextBitmap returns an unlit picture, whereas DrawTextInBox
    // returns none for the same text.
    const TLedBitmap blanks = ClockMaker::MakeTextBitmap(font, Red, QStringLiteral("  "), Any);
    ASSERT_FALSE(blanks.isNull());
    EXPECT_EQ(LedPicture::LitCount(blanks), 0);
    EXPECT_TRUE(ClockMaker::DrawTextInBox(box, font, QStringLiteral("  "), Red).isNull());

    const QString zeroWidth(QChar(0x200B));
    // The rest holds for a width of exactly zero, so the test stops if the font gives U+200B a
    // width.
    ASSERT_EQ(ClockMaker::MeasureText(zeroWidth, font).width(), 0);
    const TLedBitmap thin = ClockMaker::MakeTextBitmap(font, Red, zeroWidth, TColorFilterOptions::ForScreen(2, 0, 28));
    ASSERT_FALSE(thin.isNull());
    // Half the height, rounded up: heights of 15 and 16 both give 8.
    EXPECT_EQ(thin.width(), (thin.height() + 1) / 2);
    EXPECT_EQ(thin.height(), ClockMaker::MeasureText(zeroWidth, font).height());
    for (const QRgb c : LedPicture::Colours(thin))
        EXPECT_TRUE(c == Black || c == RedArgb) << std::hex << c;
}

TEST(ClockTextMaker, BoxedTextIsCentredAndClipped)
{
    const TRegionFont font = Font(u"Arial", 12);
    const QSize box = ClockMaker::MeasureText(QStringLiteral("00"), font);
    const TLedBitmap one = ClockMaker::DrawTextInBox(box, font, QStringLiteral("1"), Red);
    ASSERT_EQ(one.size(), box);
    // right() is the last lit column itself, so the room beside it is width - 1 - right: in a box
    // of 14 with columns 5 to 8 lit, both sides have 5.
    const QRect lit = LedPicture::LitBounds(one);
    ASSERT_FALSE(lit.isEmpty());
    // Equal room on both sides, within the pixel the centring rounds away.
    EXPECT_LE(std::abs(lit.left() - (box.width() - 1 - lit.right())), 2);
    EXPECT_EQ(LedPicture::Colours(one), (QSet<QRgb>{Black, RedArgb}));

    // A text wider than its box is cut, never the box grown.
    const TLedBitmap wide = ClockMaker::DrawTextInBox(QSize(6, box.height()), font, QStringLiteral("Wednesday"), Red);
    EXPECT_EQ(wide.size(), QSize(6, box.height()));
    // The leading blank of " Tues." is kept: the text sits right of where "Tues." would.
    const QSize tuesBox = ClockMaker::MeasureText(QStringLiteral(" Tues."), font);
    // Both texts are centred in the same box. Without its blank the text moves right by just half
    // the room the blank takes, so the kept blank still puts it further right.
    const QRect withBlank = LedPicture::LitBounds(ClockMaker::DrawTextInBox(tuesBox, font, QStringLiteral(" Tues."), Red));
    const QRect without = LedPicture::LitBounds(ClockMaker::DrawTextInBox(tuesBox, font, QStringLiteral("Tues."), Red));
    EXPECT_GT(withBlank.left(), without.left());
}

TEST(ClockTextMaker, ClockTextsAtTheMomentWithHiddenPartsEmpty)
{
    TClockRegionInfo clock(32, 64);
    clock.SetTimeDeltAhead(true);
    clock.SetTimeDeltHours(5); // the card texts ignore the region's offset
    // Five hours added would give 12:36:09, so 07:36:09 shows that the moment is used as it is.
    const QDateTime moment(QDate(2024, 5, 17), QTime(7, 36, 9));
    TClockTexts texts = ClockMaker::GetClockTexts(clock, moment);
    EXPECT_EQ(texts.Date, QStringLiteral("2024/05/17"));
    EXPECT_EQ(texts.Week, QStringLiteral("星期五"));
    EXPECT_EQ(texts.Time, QStringLiteral("07:36:09"));
    clock.SetShowDate(false);
    clock.SetShowWeek(false);
    texts = ClockMaker::GetClockTexts(clock, moment);
    EXPECT_TRUE(texts.Date.isEmpty());
    EXPECT_TRUE(texts.Week.isEmpty());
    EXPECT_EQ(texts.Time, QStringLiteral("07:36:09"));
}

TEST(ClockTextMaker, PartsAreLaidOutInAColumnOrARow)
{
    TLedBitmap part(20, 10);
    part.fill(RedArgb);
    struct TCase
    {
        const char *what = nullptr;
        bool multiLine = false;
        bool isLast = false;
        QPoint extent; // X, Y after AdvanceLayout from (0, 0)
        // Matters for a column only: 64 gives (64 - 20) / 2 = 22 and 48 gives 14, while a row
        // starts at 5 + 4 = 9 with either width.
        int area = 0;  // the width inside the region's border
        // A column ignores X0 and adds the offset to Y0; a row adds it to X0 and keeps Y0.
        QPoint placed; // PlaceClockPart with X0 5, Y0 3 and offset 4
        // PlaceClockPart adds the field space of 7 after the last part too, 4 + 10 + 7 = 21,
        // although AdvanceLayout leaves it out of the extent there.
        int offsetAfter = 0;
    };
    // A stacked part is centred across the area inside the border, not the whole region.
    const TCase cases[] = {
        {"column", true, false, {0, 10 + 7}, 64, {(64 - 20) / 2, 3 + 4}, 4 + 10 + 7},
        {"column inside a border", true, false, {0, 10 + 7}, 48, {(48 - 20) / 2, 3 + 4}, 4 + 10 + 7},
        {"column, last part", true, true, {0, 10}, 64, {22, 7}, 21},
        {"row", false, false, {20 + 7, 10}, 48, {5 + 4, 3}, 4 + 20 + 7},
        {"row, last part", false, true, {20, 10}, 64, {9, 3}, 31},
    };
    for (const TCase &c : cases) {
        TClockRegionInfo clock(32, 64, nullptr);
        clock.BaseInfo().SetWidth(64);
        clock.SetMultiLine(c.multiLine);
        clock.SetFieldSpace(7);
        int x = 0, y = 0;
        ClockMaker::AdvanceLayout(part, x, y, c.isLast, clock);
        EXPECT_EQ(QPoint(x, y), c.extent) << c.what;

        TLedBitmap target(64, 32);
        target.fill(Black);
        QPainter painter(&target);
        int offset = 4;
        EXPECT_EQ(ClockMaker::PlaceClockPart(part, offset, 5, 3, painter, clock, c.area), c.placed) << c.what;
        EXPECT_EQ(offset, c.offsetAfter) << c.what;
        // The painter has to let go of the picture before another one can begin on it.
        painter.end();
        EXPECT_EQ(LedPicture::LitBounds(target), QRect(c.placed, part.size())) << c.what;

        // No picture: no move, nothing drawn, the place (0, 0).
        QPainter again(&target);
        // Starting values other than zero show that a null picture leaves them alone instead of
        // resetting them.
        int unchanged = 4, ux = 1, uy = 2;
        EXPECT_EQ(ClockMaker::PlaceClockPart(TLedBitmap(), unchanged, 5, 3, again, clock, c.area), QPoint(0, 0));
        ClockMaker::AdvanceLayout(TLedBitmap(), ux, uy, false, clock);
        EXPECT_EQ(unchanged, 4);
        EXPECT_EQ(QPoint(ux, uy), QPoint(1, 2));
    }
}

TEST(ClockTextMaker, AppendBitmapPlacesSideBySideOnTheTopEdge)
{
    TLedBitmap a(3, 4), b(5, 2);
    a.fill(RedArgb);
    b.fill(0xFF00FF00u);
    TLedBitmap row(10, 4);
    row.fill(Black);
    QPainter painter(&row);
    int x = 0;
    ClockMaker::AppendBitmap(a, x, painter);
    ClockMaker::AppendBitmap(TLedBitmap(), x, painter);
    ClockMaker::AppendBitmap(b, x, painter);
    painter.end();
    // 3 + 0 + 5: the null picture in between takes no room.
    EXPECT_EQ(x, 8);
    EXPECT_EQ(row.pixel(2, 3), RedArgb);
    EXPECT_EQ(row.pixel(3, 0), 0xFF00FF00u);
    EXPECT_EQ(row.pixel(3, 2), Black);
}

} // namespace

} // namespace ClockTextMakerTests
