#pragma once

#include "matrices/uMatrixBase.h"
#include "regions/uRegionFont.h"
#include "bitplanes/uWordList.h"

#include <QSize>
#include <QStringList>

// The glyphs a card draws changing values with: every text centred in one box, the size
// of the widest text (the first of equally wide ones), as card words.
struct TGlyphSet
{
    QSize Box;
    TWordLists Words; // one list per text, in text order

    // "0" to "9".
    static QStringList DigitTexts();
    static TGlyphSet Build(const MatrixBase &builder, const QStringList &texts, const TRegionFont &font,
                           quint32 colour, TLedColor background, int planeCount);
};
