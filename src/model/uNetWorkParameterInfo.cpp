/*
 * Holds the address settings of a card reached over the network and exchanges them with one
 * NetWorkParams row. Changes made through the setters go to the listeners, while loading writes
 * the members directly and stays silent.
 */
#include "uNetWorkParameterInfo.h"

#include "uDm.h"
#include "rows/uRowAccess.h"

std::unique_ptr<TNetWorkParameterInfo> TNetWorkParameterInfo::CreateForEndpoint(const QString &ip, qint32 port)
{
    auto endpoint = std::make_unique<TNetWorkParameterInfo>();
    endpoint->SetIp(ip);
    endpoint->SetPort(port);
    endpoint->SetGateway(QStringLiteral("192.168.1.1"));
    endpoint->SetSubnetMask(QStringLiteral("255.255.255.0"));
    return endpoint;
}

void TNetWorkParameterInfo::SetBroadcastTarget()
{
    SetIp(QLatin1String(kBroadcastIp));
    SetPort(kBroadcastPort);
}

bool TNetWorkParameterInfo::IsBroadcastTarget() const
{
    return m_ip == QLatin1String(kBroadcastIp);
}

void TNetWorkParameterInfo::Assign(const TNetWorkParameterInfo &other)
{
    // The values change one by one, so a listener can see the new address with the old port.
    SetIp(other.m_ip);
    SetPort(other.m_port);
    SetGateway(other.m_gateway);
    SetSubnetMask(other.m_subnetMask);
}

void TNetWorkParameterInfo::SaveToDb(const Tdm &db, qint32 id) const
{
    TRowAccess::Insert(db, "NetWorkParams", {"ID", "Ip", "Port", "Gateway", "SubnetMask"},
                       {SqlInt(id), SqlText(m_ip), SqlInt(m_port), SqlText(m_gateway), SqlText(m_subnetMask)});
}

bool TNetWorkParameterInfo::LoadFromDb(const Tdm &db, qint32 id, TReadReport &report)
{
    const auto row = TRowAccess::SelectById(db, "NetWorkParams", {"Ip", "Port", "Gateway", "SubnetMask"}, id, report);
    if (!row)
        return false;
    // Positions follow the select list above, which leaves out ID, so 0 is Ip.
    TRowReader read(*row, "NetWorkParams", id, report);
    read.Text(0, m_ip);
    read.Int(1, m_port, 0, 65535);
    read.Text(2, m_gateway);
    read.Text(3, m_subnetMask);
    // True means the row was found; a value that could not be read shows only in the report.
    return true;
}
