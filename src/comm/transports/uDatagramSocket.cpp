/*
 * Wraps one IPv4 UDP socket in plain system calls. Open creates and binds it, SendTo sends,
 * WaitReadable polls, and Receive then takes one datagram without blocking. Callers deal in host
 * byte order; the conversion to and from network order happens here.
 */
#include "transports/uDatagramSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Endpoint(std::uint32_t address, quint16 port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = htonl(address);
    endpoint.sin_port = htons(port);
    return endpoint;
}

} // namespace

// Has to run straight after the failing call, as a later system call may overwrite errno.
void TDatagramSocket::Fail()
{
    m_error = QString::fromLocal8Bit(std::strerror(errno));
}

bool TDatagramSocket::Open()
{
    if (IsOpen())
        return true;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        Fail();
        return false;
    }
    const sockaddr_in local = Endpoint(INADDR_ANY, 0);
    if (::bind(m_fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
        // Before Close, whose own system call could replace the errno of the bind.
        Fail();
        Close();
        return false;
    }
    return true;
}

void TDatagramSocket::Close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Marks the socket closed, so a second Close, such as the destructor's, cannot close a
    // descriptor number that has since been given to something else.
    m_fd = -1;
}

bool TDatagramSocket::EnableBroadcast()
{
    const int on = 1;
    if (!IsOpen() || ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        Fail();
        return false;
    }
    return true;
}

bool TDatagramSocket::SendTo(const QByteArray &datagram, std::uint32_t address, quint16 port)
{
    if (!IsOpen())
        return false;
    const sockaddr_in target = Endpoint(address, port);
    const ssize_t sent = ::sendto(m_fd, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
                                  reinterpret_cast<const sockaddr *>(&target), sizeof target);
    if (sent < 0)
        Fail();
    // An error's -1 never equals a size, while an empty datagram counts as sent with 0.
    return sent == datagram.size();
}

TDatagramSocket::TWait TDatagramSocket::WaitReadable(int timeoutMs)
{
    pollfd watched{m_fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, timeoutMs);
    // A pending socket error wakes the poll too; the read that follows reports it.
    if (ready > 0)
        return TWait::Readable;
    // An interrupted poll is reported as a time-out although time may remain, so a caller with a
    // deadline must check its own clock.
    if (ready == 0 || errno == EINTR)
        return TWait::TimedOut;
    Fail();
    return TWait::Failed;
}

qint64 TDatagramSocket::Receive(char *buffer, qint64 size, TSender &sender)
{
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // MSG_DONTWAIT matters even after a successful poll: the kernel may still discard the
    // datagram, and a blocking read would then hang. A datagram longer than size is cut and its
    // rest lost.
    const ssize_t received = ::recvfrom(m_fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr *>(&from), &fromLength);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return kNothing;
        Fail();
        return kFailed;
    }
    sender.Address = ntohl(from.sin_addr.s_addr);
    sender.Port = ntohs(from.sin_port);
    // Zero is a valid empty datagram, not an end of connection, which is why the special results
    // are negative.
    return received;
}
