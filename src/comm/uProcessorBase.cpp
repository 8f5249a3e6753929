/*
 * Runs one request and reply exchange for any transport. Execute arms the receiver with the
 * expected reply code, then loops over Send and WaitForReply, while received bytes reach OnData,
 * possibly on another thread, and release the wait. The lock covers the result, the receiver and
 * m_accepted; once a reply is accepted, later bytes and failures leave the result alone.
 */
#include "uProcessorBase.h"

#include "uLogHandler.h"
#include "uProtocolCodes.h"
#include "uProtocolError.h"

namespace {

// The request code of a built frame, or -1 when the bytes are no frame.
int RequestCodeOf(const QByteArray &frame)
{
    // The code sits after "QDB" (3 bytes) and the direction digits (8), at bytes 11 to 14, so 15
    // bytes are the least that can hold it.
    if (frame.size() < 15 || !frame.startsWith("QDB"))
        return -1;
    bool ok = false;
    const int code = frame.mid(11, 4).toInt(&ok);
    return ok ? code : -1;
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
    // The flag is stored before the wait is released; in the other order Execute could wake, see
    // no cancel and send again.
    m_cancelled.store(true);
    m_wait.Set();
}

void ProcessorBase::Send(const QByteArray &frame)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A reply may be accepted after the last wait timed out. Returning here keeps its result
        // and leaves the wait released.
        if (m_accepted)
            return;
        // Must come before the write, or the release by a quick reply would be wiped out.
        m_wait.Reset();
        m_result.ResultCode = ResultCodeType::UnauthorizedAccessReplyPacket;
    }
    // Checked after the reset, which may have erased the release made by a Cancel just before it.
    if (m_cancelled.load())
        return;
    ++m_sendCount;
    // A refused frame ends the exchange through the cancel flag, so the result keeps its no-reply
    // code.
    if (!WriteFrame(frame))
        m_cancelled.store(true);
}

bool ProcessorBase::StopsRetries() const
{
    std::lock_guard<std::mutex> guard(m_lock);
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

TProtocolResult ProcessorBase::Execute(const QByteArray &frame)
{
    const int requestCode = RequestCodeOf(frame);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Done once per exchange, not per send, so a reply that began before a re-send can still
        // be completed.
        m_receiver.Reset(requestCode >= 0 ? ProtocolCodes::ReplyCodeFor(requestCode) : -1);
        m_accepted = false;
    }
    m_sendCount = 0;
    try {
        for (int send = 0; send < MaxSends && !m_cancelled.load(); ++send) {
            Send(frame);
            if (m_cancelled.load())
                break;
            // The return value is not needed: a time-out leaves the no-reply code in place, and
            // StopsRetries judges by the code.
            WaitForReply(m_timeoutMs);
            if (StopsRetries())
                break;
        }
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
    // Cleared at the end rather than the start, so a Cancel that comes before Execute still
    // prevents the sending.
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
    if (m_accepted)
        return 0;
    const int garbledBefore = m_receiver.GarbledCount();
    auto frame = m_receiver.Feed(data, count);
    if (!frame) {
        // A damaged reply will not be repaired by waiting: release the wait so the
        // frame goes out again at once. Reception goes on, the bytes behind it included.
        if (m_receiver.GarbledCount() != garbledBefore)
            m_wait.Set();
        return 1;
    }
    m_accepted = true;
    m_result.ReplyCode = frame->Code;
    m_result.Data = frame->Payload;
    m_result.ResultCode = ResultCodeType::Success;
    m_wait.Set();
    return 0;
}

void ProcessorBase::ReportReceiveFailure(ResultCodeType code, const QString &message)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A line that breaks after the reply came in must not turn Success into a failure.
        if (m_accepted)
            return;
        m_result.ResultCode = code;
        m_result.Message = message;
    }
    m_wait.Set();
}
