#include "transports/uGprsProcessor.h"

#include "uLogHandler.h"
#include "uProtocolError.h"
#include "uLinkTexts.h"

#include <chrono>

namespace {

// The longest Close waits for the receive loop before it closes the connection under it.
constexpr auto kStopWait = std::chrono::milliseconds(2000);
// The pause after an empty receive, so a library that answers at once is not spun on.
constexpr auto kIdlePause = std::chrono::milliseconds(2);

} // namespace

GprsProcessor::GprsProcessor(const TGprsLink &link, int timeoutMs, ProtocolParameterInfo *parameter)
    : ProcessorBase(parameter, timeoutMs), m_link(link), m_terminalId(GprsHelper2::TerminalIdBytes(link.ModemId))
{
    const QString server = QStringLiteral("%1:%2").arg(link.Ip).arg(link.Port);
    TLogHandler::Log(QStringLiteral("dcc_init: %1...").arg(server));
    m_handle = GprsHelper2::Init(link.Ip, link.Port); // NOLINT(cppcoreguidelines-prefer-member-initializer): logged first
    if (m_handle <= 0) {
        m_handle = 0;
        TLogHandler::Log(QStringLiteral("dcc_init: %1 Fail.").arg(server));
        throw EProtocolError(LinkTexts::GprsConnectError.Text());
    }
    TLogHandler::Log(QStringLiteral("dcc_init: %1 OK.").arg(server));
    if (link.EnableAuth && GprsHelper2::SendAuth(m_handle, link.Account, link.Password) != 0) {
        GprsHelper2::Close(m_handle);
        m_handle = 0;
        throw EProtocolError(LinkTexts::GprsValidateError.Text());
    }
}

GprsProcessor::~GprsProcessor() { Close(); }

bool GprsProcessor::Open()
{
    if (m_handle <= 0)
        return false;
    if (m_thread.joinable())
        return true;
    m_stop.store(false);
    {
        std::lock_guard<std::mutex> guard(m_doneLock);
        m_done = false;
    }
    m_thread = std::thread([this] { ReceiveLoop(); });
    return true;
}

void GprsProcessor::StopReceiving()
{
    m_stop.store(true);
    std::unique_lock<std::mutex> lock(m_doneLock);
    m_doneChanged.wait_for(lock, kStopWait, [this] { return m_done; });
}

void GprsProcessor::Close()
{
    StopReceiving();
    if (m_handle > 0)
        GprsHelper2::Close(m_handle); // also ends a receive call still waiting
    m_handle = 0;
    if (m_thread.joinable())
        m_thread.join();
}

bool GprsProcessor::WriteFrame(const QByteArray &frame)
{
    if (m_handle <= 0)
        return false;
    TDccRecord record;
    if (!GprsHelper2::MakeMessage(m_link.ModemId, DCC_TYPE_DATA, frame, record)) {
        TLogHandler::Log(QStringLiteral("dcc_msg_send: frame of %1 bytes does not fit a message.").arg(frame.size()));
        return false;
    }
    TLogHandler::Log(QStringLiteral("dcc_msg_send..."));
    const int rc = GprsHelper2::SendMessage(m_handle, record);
    if (rc == 0)
        TLogHandler::Log(QStringLiteral("发送不能立刻完成，需再尝试。"));
    else if (rc < 0)
        TLogHandler::Log(QStringLiteral("连接出错，需要把此连接dcc_close()然后再重新用dcc_init建立连接。"));
    // A broken connection carries no frame and no answer: no re-send on it.
    return rc >= 0;
}

// True when the loop is to end.
bool GprsProcessor::HandleRecord(const TDccRecord &record)
{
    const std::uint8_t type = GprsHelper2::GetMessageType(record);
    if (type == DCC_TYPE_DATA) {
        // The whole id field must match: ids of up to 32 characters share prefixes.
        if (GprsHelper2::GetTerminalId(record) != m_terminalId)
            return false;
        return OnData(GprsHelper2::GetMessageData(record)) == 0;
    }
    if (type != DCC_TYPE_STATUS) {
        TLogHandler::Log(QStringLiteral("UdpDataReceived-收到消息号为:%1").arg(type));
        return false;
    }
    switch (record[DCC_PAYLOAD_OFFSET]) {
    case 0:
        return false;
    case 1:
        TLogHandler::Log(QStringLiteral("UdpDataReceived-该DTU不存在。"));
        ReportReceiveFailure(ResultCodeType::ColonyNotExists, QString());
        return true;
    case 2:
        TLogHandler::Log(QStringLiteral("UdpDataReceived-该DTU目前没有上线。"));
        ReportReceiveFailure(ResultCodeType::ColonyOffline, QString());
        return true;
    case 3:
        TLogHandler::Log(QStringLiteral("UdpDataReceived-该DTU数据链路拥堵，需要等候再发。"));
        ReportReceiveFailure(ResultCodeType::ColonyBusy, QString());
        return true;
    default:
        // A status this program does not know says the terminal did not take the frame
        // as usual: send it again at once; reception goes on for the answer.
        TLogHandler::Log(QStringLiteral("UdpDataReceived-状态:%1").arg(record[DCC_PAYLOAD_OFFSET]));
        ReportReceiveFailure(ResultCodeType::UnauthorizedAccessReplyPacket, QString());
        return false;
    }
}

void GprsProcessor::ReceiveLoop()
{
    bool idleLogged = false;
    TDccRecord record;
    try {
        while (!m_stop.load()) {
            record.fill(0);
            const int rc = GprsHelper2::ReceiveMessage(m_handle, record);
            if (rc < 0) {
                TLogHandler::Log(QStringLiteral("UdpDataReceived-连接出错，需重新建立连接。"));
                // Nothing can be answered on a broken connection: end the exchange now
                // rather than wait out time-outs after re-sends.
                if (!m_stop.load())
                    ReportReceiveFailure(ResultCodeType::UnauthorizedAccessReplyPacket,
                                         LinkTexts::GprsBroken.Text(), true);
                break;
            }
            if (rc == 0) {
                if (!idleLogged)
                    TLogHandler::Log(QStringLiteral("UdpDataReceived-没有数据，需再尝试。"));
                idleLogged = true;
                std::this_thread::sleep_for(kIdlePause);
                continue;
            }
            if (HandleRecord(record))
                break;
        }
    } catch (const std::exception &error) {
        ReportReceiveFailure(ResultCodeType::Fail, ExceptionText(error), true);
    }
    std::lock_guard<std::mutex> guard(m_doneLock);
    m_done = true;
    m_doneChanged.notify_all();
}
