/*
 * Holds the settings of three transports side by side, with one protocol type choosing which of
 * them CurrentParameter and GetPortText use. The transport objects exist from construction on, so
 * the methods use them without a null test. In the database the settings take four rows: one for
 * each transport, and a main row that refers to them by id. Saving therefore writes the main row
 * last, and loading reads it first.
 */
#include "uCommunicationParameter.h"

#include "uDm.h"
#include "uReadReportTexts.h"
#include "rows/uGprsParamsRow.h"
#include "rows/uRowAccess.h"

TCommunicationParameter::TCommunicationParameter()
    : TCommunicationParameter(TGprsDefaults::Current())
{
}

TCommunicationParameter::TCommunicationParameter(const TGprsDefaults &gprsDefaults)
    : m_serial(std::make_unique<TSerialPortParameterInfo>()),
      m_network(std::make_unique<TNetWorkParameterInfo>()),
      m_gprs(std::make_unique<TGprsParameterInfo>(gprsDefaults))
{
}

TCommunicationParameter::~TCommunicationParameter() = default;

ProtocolParameterInfo *TCommunicationParameter::CurrentParameter()
{
    // as_const selects the const overload; without it this method would call itself without end.
    // The const taken off again was only added here, as the transport objects are not const.
    return const_cast<ProtocolParameterInfo *>(std::as_const(*this).CurrentParameter());
}

const ProtocolParameterInfo *TCommunicationParameter::CurrentParameter() const
{
    switch (m_protocolType) {
    case TProtocolType::SerialPort:
        return m_serial.get();
    case TProtocolType::Udp:
    case TProtocolType::DirectUdp:
        return m_network.get();
    case TProtocolType::Gprs:
        return m_gprs.get();
    }
    // Reached only when the stored value is none of the four kinds above.
    return nullptr;
}

void TCommunicationParameter::SetOnChanged(TNotifyEvent handler)
{
    m_serial->SetOnChanged(handler);
    m_network->SetOnChanged(handler);
    m_gprs->SetOnChanged(handler);
    // The move comes last because the transports still need the handler. The base class is named
    // because this method hides its SetOnChanged, and an unqualified call would recurse.
    TChangeNotifier::SetOnChanged(std::move(handler));
}

// The setters run first, so a handler they call sees the new protocol type while the transports
// still hold their old values. This object's own handler is not taken over.
void TCommunicationParameter::Assign(const TCommunicationParameter &other)
{
    SetDelay(other.m_delay);
    SetFrameLength(other.m_frameLength);
    SetProtocolType(other.m_protocolType);
    m_serial->Assign(*other.m_serial);
    m_network->Assign(*other.m_network);
    m_gprs->Assign(*other.m_gprs);
}

void TCommunicationParameter::SetBroadcastDefaults()
{
    m_network->SetBroadcastTarget();
    m_delay = kDefaultDelay;
    m_frameLength = kDefaultFrameLength;
}

QString TCommunicationParameter::GetPortText() const
{
    switch (m_protocolType) {
    case TProtocolType::SerialPort:
        return m_serial->PortName();
    case TProtocolType::Udp:
    case TProtocolType::DirectUdp:
        return QString::number(m_network->Port());
    case TProtocolType::Gprs:
        return QString::number(m_gprs->Port());
    }
    return QString();
}

// All three transports are saved whatever the protocol type, so the settings of the unused ones
// survive too. No transaction is begun here: a caller that needs all four rows or none must hold
// one.
void TCommunicationParameter::SaveToDb(const Tdm &db, qint32 id) const
{
    const qint32 serialId = db.NextId(QStringLiteral("SerialPortParams"));
    m_serial->SaveToDb(db, serialId);
    const qint32 networkId = db.NextId(QStringLiteral("NetWorkParams"));
    m_network->SaveToDb(db, networkId);
    const qint32 gprsId = db.NextId(QStringLiteral("GprsParams"));
    TGprsParamsRow::SaveToDb(db, gprsId, *m_gprs);
    // Names and values pair up by position, so a new column needs its value at the same place in
    // both lists.
    TRowAccess::Insert(db, "ConnunicationParams",
                       {"ID", "Delay", "FrameLength", "ProtocolType", "SerialPortParamId", "NetWorkParamId",
                        "GprsParamId"},
                       {SqlInt(id), SqlInt(m_delay), SqlInt(m_frameLength),
                        SqlInt(ProtocolTypeOrdinal(m_protocolType)), SqlInt(serialId), SqlInt(networkId),
                        SqlInt(gprsId)});
}

bool TCommunicationParameter::LoadFromDb(const Tdm &db, qint32 id, TReadReport &report)
{
    qint32 serialId = 0;
    qint32 networkId = 0;
    qint32 gprsId = 0;
    {
        const auto row = TRowAccess::SelectById(db, "ConnunicationParams",
                                                {"Delay", "FrameLength", "ProtocolType", "SerialPortParamId",
                                                 "NetWorkParamId", "GprsParamId"},
                                                id, report);
        if (!row)
            return false;
        TRowReader read(*row, "ConnunicationParams", id, report);
        read.Int(0, m_delay, 0);
        read.Int(1, m_frameLength, kMinFrameLength, kMaxFrameLength);
        // Starts from the present kind, so a column that cannot be read maps back to that kind.
        qint64 ordinal = ProtocolTypeOrdinal(m_protocolType);
        read.Int(2, ordinal);
        if (!ProtocolTypeFromOrdinal(ordinal, m_protocolType))
            read.Problem(2, ReadReportTexts::NoTransportKind.Text({ordinal}));
        read.Int(3, serialId);
        read.Int(4, networkId);
        read.Int(5, gprsId);
    }
    // The results of the transport loads do not change the return value: true means that the main
    // row was found, and problems are left to the report.
    m_serial->LoadFromDb(db, serialId, report);
    m_network->LoadFromDb(db, networkId, report);
    TGprsParamsRow::LoadFromDb(db, gprsId, *m_gprs, report);
    return true;
}
