/*
 * Drives a serial line through QSerialPort. OpenComm checks the path, opens the port, applies the
 * stored settings and connects readyRead to ReadPending, which hands the bytes to OnReceiveData in
 * chunks. The line setters store a value and reapply the whole set through ApplyLineState, which
 * does nothing while the port is closed, so they work before and after opening. m_port is filled
 * only by a successful open and emptied by CloseComm.
 */
#include "transports/SPComm.h"

#include "uLogHandler.h"
#include "uLinkTexts.h"
#include "transports/uSerialPortAccess.h"

#include <QSerialPort>

#include <sys/stat.h>

namespace {

// The default value leaves the switch by break and shares the final return with any value outside
// the enumeration. The two converters below are built the same way.
QSerialPort::DataBits ToDataBits(TByteSize size)
{
    switch (size) {
    case TByteSize::_5: return QSerialPort::Data5;
    case TByteSize::_6: return QSerialPort::Data6;
    case TByteSize::_7: return QSerialPort::Data7;
    case TByteSize::_8: break;
    }
    return QSerialPort::Data8;
}

QSerialPort::Parity ToParity(TParity parity)
{
    switch (parity) {
    case TParity::Odd: return QSerialPort::OddParity;
    case TParity::Even: return QSerialPort::EvenParity;
    case TParity::Mark: return QSerialPort::MarkParity;
    case TParity::Space: return QSerialPort::SpaceParity;
    case TParity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToStopBits(TStopBits bits)
{
    switch (bits) {
    case TStopBits::_1_5: return QSerialPort::OneAndHalfStop;
    case TStopBits::_2: return QSerialPort::TwoStop;
    case TStopBits::_1: break;
    }
    return QSerialPort::OneStop;
}

} // namespace

TComm::TComm() = default;

TComm::~TComm() { CloseComm(); }

bool TComm::PortOpen() const { return m_port && m_port->isOpen(); }

void TComm::OpenComm()
{
    m_openError.clear();
    // A second open leaves the working port alone, so in this case an error text stands beside a
    // PortOpen that is still true.
    if (PortOpen()) {
        m_openError = LinkTexts::SerialAlreadyOpen.Text({m_commName});
        return;
    }
    struct stat info = {};
    if (::stat(m_commName.toLocal8Bit().constData(), &info) != 0) {
        m_openError = LinkTexts::SerialOpenFailed.Text({m_commName});
        return;
    }
    // Checked before the open, because opening a pipe or file would already act on it. stat
    // follows links, so a symbolic link to a serial device passes.
    if (!S_ISCHR(info.st_mode)) {
        m_openError = LinkTexts::SerialNotDevice.Text({m_commName});
        return;
    }
    // Held locally until the open succeeds, so each early return destroys it and leaves m_port as
    // it was.
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(m_commName);
    // Zero means no limit in Qt, so received bytes are not held back by a full read buffer.
    port->setReadBufferSize(0);
    if (!port->open(QIODevice::ReadWrite)) {
        // A user outside the device's group is told which group to join.
        m_openError = TSerialPortAccess::MayOpen(m_commName) ? LinkTexts::SerialOpenFailed.Text({m_commName})
                                                             : TSerialPortAccess::NoPermissionText(m_commName);
        return;
    }
    m_port = std::move(port);
    // Drops what the driver had collected earlier, before readyRead is connected, so stale bytes
    // are not delivered as an answer.
    m_port->clear();
    ApplyLineState();
    QObject::connect(m_port.get(), &QSerialPort::readyRead, m_port.get(), [this] { ReadPending(); });
}

void TComm::CloseComm()
{
    m_openError.clear();
    if (!m_port)
        return;
    // Disconnected first, so that closing the port cannot call back into ReadPending.
    m_port->disconnect();
    if (m_port->isOpen()) {
        m_port->clear();
        m_port->close();
    }
    m_port.reset();
}

bool TComm::WriteData(const char *bytes, qsizetype count)
{
    if (!PortOpen() || count <= 0)
        return false;
    // True means Qt has taken all the bytes into its buffer; they go out on the line later.
    return m_port->write(bytes, count) == count;
}

void TComm::DiscardInput()
{
    if (PortOpen())
        m_port->clear(QSerialPort::Input);
}

void TComm::ApplyLineState()
{
    if (!PortOpen())
        return;
    // Pseudo-terminals and some adapters refuse modem-line settings; the line still
    // carries frames, so that is a warning, not a failure.
    bool ok = m_port->setBaudRate(m_baudRate);
    // The call stands before "&& ok" so that one refused setting does not keep the rest from being
    // tried.
    ok = m_port->setDataBits(ToDataBits(m_byteSize)) && ok;
    ok = m_port->setParity(ToParity(m_parity)) && ok;
    ok = m_port->setStopBits(ToStopBits(m_stopBits)) && ok;
    // Hardware control wins when both kinds are asked for: with m_ctsFlow and m_xonXoff set,
    // XON/XOFF is not used.
    const auto flow = m_ctsFlow || m_rts == TRtsControl::RtsHandshake ? QSerialPort::HardwareControl
                      : m_xonXoff                                     ? QSerialPort::SoftwareControl
                                                                      : QSerialPort::NoFlowControl;
    ok = m_port->setFlowControl(flow) && ok;
    // Under hardware control the driver moves RTS itself, and Qt refuses to set it by hand.
    if (flow != QSerialPort::HardwareControl)
        m_port->setRequestToSend(m_rts == TRtsControl::RtsEnable);
    // DtrHandshake is treated like DtrDisable here: only DtrEnable raises the line.
    m_port->setDataTerminalReady(m_dtr == TDtrControl::DtrEnable);
    if (!ok)
        TLogHandler::Log(QStringLiteral("Serial port %1: line settings not applied: %2")
                             .arg(m_commName, m_port->errorString()));
}

void TComm::ReadPending()
{
    // Five waiting bytes make five OnReceiveData calls at the initial length of 1, and two calls,
    // of 4 and 1 bytes, at a length of 4.
    const qsizetype chunk = m_inputLen == 0 ? m_inBufferSize : m_inputLen;
    // m_port is tested again each round, because a handler that calls CloseComm leaves it null.
    while (m_port && m_port->bytesAvailable() > 0) {
        const QByteArray bytes = m_port->read(chunk);
        // A read that yields nothing although bytes were announced ends the loop instead of
        // spinning.
        if (bytes.isEmpty())
            break;
        // With no handler set the bytes are still read, and so dropped.
        if (OnReceiveData)
            OnReceiveData(bytes);
    }
}

void TComm::SetBaudRate(std::int32_t rate)
{
    // An unchanged value does not touch the line, which may be carrying a frame; the setters below
    // follow the same rule.
    if (rate == m_baudRate)
        return;
    m_baudRate = rate;
    ApplyLineState();
}

// clang-format off
void TComm::SetByteSize(TByteSize size) { if (size != m_byteSize) { m_byteSize = size; ApplyLineState(); } }
void TComm::SetParity(TParity parity) { if (parity != m_parity) { m_parity = parity; ApplyLineState(); } }
void TComm::SetStopBits(TStopBits bits) { if (bits != m_stopBits) { m_stopBits = bits; ApplyLineState(); } }
void TComm::SetOutxCtsFlow(bool on) { if (on != m_ctsFlow) { m_ctsFlow = on; ApplyLineState(); } }
void TComm::SetXonXoffFlow(bool on) { if (on != m_xonXoff) { m_xonXoff = on; ApplyLineState(); } }
void TComm::SetDtrControl(TDtrControl control) { if (control != m_dtr) { m_dtr = control; ApplyLineState(); } }
void TComm::SetRtsControl(TRtsControl control) { if (control != m_rts) { m_rts = control; ApplyLineState(); } }
// clang-format on

void TComm::SetInputLen(std::uint16_t length)
{
    // Zero takes the buffer size of this moment and does not follow later changes to it. A length
    // above the buffer size is ignored: with 2048, asking for 4096 keeps the old value.
    if (length == 0)
        m_inputLen = m_inBufferSize;
    else if (length <= m_inBufferSize)
        m_inputLen = length;
}

// At least 1, so that a chunk length taken from it can never be zero.
void TComm::SetInBufferSize(std::uint16_t size) { m_inBufferSize = size == 0 ? 1 : size; }
