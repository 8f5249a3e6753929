/*
 * Builds the two combs from a single shared bar image and one run record per element, the first
 * half moving right and the rest left.
 */
#include "effects/background/uFaceToFaceSlipLineEffect.h"

FaceToFaceSlipLineEffect::FaceToFaceSlipLineEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetElementCount(area.Width > 0 ? (area.Width + Pitch - 1) / Pitch : 0);
    SetOwnIconIndex(true);
    SetOwnFrameCount(true);
}

void FaceToFaceSlipLineEffect::BuildElementPaths()
{
    const int e = ElementCount();
    const int half = e / 2;
    // For a width of 64 there are 8 bars and 93 frames: the start plus 92 moves.
    const int steps = 2 * W() - 5 * (e - 1);
    TLedBitmap bar(3, H());
    bar.fill(FigureColor());
    const int icon = AddIcon(bar);
    for (int i = 0; i < e; ++i) {
        const bool right = i < half;
        const int x = right ? Pitch * i - W() / 2 + 5 : Pitch * (i - half) + W();
        CreateInfo(i, x, 0, icon).Loci = {RunRecord(right ? 1 : -1, steps - 1)};
    }
    SetBuiltFrameCount(steps);
}
