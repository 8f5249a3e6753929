/*
 * Sends the SCF and SEF images to the card as a stop-and-wait transfer driven by replies and timer
 * signals. ContinueTransfer picks the next action from m_step, BeginFile loads an image and
 * SendChunk puts one frame into m_slot and sends it. OnReply then moves on to the next chunk or
 * file, while the timer either resends the stored frame or gives up. Every run ends in EndRun,
 * which reports the result and starts a queued run if there is one.
 */
#include "uScanDownload.h"

#include "language/uMessageBoxes.h"
#include "uWizardImages.h"
#include "uWizardLink.h"
#include "uWizardTexts.h"

#include <algorithm>

namespace {
constexpr std::uint8_t kSource = 1;
}

// m_timer is built on m_slot, so m_slot has to stay declared before it in the class.
TScanDownload::TScanDownload(TWizardImages &images, TWizardLink &link, QObject *owner)
    : QObject(owner), m_owner(owner), m_images(images), m_link(link), m_timer(m_slot)
{
    connect(&m_link, &TWizardLink::CardReply, this, &TScanDownload::OnReply);
    connect(&m_timer, &ReplyTimer::Resend, this, &TScanDownload::OnResend);
    connect(&m_timer, &ReplyTimer::TimedOut, this, &TScanDownload::OnTimedOut);
}

void TScanDownload::Start(int endStep)
{
    // Clearing the slot drops any outstanding chunk of a replaced run; with Waiting still set,
    // ContinueTransfer would return without sending.
    m_timer.Stop();
    m_slot.Clear();
    Release();
    m_step = StepScf;
    m_endStep = endStep;
    m_running = true;
    ContinueTransfer();
}

void TScanDownload::StartAfterCurrent(int endStep)
{
    // Only one request is kept: a later call during the same run overwrites the earlier end step.
    if (m_running)
        m_pendingEnd = endStep;
    else
        Start(endStep);
}

void TScanDownload::Release()
{
    m_data.clear();
    m_hasData = false;
    m_fileName.clear();
    m_offset = 0;
    m_lastChunk = false;
}

bool TScanDownload::BeginFile()
{
    switch (m_step) {
    case StepScf:
        m_fileName = "ALL.SCF";
        m_data = m_images.Scf();
        m_command = 0;
        Q_EMIT Progress(0, 0, 0);
        break;
    case StepSef:
        m_fileName = "ALL.SEF";
        m_data = m_images.Sef().Bytes();
        m_command = 10;
        Q_EMIT Progress(0, 1, 0);
        break;
    default:
        return false;
    }
    m_hasData = true;
    m_offset = 0;
    return true;
}

void TScanDownload::ContinueTransfer()
{
    if (m_slot.Waiting || !m_running)
        return;
    // No file is loaded at the start and after each finished file, so the step is judged only
    // between files. With endStep 2 the run stops after the SEF; with endStep 3 step 2 also sends
    // the preview, which is not awaited.
    if (!m_hasData) {
        if (m_step >= m_endStep) {
            EndRun(true);
            return;
        }
        if (m_step == StepFinalPreview) {
            PreviewBlock &preview = m_images.Preview();
            preview.SetMarker(PreviewBlock::Marker);
            preview.SetCommand(PreviewBlock::Finish);
            m_link.SendPreview(preview);
            m_step = StepDone;
            EndRun(true);
            return;
        }
        if (!BeginFile()) {
            EndRun(true);
            return;
        }
    }
    SendChunk();
}

void TScanDownload::SendChunk()
{
    // A 548-byte SEF goes out as 512 bytes at offset 0 and 36 at offset 512. A rest of exactly 512
    // already counts as the last chunk, so no empty one follows.
    const qsizetype rest = m_data.size() - qsizetype(m_offset);
    const qsizetype chunk = std::min<qsizetype>(ChunkSize, rest);
    m_lastChunk = rest <= ChunkSize;
    m_slot.Clear();
    m_slot.Source = kSource;
    m_slot.Command = m_command;
    m_slot.Offset = m_offset;
    m_slot.Frame = SetupFrames::MakeFileFrame(kSource, m_command, m_fileName, m_offset, m_data.mid(m_offset, chunk));
    Q_EMIT Progress(0, m_step == StepScf ? 0 : 1, int(m_offset / ChunkSize));
    // The offset may advance before the reply because a resend uses the frame stored in m_slot,
    // not m_offset.
    m_offset += std::uint32_t(chunk);
    m_slot.Waiting = true;
    if (!SendAndWait())
        Abort();
}

bool TScanDownload::SendAndWait()
{
    if (!m_link.SendAwaited(m_slot.Frame))
        return false;
    m_timer.Start();
    return true;
}

void TScanDownload::OnReply(int code, const QByteArray &data)
{
    // The expected code is the command plus 5000, so it has to be compared before the slot is
    // cleared. Success is the character '0' in the first byte, not a zero byte.
    if (!m_running || !m_slot.Waiting || code != m_slot.Command + 5000)
        return;
    m_timer.Stop();
    m_slot.Clear();
    // A reply without data carries no result: it counts as a refusal, not as success.
    if (data.isEmpty() || data.at(0) != '0') {
        Abort(WizardTexts::Text("Messages.ErrorReply", u"接收到错误返回"),
              WizardTexts::Text("Messages.SendCaption", u"发送提示"), MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_lastChunk) {
        Release();
        ++m_step;
    }
    ContinueTransfer();
}

void TScanDownload::OnResend()
{
    if (!SendAndWait())
        Abort();
}

void TScanDownload::OnTimedOut()
{
    Abort(WizardTexts::Text("Messages.TimeOut", u"通讯超时!"), WizardTexts::Text("Messages.LinkCaption", u"通讯提示"),
          MB_OK | MB_ICONERROR);
}

void TScanDownload::Abort()
{
    Abort(QString(), QString(), MB_OK);
}

void TScanDownload::Abort(const QString &text, const QString &caption, std::uint32_t flags)
{
    m_timer.Stop();
    m_slot.Clear();
    Release();
    m_link.Close();
    // Remembered because m_running is cleared before the message: an abort while idle still closes
    // the link but emits no Failed.
    const bool wasRunning = m_running;
    m_running = false;
    if (!text.isEmpty())
        TMessageBoxes::Show(m_owner, text, caption, flags);
    if (wasRunning)
        EndRun(false);
}

void TScanDownload::EndRun(bool success)
{
    m_running = false;
    if (success)
        Q_EMIT Finished();
    else
        Q_EMIT Failed();
    // The queued run starts after a failure too. m_pendingEnd is reset before Start because Start
    // can fail at once and come back here, which would otherwise start the same request again and
    // again.
    if (m_pendingEnd >= 0) {
        const int end = m_pendingEnd;
        m_pendingEnd = -1;
        Start(end);
    }
}
