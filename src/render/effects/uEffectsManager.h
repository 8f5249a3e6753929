#pragma once

#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/text/uDynamicTextEffectBase.h"

#include <memory>

class TFlashTextRegionInfo;
class TProgramInfo;

// Makes the effect of a region's or a program's chosen style: the class named by the
// style's name followed by "Effect", found in the effect registry. A new effect for every
// request, nothing cached: two requests for one program give two independent effects.
class EffectsManager
{
public:
    static EffectsManager &Instance();

    // The names of the styles ("HeartBeat", "Cirque"); empty outside the enumerations.
    static QString TextEffectTypeName(int style);
    static QString BackgroundEffectTypeName(int style);

    // The text effect of Style for the region. A style without an effect class raises an
    // EEffectError naming the region, the style and the class looked for.
    std::unique_ptr<DynamicTextEffectBase> CreateTextEffect(const TFlashTextRegionInfo &region,
                                                            int style) const;
    // The background effect of the program's style laid out over Area.
    std::unique_ptr<DynamicBackgroundEffectBase> CreateBackgroundEffect(const TProgramInfo &program,
                                                                        const TLedRect &area) const;

    // Frame FrameIndex of the region's current text effect (its display style).
    TLedBitmap GetTextEffectFrame(const TFlashTextRegionInfo &region, int frameIndex,
                                  int &frameCount) const;
    // The region's text effect with its card lists built.
    std::unique_ptr<DynamicTextEffectBase> MakeTextEffectBinary(const TFlashTextRegionInfo &region) const;
    // The program's background effect over Area with its card lists built.
    std::unique_ptr<DynamicBackgroundEffectBase> MakeBackgroundEffectBinary(const TProgramInfo &program,
                                                                            TLedRect area) const;

    // The glyphs the text effects draw with.
    const IEffectGlyphSource &Glyphs() const;

private:
    EffectsManager() = default;
};
