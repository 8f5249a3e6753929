#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// The strip of an n-pixel wipe from the given edge (direction +1: from the left or top).
QRectF WipeStrip(int width, int height, bool vertical, int direction, int n);

// Cover in: the picture is revealed strip by strip from one edge. The frame after the
// last one sets Done, so the animator stays for the stay time before the run ends.
class Overlap : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    Overlap(bool vertical, int direction) : m_vertical(vertical), m_direction(direction) {}

private:
    bool m_vertical;
    int m_direction;
};

// clang-format off
class Animator06 : public Overlap { public: Animator06() : Overlap(false, 1) {} };
class Animator07 : public Overlap { public: Animator07() : Overlap(false, -1) {} };
class Animator08 : public Overlap { public: Animator08() : Overlap(true, 1) {} };
class Animator09 : public Overlap { public: Animator09() : Overlap(true, -1) {} };
// clang-format on

// Brushing in with beams: the wipe of Overlap, with every lit pixel of the leading line
// drawn as a beam across the part still hidden.
class Laser : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    Laser(bool vertical, int direction) : m_vertical(vertical), m_direction(direction) {}

private:
    void DrawBeams(int n);

    bool m_vertical;
    int m_direction;
};

// clang-format off
class Animator19 : public Laser { public: Animator19() : Laser(false, 1) {} };
class Animator20 : public Laser { public: Animator20() : Laser(false, -1) {} };
class Animator21 : public Laser { public: Animator21() : Laser(true, 1) {} };
class Animator22 : public Laser { public: Animator22() : Laser(true, -1) {} };
// clang-format on

} // namespace EntryAnimation
