#include "uUdpProcessor.h"

#include "uProtocolError.h"
#include "uLinkTexts.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QUdpSocket>

const QString UdpProcessor::BroadcastAddress = QStringLiteral("255.255.255.255");

namespace {

// The largest datagram taken; a card's reply is far smaller.
constexpr qint64 kReceiveSize = 10240;
constexpr qint64 kCancelSliceMs = 20;

bool SameHost(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace

UdpProcessor::UdpProcessor(const QString &ip, quint16 port, int timeoutMs, ProtocolParameterInfo *parameter)
    : ProcessorBase(parameter, timeoutMs)
{
    Configure(ip, port);
}

UdpProcessor::~UdpProcessor() { Close(); }

void UdpProcessor::Configure(const QString &ip, quint16 port)
{
    m_socket = std::make_unique<QUdpSocket>();
    // Cards sit on the local network: never ask the system's proxy settings, which
    // costs a lookup on every socket of every exchange.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_remotePort = port;
    const QString address = ip.trimmed();
    if (address.isEmpty())
        return; // no destination: every send fails
    if (address == BroadcastAddress) {
        SetBroadcastTarget({address, port});
        return;
    }
    if (!m_remoteHost.setAddress(address) || m_remoteHost.protocol() != QAbstractSocket::IPv4Protocol)
        throw EProtocolError(LinkTexts::BadCardAddress.Text({address}));
}

void UdpProcessor::SetBroadcastTarget(const IPEndPoint &target)
{
    m_broadcast = true;
    m_broadcastTarget = target;
}

bool UdpProcessor::Open()
{
    if (m_socket->state() == QAbstractSocket::BoundState)
        return true;
    if (!m_socket->bind(QHostAddress::AnyIPv4, 0)) {
        m_socket->close();
        return false;
    }
    QObject::connect(m_socket.get(), &QUdpSocket::readyRead, m_socket.get(), [this] { ReadPending(); });
    QObject::connect(m_socket.get(), &QUdpSocket::errorOccurred, m_socket.get(),
                     [this](QAbstractSocket::SocketError error) {
                         // A wait slice that passed without a datagram is no failure.
                         if (error == QAbstractSocket::SocketTimeoutError || error == QAbstractSocket::TemporaryError)
                             return;
                         ReportReceiveFailure(ResultCodeType::SocketError, m_socket->errorString());
                     });
    return true;
}

void UdpProcessor::Close()
{
    if (!m_socket)
        return;
    m_socket->disconnect();
    m_socket->close();
}

bool UdpProcessor::WriteFrame(const QByteArray &frame)
{
    if (m_socket->state() != QAbstractSocket::BoundState)
        return false;
    QHostAddress host = m_remoteHost;
    quint16 port = m_remotePort;
    if (m_broadcast) {
        host = QHostAddress(m_broadcastTarget.Address);
        port = m_broadcastTarget.Port;
    }
    if (host.isNull())
        return false;
    return m_socket->writeDatagram(frame, host, port) == frame.size();
}

bool UdpProcessor::WaitForReply(int timeoutMs)
{
    // Waiting on the socket alone answers a reply as fast as a bare request loop; the
    // slices bound how long a cancel from another thread waits to be seen.
    QElapsedTimer clock;
    clock.start();
    while (!ReplyWaitEnded()) {
        const qint64 remaining = timeoutMs - clock.elapsed();
        if (remaining <= 0)
            return false;
        if (m_socket->state() != QAbstractSocket::BoundState)
            return ProcessorBase::WaitForReply(static_cast<int>(remaining));
        // Reads what arrived (through readyRead) before it returns.
        if (m_socket->waitForReadyRead(static_cast<int>(std::min<qint64>(remaining, kCancelSliceMs)))
            && !ReplyWaitEnded())
            ReadPending();
    }
    return true;
}

void UdpProcessor::DiscardInput()
{
    while (m_socket->hasPendingDatagrams())
        m_socket->readDatagram(nullptr, 0);
}

void UdpProcessor::ReadPending()
{
    char buffer[kReceiveSize];
    while (m_socket->hasPendingDatagrams()) {
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size = m_socket->readDatagram(buffer, sizeof buffer, &sender, &senderPort);
        if (size < 0)
            break;
        if (!m_broadcast && (!SameHost(sender, m_remoteHost) || (m_requirePeerPort && senderPort != m_remotePort)))
            continue;
        if (OnData(buffer, size) == 0)
            break;
    }
}
