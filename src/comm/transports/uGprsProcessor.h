#pragma once

#include "transports/uGprsHelper.h"
#include "transports/uProcessorBase.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <thread>

// Where a GPRS terminal is reached: its id and the data centre with its login.
struct TGprsLink
{
    QString ModemId;
    QString Ip;
    int Port = 5050;
    QString Account;
    QString Password;
    bool EnableAuth = false;
};

// The GPRS transport: frames travel as data-centre records to the terminal; one
// connection per exchange; a receive thread reads the data centre's records.
class GprsProcessor : public ProcessorBase
{
public:
    // Connects (and logs in when asked); raises EProtocolError with the system's text
    // when the data centre cannot be reached or refuses the login.
    GprsProcessor(const TGprsLink &link, int timeoutMs, ProtocolParameterInfo *parameter = nullptr);
    ~GprsProcessor() override;

    bool Open() override;
    void Close() override;

protected:
    bool WriteFrame(const QByteArray &frame) override;

private:
    void ReceiveLoop();
    bool HandleRecord(const TDccRecord &record);
    void StopReceiving();

    TGprsLink m_link;
    QByteArray m_terminalId;
    std::atomic<int> m_handle{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_doneLock;
    std::condition_variable m_doneChanged;
    bool m_done = true;
};
