#pragma once

#include "led/uLedBitmap.h"
#include "regions/uRegionRenderer.h"

#include <QString>

class TFlashTextRegionInfo;

// Draws a flash-text region: its text still and centred for the editor, and for the
// preview the frames of its text effect in turn, starting again after the last. A style
// without an effect, or a text area without room, previews as the still text.
class TFlashTextRenderer : public IRegionRenderer
{
public:
    explicit TFlashTextRenderer(TFlashTextRegionInfo &region) : m_region(region) {}

    int LayOut() override;
    void DrawPage(int page, QImage &target) override;
    TLedBitmap NextFrame() override;
    void RestartFrames() override { m_frame = 1; }

    // The frame the next NextFrame shows (1-based) and the effect's frame count.
    int Frame() const { return m_frame; }
    int FrameCount() const { return m_frameCount; }

private:
    // The still text centred on a picture of the text area.
    TLedBitmap StillFrame() const;

    TFlashTextRegionInfo &m_region;
    int m_frame = 1;
    int m_frameCount = 0;
    QString m_loggedError;
};
