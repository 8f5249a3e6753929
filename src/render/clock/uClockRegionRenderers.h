#pragma once

// Enters the preview drawing of the clock, dial, timing and temperature regions into the
// region renderers.
void RegisterClockRegionRenderers();
