/*
 * Gives each bar a start left of the area and one run record to the right.
 */
#include "effects/background/uSideswaySlipLineEffect.h"

SideswaySlipLineEffect::SideswaySlipLineEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetElementCount(area.Width > 0 ? (area.Width + Pitch - 1) / Pitch : 0);
    SetOwnIconIndex(true);
    SetOwnFrameCount(true);
}

void SideswaySlipLineEffect::BuildElementPaths()
{
    TLedBitmap bar(3, H());
    bar.fill(FigureColor());
    const int icon = AddIcon(bar);
    // For a width of 64, 8 bars start at -64 to -1 and make 127 moves, giving 128 frames.
    for (int i = 0; i < ElementCount(); ++i)
        CreateInfo(i, Pitch * i - W(), 0, icon).Loci = {RunRecord(1, 2 * W() - 1)};
    SetBuiltFrameCount(2 * W());
}
