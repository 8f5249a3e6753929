/*
 * Compiles a flash-text region into a dynamic result. It takes name, rectangle, speed and delay
 * from the region, has the base class add the border and the effect, and computes the body size at
 * the end, when everything is filled in.
 */
#include "dynamic/uDynamicTextMatrix.h"

#include "effects/uEffectsManager.h"
#include "regionfiles/uACFBinaryFile.h"
#include "matrices/uRegionSubject.h"
#include "regions/uFlashTextRegionInfo.h"

std::unique_ptr<BinaryMatrixInfo> DynamicTextMatrix::Make(const IMatrixSubject &subject, int planeCount,
                                                          const TLedRect &)
{
    const auto *s = dynamic_cast<const TRegionSubject *>(&subject);
    // A missing subject and a region of another kind both end as null here, so one test covers
    // them.
    const auto *region = s ? dynamic_cast<const TFlashTextRegionInfo *>(s->Region) : nullptr;
    if (!region)
        return nullptr;
    auto info = std::make_unique<DynamicBinaryMatrixInfo>();
    info->Name = region->Name();
    InitRectangleRecord(info->Rect, region->GetX(), region->GetY(), region->GetWidth(), region->GetHeight());
    // Kept whole: the writer stops the build when they do not fit their bytes.
    info->Speed = region->DisplayInfo().GetSpeed();
    // Widened before the multiplication so that it cannot overflow an int; a delay of 3 is stored
    // as 15.
    info->Delay = 5 * static_cast<std::int64_t>(region->DisplayInfo().GetDelay());
    MakeBorderMatrices(BorderSourceOf(region->GetFlashBorder()), *info, planeCount);
    TakeEffect(*info, BuildEffect(region->Name(), [&] { return EffectsManager::Instance().MakeTextEffectBinary(*region); }),
               planeCount);
    info->BodySize = DynamicTextACFBinaryFile::BodySizeOf(*info);
    return info;
}
