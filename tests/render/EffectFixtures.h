#pragma once

#include "BlockGlyphs.h"
#include "effects/background/uDynamicBackgroundEffectBase.h"
#include "effects/text/uDynamicTextEffectBase.h"
#include "effects/uDynamicEffectRegistry.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uProgramInfo.h"
#include "uTextException.h"

#include <functional>
#include <memory>

// The text of the error the call raised, empty when it raised none.
inline QString ErrorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const TTextException &e) {
        return e.Text();
    }
    return {};
}

// A flash-text region at (0, 0) of the given size, without border.
inline std::unique_ptr<TFlashTextRegionInfo> FlashRegion(const QString &text, int width = 64, int height = 16)
{
    auto region = std::make_unique<TFlashTextRegionInfo>(height, width);
    region->SetBoundingRect(QRect(0, 0, width, height));
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    region->BaseInfo().SetX(0);
    region->BaseInfo().SetY(0);
    region->BaseInfo().AssignName(QStringLiteral("flash"));
    region->SetText(text);
    return region;
}

// A text effect of the class drawn with the given glyphs.
inline std::unique_ptr<DynamicTextEffectBase> TextEffect(const char *className, const TFlashTextRegionInfo &region,
                                                         const IEffectGlyphSource &glyphs)
{
    return TDynamicEffectRegistry::Instance().CreateText(QString::fromLatin1(className), region, glyphs);
}

// A background effect of the class over a W x H area, its random numbers from Seed.
inline std::unique_ptr<DynamicBackgroundEffectBase> BackgroundEffect(const char *className, int width, int height,
                                                                     std::uint64_t seed = 1)
{
    auto effect = TDynamicEffectRegistry::Instance().CreateBackground(QString::fromLatin1(className), nullptr,
                                                                      TLedRect::Create(0, 0, width, height));
    effect->Random().Seed(seed);
    return effect;
}

// A path as text: "k" keeps, "h" hides, a number shows that image; a move follows in
// brackets ("3(2,-1)"), a repeat after a star ("k(1,0)*59").
inline QString PathText(const std::vector<LOCUSPARADCB> &path)
{
    QStringList steps;
    for (const LOCUSPARADCB &r : path) {
        QString step = DynamicEffect::IsHidden(r) ? QStringLiteral("h")
                       : r.Show()                 ? QString::number(r.Value)
                                                  : QStringLiteral("k");
        if (r.Dx() || r.Dy())
            step += QStringLiteral("(%1,%2)").arg(r.Dx()).arg(r.Dy());
        if (r.Tail)
            step += QStringLiteral("*%1").arg(r.Tail);
        steps << step;
    }
    return steps.join(QLatin1Char(' '));
}

inline const char *const TextEffectClasses[] = {"HeartBeatEffect", "WaltzEffect", "ExcursionEffect",
                                                "RadioWaveEffect", "FlashBulbEffect", "SpringEffect",
                                                "RollOverEffect", "DominoEffect"};
inline const char *const BackgroundEffectClasses[] = {
    "CirqueEffect", "FivePointedStarEffect", "BabysbreathEffect", "SnowEffect",
    "ArrowEffect", "SideswaySlipLineEffect", "FaceToFaceSlipLineEffect",
    "DiamondEffect", "BlockEffect", "CircleEffect", "CrewelScanEffect",
    "SingleScanEffect"};
