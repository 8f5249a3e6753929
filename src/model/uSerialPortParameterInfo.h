#pragma once

#include "uNotifyEvent.h"
#include "uProtocolParameterInfo.h"
#include "uReadReport.h"

#include <QString>

class Tdm;

// The serial port of a card reached by cable. Every setter raises OnChanged.
class TSerialPortParameterInfo : public ProtocolParameterInfo,
                                 public TChangeNotifier<TSerialPortParameterInfo>
{
public:
    TSerialPortParameterInfo() = default;

    const QString &PortName() const { return m_portName; }
    qint32 BaudRate() const { return m_baudRate; }
    void SetPortName(const QString &value) { Store(m_portName, value); }
    void SetBaudRate(qint32 value) { Store(m_baudRate, value); }

    void Assign(const TSerialPortParameterInfo &other);

    // One SerialPortParams row; raises TSqlError when it fails.
    void SaveToDb(const Tdm &db, qint32 id) const;
    // Without events; a missing row keeps the values and is reported.
    bool LoadFromDb(const Tdm &db, qint32 id, TReadReport &report);

private:
    // The first port of the serial driver, as this system names it.
    QString m_portName = QStringLiteral("/dev/ttyS0");
    qint32 m_baudRate = 57600;
};
