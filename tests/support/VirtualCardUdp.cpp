#include "VirtualCardUdp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

int BindUdp(const QString &address, quint16 &port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &addr.sin_addr) != 1
        || (ntohl(addr.sin_addr.s_addr) >> 24) != 127
        || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    // Shared only once the port is ours: a port picked while the option is set may be one
    // that another test's card holds with it, and that card would answer in this one's place.
    // A tool that binds the card's port on the wildcard address (as the network-parameter
    // tool does) can then share it; datagrams to this address still come here.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

VirtualCardUdp::VirtualCardUdp(VirtualCard &card, const QString &address)
    : m_card(card), m_address(address), m_fd(BindUdp(address, m_port))
{
    if (m_fd >= 0)
        m_thread = std::thread([this] { Run(); });
}

VirtualCardUdp::~VirtualCardUdp()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_impostorFd >= 0)
        ::close(m_impostorFd);
}

void VirtualCardUdp::SetImpostorAddress(const QString &address)
{
    quint16 port = 0;
    m_impostorFd = BindUdp(address, port);
}

void VirtualCardUdp::Run()
{
    QByteArray buffer(65536, '\0');
    while (!m_stop.load()) {
        pollfd pfd{m_fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buffer.data(), static_cast<size_t>(buffer.size()), 0,
                                     reinterpret_cast<sockaddr *>(&from), &fromLen);
        if (n <= 0)
            continue;
        m_lastSenderPort.store(ntohs(from.sin_port));
        const auto timed = m_card.HandleTimed(QByteArray(buffer.constData(), n));
        if (!timed)
            continue;
        if (timed->DelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timed->DelayMs));
        const QByteArray *reply = &timed->Bytes;
        const int impostor = m_impostorFd.load();
        const int out = impostor >= 0 ? impostor : m_fd;
        ::sendto(out, reply->constData(), static_cast<size_t>(reply->size()), 0,
                 reinterpret_cast<sockaddr *>(&from), fromLen);
    }
}
