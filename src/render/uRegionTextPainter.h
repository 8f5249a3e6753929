#pragma once

#include "clock/uClockTextMaker.h"
#include "uColorFilter.h"
#include "regions/uColorLines.h"
#include "regions/uRegionFont.h"

#include <QImage>
#include <QString>

// Draws the coloured multi-part text of the clock, timer, temperature and flash-text
// previews into a region bitmap. Lines are separated by line feeds (anything from a
// carriage return to the end of its line is dropped), parts of a line by tabs; line i
// takes its colours from ColourLines[i], part k from entry k of that list. A colour stays
// in force until the next one, starting with the font colour.
//
// Stacked: the non-empty lines one below the other, centred as a block, each line centred
// across; side by side: the lines left to right with Spacing between them, centred both
// ways; one line without line feeds: centred both ways.
//
// Cells: the lines from FirstLine on that hold a character the card draws itself are laid
// out character by character as the card lays them out (ClockMaker's cells), so that the
// canvas shows what the board shows whatever the face. The lines before FirstLine are the
// label, measured and drawn as the card file's picture of it (ClockMaker::MakeTextBitmap
// for the screen of Screen).
struct TTextCells
{
    TGlyphCells Cells;
    int FirstLine = 0;
    TColorFilterOptions Screen;
};

class TRegionTextPainter
{
public:
    static void DrawTextToBitmap(QImage &bitmap, const QString &text, const TColorLines &colourLines,
                                 bool stacked, int spacing, const TRegionFont &font,
                                 const TTextCells *cells = nullptr);
};
