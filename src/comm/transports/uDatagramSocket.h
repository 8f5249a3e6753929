#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// An IPv4 UDP socket of the system's own for one exchange: opened on any free local port,
// datagrams sent to an address and port, received with the sender's. It touches no event
// loop, so opening, using and closing it costs the system calls it needs and no more: a
// socket wrapped for an event loop registers with it and wakes it on every open and close,
// which doubles the cost of a short exchange on loopback.
class TDatagramSocket
{
public:
    // Receive: no datagram is queued; the socket failed.
    static constexpr qint64 kNothing = -1;
    static constexpr qint64 kFailed = -2;

    enum class TWait {
        Readable,
        TimedOut,
        Failed
    };

    struct TSender
    {
        std::uint32_t Address = 0; // host byte order
        quint16 Port = 0;
    };

    TDatagramSocket() = default;
    ~TDatagramSocket() { Close(); }
    TDatagramSocket(const TDatagramSocket &) = delete;
    TDatagramSocket &operator=(const TDatagramSocket &) = delete;

    // Bound to any free local port; false when the system refused (ErrorText says why).
    bool Open();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    bool EnableBroadcast();

    // One datagram; true when the system took all of it.
    bool SendTo(const QByteArray &datagram, std::uint32_t address, quint16 port);
    // Until a datagram can be read, at most timeoutMs.
    TWait WaitReadable(int timeoutMs);
    // One queued datagram into buffer without waiting: its size, kNothing or kFailed.
    qint64 Receive(char *buffer, qint64 size, TSender &sender);

    // The system's text for the last failure.
    const QString &ErrorText() const { return m_error; }

private:
    void Fail();

    int m_fd = -1;
    QString m_error;
};
