#pragma once

#include <QAbstractSocket>
#include <QString>

// What the tool says when the card's port cannot be bound on this computer. A port held by
// another program is the usual cause (the tool binds the port the card answers to), so that
// case says so in the chosen language and names the program where the system tells;
// anything else gives the socket's own reason.
class TUdpPortMessage
{
public:
    static QString Text(quint16 port, QAbstractSocket::SocketError error, const QString &reason,
                        const QString &procRoot = QStringLiteral("/proc"));
};
