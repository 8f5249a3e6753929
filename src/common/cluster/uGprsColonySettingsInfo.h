#pragma once

#include "cluster/uGprsColonyFontInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

class TGprsParameterInfo;

// The GPRS data-centre settings shared by all GPRS cluster cards, kept in gcsettings.xml.
// The program's one set of them is reached through Global()/SetGlobal(), which copy under
// a lock, so the cluster workers read them safely.
class GprsColonySettingsInfo
{
public:
    QString Ip;
    std::int32_t Port = 0;
    QString Account;
    QString Password;
    bool EnableAuthen = false;
    bool EnableAutoFillScreen = false;
    QList<GprsColonyFontInfo> Fonts;

    static GprsColonySettingsInfo Global();
    static void SetGlobal(const GprsColonySettingsInfo &settings);

    // A terminal is reached the way these settings say: the data centre's address and
    // login go into its parameters; its modem id stays its own.
    void ApplyTo(TGprsParameterInfo &gprs) const;

    bool operator==(const GprsColonySettingsInfo &) const = default;
};
