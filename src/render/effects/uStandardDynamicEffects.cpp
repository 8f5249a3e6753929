/*
 * Fills a registry with named factories for the dynamic effects, so that an effect can be made
 * later by its name. No effect is constructed here: each entry pairs a name with a captureless
 * lambda that builds one when it is called. Two small templates supply the lambdas, one for text
 * effects and one for background effects, because the two kinds take different constructor
 * arguments. The names of the bases go in separately, without a factory.
 */
#include "effects/uDynamicEffectRegistry.h"

#include "effects/background/uArrowEffect.h"
#include "effects/background/uBabysbreathEffect.h"
#include "effects/background/uBlockEffect.h"
#include "effects/background/uCircleEffect.h"
#include "effects/background/uCirqueEffect.h"
#include "effects/background/uCrewelScanEffect.h"
#include "effects/background/uDiamondEffect.h"
#include "effects/background/uFaceToFaceSlipLineEffect.h"
#include "effects/background/uFivePointedStarEffect.h"
#include "effects/background/uSideswaySlipLineEffect.h"
#include "effects/background/uSingleScanEffect.h"
#include "effects/background/uSnowEffect.h"
#include "effects/text/uDominoEffect.h"
#include "effects/text/uExcursionEffect.h"
#include "effects/text/uFlashBulbEffect.h"
#include "effects/text/uHeartBeatEffect.h"
#include "effects/text/uRadioWaveEffect.h"
#include "effects/text/uRollOverEffect.h"
#include "effects/text/uSpringEffect.h"
#include "effects/text/uWaltzEffect.h"

namespace {

// Effect needs a constructor taking the region and the glyph source, or the instantiation does not
// compile. Both arrive by reference when the effect is made, so an effect that keeps them must not
// outlive them.
template <class Effect>
void Text(TDynamicEffectRegistry &registry, const char *name)
{
    registry.RegisterText(QString::fromLatin1(name),
                          [](const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs) {
                              return std::make_unique<Effect>(region, glyphs);
                          });
}

// The program comes as a pointer and goes to the constructor unchecked, so a null one reaches the
// effect as it is.
template <class Effect>
void Background(TDynamicEffectRegistry &registry, const char *name)
{
    registry.RegisterBackground(QString::fromLatin1(name),
                                [](const TProgramInfo *program, const TLedRect &area) {
                                    return std::make_unique<Effect>(program, area);
                                });
}

} // namespace

void RegisterStandardDynamicEffects(TDynamicEffectRegistry &registry)
{
    registry.RegisterAbstract(QStringLiteral("DynamicTextEffectBase"));
    registry.RegisterAbstract(QStringLiteral("DynamicBackgroundEffectBase"));
    registry.RegisterAbstract(QStringLiteral("TileEffectBase"));

    // The string is the registered name, and the compiler does not compare it with the type beside
    // it. A new effect needs its header above and a line here.
    Background<CirqueEffect>(registry, "CirqueEffect");
    Background<FivePointedStarEffect>(registry, "FivePointedStarEffect");
    Background<BabysbreathEffect>(registry, "BabysbreathEffect");
    Background<SnowEffect>(registry, "SnowEffect");
    Background<ArrowEffect>(registry, "ArrowEffect");
    Background<SideswaySlipLineEffect>(registry, "SideswaySlipLineEffect");
    Background<FaceToFaceSlipLineEffect>(registry, "FaceToFaceSlipLineEffect");
    Background<DiamondEffect>(registry, "DiamondEffect");
    Background<BlockEffect>(registry, "BlockEffect");
    Background<CircleEffect>(registry, "CircleEffect");
    Background<CrewelScanEffect>(registry, "CrewelScanEffect");
    Background<SingleScanEffect>(registry, "SingleScanEffect");

    Text<HeartBeatEffect>(registry, "HeartBeatEffect");
    Text<WaltzEffect>(registry, "WaltzEffect");
    Text<ExcursionEffect>(registry, "ExcursionEffect");
    Text<RadioWaveEffect>(registry, "RadioWaveEffect");
    Text<FlashBulbEffect>(registry, "FlashBulbEffect");
    Text<SpringEffect>(registry, "SpringEffect");
    Text<RollOverEffect>(registry, "RollOverEffect");
    Text<DominoEffect>(registry, "DominoEffect");
}
