#include "transports/uUdpProcessor.h"

#include "uProtocolError.h"
#include "uLinkTexts.h"

#include <QElapsedTimer>
#include <QHostAddress>

#include <algorithm>
#include <optional>

#include <arpa/inet.h>

const QString UdpProcessor::BroadcastAddress = QStringLiteral("255.255.255.255");

namespace {

// The largest datagram taken; a card's reply is far smaller.
constexpr qint64 kReceiveSize = 10240;
// How long a cancel from another thread waits to be seen at most.
constexpr qint64 kCancelSliceMs = 20;

// An IPv4 address in host byte order; nothing for any other text. A dotted quad, as a
// screen stores it, is read by the system at once (a transport is made for every
// exchange); any other spelling as Qt reads addresses.
std::optional<std::uint32_t> IPv4Of(const QString &text)
{
    char quad[INET_ADDRSTRLEN];
    if (text.size() < qsizetype(sizeof quad)) {
        bool ascii = true;
        for (qsizetype i = 0; i < text.size() && ascii; ++i) {
            ascii = text[i].unicode() < 0x80;
            quad[i] = static_cast<char>(text[i].unicode());
        }
        quad[text.size()] = '\0';
        in_addr address{};
        if (ascii && ::inet_pton(AF_INET, quad, &address) == 1)
            return ntohl(address.s_addr);
    }
    bool ok = false;
    const std::uint32_t address = QHostAddress(text).toIPv4Address(&ok);
    return ok ? std::optional<std::uint32_t>(address) : std::nullopt;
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
    m_remotePort = port;
    const QString address = ip.trimmed();
    if (address.isEmpty())
        return; // no destination: every send fails
    if (address == BroadcastAddress) {
        SetBroadcastTarget({address, port});
        return;
    }
    const std::optional<std::uint32_t> host = IPv4Of(address);
    if (!host)
        throw EProtocolError(LinkTexts::BadCardAddress.Text({address}));
    m_remoteHost = *host;
    m_hasRemoteHost = true;
}

void UdpProcessor::SetBroadcastTarget(const IPEndPoint &target)
{
    m_broadcast = true;
    m_broadcastTarget = target;
    m_broadcastHost = IPv4Of(target.Address).value_or(0);
}

bool UdpProcessor::Open()
{
    if (!m_socket.Open())
        return false;
    if (m_broadcast && !m_socket.EnableBroadcast()) {
        m_socket.Close();
        return false;
    }
    return true;
}

void UdpProcessor::Close() { m_socket.Close(); }

bool UdpProcessor::WriteFrame(const QByteArray &frame)
{
    if (m_broadcast)
        return m_broadcastHost != 0 && m_socket.SendTo(frame, m_broadcastHost, m_broadcastTarget.Port);
    return m_hasRemoteHost && m_socket.SendTo(frame, m_remoteHost, m_remotePort);
}

bool UdpProcessor::WaitForReply(int timeoutMs)
{
    // Waiting on the socket alone answers a reply as fast as a bare request loop; the
    // slices bound how long a cancel from another thread waits to be seen.
    QElapsedTimer clock;
    clock.start();
    for (qint64 remaining = timeoutMs; !ReplyWaitEnded(); remaining = timeoutMs - clock.elapsed()) {
        if (remaining <= 0)
            return false;
        if (!m_socket.IsOpen())
            return ProcessorBase::WaitForReply(static_cast<int>(remaining));
        switch (m_socket.WaitReadable(static_cast<int>(std::min(remaining, kCancelSliceMs)))) {
        case TDatagramSocket::TWait::Readable:
            ReadPending();
            break;
        case TDatagramSocket::TWait::Failed:
            ReportReceiveFailure(ResultCodeType::SocketError, m_socket.ErrorText());
            break;
        case TDatagramSocket::TWait::TimedOut:
            break;
        }
    }
    return true;
}

void UdpProcessor::ReadPending()
{
    char buffer[kReceiveSize];
    for (;;) {
        TDatagramSocket::TSender sender;
        const qint64 size = m_socket.Receive(buffer, sizeof buffer, sender);
        if (size == TDatagramSocket::kNothing)
            return;
        if (size == TDatagramSocket::kFailed) {
            ReportReceiveFailure(ResultCodeType::SocketError, m_socket.ErrorText());
            return;
        }
        if (!m_broadcast && (sender.Address != m_remoteHost || (m_requirePeerPort && sender.Port != m_remotePort)))
            continue;
        // Nothing more is wanted once the reply and every owed answer are in: the socket is
        // not read again for a datagram that would only be dropped.
        if (OnData(buffer, size) == 0)
            return;
    }
}
