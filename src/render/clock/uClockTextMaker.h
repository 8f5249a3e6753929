#pragma once

#include "led/uLedBitmap.h"
#include "regions/uRegionFont.h"

#include <QDateTime>
#include <QFlags>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;
class TClockRegionInfo;
struct TColorFilterOptions;

enum class TFontStyle {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    StrikeOut = 8
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Where a card draws characters itself (the changing digits of clocks, timers and
// temperature read-outs): each of Chars centred in a box of Box, as its glyph set holds
// it, and the next one a box further. Every other character takes its own picture's width.
struct TGlyphCells
{
    QString Chars;
    QSize Box;

    bool Holds(QChar c) const { return !Box.isEmpty() && Chars.contains(c); }
};

// The date, week-day and time texts of a clock; a hidden part is empty.
struct TClockTexts
{
    QString Date;
    QString Week;
    QString Time;
};

// Short texts as LED pictures: measuring, tight text pictures, text centred in a box, and
// the row or column layout of a clock's parts. Every picture is cleared to the LED
// background and drawn at 96 DPI without antialiasing, so each pixel is either the
// background or the text colour. The card-file builders of clocks, timers and temperature
// make their glyphs here; the dial draws its label and the text effects their characters.
// A null bitmap stands for "no picture"; a painter that is not active (on an empty target)
// draws nothing, while the layout still moves.
class ClockMaker
{
public:
    // The font as LED pictures draw it.
    static QFont LedFont(const TRegionFont &font);
    static TFontStyles StylesOf(const TRegionFont &font);

    // Extent of the text plus the italic overhang of its last character.
    static QSize MeasureTextWithFont(const QString &text, const QFont &font);
    static QSize MeasureText(const QString &text, const QString &faceName, int pointSize, TFontStyles styles);
    static QSize MeasureText(const QString &text, const TRegionFont &font);

    // A picture just large enough for the text (line breaks at line feeds only), or none
    // for an empty text. A text with a combining mark or a character of no width is as wide
    // as what it lights where that reaches past its advance. A text that measures 0 wide is
    // mapped to the text palette of Screen, the screen it is drawn for; one that lights
    // nothing either gets a picture half its height wide.
    static TLedBitmap MakeTextBitmap(const TRegionFont &font, quint32 colour, const QString &text,
                                     const TColorFilterOptions &screen);
    // A picture of Size with the text (untrimmed) centred both ways on one line, clipped;
    // none when the text is empty after trimming blanks.
    static TLedBitmap DrawTextInBox(QSize size, const TRegionFont &font, const QString &text, quint32 colour);

    // The glyph box of a set of texts: the size of the widest (the first of equally wide).
    static QSize GlyphBox(const QStringList &texts, const TRegionFont &font);
    // The cells of "0" to "9" followed by the characters of Extra, in a box of them all.
    static TGlyphCells DigitCells(const TRegionFont &font, const QString &extra = QString());
    // The width of a character's own picture (MakeTextBitmap).
    static int CharWidth(QChar c, const TRegionFont &font);
    // The width of a text laid out character by character in those cells.
    static int CellsWidth(const QString &text, const TRegionFont &font, const TGlyphCells &cells);

    // The three texts at the PC clock's moment, without the region's offset.
    static TClockTexts GetClockTexts(const TClockRegionInfo &region);
    static TClockTexts GetClockTexts(const TClockRegionInfo &region, const QDateTime &moment);

    // Draws the picture at (X, 0) and moves X past it; nothing for no picture.
    static void AppendBitmap(const QImage &picture, int &x, QPainter &painter);
    // Moves the layout extent as if the picture were placed: down for a stacked clock
    // (Y += height, plus the gap unless last), else right (X += width, plus the gap unless
    // last, and Y := the height).
    static void AdvanceLayout(const QImage &picture, int &x, int &y, bool isLast, const TClockRegionInfo &region);
    // Draws the picture at its place and moves Offset past it; the place, or (0, 0) and
    // nothing drawn for no picture. A stacked part is centred across AreaWidth, the width
    // of the area inside the region's border.
    static QPoint PlaceClockPart(const QImage &picture, int &offset, int x0, int y0, QPainter &painter,
                                 const TClockRegionInfo &region, int areaWidth);
};
