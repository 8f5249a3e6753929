#pragma once

#include "led/uLedBitmap.h"
#include "led/uLedRect.h"

#include <QPointF>

#include <array>
#include <vector>

class QImage;
class QPainter;
class TWatchRegionInfo;

// Paints the analogue dial of a watch region: its label, the hour and minute ticks and the
// three hands. The preview draws the whole dial at one moment; the card, which runs the
// clock itself, gets the face without hands and 60 cropped pictures of each hand.
// Drawing is aliased with pixel centres on whole coordinates, so a point (x, y) lights
// the pixel it names.
class TWatchMaker
{
public:
    // This value of pi, not a more precise one: the card's hand positions were made with it.
    static constexpr double Pi = 3.141592654;
    static double Radians(double degrees) { return degrees * Pi / 180.0; }

    using THandPolygon = std::array<QPointF, 4>;
    // 60 hand positions: each picture cropped to its rectangle on the face.
    struct THands
    {
        std::vector<TLedBitmap> Pictures;
        std::vector<TLedRect> Rects;
    };

    // Sized to the region's inner rectangle (the region less its flash border).
    explicit TWatchMaker(const TWatchRegionInfo &region);

    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int CenterX() const { return m_centerX; }
    int CenterY() const { return m_centerY; }
    int Radius() const { return m_radius; }
    float HourLength() const { return m_hourLength; }
    float MinuteLength() const { return m_minuteLength; }
    float SecondLength() const { return m_secondLength; }

    // Angle in radians clockwise from 12 o'clock: base side, tail, other base side, tip.
    THandPolygon GetHandPolygon(double angle, float length, int handWidth) const;
    // The pixels the filled polygon can light: from its left and top edges rounded to the
    // nearest whole pixel (halves to even) to the last pixel whose centre its right and
    // bottom edges reach, so that a hand's picture holds every pixel the fill lights.
    TLedRect GetHandBounds(double angle, float length, int handWidth) const;
    void FillHand(quint32 colour, QPainter &painter, double angle, float length, int handWidth) const;

    // Label and ticks.
    void DrawDial(QPainter &painter) const;
    // One tick at the top of the painter's current rotation about the centre.
    void DrawHourTick(QPainter &painter, quint32 colour, int offset, int tickWidth) const;
    void DrawMinuteTick(QPainter &painter, quint32 colour, int offset) const;

    // Dial and hands at the moment on Bitmap (already filled with the background); a
    // bitmap of another size is replaced by one of the maker's size.
    void DrawWatch(QImage &bitmap, int hour, int minute, int second) const;

    TLedBitmap MakeDialBitmap() const;
    THands MakeHourHands() const;
    THands MakeMinuteHands() const;
    THands MakeSecondHands() const;

private:
    // A hand picture per angle, in the given width and colour.
    THands MakeHands(const std::vector<double> &degrees, float length, int width, quint32 colour) const;

    const TWatchRegionInfo &m_region;
    int m_width = 0;
    int m_height = 0;
    int m_centerX = 0;
    int m_centerY = 0;
    int m_radius = 0;
    float m_hourLength = 0;
    float m_minuteLength = 0;
    float m_secondLength = 0;
};
