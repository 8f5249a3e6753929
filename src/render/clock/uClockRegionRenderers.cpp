#include "uClockRegionRenderers.h"

#include "clock/uWatchMaker.h"
#include "regions/uRegionRenderer.h"
#include "uRegionTextPainter.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// What the four kinds share: one page, and every frame a fresh drawing of the moment.
template <class Region>
class TMomentRenderer : public IRegionRenderer
{
public:
    explicit TMomentRenderer(Region &region) : m_region(region) {}

    int LayOut() override { return 1; }
    TLedBitmap NextFrame() override
    {
        TLedBitmap frame(std::max(1, m_region.GetWidth()), std::max(1, m_region.GetHeight()));
        frame.fill(TRegionInfo::LedBackground);
        DrawPage(1, frame);
        return frame;
    }

protected:
    Region &m_region;
};

// Draws into the area inside the flash border, where the card file puts the read-out:
// centred there with the card's arithmetic, and cut where the card cuts.
template <class Draw>
void DrawInside(const TRegionInfo &region, QImage &target, Draw draw)
{
    const TLedRect inner = region.GetInnerRect();
    const QRect area(int(inner.X - region.GetX()), int(inner.Y - region.GetY()), std::max(0, int(inner.Width)),
                     std::max(0, int(inner.Height)));
    if (area.isEmpty())
        return;
    if (area == target.rect()) {
        draw(target);
        return;
    }
    TLedBitmap inside(area.width(), area.height());
    inside.fill(TRegionInfo::LedBackground);
    draw(inside);
    QPainter(&target).drawImage(area.topLeft(), inside);
}

class TClockRenderer : public TMomentRenderer<TClockRegionInfo>
{
public:
    using TMomentRenderer::TMomentRenderer;
    void DrawPage(int, QImage &target) override
    {
        QString text = m_region.GetDisplayText();
        // An empty label still owns line 0, so the parts keep their colour lines.
        if (m_region.EnabledText() && m_region.Text().isEmpty())
            text.prepend(QLatin1Char('\n'));
        // The digits of the date and the time stand in the boxes the card draws them in.
        const TTextCells cells{ClockMaker::DigitCells(m_region.Font()), m_region.EnabledText() ? 1 : 0,
                               TColorFilterOptions::ForRegion(m_region)};
        DrawInside(m_region, target, [&](QImage &area) {
            TRegionTextPainter::DrawTextToBitmap(area, text, m_region.ColorLines(), m_region.MultiLine(),
                                                 m_region.FieldSpace(), m_region.Font(), &cells);
        });
    }
};

class TWatchRenderer : public TMomentRenderer<TWatchRegionInfo>
{
public:
    using TMomentRenderer::TMomentRenderer;
    void DrawPage(int, QImage &target) override
    {
        // The dial fills the area inside the flash border, as the card draws it, centred
        // on the region.
        const TWatchMaker maker(m_region);
        if (maker.Width() <= 0 || maker.Height() <= 0)
            return;
        TLedBitmap dial(maker.Width(), maker.Height());
        dial.fill(TRegionInfo::LedBackground);
        const QTime now = m_region.GetAdjustedNow().time();
        maker.DrawWatch(dial, now.hour(), now.minute(), now.second());
        QPainter painter(&target);
        painter.drawImage((target.width() - dial.width()) / 2, (target.height() - dial.height()) / 2, dial);
    }
};

// The timer and the temperature read-out: the values on line 1 whether or not the label
// is shown, side by side or stacked with a gap of 5.
template <class Region>
class TValueRenderer : public TMomentRenderer<Region>
{
public:
    using TMomentRenderer<Region>::TMomentRenderer;
    void DrawPage(int, QImage &target) override
    {
        const Region &region = this->m_region;
        QString text = region.GetDisplayText();
        if (!region.EnabledText())
            text.prepend(QLatin1Char('\n'));
        const TTextCells cells{ClockMaker::DigitCells(region.Font(), GlyphExtras()), 1,
                               TColorFilterOptions::ForRegion(region)};
        DrawInside(region, target, [&](QImage &area) {
            TRegionTextPainter::DrawTextToBitmap(area, text, region.ColorLines(), region.TwoLine(), ValueGap,
                                                 region.Font(), &cells);
        });
    }

private:
    static constexpr int ValueGap = 5;

    static QString GlyphExtras()
    {
        // The temperature's glyph set holds the point and the minus sign too.
        if constexpr (std::is_same_v<Region, TTempretureRegionInfo>)
            return QStringLiteral(".-");
        return QString();
    }
};

template <class Renderer, class Region>
void RegisterKind(TRegionKind kind)
{
    TRegionRenderers::Register(kind, [](TRegionInfo &region) -> std::unique_ptr<IRegionRenderer> {
        return std::make_unique<Renderer>(static_cast<Region &>(region));
    });
}

} // namespace

void RegisterClockRegionRenderers()
{
    RegisterKind<TClockRenderer, TClockRegionInfo>(TRegionKind::Clock);
    RegisterKind<TWatchRenderer, TWatchRegionInfo>(TRegionKind::Watch);
    RegisterKind<TValueRenderer<TTimingRegionInfo>, TTimingRegionInfo>(TRegionKind::Timing);
    RegisterKind<TValueRenderer<TTempretureRegionInfo>, TTempretureRegionInfo>(TRegionKind::Tempreture);
}
