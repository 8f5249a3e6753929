#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QSerialPort;

enum class TByteSize {
    _5,
    _6,
    _7,
    _8
};
enum class TParity {
    None,
    Odd,
    Even,
    Mark,
    Space
};
enum class TStopBits {
    _1,
    _1_5,
    _2
};
enum class TDtrControl {
    DtrEnable,
    DtrDisable,
    DtrHandshake
};
enum class TRtsControl {
    RtsEnable,
    RtsDisable,
    RtsHandshake,
    RtsTransmissionAvailable
};

// A serial port with the card line's settings. The port object lives on the thread that
// opens it and delivers received bytes there, while that thread runs its event loop
// (a transport's wait does). Only character devices are opened, so a name taken from a
// project can never make it open a regular file or a pipe.
class TComm
{
public:
    using TReceiveDataEvent = std::function<void(const QByteArray &bytes)>;

    TComm();
    ~TComm();
    TComm(const TComm &) = delete;
    TComm &operator=(const TComm &) = delete;

    // Opens CommName; on failure PortOpen stays false and PortOpenError tells why.
    void OpenComm();
    void CloseComm();
    bool PortOpen() const;
    const QString &PortOpenError() const { return m_openError; }

    // Queues bytes for the line; false when the port is not open or count is 0.
    bool WriteData(const char *bytes, qsizetype count);
    // Drops the bytes received and not yet delivered, the driver's included.
    void DiscardInput();

    const QString &CommName() const { return m_commName; }
    void SetCommName(const QString &name) { m_commName = name; }
    std::int32_t BaudRate() const { return m_baudRate; }
    void SetBaudRate(std::int32_t rate);
    void SetByteSize(TByteSize size);
    void SetParity(TParity parity);
    void SetStopBits(TStopBits bits);
    void SetOutxCtsFlow(bool on);
    void SetXonXoffFlow(bool on);
    void SetDtrControl(TDtrControl control);
    void SetRtsControl(TRtsControl control);
    // Bytes handed over by one receive event at most; 0 means InBufferSize.
    void SetInputLen(std::uint16_t length);
    void SetInBufferSize(std::uint16_t size);

    TReceiveDataEvent OnReceiveData;

private:
    void ApplyLineState();
    void ReadPending();

    QString m_commName = QStringLiteral("/dev/ttyS0");
    std::int32_t m_baudRate = 9600;
    TByteSize m_byteSize = TByteSize::_8;
    TParity m_parity = TParity::None;
    TStopBits m_stopBits = TStopBits::_1;
    bool m_ctsFlow = false;
    bool m_xonXoff = false;
    TDtrControl m_dtr = TDtrControl::DtrDisable;
    TRtsControl m_rts = TRtsControl::RtsDisable;
    std::uint16_t m_inputLen = 1;
    std::uint16_t m_inBufferSize = 2048;
    QString m_openError;
    std::unique_ptr<QSerialPort> m_port;
};
