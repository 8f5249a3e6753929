/*
 * Loops a program's background frames on a canvas, keeping the current one as a QImage for the
 * owner to fetch when OnFrame is raised. Update decides between stopping, carrying on and Start.
 * Start builds the effect and shows frame 1; from then on Tick shows a frame and books the next
 * tick through Schedule. A live m_effect means playing goes on, so the error paths reset it and
 * book nothing more.
 */
#include "uBackgroundPreview.h"

#include "effects/uEffectsManager.h"
#include "uFrameClock.h"
#include "uLogHandler.h"
#include "uProgramInfo.h"

TBackgroundPreview::TBackgroundPreview() : m_clock(std::make_unique<TTimerFrameClock>()) {}

TBackgroundPreview::~TBackgroundPreview() { m_clock->Cancel(); }

void TBackgroundPreview::SetClock(std::unique_ptr<IFrameClock> clock)
{
    m_clock->Cancel();
    m_clock = std::move(clock);
    if (m_effect)
        Schedule();
}

void TBackgroundPreview::Update(const TProgramInfo *program, QSize area)
{
    if (!program || !program->EnabledDynamicBackground() || area.isEmpty()) {
        Stop();
        return;
    }
    // Set ahead of the early return, so a new speed is picked up at the next Schedule without a
    // rebuild. Speed 5 gives 50 ms; 0 or less counts as 1 and gives 10 ms.
    m_interval = qMax(1, program->DynamicBackgroundSpeed()) * MillisecondsPerSpeed;
    if (m_effect && m_style == program->DynamicBackgroundStyle() && m_area == area)
        return;
    Start(*program, area);
}

void TBackgroundPreview::Start(const TProgramInfo &program, QSize area)
{
    Stop();
    m_style = program.DynamicBackgroundStyle();
    m_area = area;
    try {
        m_effect = EffectsManager::Instance().MakeBackgroundEffectBinary(program,
                                                                         TLedRect{0, 0, area.width(), area.height()});
        ShowFrame(1);
    } catch (const std::exception &error) {
        // The canvas then shows no background; the card build reports the same fault.
        m_effect.reset();
        m_image = QImage();
        m_error = QString::fromUtf8(error.what());
        TLogHandler::Log(m_error);
        return;
    }
    // The count is known only once ShowFrame has asked the effect for a frame, hence the test
    // after it.
    if (m_frameCount < 1) {
        m_effect.reset();
        m_image = QImage();
        return;
    }
    Schedule();
}

void TBackgroundPreview::Stop()
{
    m_clock->Cancel();
    // Taken before the resets below, so stopping an idle preview raises no notice.
    const bool wasPlaying = m_effect != nullptr || !m_image.isNull();
    m_effect.reset();
    m_style = -1;
    m_area = QSize();
    m_frame = 0;
    m_frameCount = 0;
    m_image = QImage();
    m_error.clear();
    if (wasPlaying && OnFrame)
        OnFrame();
}

void TBackgroundPreview::SetPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        m_clock->Cancel();
    else if (m_effect)
        Schedule();
}

void TBackgroundPreview::ShowFrame(int index)
{
    int count = 0;
    const TLedBitmap frame = m_effect->GetFrameBitmap(index, count);
    m_frameCount = count;
    m_frame = index;
    m_image = frame;
    if (OnFrame)
        OnFrame();
}

void TBackgroundPreview::Tick()
{
    if (!m_effect)
        return;
    try {
        // Frames count from 1: with 12 frames, 11 goes to 12 and 12 back to 1.
        ShowFrame(m_frame >= m_frameCount ? 1 : m_frame + 1);
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
        TLogHandler::Log(m_error);
        m_effect.reset();
        m_image = QImage();
        if (OnFrame)
            OnFrame();
        return;
    }
    Schedule();
}

void TBackgroundPreview::Schedule()
{
    if (!m_paused)
        m_clock->Schedule(m_interval, [this] { Tick(); });
}
