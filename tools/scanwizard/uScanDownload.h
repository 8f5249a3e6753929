#pragma once

#include "uReplyTimer.h"
#include "uSetupFrames.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class TWizardImages;
class TWizardLink;

// Downloads the wizard's two files to the card: the SCF image as file "ALL.SCF" (command
// 0), then the SEF image as "ALL.SEF" (command 10), in chunks of at most 512 bytes, each
// chunk waiting for the card's acknowledgement before the next goes out, and on the first
// run a closing preview. Only the reply the outstanding chunk expects (5000 or 5010) moves
// the download on; any other reply, or one arriving while nothing is outstanding, changes
// nothing.
class TScanDownload : public QObject
{
    Q_OBJECT

public:
    enum Step : int {
        StepScf = 0,
        StepSef = 1,
        StepFinalPreview = 2,
        StepDone = 3
    };
    static constexpr int ChunkSize = 512;

    TScanDownload(TWizardImages &images, TWizardLink &link, QObject *owner);

    // A run from the SCF up to endStep (StepDone: both files and the closing preview;
    // StepFinalPreview: both files). A run still going on is replaced.
    void Start(int endStep);
    // Starts a run now, or as soon as the running one has ended.
    void StartAfterCurrent(int endStep);
    void Abort();

    bool IsRunning() const { return m_running; }
    int TransferStep() const { return m_step; }
    const SendSlot &Slot() const { return m_slot; }
    ReplyTimer &Timer() { return m_timer; }

Q_SIGNALS:
    void Progress(int minimum, int maximum, int value);
    void Finished();
    void Failed();

private:
    void ContinueTransfer();
    bool BeginFile();
    void SendChunk();
    bool SendAndWait();
    void OnReply(int code, const QByteArray &data);
    void OnResend();
    void OnTimedOut();
    void Abort(const QString &text, const QString &caption, std::uint32_t flags);
    void Release();
    void EndRun(bool success);

    QObject *m_owner;
    TWizardImages &m_images;
    TWizardLink &m_link;
    SendSlot m_slot;
    ReplyTimer m_timer;
    QByteArray m_fileName;
    QByteArray m_data;
    bool m_hasData = false;
    std::uint32_t m_offset = 0;
    std::uint8_t m_command = 0;
    int m_step = StepScf;
    int m_endStep = StepScf;
    bool m_lastChunk = false;
    bool m_running = false;
    int m_pendingEnd = -1;
};
