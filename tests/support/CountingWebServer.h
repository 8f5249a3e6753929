#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

// A web server on 127.0.0.1 that answers every request with a small PNG and counts the
// connections made to it. Its port always has five digits, so that a document made for
// another port can be pointed at it byte for byte (ForServer).
class TCountingWebServer
{
public:
    TCountingWebServer();
    ~TCountingWebServer();
    TCountingWebServer(const TCountingWebServer &) = delete;
    TCountingWebServer &operator=(const TCountingWebServer &) = delete;

    int Port() const { return m_port; }
    int Connections() const { return m_connections; }
    QByteArray Url(const char *path) const;
    // Connects once as a client does (the server counts it).
    bool Knock() const;

    // The address documents are made with before they are pointed at a server.
    static constexpr const char *MadeFor = "http://127.0.0.1:65432";
    // Document with every MadeFor (in 8-bit and in UTF-16 text) naming this server instead.
    QByteArray ForServer(QByteArray document) const;
    // True when Document names this server in either text form.
    bool NamedIn(const QByteArray &document) const;

private:
    void Serve();

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};
