#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// A page turns over from one corner: a shrinking quadrilateral, then a shrinking triangle
// (about W + H - 2 frames). The flag turns to the left.
class PageTurning : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit PageTurning(bool left) : m_left(left) {}

private:
    bool m_left;
    int m_a = 0;
    int m_b = 0;
};

// clang-format off
class Animator23 : public PageTurning { public: Animator23() : PageTurning(true) {} };
class Animator24 : public PageTurning { public: Animator24() : PageTurning(false) {} };
// clang-format on

// A fan opens from the bottom centre (flag set) or closes in from the bottom corners.
class Scallops : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit Scallops(bool open) : m_open(open) {}

private:
    const QImage *Opening(int halfWidth);
    const QImage *Closing(int halfWidth);

    bool m_open;
    int m_a = 0;
    int m_b = 0;
};

// clang-format off
class Animator25 : public Scallops { public: Animator25() : Scallops(true) {} };
class Animator26 : public Scallops { public: Animator26() : Scallops(false) {} };
// clang-format on

} // namespace EntryAnimation
