#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// One character after another passes through a dot, an upright ellipse and a line, then
// the whole area flashes in the font colour and in yellow, and the character lights.
//
// On the card the flash is an image of the whole text area, shown by the character's own
// element moved to the area's corner and back. A move is one signed byte, so when some
// character starts more than 127 pixels from the corner (a centred text on a wide board)
// the flash images go to one shared flash element instead, placed at the corner once; the
// characters hide during their flash. Both forms play the same frames.
class FlashBulbEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Cycle = 6;

    FlashBulbEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("FlashBulbEffect"); }

    // The last build carries the flash in a shared element after the characters.
    bool SharedFlash() const { return m_sharedFlash; }

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
    void StartBinary() override;
    void FinishBinary() override;

private:
    TLedBitmap AreaImage(QRgb color) const;
    void PrepareOwnFlash(const TLedBitmap &charImage, int x, int y);
    void PrepareSharedFlash(const TLedBitmap &charImage, int x, int y);

    bool m_sharedFlash = false;
};
