/*
 * Exchanges datagrams with one target at a time. Create must succeed before SendTo, which records
 * the address and port that OnReadyRead later compares with each sender. A matching datagram
 * closes the socket and then goes through the reply reader, so the next request starts with Create
 * again.
 */
#include "uSocketUdp.h"

#include "uLogHandler.h"
#include "uReplyReader.h"

#include <QNetworkDatagram>

SocketUdp::SocketUdp(ReplyReader &reader, QObject *parent) : QObject(parent), m_reader(reader)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &SocketUdp::OnReadyRead);
}

bool SocketUdp::Create(quint16 localPort, QString *error)
{
    Close();
    if (!m_socket.bind(QHostAddress::AnyIPv4, localPort,
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        m_lastError = m_socket.error();
        if (error)
            *error = m_socket.errorString();
        TLogHandler::Log(QStringLiteral("UDP 端口 %1 无法打开: %2").arg(localPort).arg(m_socket.errorString()));
        // Closing resets the socket's error text, so it is read before this.
        m_socket.close();
        return false;
    }
    m_created = true;
    return true;
}

bool SocketUdp::SendTo(const QString &address, quint16 port, const QByteArray &datagram)
{
    // Only a literal address is parsed; a host name yields a null address and is refused below,
    // with no lookup.
    const QHostAddress target(address);
    if (!m_created || target.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    m_target = target;
    m_targetPort = port;
    return m_socket.writeDatagram(datagram, m_target, m_targetPort) == datagram.size();
}

void SocketUdp::Close()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.close();
    m_created = false;
}

bool SocketUdp::FromTarget(const QHostAddress &sender, quint16 port) const
{
    // A sender reported in IPv4-mapped IPv6 form still equals the IPv4 target.
    return port == m_targetPort && sender.isEqual(m_target, QHostAddress::ConvertV4MappedToIPv4);
}

void SocketUdp::OnReadyRead()
{
    while (m_created && m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram(MaxDatagram);
        if (!datagram.isValid())
            continue;
        if (!FromTarget(datagram.senderAddress(), quint16(datagram.senderPort()))) {
            TLogHandler::Log(QStringLiteral("丢弃来自 %1:%2 的数据报")
                                 .arg(datagram.senderAddress().toString())
                                 .arg(datagram.senderPort()));
            Q_EMIT ForeignDatagram(datagram.senderAddress(), quint16(datagram.senderPort()));
            continue;
        }
        // Clears m_created, which ends the loop; datagrams still pending are discarded with the
        // socket.
        Close();
        const QByteArray bytes = datagram.data();
        m_reader.FeedBytes(bytes, [this](int code, const QByteArray &data) {
            // Queued, so handlers run after this function has returned and may call Create or
            // SendTo freely; the lambda carries its own code and data.
            QMetaObject::invokeMethod(
                this, [this, code, data] { Q_EMIT CardReply(code, data); },
                Qt::QueuedConnection);
        });
    }
}
