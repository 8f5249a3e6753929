#include "uAnimatorImage.h"

#include "animation/uEffectRegistry.h"
#include "uLogHandler.h"
#include "uTextException.h"

struct AnimatorImage::TRun
{
    quint64 Id = 0;
    // Null for a run that had no picture: it only delivers its finished notice.
    std::unique_ptr<EntryAnimation::Effect> Effect;
};

AnimatorImage::AnimatorImage(int speed, int delay) : AnimatorImage(-1, speed, delay) {}

AnimatorImage::AnimatorImage(int modeIndex, int speed, int delay)
    : m_modeIndex(modeIndex), m_speed(speed), m_delay(delay), m_clock(std::make_unique<TTimerFrameClock>())
{
}

std::unique_ptr<AnimatorImage> AnimatorImage::CreateWithMode(int modeIndex)
{
    return std::unique_ptr<AnimatorImage>(new AnimatorImage(modeIndex, 0, 0));
}

AnimatorImage::~AnimatorImage()
{
    // The owner is going away: no notices any more.
    m_clock->Cancel();
    m_run.reset();
}

void AnimatorImage::SetClock(std::unique_ptr<IFrameClock> clock)
{
    m_clock->Cancel();
    m_clock = std::move(clock);
}

const EntryAnimation::Effect *AnimatorImage::CurrentEffect() const { return m_run ? m_run->Effect.get() : nullptr; }

void AnimatorImage::NormalizeStep(EntryAnimation::Effect &effect)
{
    effect.SetStep(1);
    // A region's speed of 1..20 (100 for animated pictures) becomes the pause in ms; the
    // border's owner sets its pause directly. The owner's value is kept, so chained runs
    // do not slow down.
    if (m_modeIndex >= 0)
        m_interval = qMax(0, m_speed);
    else
        m_interval = m_speed > 5 ? m_speed - 5 : 1;
}

void AnimatorImage::StartAnimation(int kind, const QImage &image, EntryAnimation::Effect::TNextImage nextImage)
{
    m_clock->Cancel();
    m_run.reset();
    auto run = std::make_unique<TRun>();
    run->Id = m_nextRunId++;
    if (image.isNull()) {
        m_run = std::move(run);
        // The notice comes later, so an owner that chains runs from it cannot recurse.
        m_interval = qMax(1, m_modeIndex >= 0 ? m_speed : m_speed - 5);
        ScheduleTick(m_interval);
        return;
    }
    std::unique_ptr<EntryAnimation::Effect> effect = EntryAnimation::TEffectRegistry::CreateForType(kind);
    std::vector<TLedBitmap> sources;
    sources.emplace_back(image);
    effect->SetSource(std::move(sources));
    effect->SetNextImage(std::move(nextImage));
    effect->SetModeIndex(m_modeIndex);
    NormalizeStep(*effect);
    run->Effect = std::move(effect);
    m_run = std::move(run);
    ScheduleTick(0);
}

void AnimatorImage::StartAnimation(int animation, const QImage &firstFrame, std::function<QImage()> nextFrame,
                                   int speed, int delay)
{
    m_speed = speed;
    m_delay = delay;
    EntryAnimation::Effect::TNextImage provider;
    if (nextFrame)
        provider = [next = std::move(nextFrame)](int, int) { return next(); };
    try {
        StartAnimation(animation, firstFrame, std::move(provider));
    } catch (const std::exception &error) {
        FailRun(QString::fromUtf8(error.what()));
    }
}

void AnimatorImage::StopAnimation()
{
    if (!m_run)
        return;
    m_clock->Cancel();
    m_run.reset();
    RaiseFinished();
}

void AnimatorImage::ScheduleTick(int milliseconds)
{
    const quint64 id = m_run->Id;
    m_clock->Schedule(milliseconds, [this, id] { Tick(id); });
}

void AnimatorImage::Tick(quint64 runId)
{
    if (!m_run || m_run->Id != runId)
        return;
    EntryAnimation::Effect *effect = m_run->Effect.get();
    if (!effect) {
        FinishRun();
        return;
    }
    const QImage *frame = nullptr;
    try {
        frame = effect->GetOutputBitmap();
        if (frame && OnFrame)
            OnFrame(*frame, m_modeIndex);
    } catch (const std::exception &error) {
        if (m_run && m_run->Id == runId)
            FailRun(QString::fromUtf8(error.what()));
        return;
    }
    // A frame handler may have stopped or replaced this run.
    if (!m_run || m_run->Id != runId)
        return;
    const int stay = effect->Done() ? m_delay * 100 : 0;
    if (!frame) {
        if (stay > 0) {
            // The last picture stays in place before the run ends; the next tick finds no
            // frame either and ends it.
            m_run->Effect.reset();
            ScheduleTick(stay);
        } else {
            FinishRun();
        }
        return;
    }
    ScheduleTick(stay + m_interval);
}

void AnimatorImage::FinishRun()
{
    m_clock->Cancel();
    // The run is gone before anyone hears of its end, so a run started from the notice is
    // never touched by this one.
    m_run.reset();
    RaiseFinished();
}

void AnimatorImage::FailRun(const QString &error)
{
    m_clock->Cancel();
    m_run.reset();
    TLogHandler::Log(QStringLiteral("Preview animation stopped: %1").arg(error));
    if (OnFailed)
        OnFailed(*this, error);
}

void AnimatorImage::RaiseFinished()
{
    if (!OnFinished)
        return;
    try {
        OnFinished(*this);
    } catch (const std::exception &error) {
        // The owner chains its next run from here; a failure there ends the chain.
        TLogHandler::Log(QStringLiteral("Preview animation could not go on: %1").arg(QString::fromUtf8(error.what())));
    }
}
