#include "uWatchMaker.h"

#include "clock/uClockTextMaker.h"
#include "uColorFilter.h"
#include "regions/uTimerRegionInfo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor Opaque(quint32 colour) { return TLedColor::Create(colour).ToQColor(); }

// Pixel centres on whole coordinates: a painter on Target whose point (x, y) lights pixel
// (x, y), without antialiasing.
void PreparePainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(0.5, 0.5);
}

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The minute and second hands' positions: k x 6 degrees for k = 0 .. 59.
std::vector<double> SixtyPositions()
{
    std::vector<double> degrees;
    degrees.reserve(60);
    for (int k = 0; k < 60; ++k)
        degrees.push_back(k * 6.0);
    return degrees;
}

TLedBitmap Filled(int width, int height, QRgb colour)
{
    TLedBitmap picture(std::max(width, 0), std::max(height, 0));
    if (!picture.isNull())
        picture.fill(colour);
    return picture;
}

} // namespace

TWatchMaker::TWatchMaker(const TWatchRegionInfo &region)
    : m_region(region)
{
    const TLedRect inner = region.GetInnerRect();
    SetSize(inner.Width, inner.Height);
}

void TWatchMaker::SetSize(int width, int height)
{
    // A border thicker than half the region leaves no dial: a negative size would turn
    // into rectangles reaching left of and above the face.
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_width = width;
    m_height = height;
    m_centerX = width / 2;
    m_centerY = height / 2;
    const int side = std::min(width, height);
    m_radius = side / 2;
    m_hourLength = static_cast<float>(side / 3.0 / 1.25);
    m_minuteLength = static_cast<float>(side / 3.0 / 0.95);
    m_secondLength = static_cast<float>(side / 3.0 / 0.75);
}

TWatchMaker::THandPolygon TWatchMaker::GetHandPolygon(double angle, float length, int handWidth) const
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double w = handWidth, cx = m_centerX, cy = m_centerY;
    auto point = [](double x, double y) { return QPointF(static_cast<float>(x), static_cast<float>(y)); };
    return {point(cx + 2 * w * c, cy + 2 * w * s), point(cx - 4 * w * s, cy + 4 * w * c),
            point(cx - 2 * w * c, cy - 2 * w * s), point(cx + length * s, cy - length * c)};
}

TLedRect TWatchMaker::GetHandBounds(double angle, float length, int handWidth) const
{
    const THandPolygon p = GetHandPolygon(angle, length, handWidth);
    auto [minX, maxX] = std::minmax({p[0].x(), p[1].x(), p[2].x(), p[3].x()});
    auto [minY, maxY] = std::minmax({p[0].y(), p[1].y(), p[2].y(), p[3].y()});
    const int x = RoundHalfEven(minX), y = RoundHalfEven(minY);
    // Pixel centres lie on whole coordinates: an edge at 58.3 still lights column 58,
    // which a rounded edge would leave out of the picture and off the board.
    const int right = static_cast<int>(std::floor(maxX)) + 1, bottom = static_cast<int>(std::floor(maxY)) + 1;
    return TLedRect::Create(x, y, right - x, bottom - y);
}

void TWatchMaker::FillHand(quint32 colour, QPainter &painter, double angle, float length, int handWidth) const
{
    const THandPolygon p = GetHandPolygon(angle, length, handWidth);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Opaque(colour));
    painter.drawPolygon(p.data(), static_cast<int>(p.size()), Qt::OddEvenFill);
    painter.restore();
}

void TWatchMaker::DrawMinuteTick(QPainter &painter, quint32 colour, int offset) const
{
    // One pixel at distance Radius - offset from the centre, in the current rotation.
    const QPointF at = painter.transform().map(QPointF(0, offset - m_radius)) - QPointF(0.5, 0.5);
    painter.save();
    painter.resetTransform();
    painter.fillRect(QRect(RoundHalfEven(at.x()), RoundHalfEven(at.y()), 1, 1), Opaque(colour));
    painter.restore();
}

void TWatchMaker::DrawHourTick(QPainter &painter, quint32 colour, int offset, int tickWidth) const
{
    if (tickWidth == 1) {
        DrawMinuteTick(painter, colour, offset);
        return;
    }
    // A disc of the tick's width at the top of the rotation, outlined one pixel wide: every
    // pixel whose centre lies within half the width plus half the outline. Set pixel by
    // pixel, so a rotated circle never leaves blended edge pixels.
    const double r = tickWidth / 2.0;
    const QPointF centre = painter.transform().map(QPointF(0, offset - m_radius + r)) - QPointF(0.5, 0.5);
    const double reach = r + 0.5;
    painter.save();
    painter.resetTransform();
    const QColor opaque = Opaque(colour);
    for (int y = static_cast<int>(std::floor(centre.y() - reach)); y <= std::ceil(centre.y() + reach); ++y)
        for (int x = static_cast<int>(std::floor(centre.x() - reach)); x <= std::ceil(centre.x() + reach); ++x)
            if (std::hypot(x - centre.x(), y - centre.y()) <= reach)
                painter.fillRect(QRect(x, y, 1, 1), opaque);
    painter.restore();
}

