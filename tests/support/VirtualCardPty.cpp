#include "VirtualCardPty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>

namespace {

// All of the bytes, however the terminal takes them: a short write would cut a reply.
void WriteAll(int fd, const char *bytes, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // the other end is gone
        bytes += n;
        size -= n;
    }
}

} // namespace

VirtualCardPty::VirtualCardPty(VirtualCard &card) : m_card(card), m_master(::posix_openpt(O_RDWR | O_NOCTTY))
{
    if (m_master < 0)
        return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
    m_slave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (m_slave >= 0 && ::tcgetattr(m_slave, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    ::tcgetattr(m_master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_master, TCSANOW, &raw);
    m_thread = std::thread([this] { Run(); });
}

VirtualCardPty::~VirtualCardPty()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool VirtualCardPty::AtLineRate() const
{
    const int rate = m_lineRate.load();
    if (rate == 0)
        return true;
    // The rate the transport set on the slave side, which the pseudo-terminal keeps.
    termios line{};
    if (::tcgetattr(m_slave, &line) != 0)
        return false;
    switch (::cfgetospeed(&line)) {
    case B9600: return rate == 9600;
    case B19200: return rate == 19200;
    case B38400: return rate == 38400;
    case B57600: return rate == 57600;
    case B115200: return rate == 115200;
    default: return false;
    }
}

void VirtualCardPty::Run()
{
    using Clock = std::chrono::steady_clock;
    QByteArray stream;
    char buffer[4096];
    // Copies of answers still to go out, as the card repeats them (in order of their time).
    std::multimap<Clock::time_point, QByteArray> copies;
    const auto sendDueCopies = [&] {
        while (!copies.empty() && copies.begin()->first <= Clock::now()) {
            const QByteArray &copy = copies.begin()->second;
            WriteAll(m_master, copy.constData(), copy.size());
            copies.erase(copies.begin());
        }
    };
    while (!m_stop.load()) {
        sendDueCopies();
        int waitMs = 20;
        if (!copies.empty()) {
            const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(copies.begin()->first - Clock::now());
            waitMs = static_cast<int>(std::clamp<long long>(untilDue.count(), 0, 20));
        }
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, waitMs) <= 0 || !(pfd.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0 || !AtLineRate())
            continue;
        stream.append(buffer, n);
        std::vector<VirtualCard::TimedReply> replies;
        m_card.HandleStream(stream, replies);
        // One request at a time, as a card's controller works: a slow answer holds up
        // the answers to the frames queued behind it.
        for (const VirtualCard::TimedReply &reply : replies) {
            if (reply.DelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
            sendDueCopies();
            // Split the reply in two writes so the transport sees it arrive in pieces.
            const QByteArray &out = reply.Bytes;
            const qsizetype half = out.size() / 2;
            WriteAll(m_master, out.constData(), half);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            WriteAll(m_master, out.constData() + half, out.size() - half);
            if (reply.RepeatAfterMs >= 0)
                copies.emplace(Clock::now() + std::chrono::milliseconds(reply.RepeatAfterMs), out);
        }
    }
}
