/*
 * Keeps the program's default GPRS values behind a mutex and builds parameter objects from them. A
 * new object copies the defaults once, so a later SetCurrent does not reach objects that exist
 * already. Clone and Assign go through the setters, while GetValues and LoadValues work on the
 * fields directly.
 */
#include "cluster/uGprsParameterInfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex defaultsLock;

TGprsDefaults &StoredDefaults()
{
    static TGprsDefaults defaults;
    return defaults;
}

} // namespace

TGprsDefaults TGprsDefaults::Current()
{
    QMutexLocker locker(&defaultsLock);
    return StoredDefaults();
}

void TGprsDefaults::SetCurrent(const TGprsDefaults &defaults)
{
    QMutexLocker locker(&defaultsLock);
    StoredDefaults() = defaults;
}

// Server and password come from one locked copy, so they belong to the same set of defaults.
TGprsParameterInfo::TGprsParameterInfo()
    : TGprsParameterInfo(TGprsDefaults::Current())
{
}

TGprsParameterInfo::TGprsParameterInfo(const TGprsDefaults &defaults)
    : m_ip(defaults.server), m_password(defaults.password)
{
}

std::unique_ptr<TGprsParameterInfo> TGprsParameterInfo::Clone() const
{
    auto copy = std::make_unique<TGprsParameterInfo>();
    copy->SetIp(m_ip);
    copy->SetPort(m_port);
    copy->SetAccount(m_account);
    copy->SetPassword(m_password);
    copy->SetEnableAuth(m_enableAuth);
    copy->SetModemId(m_modemId);
    // Must stay last: a handler set earlier would be called by the setters above.
    copy->SetOnChanged(OnChanged());
    return copy;
}

void TGprsParameterInfo::Assign(const TGprsParameterInfo &other)
{
    // A handler on this object runs after each setter and sees the later values still unchanged,
    // for example the new modem id with the old address.
    SetModemId(other.m_modemId);
    SetIp(other.m_ip);
    SetPort(other.m_port);
    SetAccount(other.m_account);
    SetPassword(other.m_password);
    SetEnableAuth(other.m_enableAuth);
}

TGprsParameterInfo::Values TGprsParameterInfo::GetValues() const
{
    return Values{m_modemId, m_ip, m_port, m_account, m_password, m_enableAuth};
}

void TGprsParameterInfo::LoadValues(const Values &values)
{
    m_modemId = values.modemId;
    m_ip = values.ip;
    m_port = values.port;
    m_account = values.account;
    m_password = values.password;
    m_enableAuth = values.enableAuth;
}
