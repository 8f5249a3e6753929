#pragma once

#include "VirtualCard.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// A fake GPRS data centre on 127.0.0.1 for the loopback data-centre library: relays data
// records for one terminal to a virtual card and answers with the card's reply, checks
// logins, and can report the terminal as missing, offline or congested, or answer as
// another terminal.
class VirtualCardDataCentre
{
public:
    VirtualCardDataCentre(VirtualCard &card, const QString &terminalId);
    ~VirtualCardDataCentre();
    VirtualCardDataCentre(const VirtualCardDataCentre &) = delete;
    VirtualCardDataCentre &operator=(const VirtualCardDataCentre &) = delete;

    quint16 Port() const { return m_port; }
    bool IsListening() const { return m_listener >= 0; }

    void SetLogin(const QByteArray &account, const QByteArray &password);
    // Status byte answered instead of relaying (0: relay; negative: close the connection
    // when a data record arrives).
    void SetStatus(int status);
    // The terminal id written into reply records (default: the terminal's own).
    void SetReplyTerminalId(const QByteArray &id);
    int Logins() const { return m_logins.load(); }
    int Connections() const { return m_connections.load(); }
    int DataRecords() const { return m_records.load(); }

private:
    void Run();
    void Serve(int client);

    VirtualCard &m_card;
    QByteArray m_terminalId;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_logins{0};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_records{0};
    mutable std::mutex m_lock;
    QByteArray m_account;
    QByteArray m_password;
    QByteArray m_replyId;
    int m_status = 0;
    std::thread m_thread;
};
