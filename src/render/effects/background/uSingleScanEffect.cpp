/*
 * Builds two elements that share one bar image and run in opposite directions.
 */
#include "effects/background/uSingleScanEffect.h"
#include "effects/uEffectTexts.h"

SingleScanEffect::SingleScanEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetElementCount(2);
    SetOwnIconIndex(true);
    SetOwnFrameCount(true);
}

void SingleScanEffect::BuildElementPaths()
{
    // Width 6 is the least that leaves a move: the bars start at 0 and 2, with repeat 1 and two
    // frames.
    const int repeat = W() - 5;
    if (repeat < 1)
        AreaTooSmall(EffectTexts::NeedsWidth.Text({6}));
    TLedBitmap bar(4, H());
    bar.fill(FigureColor());
    const int icon = AddIcon(bar);
    for (int i = 0; i < 2; ++i)
        CreateInfo(i, (W() - 4) * i, 0, icon).Loci = {RunRecord(i == 0 ? 1 : -1, repeat)};
    SetBuiltFrameCount(W() - 4);
}
