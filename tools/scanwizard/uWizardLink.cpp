/*
 * Ties the serial port to the wizard: each send opens the port if needed and reports its frame,
 * and each reply resets the reader before it is passed on.
 */
#include "uWizardLink.h"

#include "uPreviewBlock.h"
#include "uSetupFrames.h"

namespace {
constexpr std::uint8_t kSource = 1;
}

TWizardLink::TWizardLink(QObject *owner) : QObject(owner), m_owner(owner), m_port(m_reader)
{
    connect(&m_port, &MySerialPort::CardReply, this, [this](int code, const QByteArray &data) {
        // The reset comes before the signal, because a slot may send the next frame at once.
        m_reader.Reset();
        Q_EMIT CardReply(code, data);
    });
}

bool TWizardLink::EnsureOpen()
{
    return m_port.IsOpen() || m_port.Open(m_owner, m_portName);
}

bool TWizardLink::SendPreview(const PreviewBlock &block)
{
    if (!EnsureOpen())
        return false;
    const QByteArray frame = SetupFrames::MakePreviewFrame(kSource, block.Bytes());
    // A reply the download waits for may be arriving; the preview leaves it alone.
    m_port.Write(frame, true);
    Q_EMIT FrameSent(frame);
    return true;
}

bool TWizardLink::SendAwaited(const QByteArray &frame)
{
    if (!EnsureOpen())
        return false;
    // Bytes that arrive while monitoring is off are dropped, and Close turns it off, so it is set
    // before each awaited write.
    m_port.StartMonitoring();
    m_port.Write(frame);
    Q_EMIT FrameSent(frame);
    return true;
}

void TWizardLink::Close()
{
    m_port.Close();
    m_reader.Reset();
}
