/*
 * Flattens a parameter object into plain values for one exchange and maps a transport kind to its
 * registered name. From tests the object's dynamic type and fills just the fields of that kind;
 * the rest keep the defaults of the struct.
 */
#include "transports/uTransportTarget.h"

#include "cluster/uGprsParameterInfo.h"
#include "uNetWorkParameterInfo.h"
#include "uSerialPortParameterInfo.h"

TTransportTarget TTransportTarget::From(TProtocolType type, const ProtocolParameterInfo *parameter)
{
    TTransportTarget target;
    target.Type = type;
    target.Source = parameter;
    // The casts yield null for a null parameter too, so the target then keeps its defaults, such
    // as 57600 baud.
    if (const auto *serial = dynamic_cast<const TSerialPortParameterInfo *>(parameter)) {
        target.PortName = serial->PortName();
        target.BaudRate = serial->BaudRate();
    } else if (const auto *network = dynamic_cast<const TNetWorkParameterInfo *>(parameter)) {
        target.Ip = network->Ip();
        target.Port = network->Port();
    } else if (const auto *gprs = dynamic_cast<const TGprsParameterInfo *>(parameter)) {
        target.Gprs = {gprs->ModemId(), gprs->Ip(), gprs->Port(), gprs->Account(), gprs->Password(), gprs->EnableAuth()};
    }
    return target;
}

TTransportTarget TTransportTarget::Network(const QString &ip, qint32 port)
{
    TTransportTarget target;
    // Targets made here are plain UDP and have no Source, as no parameter object stands behind
    // them.
    target.Type = TProtocolType::Udp;
    target.Ip = ip;
    target.Port = port;
    return target;
}

QString ProcessorClassName(TProtocolType type)
{
    switch (type) {
    case TProtocolType::SerialPort: return QStringLiteral("SerialPortProcessor");
    case TProtocolType::Udp: return QStringLiteral("UdpProcessor");
    case TProtocolType::DirectUdp: return QStringLiteral("DirectUdpProcessor");
    case TProtocolType::Gprs: return QStringLiteral("GprsProcessor");
    }
    // Reached only by a value outside the four enumerators handled above.
    return QStringLiteral("UnknownProcessor");
}
