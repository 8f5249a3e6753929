#pragma once

// A flash-text region's card file made the obvious way, for the text effects' benchmarks:
// the text cut into characters, each drawn with QPainter in an LED font, the effect's
// pictures of each made directly, one plane of card words, and the region file's records
// written straight into one byte buffer.
#include <QByteArray>
#include <QRgb>
#include <QString>

// What the file is made from. The region has no flash border (its record is written
// switched off); the font is upright and every character of the text has an advance.
struct TPlainFlashText
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    QString Face;
    int PointSize = 12;
    bool Bold = false;
    bool Underline = false;
    QRgb Color = 0xFFFF0000u; // opaque, on a black LED background
    QString Text;
    int Style = 0; // 0 heart beat, 1 waltz, 2 excursion, 3 radio wave, 4 flash bulb,
                   // 5 spring, 6 roll over, 7 domino
    int Speed = 0;
    int StayFifths = 0;  // the stay time in fifths of a second
    int BorderSpeed = 0; // kept in the record of the switched-off border
};

// The region file (type 7) of the effect on a screen of one plane without grey levels,
// pixel words low byte first; empty for a style outside 0 to 7.
QByteArray PlainFlashTextFile(const TPlainFlashText &region);
