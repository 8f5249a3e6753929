/*
 * Runs a tiny HTTP server on the loopback address in a thread of its own. The constructor finds a
 * five-digit port and starts Serve, which counts and answers one client at a time until the
 * destructor sets the stop flag and joins the thread. The flag and the connection count are atomic
 * because both threads use them; the socket and port are set before the thread starts and are not
 * changed while it runs.
 */
#include "CountingWebServer.h"

#include "TestPng.h"

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray Utf16(const QByteArray &latin)
{
    const QString text = QString::fromLatin1(latin);
    // Two bytes per code unit in the machine's own byte order, without a byte order mark or
    // terminator. The constructor copies them, so the result outlives the local string.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

bool BindLoopback(int socket, quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
}

int PortOf(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // A failure gives 0, which the constructor's five-digit test then rejects like any short port.
    return ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0 ? ntohs(address.sin_port) : 0;
}

} // namespace

TCountingWebServer::TCountingWebServer()
{
    // The ports the system hands out are of five digits; where it is set to hand out
    // shorter ones, one of five is taken (nothing else runs on the address that would
    // want it).
    for (int attempt = 0; attempt < 64 && m_port == 0; ++attempt) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets the system choose. Later attempts stay within 40000 to 59999 and start from
        // the process id: process 100 tries 40000 + 700 + 131 = 40831 on attempt 1.
        const quint16 wanted = attempt == 0 ? 0 : static_cast<quint16>(40000 + (::getpid() * 7 + attempt * 131) % 20000);
        if (m_socket >= 0 && BindLoopback(m_socket, wanted) && PortOf(m_socket) >= 10000 && ::listen(m_socket, 16) == 0) {
            m_port = PortOf(m_socket);
            break;
        }
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    if (m_port > 0)
        m_thread = std::thread([this] { Serve(); });
}

TCountingWebServer::~TCountingWebServer()
{
    m_stop = true;
    // Serve looks at the flag between clients and waits at most 50 ms for a new one. The socket is
    // closed only after the join, so the thread never polls a closed descriptor.
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

QByteArray TCountingWebServer::Url(const char *path) const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port) + path;
}

bool TCountingWebServer::Knock() const
{
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<quint16>(m_port));
    const bool connected = client >= 0 && ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (connected) {
        (void)!::write(client, "GET / HTTP/1.0\r\n\r\n", 18);
        // The server counts a connection before answering it, so once a reply has come the count
        // includes this one.
        char reply[64];
        (void)!::read(client, reply, sizeof reply);
    }
    if (client >= 0)
        ::close(client);
    return connected;
}

QByteArray TCountingWebServer::ForServer(QByteArray document) const
{
    const QByteArray here = Url("");
    // Both addresses have the same length because both ports have five digits, so offsets stored
    // in the document stay right.
    document.replace(QByteArray(MadeFor), here);
    document.replace(Utf16(MadeFor), Utf16(here));
    return document;
}

bool TCountingWebServer::NamedIn(const QByteArray &document) const
{
    return document.contains(Url("")) || document.contains(Utf16(Url("")));
}

void TCountingWebServer::Serve()
{
    const QByteArray png = TestPng(4, 4, 0xFFFF0000);
    const QByteArray answer = "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                              + QByteArray::number(png.size()) + "\r\n\r\n" + png;
    while (!m_stop) {
        pollfd wait{m_socket, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted on accept, so a client that sends nothing within the second allowed below still
        // counts.
        ++m_connections;
        char request[4096];
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 1000) > 0 && ::read(client, request, sizeof request) > 0)
            (void)!::write(client, answer.constData(), static_cast<size_t>(answer.size()));
        ::close(client);
    }
}
