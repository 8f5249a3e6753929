#pragma once

#include "led/uLedBitmap.h"

#include <vector>

// The preview frames of a running text made of its screens. Normally the frames are the
// screens. When the screens run as one seamless leftward stream (the text ends Gap
// columns before the last screen's edge), the text starts again right after its end, and
// frames follow until a copy of the text ends exactly at a frame's edge: with width W and
// L = screens x W - Gap columns of text, that is L / gcd(W, Gap) frames, frame k showing
// columns k x W .. k x W + W - 1 of the text repeated. Frames are cut out on demand, so a
// long loop never holds more than the screens.
class TTextStreamFrames
{
public:
    TTextStreamFrames() = default;
    TTextStreamFrames(std::vector<TLedBitmap> screens, int gap, bool stream);

    int FrameCount() const { return m_frameCount; }
    // Frame N (1-based); null outside 1..FrameCount.
    TLedBitmap Frame(int number) const;

private:
    std::vector<TLedBitmap> m_screens;
    int m_width = 0;
    int m_gap = 0;
    bool m_stream = false;
    long long m_length = 0;
    int m_frameCount = 0;
};
