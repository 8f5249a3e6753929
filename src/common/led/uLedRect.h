#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

// A rectangle in LED pixels as X, Y, Width, Height. Its inclusive form (left, top,
// right, bottom with right = X + Width - 1) is what QRect holds, so ToRect/FromRect
// convert to and from QRect.
struct TLedRect
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    static constexpr TLedRect Create(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        return {x, y, width, height};
    }

    // From an inclusive rectangle: right and bottom belong to it.
    static constexpr TLedRect FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return {left, top, right - left + 1, bottom - top + 1};
    }
    static TLedRect FromRect(const QRect &r) { return FromRect(r.left(), r.top(), r.right(), r.bottom()); }

    QRect ToRect() const { return QRect(TopLeft(), BottomRight()); }

    QPoint TopLeft() const { return {X, Y}; }
    QPoint TopRight() const { return {X + Width - 1, Y}; }
    QPoint BottomRight() const { return {X + Width - 1, Y + Height - 1}; }
    QPoint BottomLeft() const { return {X, Y + Height - 1}; }
    QSize GetSize() const { return {Width, Height}; }

    // True when the two share at least one pixel: [X, X+Width) x [Y, Y+Height) intersect.
    // Rectangles that only touch, or that have no area, do not overlap.
    constexpr bool Overlaps(const TLedRect &other) const
    {
        if (Width <= 0 || Height <= 0 || other.Width <= 0 || other.Height <= 0)
            return false;
        const int64_t right = int64_t(X) + Width, bottom = int64_t(Y) + Height;
        const int64_t otherRight = int64_t(other.X) + other.Width;
        const int64_t otherBottom = int64_t(other.Y) + other.Height;
        return X < otherRight && other.X < right && Y < otherBottom && other.Y < bottom;
    }

    constexpr bool operator==(const TLedRect &) const = default;
};
