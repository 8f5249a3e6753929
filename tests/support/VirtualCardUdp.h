#pragma once

#include "VirtualCard.h"

#include <QString>

#include <atomic>
#include <thread>

// A virtual card listening on a UDP loopback address. Replies go back to the sender,
// from the card's own socket or, when an impostor address is set, from a socket on that
// address instead (to show that only the card's address counts).
class VirtualCardUdp
{
public:
    // Binds address (a 127.x.y.z address) and an ephemeral port.
    explicit VirtualCardUdp(VirtualCard &card, const QString &address = QStringLiteral("127.0.0.1"));
    ~VirtualCardUdp();
    VirtualCardUdp(const VirtualCardUdp &) = delete;
    VirtualCardUdp &operator=(const VirtualCardUdp &) = delete;

    QString Address() const { return m_address; }
    quint16 Port() const { return m_port; }
    bool IsListening() const { return m_fd >= 0; }
    void SetImpostorAddress(const QString &address);
    // The source port of the last request (tools that send from the card's own port).
    quint16 LastSenderPort() const { return m_lastSenderPort.load(); }

private:
    void Run();

    VirtualCard &m_card;
    QString m_address;
    quint16 m_port = 0;
    int m_fd = -1;
    std::atomic<int> m_impostorFd{-1};
    std::atomic<quint16> m_lastSenderPort{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
