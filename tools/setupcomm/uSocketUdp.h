#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>

class ReplyReader;

// The datagram socket of the network-parameter tool. It is bound to the wildcard IPv4
// address on the card's port (cards answer to the port they were sent from) and feeds the
// tool's reply reader from datagrams of the target address and port only: a datagram of
// the target closes the socket, so the next request binds it again; one from anywhere else
// is dropped and the socket keeps waiting for the card.
class SocketUdp : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxDatagram = 1024;

    explicit SocketUdp(ReplyReader &reader, QObject *parent = nullptr);

    bool IsCreated() const { return m_created; }
    // False with the reason when the port cannot be bound; LastError tells which.
    bool Create(quint16 localPort, QString *error = nullptr);
    QAbstractSocket::SocketError LastError() const { return m_lastError; }
    bool SendTo(const QString &address, quint16 port, const QByteArray &datagram);
    void Close();
    quint16 LocalPort() const { return m_socket.localPort(); }

Q_SIGNALS:
    void CardReply(int code, const QByteArray &data);
    void ForeignDatagram(const QHostAddress &sender, quint16 port);

private:
    void OnReadyRead();
    bool FromTarget(const QHostAddress &sender, quint16 port) const;

    ReplyReader &m_reader;
    QUdpSocket m_socket;
    bool m_created = false;
    QHostAddress m_target;
    quint16 m_targetPort = 0;
    QAbstractSocket::SocketError m_lastError = QAbstractSocket::UnknownSocketError;
};
