#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The pattern pictures of the moving region and program borders: two families (1 single
// colour, 2 flashing colours) of 61 patterns each, 64 pixels wide and as high as their
// thickness (1 to 8). The pictures are drawn by this module itself, so they are read-only
// data that any thread may ask for.
class FlashBorderPatterns
{
public:
    static constexpr int PatternCount = 61;
    static constexpr int PatternWidth = 64;

    // Thickness (1..8) of pattern Index of either family; 0 outside 0..60.
    static int ThicknessOf(int index);
    // "wb1_T_I" for family 1, "wb2_T_I" for any other family; empty outside 0..60.
    static QString GetBorderName(int family, int index);
    // The 61 pattern names of a family in index order, as the border pattern combo lists
    // them; each item shows the thickness, the text between the first and second "_".
    static QStringList BorderNames(int family);
    static QString ItemText(const QString &borderName) { return borderName.section(QLatin1Char('_'), 1, 1); }
    // The pattern of (Family, Index); a null image when the index names none.
    static QImage LoadBorderBitmap(int family, int index);
    // The pattern named by thickness and style of the single-colour (wb1) or flash-colour
    // (wb2) family; a null image when no pattern has that name.
    static QImage LoadBorderImage(int thickness, int style, bool singleColorFamily);
    // The pattern as stored, turned 180, 270 and 90 degrees clockwise, in this order; empty
    // when there is no such pattern.
    static QList<QImage> LoadBorderImages(int thickness, int style, bool singleColorFamily);
};
