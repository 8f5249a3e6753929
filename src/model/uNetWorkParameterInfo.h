#pragma once

#include "uNotifyEvent.h"
#include "uProtocolParameterInfo.h"
#include "uReadReport.h"

#include <QString>

#include <memory>

class Tdm;

// The network address of a card reached over UDP. Every setter raises OnChanged.
class TNetWorkParameterInfo : public ProtocolParameterInfo, public TChangeNotifier<TNetWorkParameterInfo>
{
public:
    static constexpr const char *kBroadcastIp = "255.255.255.255";
    static constexpr qint32 kBroadcastPort = 8888;

    TNetWorkParameterInfo() = default;
    // A temporary endpoint (the cluster server): the given address and port with the
    // default gateway and mask.
    static std::unique_ptr<TNetWorkParameterInfo> CreateForEndpoint(const QString &ip, qint32 port);

    const QString &Ip() const { return m_ip; }
    qint32 Port() const { return m_port; }
    const QString &Gateway() const { return m_gateway; }
    const QString &SubnetMask() const { return m_subnetMask; }
    void SetIp(const QString &value) { Store(m_ip, value); }
    void SetPort(qint32 value) { Store(m_port, value); }
    void SetGateway(const QString &value) { Store(m_gateway, value); }
    void SetSubnetMask(const QString &value) { Store(m_subnetMask, value); }

    // The target of direct access to a card found by the network search: Ip, then Port
    // through the setters (two events).
    void SetBroadcastTarget();
    bool IsBroadcastTarget() const;

    void Assign(const TNetWorkParameterInfo &other);

    // One NetWorkParams row; raises TSqlError when it fails.
    void SaveToDb(const Tdm &db, qint32 id) const;
    // Without events; a missing row keeps the values and is reported.
    bool LoadFromDb(const Tdm &db, qint32 id, TReadReport &report);

private:
    QString m_ip = QStringLiteral("192.168.1.133");
    qint32 m_port = 5050;
    QString m_gateway = QStringLiteral("192.168.1.1");
    QString m_subnetMask = QStringLiteral("255.255.255.0");
};
