/*
 * Sends one picture of two 4-pixel bars, 4 apart, across the area and back as two runs.
 */
#include "effects/background/uCrewelScanEffect.h"
#include "effects/uEffectTexts.h"

#include <QPainter>

CrewelScanEffect::CrewelScanEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetElementCount(1);
    SetOwnIconIndex(true);
    SetOwnFrameCount(true);
}

void CrewelScanEffect::BuildElementPaths()
{
    if (W() - 13 < 1)
        AreaTooSmall(EffectTexts::NeedsWidth.Text({14}));
    TLedBitmap bars = BackgroundImage(12, H());
    {
        QPainter painter(&bars);
        painter.fillRect(QRect(0, 0, 4, H()), FigureColor());
        painter.fillRect(QRect(8, 0, 4, H()), FigureColor());
    }
    const int icon = AddIcon(bars);
    CreateInfo(0, 0, 0, icon).Loci = {RunRecord(1, W() - 13), RunRecord(-1, W() - 12)};
    // The first frame plus the steps of both runs: for a width of 64, 1 + 51 + 52 = 104 = 2 * 52.
    SetBuiltFrameCount(2 * (W() - 12));
}
