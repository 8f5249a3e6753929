#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

class ReplyReader;

// The serial line of a setup tool: 57600 baud, 8 data bits, no parity, one stop bit, RTS
// off. Received bytes go to the tool's reply reader once monitoring has started; a complete
// reply is announced by CardReply, queued, so the reader holds it until the owner has
// taken it. Everything runs on the thread that owns the object: the port's notifications
// replace the read thread.
class MySerialPort : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 DefaultBaudRate = 57600;

    MySerialPort(ReplyReader &reader, QObject *parent = nullptr);
    ~MySerialPort() override;

    // Serial devices of the system, by device path, sorted as text.
    static QStringList AvailablePorts();

    // Opens the device (a path such as /dev/ttyUSB0 or a name under /dev); a port this
    // object has open is closed first. A device that cannot be opened is reported in a box
    // owned by owner; a line setting the device refuses is reported too, but the port
    // stays open, as a card may still answer.
    bool Open(QObject *owner, const QString &portName, qint32 baudRate = DefaultBaudRate);
    // Received bytes reach the reply reader from now until the port closes; before that
    // they are dropped, as a card's answer to an unawaited frame is of no use.
    void StartMonitoring();
    // Drops what has arrived and not been read (unless keepInput), pauses 20 ms so the
    // card sees a gap, and queues the frame. Bytes still on their way out are never
    // dropped: the write does not wait for them, and cutting them off would leave the card
    // a broken frame. False when the port is closed or refuses the bytes.
    bool Write(const QByteArray &bytes, bool keepInput = false);
    void Close();
    bool IsOpen() const { return m_port.isOpen(); }
    bool IsMonitoring() const { return m_monitoring; }
    QString PortName() const { return m_name; }

Q_SIGNALS:
    void CardReply(int code, const QByteArray &data);

private:
    void OnReadyRead();
    void ReportStep(QObject *owner, const QString &step);

    ReplyReader &m_reader;
    QSerialPort m_port;
    QString m_name;
    bool m_monitoring = false;
};
