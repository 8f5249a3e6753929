#include "uRegionRenderers.h"

#include "uRegionRenderer.h"

void RegisterRegionRenderers()
{
    // One line per region kind: TRegionRenderers::Register(TRegionKind::..., factory).
}
