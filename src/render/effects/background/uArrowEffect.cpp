/*
 * Strokes one chevron as tall as the area, mirrors it for the second arrow and gives the two
 * opposite runs of equal length.
 */
#include "effects/background/uArrowEffect.h"

#include "effects/uDynamicImageMaker.h"
#include "effects/uEffectTexts.h"

#include <QPainter>

#include <cmath>

ArrowEffect::ArrowEffect(const TProgramInfo *program, const TLedRect &area)
    : DynamicBackgroundEffectBase(program, area)
{
    SetElementCount(2);
    SetOwnFrameCount(true);
}

void ArrowEffect::BuildElementPaths()
{
    const int hh = H() / 2;
    QPainterPath chevron;
    chevron.setFillRule(Qt::WindingFill);
    chevron.moveTo(0, 0);
    chevron.lineTo(hh, hh);
    chevron.lineTo(0, H());
    const QRectF bounds = chevron.boundingRect();
    const int bw = static_cast<int>(std::ceil(bounds.width()));
    const int bh = static_cast<int>(std::ceil(bounds.height()));
    // Steps until the right arrow's picture meets the right edge: for 64 x 32, bw is 16 and repeat
    // is 64 - (32 + 19) = 13, which takes it from x = 32 to 45, with 19 columns left.
    const int repeat = W() - (W() / 2 + bw + 3);
    // The two arrows need room to run apart; a square or narrow area has none.
    if (W() <= H() || repeat < 1)
        AreaTooSmall(EffectTexts::ArrowsTooClose.Text());
    // The stroke is 3 wide and reaches past the path's tip, hence the three extra columns.
    TLedBitmap right = BackgroundImage(bw + 3, bh);
    {
        QPainter painter(&right);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.strokePath(chevron, QPen(FigureColor(), 3.0));
    }
    const int leftIcon = AddIcon(DynamicImageMaker::MirrorLeftRight(right));
    const int rightIcon = AddIcon(right);
    CreateInfo(0, W() / 2 - bw - 3, 0, leftIcon).Loci = {RunRecord(-1, repeat)};
    CreateInfo(1, W() / 2, 0, rightIcon).Loci = {RunRecord(1, repeat)};
    SetBuiltFrameCount(repeat + 1);
}
