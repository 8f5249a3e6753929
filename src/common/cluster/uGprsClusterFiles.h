#pragma once

#include "cluster/uColonyClientInfo.h"

#include <QString>
#include <QStringList>

class QDomElement;
class QDomDocument;
class TSecretProtector;
class GprsColonySettingsInfo;
class TGprsColonyCardGroupsInfo;

// The files of the GPRS and network clusters in the configuration folder: gcsettings.xml
// (data-centre settings), gprsgroups.xml (cluster cards and groups), GprsFilters.dll and
// the ColonyClientInfo element of configs.xml. Readers keep what they read before an
// error; writers answer false after logging why. Passwords are written protected for the
// current user and never logged; a plain password of an older file is still read.
class TGprsClusterFiles
{
public:
    static QString SettingsFile();
    static QString GroupsFile();
    static QString FiltersFile();

    static void LoadSettings(GprsColonySettingsInfo &settings, const TSecretProtector &protector);
    static bool SaveSettings(const GprsColonySettingsInfo &settings, TSecretProtector &protector);

    static void LoadClient(ColonyClientInfo &client, const TSecretProtector &protector);
    // Creates configs.xml when it is missing, so a confirmed login is kept.
    static bool SaveClient(const ColonyClientInfo &client, TSecretProtector &protector);

    // Card elements take the GPRS parameters of `settings`, their ModemId their own Id.
    static void LoadGroups(TGprsColonyCardGroupsInfo &groups, const GprsColonySettingsInfo &settings);
    static bool SaveGroups(const TGprsColonyCardGroupsInfo &groups, TSecretProtector &protector);
    static QStringList LoadCardNames();

    // The starting values of new GPRS parameters (default data-centre server and its
    // factory password, "593" unless configured) from GprsDefaults of configs.xml, when
    // that element is there.
    static void LoadGprsDefaults(const TSecretProtector &protector);
    static bool RenameCard(const QString &oldName, const QString &newName);

private:
    static QString ReadPassword(const QDomElement &parent, const TSecretProtector &protector,
                                const QString &file);
};
