#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// Curtains open from the centre (CurtainUp) or close in from both edges (CurtainFall);
// the flag picks left and right (set) or top and bottom (clear).
class CurtainUp : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit CurtainUp(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
};

class CurtainFall : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit CurtainFall(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
};

// clang-format off
class Animator10 : public CurtainUp { public: Animator10() : CurtainUp(true) {} };
class Animator11 : public CurtainUp { public: Animator11() : CurtainUp(false) {} };
class Animator12 : public CurtainFall { public: Animator12() : CurtainFall(true) {} };
class Animator13 : public CurtainFall { public: Animator13() : CurtainFall(false) {} };
// clang-format on

// Blinds: twenty slats across the picture, each opening from one side.
class Blind : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    Blind(bool vertical, int direction) : m_vertical(vertical), m_direction(direction) {}

private:
    bool m_vertical;
    int m_direction;
};

// clang-format off
class Animator14 : public Blind { public: Animator14() : Blind(false, 1) {} };
class Animator15 : public Blind { public: Animator15() : Blind(false, -1) {} };
class Animator16 : public Blind { public: Animator16() : Blind(true, 1) {} };
class Animator17 : public Blind { public: Animator17() : Blind(true, -1) {} };
// clang-format on

} // namespace EntryAnimation
