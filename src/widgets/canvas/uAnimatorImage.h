#pragma once

#include "animation/uEffect.h"
#include "uFrameClock.h"
#include "regions/uRegionCanvas.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

// Plays one entry animation after another and hands every frame to its owner. A region's
// preview uses one in automatic mode; a canvas uses four in fixed mode, one per side of the
// flash border. Frames are paced by a clock on the interface thread: after a frame the
// animator waits Speed ms, and Delay x 100 ms more after a frame that brought a picture into
// place. It draws nothing itself.
//
// Every run owns its effect. A run ends when the effect has no more frames, when it is
// stopped (at once, whatever the stay time), or when a frame raises an error (logged once;
// the owner is told through OnFailed and gets no OnFinished, so it shows its still picture
// instead of starting the same failing run again).
class AnimatorImage : public IRegionAnimator
{
public:
    // Automatic mode (ModeIndex -1) with the region's speed and stay time.
    AnimatorImage(int speed, int delay);
    // Fixed mode for border side ModeIndex (0 top, 1 bottom, 2 left, 3 right); Speed and
    // Delay start at 0.
    static std::unique_ptr<AnimatorImage> CreateWithMode(int modeIndex);
    ~AnimatorImage() override;
    AnimatorImage(const AnimatorImage &) = delete;
    AnimatorImage &operator=(const AnimatorImage &) = delete;

    // Starts a run of AnimateType ordinal Kind from a copy of Image; further pictures come
    // from NextImage when it is set. A running run is replaced without a notice. No image:
    // OnFinished follows on a later turn of the event loop, and no frame is shown. A kind
    // without a class raises "Class %s not found" and starts nothing.
    void StartAnimation(int kind, const QImage &image, EntryAnimation::Effect::TNextImage nextImage);
    // Ends the run at once; OnFinished is raised before this returns.
    void StopAnimation() override;
    // The region's start: its speed and stay time, then the run. Errors are logged and
    // reported through OnFailed instead of being raised.
    void StartAnimation(int animation, const QImage &firstFrame, std::function<QImage()> nextFrame, int speed,
                        int delay) override;

    int ModeIndex() const { return m_modeIndex; }
    int Speed() const { return m_speed; }
    void SetSpeed(int value) { m_speed = value; }
    int Delay() const { return m_delay; }
    void SetDelay(int value) { m_delay = value; }
    // Milliseconds between two frames of the current run (the pacing rule applied).
    int FrameInterval() const { return m_interval; }
    bool Running() const { return m_run != nullptr; }
    // The effect of the current run; null when idle.
    const EntryAnimation::Effect *CurrentEffect() const;

    // Frames arrive with the animator's ModeIndex; the frame is reused for the next one, so
    // a handler draws or copies it at once.
    std::function<void(const QImage &frame, int modeIndex)> OnFrame;
    std::function<void(AnimatorImage &sender)> OnFinished;
    std::function<void(AnimatorImage &sender, const QString &error)> OnFailed;

    // Tests pace the animator with a clock of their own.
    void SetClock(std::unique_ptr<IFrameClock> clock);

private:
    struct TRun;

    AnimatorImage(int modeIndex, int speed, int delay);
    void NormalizeStep(EntryAnimation::Effect &effect);
    void Tick(quint64 runId);
    void ScheduleTick(int milliseconds);
    void FinishRun();
    void FailRun(const QString &error);
    void RaiseFinished();

    int m_modeIndex;
    int m_speed;
    int m_delay;
    int m_interval = 1;
    quint64 m_nextRunId = 1;
    std::unique_ptr<TRun> m_run;
    std::unique_ptr<IFrameClock> m_clock;
};
