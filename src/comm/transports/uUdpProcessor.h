#pragma once

#include "transports/uDatagramSocket.h"
#include "transports/uProcessorBase.h"

#include <QString>

// An address and port.
struct IPEndPoint
{
    QString Address;
    quint16 Port = 0;
};

// The UDP transport: one datagram per frame to the card's address and port, or to a
// broadcast target. Each exchange has a socket of its own, read by the thread that runs
// the exchange while it waits; replies count only from the card's address, in broadcast
// mode from anyone. A datagram that is not the reply does not end reception.
class UdpProcessor : public ProcessorBase
{
public:
    static const QString BroadcastAddress; // "255.255.255.255"

    // Raises "Create UdpSocket fail" when the address is neither empty, the broadcast
    // address nor an IPv4 address. The parameter object is kept, not owned.
    UdpProcessor(const QString &ip, quint16 port, int timeoutMs, ProtocolParameterInfo *parameter = nullptr);
    ~UdpProcessor() override;

    bool Open() override;
    void Close() override;

    bool IsBroadcast() const { return m_broadcast; }
    const IPEndPoint &BroadcastTarget() const { return m_broadcastTarget; }
    // Switches to broadcast mode towards target: any sender's reply is taken.
    void SetBroadcastTarget(const IPEndPoint &target);
    // Replies count only from the destination's port too (a server, not a card).
    void SetRequirePeerPort(bool value) { m_requirePeerPort = value; }

protected:
    bool WriteFrame(const QByteArray &frame) override;
    bool WaitForReply(int timeoutMs) override;
    // Every exchange binds a socket of its own: nothing can be waiting on it before its
    // first frame, and a late answer finds it closed.
    bool AnswersReachLaterExchanges() const override { return false; }

private:
    void Configure(const QString &ip, quint16 port);
    void ReadPending();

    TDatagramSocket m_socket;
    bool m_broadcast = false;
    IPEndPoint m_broadcastTarget;
    std::uint32_t m_broadcastHost = 0;
    bool m_hasRemoteHost = false;
    std::uint32_t m_remoteHost = 0;
    quint16 m_remotePort = 0;
    bool m_requirePeerPort = false;
};

// The same transport under the name of the direct (broadcast) network mode.
class DirectUdpProcessor : public UdpProcessor
{
public:
    using UdpProcessor::UdpProcessor;
};