void TWatchMaker::DrawDial(QPainter &painter) const
{
    const TWatchRegionInfo &r = m_region;
    if (r.EnabledText() && !r.Text().isEmpty()) {
        const TLedBitmap label =
            ClockMaker::MakeTextBitmap(r.Font(), r.Font().Color, r.Text(), TColorFilterOptions::ForRegion(r));
        if (!label.isNull()) {
            const int x = m_centerX - label.width() / 2 - r.TextLeft() + r.TextRight();
            const int y = (m_radius - label.height()) / 2 + m_centerY - r.TextTop() + r.TextBottom();
            painter.save();
            painter.resetTransform();
            painter.drawImage(QPoint(x, y), label);
            painter.restore();
        }
    }
    const QTransform base = painter.transform();
    const int hourWidth = r.HourTick().Width, width369 = r.Tick369().Width;
    const int o = std::max(hourWidth, width369) / 2;
    for (int i = 0; i < 60; ++i) {
        painter.setTransform(base);
        painter.translate(m_centerX, m_centerY);
        painter.rotate(6.0 * i);
        if (i % 5 != 0) {
            if (r.MinuteTick().Width > 0)
                DrawMinuteTick(painter, r.MinuteTick().Color, o);
        } else if (i % 15 == 0) {
            if (width369 > 0)
                DrawHourTick(painter, r.Tick369().Color, width369 > hourWidth ? 0 : o, width369);
        } else if (hourWidth > 0) {
            DrawHourTick(painter, r.HourTick().Color, hourWidth > width369 ? 0 : o, hourWidth);
        }
    }
    painter.setTransform(base);
}

void TWatchMaker::DrawWatch(QImage &bitmap, int hour, int minute, int second) const
{
    if (m_width <= 0 || m_height <= 0)
        return;
    if (bitmap.width() != m_width || bitmap.height() != m_height)
        bitmap = Filled(m_width, m_height, TColorFilter::BackgroundColor().GetArgb());
    QPainter painter(&bitmap);
    PreparePainter(painter);
    DrawDial(painter);
    const TWatchRegionInfo &r = m_region;
    // The card holds the hour hand at every twelfth minute of the hour; it shows the
    // position of the step the minute is in.
    const int stepMinute = minute / 12 * 12;
    if (r.HourHand().Width > 0)
        FillHand(r.HourHand().Color, painter, Radians(((hour % 12) + stepMinute / 60.0) * 30.0), m_hourLength,
                 r.HourHand().Width);
    if (r.MinuteHand().Width > 0)
        FillHand(r.MinuteHand().Color, painter, Radians(minute * 6.0), m_minuteLength, r.MinuteHand().Width);
    if (r.SecondHand().Width > 0)
        FillHand(r.SecondHand().Color, painter, Radians(second * 6.0), m_secondLength, 1);
}

TLedBitmap TWatchMaker::MakeDialBitmap() const
{
    TLedBitmap face = Filled(m_width, m_height, TColorFilter::BackgroundColor().GetArgb());
    if (face.isNull())
        return face;
    QPainter painter(&face);
    PreparePainter(painter);
    DrawDial(painter);
    return face;
}

TWatchMaker::THands TWatchMaker::MakeHands(const std::vector<double> &degrees, float length, int width,
                                           quint32 colour) const
{
    const QRgb background = TColorFilter::BackgroundColor().GetArgb();
    const QRect face(0, 0, m_width, m_height);
    THands hands;
    for (const double d : degrees) {
        const double angle = Radians(d);
        // A hand reaching past the face is cropped to it: the card places pictures inside
        // the region, and a place left of or above it cannot be stored.
        const TLedRect bounds = TLedRect::FromRect(GetHandBounds(angle, length, width).ToRect() & face);
        // Filled straight into the cut-out: the same pixels as filling the whole face and
        // copying the rectangle, without a face-sized picture per position.
        TLedBitmap picture = Filled(bounds.Width, bounds.Height, background);
        if (!picture.isNull()) {
            QPainter painter(&picture);
            PreparePainter(painter);
            painter.translate(-bounds.X, -bounds.Y);
            FillHand(colour, painter, angle, length, width);
        }
        hands.Rects.push_back(bounds);
        hands.Pictures.push_back(std::move(picture));
    }
    return hands;
}

TWatchMaker::THands TWatchMaker::MakeHourHands() const
{
    std::vector<double> degrees;
    for (int h = 0; h < 12; ++h)
        for (int m = 0; m < 60; m += 12)
            degrees.push_back((h + m / 60.0) * 30.0);
    const TWatchPen &pen = m_region.HourHand();
    return pen.Width > 0 ? MakeHands(degrees, m_hourLength, pen.Width, pen.Color)
                         : MakeHands(degrees, m_hourLength, 1, TColorFilter::BackgroundColor().Color);
}

TWatchMaker::THands TWatchMaker::MakeMinuteHands() const
{
    const TWatchPen &pen = m_region.MinuteHand();
    return pen.Width > 0 ? MakeHands(SixtyPositions(), m_minuteLength, pen.Width, pen.Color)
                         : MakeHands(SixtyPositions(), m_minuteLength, 1, TColorFilter::BackgroundColor().Color);
}

TWatchMaker::THands TWatchMaker::MakeSecondHands() const
{
    return MakeHands(SixtyPositions(), m_secondLength, 1, m_region.SecondHand().Color);
}
