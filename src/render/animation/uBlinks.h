#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// Immediate: every call shows the provider's next picture at once, followed by the stay
// time. Without a provider there is nothing to show.
class Animator01 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
};

// Blink: picture, background, picture ... nine frames (Animator888 endlessly). Frames are
// not cleared first: each one is drawn whole.
class Animator18 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit Animator18(bool endless) : m_endless(endless) {}

public:
    Animator18() : Animator18(false) {}

private:
    bool m_endless;
};

class Animator888 : public Animator18
{
public:
    Animator888() : Animator18(true) {}
};

// Inverse blink: the recoloured picture on odd frames, the picture itself on even frames,
// ten frames. Background turns yellow, red turns green, green turns red, anything else
// black.
class Animator34 : public Effect
{
public:
    const QImage *GetOutputBitmap() override;
    int FrameLimit() const { return m_frameLimit; }

    // Out has the picture's size.
    static void Invert(const QImage &picture, QImage &out);

private:
    int m_frameLimit = 10;
    bool m_inverted = false;
};

} // namespace EntryAnimation
