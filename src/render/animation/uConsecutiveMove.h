#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// The continuous move: a conveyor of pictures that pauses each time one is in place. The
// region preview takes its pages from the provider; a border side has none, so its pattern
// follows itself endlessly. The blinking members show a background frame every other
// frame and move only in between.
class ConsecutiveMove : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

    bool Vertical() const { return m_vertical; }
    int Direction() const { return m_direction; }
    bool Blinking() const { return m_blinking; }
    int PosA() const { return m_posA; }
    int PosB() const { return m_posB; }
    int Span() const { return m_span; }

protected:
    ConsecutiveMove(bool vertical, int direction, bool blinking)
        : m_vertical(vertical), m_direction(direction), m_blinking(blinking)
    {
    }

private:
    void Start();
    // The provider has no further picture: this and every later call yields nothing.
    const QImage *End();
    int Moved(int position) const;
    void DrawAt(QPainter &painter, const QImage &image, int position) const;

    bool m_vertical;
    int m_direction;
    bool m_blinking;
    QImage m_imageA;
    QImage m_imageB;
    int m_posA = 0;
    int m_posB = 0;
    int m_span = 0;
    bool m_ended = false;
};

// clang-format off
class Animator49 : public ConsecutiveMove { public: Animator49() : ConsecutiveMove(false, 1, false) {} };
class Animator50 : public ConsecutiveMove { public: Animator50() : ConsecutiveMove(false, -1, false) {} };
class Animator51 : public ConsecutiveMove { public: Animator51() : ConsecutiveMove(true, 1, false) {} };
class Animator52 : public ConsecutiveMove { public: Animator52() : ConsecutiveMove(true, -1, false) {} };
class Animator889 : public ConsecutiveMove { public: Animator889() : ConsecutiveMove(false, 1, true) {} };
class Animator890 : public ConsecutiveMove { public: Animator890() : ConsecutiveMove(false, -1, true) {} };
class Animator891 : public ConsecutiveMove { public: Animator891() : ConsecutiveMove(true, 1, true) {} };
class Animator892 : public ConsecutiveMove { public: Animator892() : ConsecutiveMove(true, -1, true) {} };
// clang-format on

} // namespace EntryAnimation
