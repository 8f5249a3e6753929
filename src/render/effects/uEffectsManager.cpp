/*
 * Turns a style number into an effect object and has it draw a frame or build its card lists. The
 * number picks a name from a fixed table, "Effect" is appended, and the dynamic effect registry
 * makes the class of that name. Errors on the way are raised again with the name of the region or
 * program, so the message tells the operator where to look. The manager holds no state between
 * calls.
 */
#include "effects/uEffectsManager.h"

#include "effects/uEffectError.h"
#include "effects/uDynamicEffectRegistry.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uProgramInfo.h"
#include "effects/uEffectTexts.h"

#include <array>

namespace {

// The position in the table is the style number, so reordering or inserting names would give
// existing style numbers another effect. Style 0 is HeartBeat and style 7 is Domino.
constexpr std::array<const char *, 12> TextNames = {
    // clang-format off
    "HeartBeat", "Waltz",  "Excursion", "RadioWave", "FlashBulb", "Spring",
    "RollOver",  "Domino", "Shiver",    "Feature",   "Flash",     "Magnet",
};

// Indexed by the background style in the same way: 3 gives Snow, which is looked up as
// "SnowEffect".
constexpr std::array<const char *, 12> BackgroundNames = {
    "Cirque", "FivePointedStar", "Babysbreath", "Snow",  "Arrow",      "SideswaySlipLine",
    "FaceToFaceSlipLine", "Diamond", "Block",   "Circle", "CrewelScan", "SingleScan",
    // clang-format on
};

// A number below 0 or past the end gives an empty name, which the Create methods take as an
// unknown style. With 12 names, 11 is the last valid style.
template <std::size_t N>
QString NameOf(const std::array<const char *, N> &names, int style)
{
    return style >= 0 && static_cast<std::size_t>(style) < N ? QString::fromLatin1(names[static_cast<std::size_t>(style)])
                                                             : QString();
}

} // namespace

EffectsManager &EffectsManager::Instance()
{
    static EffectsManager manager;
    return manager;
}

QString EffectsManager::TextEffectTypeName(int style) { return NameOf(TextNames, style); }

QString EffectsManager::BackgroundEffectTypeName(int style) { return NameOf(BackgroundNames, style); }

const IEffectGlyphSource &EffectsManager::Glyphs() const { return DefaultEffectGlyphs(); }

std::unique_ptr<DynamicTextEffectBase> EffectsManager::CreateTextEffect(const TFlashTextRegionInfo &region,
                                                                        int style) const
{
    const QString name = TextEffectTypeName(style);
    if (name.isEmpty())
        throw EEffectError(EffectTexts::NoTextStyle.Text({region.Name(), style}));
    // The block covers the lookup and the effect's construction alike, so an EEffectError from
    // either is wrapped with the region and style names. Other exceptions pass through unchanged.
    try {
        return TDynamicEffectRegistry::Instance().CreateText(name + QStringLiteral("Effect"), region, Glyphs());
    } catch (const EEffectError &e) {
        throw EEffectError(EffectTexts::TextStyleUnplayable.Text({region.Name(), name, e.Text()}));
    }
}

std::unique_ptr<DynamicBackgroundEffectBase> EffectsManager::CreateBackgroundEffect(const TProgramInfo &program,
                                                                                    const TLedRect &area) const
{
    // The style is read from the program itself, whereas CreateTextEffect is given its style by
    // the caller.
    const int style = program.DynamicBackgroundStyle();
    const QString name = BackgroundEffectTypeName(style);
    if (name.isEmpty())
        throw EEffectError(EffectTexts::NoBackgroundStyle.Text({program.Name(), style}));
    try {
        return TDynamicEffectRegistry::Instance().CreateBackground(name + QStringLiteral("Effect"), &program, area);
    } catch (const EEffectError &e) {
        throw EEffectError(EffectTexts::BackgroundStyleUnplayable.Text({program.Name(), name, e.Text()}));
    }
}

// The effect lives for this one call, so nothing it computes carries over to the next frame;
// frameCount is filled in by the effect.
TLedBitmap EffectsManager::GetTextEffectFrame(const TFlashTextRegionInfo &region, int frameIndex,
                                              int &frameCount) const
{
    const std::unique_ptr<DynamicTextEffectBase> effect = CreateTextEffect(region, region.DisplayInfo().Style());
    return effect->GetFrameBitmap(frameIndex, frameCount);
}

std::unique_ptr<DynamicTextEffectBase> EffectsManager::MakeTextEffectBinary(const TFlashTextRegionInfo &region) const
{
    std::unique_ptr<DynamicTextEffectBase> effect = CreateTextEffect(region, region.DisplayInfo().Style());
    effect->MakeBinary();
    return effect;
}

// MakeBinary must run before the effect is handed out, since the caller reads the finished lists
// from it. If it throws, the unique_ptr frees the effect.
std::unique_ptr<DynamicBackgroundEffectBase> EffectsManager::MakeBackgroundEffectBinary(const TProgramInfo &program,
                                                                                        TLedRect area) const
{
    std::unique_ptr<DynamicBackgroundEffectBase> effect = CreateBackgroundEffect(program, area);
    effect->MakeBinary();
    return effect;
}
