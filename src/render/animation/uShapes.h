#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// A box grows from the centre (flag set) or closes in from the edges.
class Box : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit Box(bool expand) : m_expand(expand) {}

private:
    bool m_expand;
};

// clang-format off
class Animator35 : public Box { public: Animator35() : Box(true) {} };
class Animator36 : public Box { public: Animator36() : Box(false) {} };
// clang-format on

// A diamond grows from the centre (flag set) or closes in from the edges.
class Rhombus : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit Rhombus(bool expand) : m_expand(expand) {}

private:
    bool m_expand;
};

// clang-format off
class Animator37 : public Rhombus { public: Animator37() : Rhombus(true) {} };
class Animator38 : public Rhombus { public: Animator38() : Rhombus(false) {} };
// clang-format on

// The two arms of a plus sign, scaled by s about the centre; none for s <= 0.
std::vector<QPolygonF> CrossArms(qreal width, qreal height, qreal scale);

// A cross grows from the centre.
class Animator39 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
};

// A cross shrinks into the centre.
class Animator40 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
};

// A grid of bars that narrow, odd rows from the cell's right side, even rows from its left.
class Animator33 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int BarWidth() const { return m_bar; }

private:
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_bar = 0;
};

} // namespace EntryAnimation
