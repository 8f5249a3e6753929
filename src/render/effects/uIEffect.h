#pragma once

#include "led/uLedBitmap.h"

// An animation the controller card plays by itself from element images, one start record
// per element and a path of step records per element. The preview asks for frames, the
// card-file builders for the lists.
class IEffect
{
public:
    virtual ~IEffect() = default;

    // A still picture of the effect; null when there is nothing to show.
    virtual TLedBitmap GetBitmap() = 0;
    // The preview of frame FrameIndex (1-based); null outside 1 .. frame count. FrameCount
    // receives the effect's frame count.
    virtual TLedBitmap GetFrameBitmap(int frameIndex, int &frameCount) = 0;
    // Builds the element images, start records and paths of the card files.
    virtual void MakeBinary() = 0;
};
