#pragma once

#include "frames/uFrameReceiver.h"
#include "transports/uIProcessor.h"
#include "transports/uReplyWait.h"

#include <atomic>
#include <chrono>
#include <mutex>

class ProtocolParameterInfo;

// The send, wait and re-send logic shared by every transport.
//
// Execute sends the frame at most MaxSends times and waits its time-out after every send;
// it ends early on the expected reply (the request's code + 5000), on a receive failure
// that ends retries (socket error, data-centre status, a broken link) or on Cancel. A
// damaged answer ends the wait and the frame goes out again at once, unless more than one
// send is out.
// Concrete transports open and close their channel, write frames (WriteFrame) and hand
// received bytes to OnData, from any thread.
//
// A reply names no request: the card's answer to the first send, arriving after the
// time-out, looks exactly like its answer to the re-send. So an exchange that sent its
// frame more than once does not end at the first answer: it goes on taking the answers
// still owed (AbsorbOwedReplies) so none of them is read as the answer to the next
// exchange's frame, and every exchange starts by dropping input left on the channel. That
// is only done where the channel outlives the exchange (AnswersReachLaterExchanges), and
// only while an owed answer may still come.
class ProcessorBase : public IProcessor
{
public:
    static constexpr int MaxSends = 3;

    ProcessorBase(ProtocolParameterInfo *parameter, int timeoutMs);
    ~ProcessorBase() override;

    TProtocolResult Execute(const QByteArray &frame) override;
    TProtocolResult ExecuteTagged(const QByteArray &frame, const QString &name, std::int32_t tag) override;
    bool Open() override { return false; }
    // Why Open failed, in the operator's words; empty when the reason code says it all.
    virtual QString OpenFailure() const { return QString(); }
    void Close() override {}
    void Cancel() override;
    void SetTimeout(int milliseconds) override { m_timeoutMs = milliseconds; }

    int Timeout() const { return m_timeoutMs; }
    bool Cancelled() const { return m_cancelled.load(); }
    // Frames written to the channel in the current or last exchange.
    int SendCount() const { return m_sendCount; }
    // Answers of the card seen in the current or last exchange (the accepted one, later
    // ones to its re-sends, damaged whole frames).
    int AnswerCount() const;

    static QByteArray CopyBytes(const QByteArray &bytes, qsizetype offset, qsizetype count);

protected:
    // Writes the frame's bytes to the channel; false when the channel refused them,
    // which ends the re-sends of this exchange.
    virtual bool WriteFrame(const QByteArray &frame) = 0;

    // Waits for the reply, a receive failure or Cancel; true when one came in time. The
    // base waits on its event in the thread's event loop.
    virtual bool WaitForReply(int timeoutMs) { return m_wait.Wait(timeoutMs); }
    bool ReplyWaitEnded() const { return m_wait.IsSet(); }

    // Drops whatever the channel received before this exchange's first frame.
    virtual void DiscardInput() {}

    // Whether an answer that comes after the exchange ended can reach the next one: not
    // where every exchange has a channel of its own.
    virtual bool AnswersReachLaterExchanges() const { return true; }

    // Received bytes in arrival order; 0 when nothing more is wanted (the expected reply
    // came and no answer to an earlier send is owed), 1 while more are. The wait is
    // released by the reply, by each owed answer taken after it, and by a damaged answer
    // while it was the only answer owed, so the frame goes out again at once; a damaged
    // answer while more sends are out releases nothing (it may answer an earlier send).
    int OnData(const char *data, qsizetype count);
    int OnData(const QByteArray &bytes) { return OnData(bytes.constData(), bytes.size()); }

    // A receive path that failed: records the code and text and releases the wait.
    // endsExchange: the channel can carry no answer any more (a broken link), so the
    // frame is not sent again.
    void ReportReceiveFailure(ResultCodeType code, const QString &message, bool endsExchange = false);

    ProtocolParameterInfo *Parameter() const { return m_parameter; }

private:
    using TClock = std::chrono::steady_clock;

    void Send(const QByteArray &frame);
    bool StopsRetries() const;
    void AbsorbOwedReplies(TClock::time_point started);
    int OwedLocked() const;
    int AnswersLocked() const { return m_wantedFrames + m_receiver.DamagedAnswerCount(); }

    ProtocolParameterInfo *m_parameter;
    int m_timeoutMs;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_sendCount{0};

    mutable std::mutex m_lock; // guards the result and the receiver against receive threads
    TProtocolResult m_result;
    TFrameReceiver m_receiver;
    bool m_accepted = false;
    bool m_receiveEnded = false;
    int m_wantedFrames = 0;
    std::atomic<bool> m_timesAnswers{true}; // AnswersReachLaterExchanges, taken when the exchange starts
    TClock::time_point m_acceptedAt;
    TClock::time_point m_lastSentAt;
    TReplyWait m_wait;
};
