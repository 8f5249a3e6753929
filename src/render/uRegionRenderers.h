#pragma once

// Enters the renderer of every region kind this layer draws into TRegionRenderers. The
// programs and the test main call it once at start; calling it again changes nothing.
void RegisterRegionRenderers();
