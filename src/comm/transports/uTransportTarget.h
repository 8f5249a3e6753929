#pragma once

#include "transports/uGprsProcessor.h"
#include "uProtocolType.h"

#include <QString>

class ProtocolParameterInfo;

// Where one exchange goes, as plain values copied from a screen's parameter objects on
// the thread that owns them, so a worker never reads the model while it is edited.
struct TTransportTarget
{
    TProtocolType Type = TProtocolType::SerialPort;
    QString PortName;        // serial
    qint32 BaudRate = 57600; // serial
    QString Ip;              // network
    qint32 Port = 0;         // network
    TGprsLink Gprs;          // GPRS
    // Network: replies count only from the destination's address and port (a server).
    bool RequirePeerPort = false;
    // The parameter object the values came from: handed back in results, never read.
    const ProtocolParameterInfo *Source = nullptr;

    // The values of a serial, network or GPRS parameter object; the type decides which.
    static TTransportTarget From(TProtocolType type, const ProtocolParameterInfo *parameter);
    static TTransportTarget Network(const QString &ip, qint32 port);
};

// The name a transport kind is registered under: "SerialPortProcessor", "UdpProcessor",
// "DirectUdpProcessor", "GprsProcessor".
QString ProcessorClassName(TProtocolType type);
