#include "uRegionRenderers.h"

#include "clock/uClockRegionRenderers.h"
#include "effects/uFlashTextRenderer.h"
#include "picture/uPictureRegionRenderer.h"
#include "table/uGridRenderer.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uFlashTextRegionInfo.h"
#include "regions/uRegionRenderer.h"
#include "rtf/uTextRegionRenderer.h"
#include "regions/uTextRegionInfo.h"

void RegisterRegionRenderers()
{
    // One line per region kind: TRegionRenderers::Register(TRegionKind::..., factory).
    RegisterClockRegionRenderers();
    TRegionRenderers::Register(TRegionKind::Text, [](TRegionInfo &region) -> std::unique_ptr<IRegionRenderer> {
        // Regions of kind 0 that are no text region (test doubles) draw nothing here.
        auto *text = dynamic_cast<TTextRegionInfo *>(&region);
        return text ? std::make_unique<TTextRegionRenderer>(*text) : nullptr;
    });
    TRegionRenderers::Register(TRegionKind::FlashText, [](TRegionInfo &region) {
        return std::make_unique<TFlashTextRenderer>(static_cast<TFlashTextRegionInfo &>(region));
    });
    TRegionRenderers::Register(TRegionKind::Picture, [](TRegionInfo &region) -> std::unique_ptr<IRegionRenderer> {
        auto *picture = dynamic_cast<TPictureRegionInfo *>(&region);
        return picture ? std::make_unique<TPictureRegionRenderer>(*picture) : nullptr;
    });
    // Table items are rendered by the table editor; programs with an interface put the
    // editing one in its place.
    TGridRenderer::Install();
}
