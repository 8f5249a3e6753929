#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// The picture is revealed by two hands sweeping round the centre, clockwise (27) or
// counter-clockwise (28), until both have gone round the whole border.
class Animator27 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
};

class Animator28 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
};

// The rectangle (0, 0, W, H) scaled by n / min(W, H) about one corner (41..44), or a right
// triangle with legs 2W and 2H at that corner (45..48); the run ends after min(W, H) frames.
class CornerCover : public Effect
{
public:
    enum class Corner {
        BottomLeft,
        TopLeft,
        BottomRight,
        TopRight
    };
    const QImage *GetOutputBitmap() override;

protected:
    CornerCover(Corner corner, bool triangle) : m_corner(corner), m_triangle(triangle) {}

private:
    Corner m_corner;
    bool m_triangle;
};

// clang-format off
class Animator41 : public CornerCover { public: Animator41() : CornerCover(Corner::BottomLeft, false) {} };
class Animator42 : public CornerCover { public: Animator42() : CornerCover(Corner::TopLeft, false) {} };
class Animator43 : public CornerCover { public: Animator43() : CornerCover(Corner::BottomRight, false) {} };
class Animator44 : public CornerCover { public: Animator44() : CornerCover(Corner::TopRight, false) {} };
class Animator45 : public CornerCover { public: Animator45() : CornerCover(Corner::BottomLeft, true) {} };
class Animator46 : public CornerCover { public: Animator46() : CornerCover(Corner::TopLeft, true) {} };
class Animator47 : public CornerCover { public: Animator47() : CornerCover(Corner::BottomRight, true) {} };
class Animator48 : public CornerCover { public: Animator48() : CornerCover(Corner::TopRight, true) {} };
// clang-format on

} // namespace EntryAnimation
