#pragma once

#include "transports/SPComm.h"
#include "transports/uProcessorBase.h"

// The serial transport: one port opened for one exchange on the thread that runs it.
class SerialPortProcessor : public ProcessorBase
{
public:
    // A name without a folder is taken in /dev ("ttyUSB0"); raises EProtocolError for
    // an empty name.
    SerialPortProcessor(const QString &portName, std::int32_t baudRate, int timeoutMs,
                        ProtocolParameterInfo *parameter = nullptr);
    ~SerialPortProcessor() override;

    bool Open() override;
    void Close() override;
    QString OpenFailure() const override { return m_comm.PortOpenError(); }

    const TComm &Comm() const { return m_comm; }
    static QString DevicePath(const QString &portName);

protected:
    bool WriteFrame(const QByteArray &frame) override;
    // The line settles first: what a card sends until then (a copy of an answer to an
    // earlier frame) is dropped with the rest.
    void DiscardInput() override;

private:
    void OnReceiveData(const QByteArray &bytes);

    TComm m_comm;
};
