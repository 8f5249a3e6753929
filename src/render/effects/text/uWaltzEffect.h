#pragma once

#include "effects/text/uDynamicTextEffectBase.h"

// All characters turn about their vertical axis together and back: narrowing to a line,
// widening mirrored, narrowing again and widening as drawn. The card plays the first half
// and then its images backwards, and so does the preview.
class WaltzEffect : public DynamicTextEffectBase
{
public:
    static constexpr int Frames = 20;

    WaltzEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs);
    QString ClassName() const override { return QStringLiteral("WaltzEffect"); }

    // The width change of frame F for a character W pixels wide, and whether that frame is
    // mirrored.
    static int WidthChange(int frame, int width) { return TurnChange(frame, width, Frames); }
    static bool Mirrored(int frame) { return TurnMirrored(frame, Frames); }
    // The picture of frame F (2 .. 20) of the table.
    static TLedBitmap FrameImage(const QImage &charImage, int frame);

protected:
    void TransformChar(int frameIndex, TLedBitmap &charImage, int &x, int &y) override;
    void PrepareChar(const TLedBitmap &charImage, int x, int y) override;
};
