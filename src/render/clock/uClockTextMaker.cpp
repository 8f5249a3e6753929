/*
 * Measures clock texts, draws them into pictures and places those pictures. MeasureText and
 * MakeTextBitmap both go through LedFont, so size and drawing agree on the font. DigitCells finds
 * one box for a set of characters, CellsWidth adds up such boxes, and DrawTextInBox centres a text
 * in a given size. GetClockTexts supplies the strings, while AppendBitmap, AdvanceLayout and
 * PlaceClockPart work on running positions that the caller owns. A null picture stands for nothing
 * to draw, and these three skip it.
 */
#include "uClockTextMaker.h"

#include "clock/uPartLayout.h"
#include "uColorFilter.h"
#include "led/uItalicOverhang.h"
#include "led/uLedFonts.h"
#include "regions/uTimerRegionInfo.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

TLedBitmap BlankPicture(int width, int height)
{
    TLedBitmap picture(width, height);
    picture.fill(TColorFilter::BackgroundColor().GetArgb());
    return picture;
}

void PrepareForText(QPainter &painter, const QFont &font, quint32 colour)
{
    // Without antialiasing, glyph edges do not blend into shades between the text colour and the
    // background.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(TLedColor::Create(colour).ToQColor());
}

TPartLayout ClockLayout(const TClockRegionInfo &region, int areaWidth = 0)
{
    return {region.MultiLine(), region.FieldSpace(), areaWidth};
}

} // namespace

QFont ClockMaker::LedFont(const TRegionFont &font) { return TLedFonts::ForLed(font.ToQFont()); }

TFontStyles ClockMaker::StylesOf(const TRegionFont &font)
{
    TFontStyles styles;
    styles.setFlag(TFontStyle::Bold, font.Bold);
    styles.setFlag(TFontStyle::Italic, font.Italic);
    styles.setFlag(TFontStyle::Underline, font.Underline);
    return styles;
}

QSize ClockMaker::MeasureTextWithFont(const QString &text, const QFont &font)
{
    const QFontMetrics metrics = TLedFonts::Metrics(font);
    // The overhang is added because a slanted last letter leans past its advance and would be cut.
    // The height is the font's, whatever the text holds.
    return {metrics.horizontalAdvance(text) + GetItalicOverhang(font, text, TLedFonts::Device()), metrics.height()};
}

QSize ClockMaker::MeasureText(const QString &text, const QString &faceName, int pointSize, TFontStyles styles)
{
    TRegionFont stored;
    stored.Name = faceName;
    stored.Size = pointSize;
    stored.Bold = styles.testFlag(TFontStyle::Bold);
    stored.Italic = styles.testFlag(TFontStyle::Italic);
    stored.Underline = styles.testFlag(TFontStyle::Underline);
    QFont font = LedFont(stored);
    // The stored font is not given the strike-out, so it is set on the finished one.
    font.setStrikeOut(styles.testFlag(TFontStyle::StrikeOut));
    return MeasureTextWithFont(text, font);
}

QSize ClockMaker::MeasureText(const QString &text, const TRegionFont &font)
{
    return MeasureText(text, font.Name, font.Size, StylesOf(font));
}

namespace {

// A combining mark or a character of no width of its own: what such a text draws may
// reach past its advance (an enclosing circle round the letter before it, or round
// nothing), which a picture as wide as the advance would cut.
bool HoldsMarks(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return true;
        default:
            return false;
        }
    });
}

// The columns the text lights when drawn from x = 0 on its baseline, as [Left, Right);
// empty when it lights none.
std::pair<int, int> InkColumns(const QString &text, const QFont &led, int advance, int height)
{
    // Ink may fall left of 0 or past the advance, so both sides get room, and pad is taken off
    // again at the end. With advance 10 and height 16, pad is 18, and lit columns 15 to 30 come
    // back as (-3, 13).
    const int pad = height + 2;
    QImage scratch(advance + 2 * pad, height, QImage::Format_ARGB32);
    scratch.fill(Qt::black);
    {
        // The painter has to end before the pixels are read, hence the inner block.
        QPainter painter(&scratch);
        PrepareForText(painter, led, 0x0000FF);
        painter.drawText(QPoint(pad, TLedFonts::Metrics(led).ascent()), text);
    }
    int left = scratch.width(), right = 0;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    }
    return left < right ? std::make_pair(left - pad, right - pad) : std::make_pair(0, 0);
}

} // namespace

