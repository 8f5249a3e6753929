#pragma once

#include "VirtualCard.h"

#include <QString>

#include <atomic>
#include <thread>

// A virtual card on the master side of a pseudo-terminal; the transport opens the slave
// device (SlavePath) as its serial port.
class VirtualCardPty
{
public:
    explicit VirtualCardPty(VirtualCard &card);
    ~VirtualCardPty();
    VirtualCardPty(const VirtualCardPty &) = delete;
    VirtualCardPty &operator=(const VirtualCardPty &) = delete;

    bool IsOpen() const { return m_master >= 0; }
    QString SlavePath() const { return m_slavePath; }
    // The card's line rate (0: any). Bytes written while the line is set to another rate
    // are noise to the card, as on a real line, and go unanswered.
    void SetLineRate(int baud) { m_lineRate.store(baud); }

private:
    void Run();
    bool AtLineRate() const;

    VirtualCard &m_card;
    int m_master = -1;
    int m_slave = -1; // held open so the line stays up between the transport's opens
    QString m_slavePath;
    std::atomic<int> m_lineRate{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
