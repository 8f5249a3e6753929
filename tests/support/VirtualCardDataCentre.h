#pragma once

#include "VirtualCard.h"

#include <QString>

#include <QMap>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A fake GPRS data centre on 127.0.0.1 for the loopback data-centre library: relays data
// records for its terminals, each a virtual card of its own (with its own answers, reply
// delay or silence), and answers with the card's reply; checks logins; can report a
// terminal as missing, offline or congested, answer as another terminal, or go down (stop
// taking connections) after a chosen record.
class VirtualCardDataCentre
{
public:
    VirtualCardDataCentre(VirtualCard &card, const QString &terminalId);
    ~VirtualCardDataCentre();
    VirtualCardDataCentre(const VirtualCardDataCentre &) = delete;
    VirtualCardDataCentre &operator=(const VirtualCardDataCentre &) = delete;

    quint16 Port() const { return m_port; }
    bool IsListening() const { return m_listener >= 0; }

    // Another terminal served by the centre; the card must outlive the centre.
    void AddTerminal(const QString &terminalId, VirtualCard &card);
    void SetLogin(const QByteArray &account, const QByteArray &password);
    // The status answered for one terminal instead of relaying (as SetStatus).
    void SetTerminalStatus(const QString &terminalId, int status);
    // After answering a record for which the test holds, the centre takes no more
    // connections: the next exchange finds no data centre.
    using TRecordTest = std::function<bool(const QByteArray &terminalId, const QByteArray &frame)>;
    void SetDownAfter(TRecordTest test);
    int DataRecords(const QString &terminalId) const;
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
    bool Relay(int client, const QByteArray &id, const QByteArray &frame);

    QMap<QByteArray, VirtualCard *> m_cards;
    QMap<QByteArray, int> m_terminalStatus;
    QMap<QByteArray, int> m_terminalRecords;
    TRecordTest m_downAfter;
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
