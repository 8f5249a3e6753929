#pragma once

#include "uFrameReceiver.h"
#include "uIProcessor.h"
#include "uReplyWait.h"

#include <atomic>
#include <mutex>

class ProtocolParameterInfo;

// The send, wait and re-send logic shared by every transport.
//
// Execute sends the frame at most MaxSends times and waits its time-out after every send;
// it ends early on the expected reply (the request's code + 5000), on a receive failure
// that ends retries (socket error, data-centre status) or on Cancel. Concrete transports
// open and close their channel, write frames (WriteFrame) and hand received bytes to
// OnData, from any thread.
class ProcessorBase : public IProcessor
{
public:
    static constexpr int MaxSends = 3;

    ProcessorBase(ProtocolParameterInfo *parameter, int timeoutMs);
    ~ProcessorBase() override;

    TProtocolResult Execute(const QByteArray &frame) override;
    TProtocolResult ExecuteTagged(const QByteArray &frame, const QString &name, std::int32_t tag) override;
    bool Open() override { return false; }
    void Close() override {}
    void Cancel() override;
    void SetTimeout(int milliseconds) override { m_timeoutMs = milliseconds; }

    int Timeout() const { return m_timeoutMs; }
    bool Cancelled() const { return m_cancelled.load(); }
    // Frames written to the channel in the current or last exchange.
    int SendCount() const { return m_sendCount; }

    static QByteArray CopyBytes(const QByteArray &bytes, qsizetype offset, qsizetype count);

protected:
    // Writes the frame's bytes to the channel; false when the channel refused them,
    // which ends the re-sends of this exchange.
    virtual bool WriteFrame(const QByteArray &frame) = 0;

    // Waits for the reply, a receive failure or Cancel; true when one came in time. The
    // base waits on its event in the thread's event loop.
    virtual bool WaitForReply(int timeoutMs) { return m_wait.Wait(timeoutMs); }
    bool ReplyWaitEnded() const { return m_wait.IsSet(); }

    // Received bytes in arrival order; 0 when they completed the expected reply (the
    // wait is then released), 1 when more are needed. A damaged frame releases the wait
    // too, without a result, so Execute re-sends at once.
    int OnData(const char *data, qsizetype count);
    int OnData(const QByteArray &bytes) { return OnData(bytes.constData(), bytes.size()); }

    // A receive path that failed: records the code and text and releases the wait.
    void ReportReceiveFailure(ResultCodeType code, const QString &message);

    ProtocolParameterInfo *Parameter() const { return m_parameter; }

private:
    void Send(const QByteArray &frame);
    bool StopsRetries() const;

    ProtocolParameterInfo *m_parameter;
    int m_timeoutMs;
    std::atomic<bool> m_cancelled{false};
    int m_sendCount = 0;

    mutable std::mutex m_lock; // guards the result and the receiver against receive threads
    TProtocolResult m_result;
    TFrameReceiver m_receiver;
    bool m_accepted = false;
    TReplyWait m_wait;
};
