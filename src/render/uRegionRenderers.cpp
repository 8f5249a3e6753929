#include "uRegionRenderers.h"

#include "clock/uClockRegionRenderers.h"
#include "effects/uFlashTextRenderer.h"
#include "picture/uPictureRegionRenderer.h"
#include "table/uGridRenderer.h"
#include "uPictureRegionInfo.h"
#include "uFlashTextRegionInfo.h"
#include "uRegionRenderer.h"

void RegisterRegionRenderers()
{
    // One line per region kind: TRegionRenderers::Register(TRegionKind::..., factory).
    RegisterClockRegionRenderers();
    TRegionRenderers::Register(TRegionKind::FlashText, [](TRegionInfo &region) {
        return std::make_unique<TFlashTextRenderer>(static_cast<TFlashTextRegionInfo &>(region));
    });
    TRegionRenderers::Register(TRegionKind::Picture, [](TRegionInfo &region) {
        return std::make_unique<TPictureRegionRenderer>(static_cast<TPictureRegionInfo &>(region));
    });
    // Table items are rendered by the table editor; programs with an interface put the
    // editing one in its place.
    TGridRenderer::Install();
}