TLedBitmap ClockMaker::MakeTextBitmap(const TRegionFont &font, quint32 colour, const QString &text,
                                      const TColorFilterOptions &screen)
{
    if (text.isEmpty())
        return {};
    const QSize size = MeasureText(text, font);
    const QFont led = LedFont(font);
    // A text with marks is as wide as what it lights, and at least its advance.
    int left = 0;
    int width = size.width();
    if (HoldsMarks(text)) {
        const auto [inkLeft, inkRight] = InkColumns(text, led, size.width(), size.height());
        if (inkLeft < inkRight) {
            // Ink from -3 to 13 on a measured width of 10 gives left = -3 and width = 16, and the
            // text is drawn from x = 3.
            left = std::min(0, inkLeft);
            width = std::max(size.width(), inkRight) - left;
        }
    }
    // A text of no width, unless its marks lit something, still gets a picture half as wide as it
    // is high, rounded up: height 17 gives 9.
    const bool blank = width == 0;
    if (blank)
        width = (size.height() + 1) / 2;
    TLedBitmap picture = BlankPicture(width, size.height());
    if (picture.isNull())
        return {};
    {
        QPainter painter(&picture);
        PrepareForText(painter, led, colour);
        if (blank) {
            painter.drawText(QRect(0, 0, width, size.height()), Qt::AlignCenter, text);
        } else {
            // From the left edge, so that the italic overhang the width was widened by stays
            // inside the picture on the right; on the face's own baseline, as the canvas
            // draws it, even where a character comes from a fallback face of another height.
            painter.drawText(QPoint(-left, TLedFonts::Metrics(led).ascent()), text);
        }
    }
    // This tests the measured width, because the ink or the blank case may have changed the
    // variable width by now.
    if (size.width() != 0)
        return picture;
    // What such a text draws may stray from the text colours; bring it to the palette.
    return TColorFilter::ApplyColorFilter(picture, false, false, screen.WithTextPalette());
}

TLedBitmap ClockMaker::DrawTextInBox(QSize size, const TRegionFont &font, const QString &text, quint32 colour)
{
    // Spaces alone give a null picture here, whereas MakeTextBitmap draws a picture for them.
    if (text.trimmed().isEmpty())
        return {};
    TLedBitmap picture = BlankPicture(size.width(), size.height());
    if (picture.isNull())
        return {};
    QPainter painter(&picture);
    PrepareForText(painter, LedFont(font), colour);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextSingleLine, text);
    return picture;
}

QSize ClockMaker::GlyphBox(const QStringList &texts, const TRegionFont &font)
{
    QSize box(0, 0);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QSize size = MeasureText(texts[i], font);
        // The i == 0 case lets a first text of width 0 still set the height; an empty list gives 0
        // x 0.
        if (i == 0 || size.width() > box.width())
            box = size;
    }
    return box;
}

TGlyphCells ClockMaker::DigitCells(const TRegionFont &font, const QString &extra)
{
    TGlyphCells cells;
    cells.Chars = QStringLiteral("0123456789") + extra;
    QStringList texts;
    for (const QChar c : cells.Chars)
        texts << QString(c);
    // If the 1 is 4 wide and the other digits 6, the box is 6 wide, so a read-out keeps its width
    // as its digits change.
    cells.Box = GlyphBox(texts, font);
    return cells;
}

int ClockMaker::CharWidth(QChar c, const TRegionFont &font)
{
    const QSize size = MeasureText(QString(c), font);
    // The same fallback as for a blank text in MakeTextBitmap; change both together, or CellsWidth
    // no longer matches the pictures.
    return size.width() == 0 ? (size.height() + 1) / 2 : size.width();
}

int ClockMaker::CellsWidth(const QString &text, const TRegionFont &font, const TGlyphCells &cells)
{
    int width = 0;
    // With a box 6 wide and a colon of 3 that is not among the cells, 12:05 takes 4 * 6 + 3 = 27.
    for (const QChar c : text)
        width += cells.Holds(c) ? cells.Box.width() : CharWidth(c, font);
    return width;
}

TClockTexts ClockMaker::GetClockTexts(const TClockRegionInfo &region)
{
    // The clock is read once for the three parts, so a date from before midnight cannot meet a
    // time from after it.
    return GetClockTexts(region, QDateTime::currentDateTime());
}

TClockTexts ClockMaker::GetClockTexts(const TClockRegionInfo &region, const QDateTime &moment)
{
    TClockTexts texts;
    if (region.ShowDate())
        texts.Date = region.FormatDate(moment);
    if (region.ShowWeek())
        texts.Week = region.FormatWeek(moment);
    if (region.ShowTime())
        texts.Time = region.FormatTime(moment);
    return texts;
}

void ClockMaker::AppendBitmap(const QImage &picture, int &x, QPainter &painter)
{
    if (picture.isNull())
        return;
    // With an inactive painter x still moves on, so the same call can measure a row without
    // drawing it.
    if (painter.isActive())
        painter.drawImage(QPoint(x, 0), picture);
    x += picture.width();
}

void ClockMaker::AdvanceLayout(const QImage &picture, int &x, int &y, bool isLast, const TClockRegionInfo &region)
{
    if (!picture.isNull())
        ClockLayout(region).Advance(picture.size(), isLast, x, y);
}

QPoint ClockMaker::PlaceClockPart(const QImage &picture, int &offset, int x0, int y0, QPainter &painter,
                                  const TClockRegionInfo &region, int areaWidth)
{
    // The point (0, 0) can also be a real position, so it does not tell the caller that the part
    // was skipped; offset stays as it was.
    if (picture.isNull())
        return {0, 0};
    const QPoint at = ClockLayout(region, areaWidth).Place(picture.size(), offset, x0, y0);
    if (painter.isActive())
        painter.drawImage(at, picture);
    return at;
}
