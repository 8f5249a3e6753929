#pragma once

#include "led/uLedBitmap.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class DynamicBackgroundEffectBase;
class IFrameClock;
class TProgramInfo;

// Plays a program's animated background on its canvas: the frames of the card data its
// effect builds, one after another and round again, a frame every speed x 10 ms (the pace
// of the flash border). It follows the program's settings each time Update is called and
// builds the effect again only when style or area changed.
class TBackgroundPreview
{
public:
    static constexpr int MillisecondsPerSpeed = 10;

    TBackgroundPreview();
    ~TBackgroundPreview();
    TBackgroundPreview(const TBackgroundPreview &) = delete;
    TBackgroundPreview &operator=(const TBackgroundPreview &) = delete;

    // Reads the program's switch, style and speed; Area is the whole screen in LED pixels.
    void Update(const TProgramInfo *program, QSize area);
    void Stop();
    // A hidden canvas rests its clock; shown again it goes on where it was.
    void SetPaused(bool paused);

    bool Playing() const { return m_effect != nullptr; }
    // The frame shown now (1-based) and the effect's frame count.
    int FrameIndex() const { return m_frame; }
    int FrameCount() const { return m_frameCount; }
    int Interval() const { return m_interval; }
    const DynamicBackgroundEffectBase *Effect() const { return m_effect.get(); }
    // The current frame: the elements on a transparent picture of the area; null when idle.
    const QImage &Frame() const { return m_image; }
    // Why the last effect could not be built (empty when it could).
    const QString &Error() const { return m_error; }

    // Told after every new frame (and once with a null frame when playing stops).
    std::function<void()> OnFrame;

    // Tests pace the preview with a clock of their own.
    void SetClock(std::unique_ptr<IFrameClock> clock);

private:
    void Start(const TProgramInfo &program, QSize area);
    void ShowFrame(int index);
    void Tick();
    void Schedule();

    std::unique_ptr<IFrameClock> m_clock;
    std::unique_ptr<DynamicBackgroundEffectBase> m_effect;
    int m_style = -1;
    QSize m_area;
    int m_interval = 50;
    int m_frame = 0;
    int m_frameCount = 0;
    bool m_paused = false;
    QImage m_image;
    QString m_error;
};
