/*
 * Opens and writes a serial port and hands incoming bytes to the reply reader. Received bytes
 * reach the reader only between StartMonitoring and Close; at other times they are read and
 * dropped. Whatever the reader recognises is announced by CardReply from the event loop, not from
 * within the read.
 */
#include "uMySerialPort.h"

#include "uLogHandler.h"
#include "language/uMessageBoxes.h"
#include "uReplyReader.h"

#include <QCoreApplication>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>

MySerialPort::MySerialPort(ReplyReader &reader, QObject *parent) : QObject(parent), m_reader(reader)
{
    connect(&m_port, &QSerialPort::readyRead, this, &MySerialPort::OnReadyRead);
}

MySerialPort::~MySerialPort()
{
    Close();
}

QStringList MySerialPort::AvailablePorts()
{
    QStringList ports;
    // systemLocation gives the full device path, the same form in which a port can be typed by
    // hand.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append(info.systemLocation());
    // Sorting gives a steady order, which a saved list index relies on. It is by text, so ttyUSB10
    // comes before ttyUSB2.
    std::sort(ports.begin(), ports.end());
    return ports;
}

// Reads the port's latest error text, so it must be called before another port call or clearError
// replaces it.
void MySerialPort::ReportStep(QObject *owner, const QString &step)
{
    const QString text = m_name + QStringLiteral(": \"") + step + QStringLiteral("\" 由于以下错误而失败: \n\n")
                         + m_port.errorString();
    TMessageBoxes::Show(owner, text, QCoreApplication::applicationName(), MB_OK | MB_ICONERROR);
}

// Closes an open port first. False means an empty name or a failed open; a line setting that fails
// is reported, but the port stays open and the result is true.
bool MySerialPort::Open(QObject *owner, const QString &portName, qint32 baudRate)
{
    Close();
    m_name = portName.trimmed();
    if (m_name.isEmpty()) {
        TMessageBoxes::Show(owner, QStringLiteral("无法打开串口%1.").arg(portName),
                            QCoreApplication::applicationName(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_port.setPortName(m_name);
    if (!m_port.open(QIODevice::ReadWrite)) {
        TLogHandler::Log(QStringLiteral("串口 %1 无法打开: %2").arg(m_name, m_port.errorString()));
        TMessageBoxes::Show(owner,
                            QStringLiteral("无法打开串口%1,请检查串口是否正确安装,或是否被已经被占用.").arg(m_name),
                            QCoreApplication::applicationName(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The chain stops at the first setting that fails, which leaves the error text of that one for
    // the report.
    if (!m_port.setBaudRate(baudRate) || !m_port.setDataBits(QSerialPort::Data8)
        || !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop)
        || !m_port.setFlowControl(QSerialPort::NoFlowControl)) {
        ReportStep(owner, QStringLiteral("建立串口设备控制块"));
    } else if (!m_port.setRequestToSend(false)) {
        // Pseudo-terminals and some adapters have no RTS line; the card does not need it.
        TLogHandler::Log(QStringLiteral("串口 %1 无法关闭 RTS: %2").arg(m_name, m_port.errorString()));
    }
    // Drops bytes left in either direction, and the error of a refused RTS change.
    m_port.clear();
    m_port.clearError();
    return true;
}

void MySerialPort::StartMonitoring()
{
    m_monitoring = m_port.isOpen();
}

bool MySerialPort::Write(const QByteArray &bytes, bool keepInput)
{
    if (!m_port.isOpen())
        return false;
    // The port keeps its last error until cleared, and an old one would make this write look
    // failed below.
    m_port.clearError();
    // Old input is thrown away so that a late reply is not taken for the answer to this frame;
    // keepInput spares one still arriving.
    if (!keepInput)
        m_port.clear(QSerialPort::Input);
    // Blocks the calling thread, event loop included, for 20 ms on each write.
    QThread::msleep(20);
    if (m_port.write(bytes) != bytes.size())
        return false;
    // flush writes what it can without waiting, so true means accepted without a write error, not
    // that the card has received it.
    m_port.flush();
    const QSerialPort::SerialPortError error = m_port.error();
    return error != QSerialPort::WriteError && error != QSerialPort::ResourceError;
}

void MySerialPort::Close()
{
    m_monitoring = false;
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

void MySerialPort::OnReadyRead()
{
    // The read comes before the monitoring check; bytes left in the buffer would otherwise be
    // mixed into a later reply.
    const QByteArray bytes = m_port.readAll();
    if (!m_monitoring)
        return;
    m_reader.FeedBytes(bytes, [this](int code, const QByteArray &data) {
        // Queued, so that a slot which resets the reader or sends the next frame runs after
        // FeedBytes has returned. The data is captured by value because the reference may not last
        // that long.
        QMetaObject::invokeMethod(
            this, [this, code, data] { Q_EMIT CardReply(code, data); },
            Qt::QueuedConnection);
    });
}
