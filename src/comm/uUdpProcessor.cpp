#include "uUdpProcessor.h"

#include "uProtocolError.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

const QString UdpProcessor::BroadcastAddress = QStringLiteral("255.255.255.255");

namespace {

const QString kCreateFail = QStringLiteral("Create UdpSocket fail");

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
    m_remotePort = port;
    const QString address = ip.trimmed();
    if (address.isEmpty())
        return; // no destination: every send fails
    if (address == BroadcastAddress) {
        SetBroadcastTarget({address, port});
        return;
    }
    if (!m_remoteHost.setAddress(address) || m_remoteHost.protocol() != QAbstractSocket::IPv4Protocol)
        throw EProtocolError(kCreateFail);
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
                     [this](QAbstractSocket::SocketError) {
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

void UdpProcessor::ReadPending()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        if (!m_broadcast && !SameHost(datagram.senderAddress(), m_remoteHost))
            continue;
        const QByteArray bytes = datagram.data();
        OnData(bytes);
    }
}
