/*
 * Holds one process-wide settings object behind a mutex and hands out or takes in whole copies, so
 * no caller keeps a reference to the shared one.
 */
#include "cluster/uGprsColonySettingsInfo.h"

#include "cluster/uGprsParameterInfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_lock;

// Callers must hold g_lock while they use the reference.
GprsColonySettingsInfo &Stored()
{
    static GprsColonySettingsInfo settings;
    return settings;
}

} // namespace

GprsColonySettingsInfo GprsColonySettingsInfo::Global()
{
    QMutexLocker lock(&g_lock);
    return Stored();
}

void GprsColonySettingsInfo::SetGlobal(const GprsColonySettingsInfo &settings)
{
    QMutexLocker lock(&g_lock);
    Stored() = settings;
}

void GprsColonySettingsInfo::ApplyTo(TGprsParameterInfo &gprs) const
{
    // Each setter raises the parameter object's change event.
    gprs.SetIp(Ip);
    gprs.SetPort(Port);
    gprs.SetAccount(Account);
    gprs.SetPassword(Password);
    gprs.SetEnableAuth(EnableAuthen);
}
