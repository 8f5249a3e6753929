#pragma once

#include "cluster/uColonyClientInfo.h"

#include <QString>
#include <QStringList>

class QDomElement;
class QDomDocument;
class TSecretProtector;
class GprsColonySettingsInfo;
class TGprsColonyCardGroupsInfo;

// The files of the GPRS and network clusters in one configuration folder: gcsettings.xml
// (data-centre settings), gprsgroups.xml (cluster cards and groups), GprsFilters.dll and
// the ColonyClientInfo and GprsDefaults elements of configs.xml. The folder is handed in:
// these files know nothing of the configuration that keeps them. Readers keep what they
// read before an error; writers answer false after logging why. Passwords are written
// protected for the current user and never logged; a plain password of an older file is
// still read.
class TGprsClusterFiles
{
public:
    // Folder: the configuration folder, with or without its trailing "/".
    explicit TGprsClusterFiles(const QString &folder);

    // The folder, with a trailing "/".
    const QString &Folder() const { return m_folder; }
    QString SettingsFile() const;
    QString GroupsFile() const;
    QString FiltersFile() const;
    QString ConfigsFile() const;

    void LoadSettings(GprsColonySettingsInfo &settings, const TSecretProtector &protector) const;
    bool SaveSettings(const GprsColonySettingsInfo &settings, TSecretProtector &protector) const;

    void LoadClient(ColonyClientInfo &client, const TSecretProtector &protector) const;
    // Creates configs.xml when it is missing, so a confirmed login is kept.
    bool SaveClient(const ColonyClientInfo &client, TSecretProtector &protector) const;

    // Card elements take the GPRS parameters of `settings`, their ModemId their own Id.
    void LoadGroups(TGprsColonyCardGroupsInfo &groups, const GprsColonySettingsInfo &settings) const;
    bool SaveGroups(const TGprsColonyCardGroupsInfo &groups, TSecretProtector &protector) const;
    QStringList LoadCardNames() const;

    // The starting values of new GPRS parameters (default data-centre server and its
    // factory password, "593" unless configured) from GprsDefaults of configs.xml, when
    // that element is there.
    void LoadGprsDefaults(const TSecretProtector &protector) const;
    bool RenameCard(const QString &oldName, const QString &newName) const;

private:
    static QString ReadPassword(const QDomElement &parent, const TSecretProtector &protector,
                                const QString &file);

    QString m_folder;
};
