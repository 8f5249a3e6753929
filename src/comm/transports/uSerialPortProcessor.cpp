/*
 * Carries ProcessorBase's exchange over one serial port held in m_comm. The constructor fixes the
 * path and baud rate and hooks the receive callback; Open or the first WriteFrame then opens the
 * port. Bytes coming in pass through OnReceiveData to the base's OnData, which looks for the reply
 * and releases the wait.
 */
#include "transports/uSerialPortProcessor.h"

#include "uLogHandler.h"
#include "uProtocolError.h"
#include "frames/uProtocolHelper.h"
#include "uLinkTexts.h"
#include "transports/uSerialLineSettle.h"

SerialPortProcessor::SerialPortProcessor(const QString &portName, std::int32_t baudRate, int timeoutMs,
                                         ProtocolParameterInfo *parameter)
    : ProcessorBase(parameter, timeoutMs)
{
    const QString path = DevicePath(portName);
    if (path.isEmpty())
        throw EProtocolError(LinkTexts::SerialNotSet.Text());
    m_comm.SetCommName(path);
    m_comm.SetBaudRate(baudRate);
    m_comm.SetInputLen(0);
    // The callback holds this, so it is valid only while the processor lives; the destructor
    // closes the port.
    m_comm.OnReceiveData = [this](const QByteArray &bytes) { OnReceiveData(bytes); };
}

SerialPortProcessor::~SerialPortProcessor() { m_comm.CloseComm(); }

QString SerialPortProcessor::DevicePath(const QString &portName)
{
    QString name = portName.trimmed();
    if (name.isEmpty())
        return QString();
    // A slash marks a full path, which is kept: "/dev/ttyS1" stays as it is, while " ttyUSB0 "
    // becomes "/dev/ttyUSB0".
    if (name.contains(u'/'))
        return name;
    return QStringLiteral("/dev/") + name;
}

bool SerialPortProcessor::Open()
{
    m_comm.OpenComm();
    if (!m_comm.PortOpen() && !m_comm.PortOpenError().isEmpty())
        TLogHandler::Log(m_comm.CommName() + QStringLiteral(": ") + m_comm.PortOpenError());
    return m_comm.PortOpen();
}

void SerialPortProcessor::Close() { m_comm.CloseComm(); }

bool SerialPortProcessor::WriteFrame(const QByteArray &frame)
{
    // Execute does not call Open and closes the channel when it ends, so each exchange may find
    // the port closed here.
    if (!m_comm.PortOpen())
        m_comm.OpenComm();
    const bool written = m_comm.WriteData(frame.constData(), frame.size());
    const QByteArray logged = ProtocolHelper::LoggableFrame(frame);
    TLogHandler::LogBytes(logged.constData(), static_cast<std::size_t>(logged.size()));
    // A serial line that refused a frame may take the next one: keep re-sending.
    return written || m_comm.PortOpen();
}

void SerialPortProcessor::DiscardInput()
{
    TSerialLineSettle::WaitSettled(m_comm.CommName(), m_comm.BaudRate());
    m_comm.DiscardInput();
}

void SerialPortProcessor::OnReceiveData(const QByteArray &bytes)
{
    TSerialLineSettle::Heard(m_comm.CommName());
    try {
        TLogHandler::LogBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        OnData(bytes);
    } catch (const std::exception &error) {
        // Fail is not among the codes that stop retries, so Execute may still send the frame
        // again.
        ReportReceiveFailure(ResultCodeType::Fail, ExceptionText(error));
    }
}
