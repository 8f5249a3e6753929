#pragma once

#include "cluster/uColonyClientInfo.h"
#include "cluster/uGprsClusterFiles.h"
#include "cluster/uGprsIdFilterManager.h"
#include "config/uScanSetInfo.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

class TSecretProtector;
class GprsColonySettingsInfo;
class TGprsColonyCardGroupsInfo;

// A configuration change that could not be made; the text is shown to the user.
class TSystemConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The installation-wide configuration: the program's folders below the home root and the
// names generated in them, configs.xml (scan sets, last project, cluster-server client),
// the user scan sets of the Orvix folder, the GPRS cluster files, and the status messages
// posted to the editor. One instance is made by the main window at start-up; every
// operation holds the instance's lock, so workers may read the scan sets meanwhile.
class TSystemConfigHandler
{
public:
    enum TScanSetAction {
        ssaAdd = 0,
        ssaModify = 1,
        ssaDelete = 2
    };

    // Passwords of the configuration files are protected with `protector`.
    explicit TSystemConfigHandler(TSecretProtector &protector);
    TSystemConfigHandler();
    ~TSystemConfigHandler();
    TSystemConfigHandler(const TSystemConfigHandler &) = delete;
    TSystemConfigHandler &operator=(const TSystemConfigHandler &) = delete;

    // The process-wide instance the main window made (nullptr before and after).
    static TSystemConfigHandler *Global();
    static void SetGlobal(TSystemConfigHandler *handler);

    // Creates the project and bin folders, loads the scan sets, the GPRS parameter
    // defaults (configs.xml GprsDefaults: Ip, Password), then the GPRS cluster settings
    // (into the process-wide settings), the id filters, the cluster-server client settings
    // and the GPRS card names. Always true: failures are logged and reported on
    // the status path, the program goes on with what could be read.
    bool Initialize();

    // Folders, each with a trailing "/", and names generated in them.
    static QString GetAppFolder();
    static QString GetProjectFolder();
    static QString GetDefaultProjectFile();
    static QString GetConfigFolder();
    static QString GetBinFolder();
    static QString GetTempFolder();
    static QString GetScanSetFolder();
    static QString ConfigsFile();
    // "vq" + tick count + ".rtf" / ".cgr" in the project folder; the number is bumped
    // until the name is new (nothing is created).
    static QString NewRtfFileName();
    static QString NewGridFileName();
    // A free name in the project folder for a copy of the source file: the name itself,
    // else "stem.1.ext", "stem.2.ext", ...
    static QString GetUniqueProjectFileName(const QString &sourcePath);
    // A scan-set name is used as a file name in Orvix: no separators, no "..".
    static bool IsSafeScanSetName(const QString &name);

    // Scan sets: configs.xml's in file order, then the user scan sets.
    QList<TScanSetInfo> ScanSets() const;
    int ScanSetCount() const;
    // Raises std::out_of_range ("Argument out of range") outside the list.
    TScanSetInfo ScanSet(int index) const;
    int UserScanSetStart() const;
    // Empty when the index is outside the list or the name cannot be a file name. The
    // file of the set when one is there (its extension in any letter case).
    QString GetScanSetSefFile(int index) const;
    QString GetScanSetScfFile(int index) const;

    void LoadScanSets();
    void ReloadScanSets() { LoadScanSets(); }
    void LoadUserScanSets();
    bool AddDefaultScanSet();
    // Adds, modifies (the set at index, matched in the file by its current name) or
    // deletes (matched by the record's name; never a default template) a configs.xml
    // scan set. Raises TSystemConfigError when the file cannot be read or written or the
    // name cannot be a file name. An added set goes in front of the user sets, which
    // therefore move up by one: the editor is told here (WM_SCANSET_ADDED), and callers
    // must not tell it again. A deleted set is announced (WM_SCANSET_DELETED) before it
    // leaves the list. Interface thread only.
    bool SaveScanSet(const TScanSetInfo &record, int index, TScanSetAction action);

    // Display name of a scan set: the language text "Comm." + Name, Name as the default.
    static QString GetScanSetCaption(const TScanSetInfo &scanSet);
    // Appends the display names of all scan sets, in list order.
    void GetScanSetCaptions(QStringList &captions) const;

    QString GetLastProjectFileName() const;
    void SetLastProjectFileName(const QString &path);

    static QString GetFileVersion();
    // Posts a status code to the editor's status bar, from any thread.
    static void PostStatus(int code);
    static int GetMaxFontSize() { return 500; }
    // The open/save filter of project files in file-dialog form: "Quendra工程文件(*.qdp)".
    static QString GetProjectFileFilter();

    // GPRS cluster data, in the files of the configuration folder.
    TGprsClusterFiles ClusterFiles() const;
    const TGprsIdFilterManager &GprsIdFilters() const { return m_filters; }
    QStringList GprsCardNames() const;
    ColonyClientInfo ColonyClient() const;
    void SetColonyClient(const ColonyClientInfo &client);

    void LoadGprsColonySettings(GprsColonySettingsInfo &settings) const;
    void SaveGprsColonySettings(const GprsColonySettingsInfo &settings);
    void LoadGprsGroups(TGprsColonyCardGroupsInfo &groups) const;
    // Rewrites gprsgroups.xml, then the card names follow it.
    void SaveGprsGroups(const TGprsColonyCardGroupsInfo &groups);
    void LoadGprsCardNames();
    bool IsGprsCardName(const QString &screenName) const;
    bool RenameGprsCard(const QString &oldName, const QString &newName);
    void LoadColonyClientInfo();
    void SaveColonyClientInfo();
    void LoadGprsIdFilters();

private:
    QString ScanSetFile(int index, const QString &ext) const;
    bool EditScanSetFile(const TScanSetInfo &record, const QString &matched, TScanSetAction action);
    void ApplyScanSetChange(const TScanSetInfo &record, int index, TScanSetAction action);
    void AddScanSetEntry(const TScanSetInfo &record);
    void ReportWriteFailure(const QString &text);

    TSecretProtector &m_protector;
    mutable QRecursiveMutex m_lock;
    QList<TScanSetInfo> m_scanSets;
    int m_userScanSetStart = -1;
    TGprsIdFilterManager m_filters;
    QStringList m_gprsCardNames;
    ColonyClientInfo m_colonyClient;
    bool m_writeFailureReported = false;
};

// The background colour of LED screens and region canvases: black.
constexpr std::uint32_t GetLedBackgroundColor()
{
    return 0;
}
