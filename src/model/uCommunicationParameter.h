#pragma once

#include "cluster/uGprsParameterInfo.h"
#include "uNetWorkParameterInfo.h"
#include "uNotifyEvent.h"
#include "uProtocolType.h"
#include "uReadReport.h"
#include "uSerialPortParameterInfo.h"

#include <QString>

#include <memory>

class Tdm;

// How a screen's card is reached: reply time-out, frame size of file packets, transport
// kind, and the parameters of the three transports, which this object owns for its whole
// life (they are assigned to, never replaced). Every setter raises OnChanged.
class TCommunicationParameter : public TChangeNotifier<TCommunicationParameter>
{
public:
    static constexpr qint32 kDefaultDelay = 6;
    static constexpr qint32 kDefaultFrameLength = 512;
    // A stored frame size must leave room for a packet header and at least one byte.
    static constexpr qint32 kMinFrameLength = 45;
    static constexpr qint32 kMaxFrameLength = 65535;

    TCommunicationParameter();
    explicit TCommunicationParameter(const TGprsDefaults &gprsDefaults);
    TCommunicationParameter(const TCommunicationParameter &) = delete;
    TCommunicationParameter &operator=(const TCommunicationParameter &) = delete;
    ~TCommunicationParameter();

    // Reply time-out of commands to this screen, in seconds.
    qint32 Delay() const { return m_delay; }
    qint32 FrameLength() const { return m_frameLength; }
    TProtocolType ProtocolType() const { return m_protocolType; }
    void SetDelay(qint32 value) { Store(m_delay, value); }
    void SetFrameLength(qint32 value) { Store(m_frameLength, value); }
    void SetProtocolType(TProtocolType value) { Store(m_protocolType, value); }

    TSerialPortParameterInfo &SerialPortParameter() { return *m_serial; }
    const TSerialPortParameterInfo &SerialPortParameter() const { return *m_serial; }
    TNetWorkParameterInfo &NetWorkParameter() { return *m_network; }
    const TNetWorkParameterInfo &NetWorkParameter() const { return *m_network; }
    TGprsParameterInfo &GprsParameter() { return *m_gprs; }
    const TGprsParameterInfo &GprsParameter() const { return *m_gprs; }

    // The parameter object of the current transport kind; null for an unknown kind.
    ProtocolParameterInfo *CurrentParameter();
    const ProtocolParameterInfo *CurrentParameter() const;

    // Installs the handler here and in the three transport objects.
    void SetOnChanged(TNotifyEvent handler);

    // Delay, frame length and kind through the setters, then the three transports.
    void Assign(const TCommunicationParameter &other);

    // After a card was found by the network search: the broadcast target on the network
    // object (its two events), the default delay and frame length without an event here.
    void SetBroadcastDefaults();

    // The port shown for the transport kind: the serial port name, or the network or GPRS
    // port in decimal.
    QString GetPortText() const;

    // Writes the three transport rows under fresh ids, then the ConnunicationParams row
    // under the given id; raises TSqlError when a write fails.
    void SaveToDb(const Tdm &db, qint32 id) const;
    // Without events; what could not be read keeps its value and is reported.
    bool LoadFromDb(const Tdm &db, qint32 id, TReadReport &report);

private:
    qint32 m_delay = kDefaultDelay;
    qint32 m_frameLength = kDefaultFrameLength;
    TProtocolType m_protocolType = TProtocolType::SerialPort;
    std::unique_ptr<TSerialPortParameterInfo> m_serial;
    std::unique_ptr<TNetWorkParameterInfo> m_network;
    std::unique_ptr<TGprsParameterInfo> m_gprs;
};
