/*
 * One lock guards both the copy out and the assignment in, so a reader gets the defaults or the
 * whole of one SetGlobal call.
 */
#include "uGprsColonySettingsInfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_lock;

TGprsColonySettingsInfo &Stored()
{
    static TGprsColonySettingsInfo settings;
    return settings;
}

} // namespace

TGprsColonySettingsInfo TGprsColonySettingsInfo::Global()
{
    QMutexLocker lock(&g_lock);
    return Stored();
}

void TGprsColonySettingsInfo::SetGlobal(const TGprsColonySettingsInfo &settings)
{
    QMutexLocker lock(&g_lock);
    Stored() = settings;
}
