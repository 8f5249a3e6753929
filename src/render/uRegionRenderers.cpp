#include "uRegionRenderers.h"

#include "clock/uClockRegionRenderers.h"
#include "uRegionRenderer.h"

void RegisterRegionRenderers()
{
    // One line per region kind: TRegionRenderers::Register(TRegionKind::..., factory).
    RegisterClockRegionRenderers();
}
