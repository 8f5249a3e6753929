#include "transports/uProcessorBase.h"

#include "uLogHandler.h"
#include "frames/uProtocolCodes.h"
#include "uProtocolError.h"

#include <algorithm>

namespace {

// The request code of a built frame, or -1 when the bytes are no frame.
int RequestCodeOf(const QByteArray &frame)
{
    if (frame.size() < 15 || !frame.startsWith("QDB"))
        return -1;
    int code = 0;
    for (qsizetype i = 11; i < 15; ++i) {
        const char digit = frame.at(i);
        if (digit < '0' || digit > '9')
            return -1;
        code = code * 10 + (digit - '0');
    }
    return code;
}

} // namespace

ProcessorBase::ProcessorBase(ProtocolParameterInfo *parameter, int timeoutMs)
    : m_parameter(parameter), m_timeoutMs(timeoutMs)
{
    m_result.ResultCode = ResultCodeType::UnauthorizedAccessReplyPacket;
}

ProcessorBase::~ProcessorBase() = default;

QByteArray ProcessorBase::CopyBytes(const QByteArray &bytes, qsizetype offset, qsizetype count)
{
    return bytes.mid(offset, count);
}

void ProcessorBase::Cancel()
{
    m_cancelled.store(true);
    m_wait.Set();
}

void ProcessorBase::Send(const QByteArray &frame)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_accepted || m_receiveEnded)
            return;
        m_wait.Reset();
        m_result.ResultCode = ResultCodeType::UnauthorizedAccessReplyPacket;
    }
    if (m_cancelled.load())
        return;
    ++m_sendCount;
    if (m_timesAnswers)
        m_lastSentAt = TClock::now();
    if (!WriteFrame(frame))
        m_cancelled.store(true);
}

bool ProcessorBase::StopsRetries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_receiveEnded)
        return true;
    switch (m_result.ResultCode) {
    case ResultCodeType::Success:
    case ResultCodeType::SocketError:
    case ResultCodeType::ColonyNotExists:
    case ResultCodeType::ColonyOffline:
    case ResultCodeType::ColonyBusy:
        return true;
    default:
        return false;
    }
}

int ProcessorBase::AnswerCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return AnswersLocked();
}

int ProcessorBase::OwedLocked() const
{
    return std::max(0, m_sendCount.load() - AnswersLocked());
}

void ProcessorBase::AbsorbOwedReplies(TClock::time_point started)
{
    // An owed answer comes about as long after its send as the accepted one came after
    // the first send, and a time-out and a half after it at the most. The card answers in
    // turn, so the last owed answer is the one to the last send: once its time has passed
    // no frame of the exchange can be answered any more, whatever is still counted owed
    // (the card did not get a re-sent frame, or its answer was lost).
    TClock::time_point deadline;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(m_acceptedAt - started);
        const qint64 windowMs = std::max<qint64>(m_timeoutMs, latency.count()) + m_timeoutMs / 2;
        deadline = m_lastSentAt + std::chrono::milliseconds(windowMs);
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (OwedLocked() == 0 || m_receiveEnded)
                return;
            m_wait.Reset();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0 || m_cancelled.load() || !WaitForReply(static_cast<int>(left)) || m_cancelled.load())
            return;
    }
}

TProtocolResult ProcessorBase::Execute(const QByteArray &frame)
{
    const int requestCode = RequestCodeOf(frame);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_receiver.Reset(requestCode >= 0 ? ProtocolCodes::ReplyCodeFor(requestCode) : -1);
        m_accepted = false;
        m_receiveEnded = false;
        m_wantedFrames = 0;
    }
    m_sendCount = 0;
    // Only a channel that outlives the exchange waits for owed answers, which is what the
    // times of sends and answers are for.
    m_timesAnswers = AnswersReachLaterExchanges();
    try {
        DiscardInput();
        const auto started = m_timesAnswers ? TClock::now() : TClock::time_point();
        for (int send = 0; send < MaxSends && !m_cancelled.load(); ++send) {
            Send(frame);
            if (m_cancelled.load())
                break;
            WaitForReply(m_timeoutMs);
            if (StopsRetries())
                break;
        }
        bool accepted = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            accepted = m_accepted;
        }
        if (accepted && m_timesAnswers)
            AbsorbOwedReplies(started);
    } catch (const std::exception &error) {
        const QString text = ExceptionText(error);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_result.ResultCode = ResultCodeType::OpenPortFail;
            m_result.Message = text;
        }
        TLogHandler::Log(text);
    }
    Close();
    m_cancelled.store(false);
    std::lock_guard<std::mutex> guard(m_lock);
    return m_result;
}

TProtocolResult ProcessorBase::ExecuteTagged(const QByteArray &frame, const QString &name, std::int32_t tag)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_result.Name = name;
        m_result.Tag = tag;
    }
    return Execute(frame);
}

int ProcessorBase::OnData(const char *data, qsizetype count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_accepted && OwedLocked() == 0)
        return 0;
    const int answersBefore = AnswersLocked();
    const int damagedBefore = m_receiver.DamagedAnswerCount();
    for (auto frame = m_receiver.Feed(data, count); frame; frame = m_receiver.Next()) {
        ++m_wantedFrames;
        if (m_accepted)
            continue; // an owed answer to an earlier send of the same frame
        m_accepted = true;
        if (m_timesAnswers)
            m_acceptedAt = TClock::now();
        m_result.ReplyCode = frame->Code;
        m_result.Data = frame->Payload;
        m_result.ResultCode = ResultCodeType::Success;
    }
    if (m_accepted) {
        if (AnswersLocked() != answersBefore)
            m_wait.Set();
        return OwedLocked() == 0 ? 0 : 1;
    }
    // A damaged answer is the card's answer spoilt on the line. When it was the only one
    // owed, no other answer can come: the frame goes out again at once. While more sends
    // are out it may answer an earlier one, and the good answer to a later send may still
    // be on the way; sending again would push that answer past the extra send's time-out.
    const int owedBefore = m_sendCount.load() - answersBefore;
    if (m_receiver.DamagedAnswerCount() != damagedBefore && owedBefore <= 1)
        m_wait.Set();
    return 1;
}

void ProcessorBase::ReportReceiveFailure(ResultCodeType code, const QString &message, bool endsExchange)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_accepted) {
            // Nothing more can arrive: stop waiting for owed answers.
            if (endsExchange) {
                m_receiveEnded = true;
                m_wait.Set();
            }
            return;
        }
        m_result.ResultCode = code;
        m_result.Message = message;
        m_receiveEnded = m_receiveEnded || endsExchange;
    }
    m_wait.Set();
}
