#pragma once

#include "uGprsColonyFontInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

// The GPRS data-centre settings shared by all GPRS cluster cards, kept in gcsettings.xml.
// The program's one set of them is reached through Global()/SetGlobal(), which copy under
// a lock, so the cluster workers read them safely.
class TGprsColonySettingsInfo
{
public:
    QString Ip;
    std::int32_t Port = 0;
    QString Account;
    QString Password;
    bool EnableAuthen = false;
    bool EnableAutoFillScreen = false;
    QList<GprsColonyFontInfo> Fonts;

    static TGprsColonySettingsInfo Global();
    static void SetGlobal(const TGprsColonySettingsInfo &settings);

    bool operator==(const TGprsColonySettingsInfo &) const = default;
};
