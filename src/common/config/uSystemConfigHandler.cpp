/*
 * Keeps the installation-wide configuration in memory and in step with configs.xml, the user
 * scan-set folder and the GPRS cluster files. Loading fills one scan-set list, with the
 * configs.xml sets first and the user sets behind them, split at m_userScanSetStart. A scan-set
 * change goes to the file first and to the list only once the file is saved, and the editor is
 * then told when positions shift. Methods that touch the loaded data take one recursive lock,
 * because they call each other while holding it. Cluster data passes through a TGprsClusterFiles
 * made for each use, and write failures end in one shared reporting path.
 */
#include "config/uSystemConfigHandler.h"

#include "config/uAppPaths.h"
#include "config/uConfigTexts.h"
#include "services/uEditorServices.h"
#include "cluster/uGprsClusterFiles.h"
#include "cluster/uGprsColonyCardGroupsInfo.h"
#include "cluster/uGprsColonySettingsInfo.h"
#include "language/uLanguageHandler.h"
#include "uLogHandler.h"
#include "uSecretProtector.h"
#include "config/uUserScanSetFolder.h"
#include "config/uXmlHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <chrono>

namespace {

// Not an owning pointer: whoever registers a handler keeps it alive, and other threads must have
// stopped using it before it is destroyed.
std::atomic<TSystemConfigHandler *> g_global{nullptr};

const QString kScanSetInfos = QStringLiteral("ScanSetInfos");
const QString kSystemParams = QStringLiteral("SystemParams");
const QString kLastProject = QStringLiteral("LastProjectFileName");

// Callers append a file name directly to the result, and SetLastProjectFileName compares it as a
// prefix, so the slash must be there exactly once.
QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// UserIndex is not read and keeps its default of -1, which marks the set as one from configs.xml.
TScanSetInfo ReadScanSet(const QDomElement &e)
{
    return TScanSetInfo(TXmlHandler::GetChildString(e, QStringLiteral("Name")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("ScanType")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("RowCount")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("WindingDigit")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("BitControl")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("DecodedMode")),
                        TXmlHandler::GetChildInt(e, QStringLiteral("ColorCount")),
                        TXmlHandler::GetChildBool(e, QStringLiteral("DefaultTemplate")));
}

// Sets (modify) or appends (add) the eight children of a scan-set element, in file order.
void WriteScanSet(QDomDocument &doc, QDomElement &e, const TScanSetInfo &s)
{
    // UserIndex is left out on purpose of the format: it is worked out again from the user folder
    // at each load.
    TXmlHandler::SetChildString(doc, e, QStringLiteral("Name"), s.Name);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("ScanType"), s.ScanType);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("RowCount"), s.RowCount);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("WindingDigit"), s.WindingDigit);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("BitControl"), s.BitControl);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("DecodedMode"), s.DecodedMode);
    TXmlHandler::SetChildInt(doc, e, QStringLiteral("ColorCount"), s.ColorCount);
    TXmlHandler::SetChildBool(doc, e, QStringLiteral("DefaultTemplate"), s.DefaultTemplate);
}

// Returns the first element whose name matches exactly, letter case included. With duplicate names
// only the first in the file is found. A null list has no children, so it gives a null element
// just as an unknown name does.
QDomElement FindScanSetElement(const QDomElement &list, const QString &name)
{
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (TXmlHandler::GetChildString(e, QStringLiteral("Name")) == name)
            return e;
    return QDomElement();
}

// A Windows-style absolute path of an older file ("D:\work\demo.qdp") stays absolute too.
bool IsAbsoluteStoredPath(const QString &text)
{
    // Without the second test a drive path would count as relative on a system without drive
    // letters, and the project folder would be put in front of it.
    return QDir::isAbsolutePath(text) || text.contains(QStringLiteral(":\\"));
}

// Names generated from the tick count never repeat within a run, even within one tick.
QString NewTickFileName(const QString &suffix)
{
    // Static, so the .rtf and .cgr names of all threads draw from one number sequence.
    static QMutex lock;
    static std::uint32_t lastIssued = 0;
    QMutexLocker locker(&lock);
    // The cut to 32 bits makes the count wrap after about 49.7 days of clock time. The comparison
    // with lastIssued below then carries on from the last number instead of starting again.
    std::uint32_t tick = std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
    // Example: 5000 was the last number and the clock still says 5000, so 5001 is tried. If vq5001
    // with this suffix is already on disk, the loop below goes on to 5002.
    if (tick <= lastIssued)
        tick = lastIssued + 1;
    const QString folder = TSystemConfigHandler::GetProjectFolder();
    QString path = folder + QStringLiteral("vq") + QString::number(tick) + suffix;
    while (QFileInfo::exists(path))
        path = folder + QStringLiteral("vq") + QString::number(++tick) + suffix;
    // Stores the number finally used, after the skips over existing files, so the next call starts
    // above it even when the caller has not created its file yet.
    lastIssued = tick;
    return path;
}

} // namespace

// The protector is held by reference and must outlive the handler.
TSystemConfigHandler::TSystemConfigHandler(TSecretProtector &protector) : m_protector(protector)
{
}

TSystemConfigHandler::TSystemConfigHandler() : TSystemConfigHandler(TSecretProtector::Default())
{
}

TSystemConfigHandler::~TSystemConfigHandler()
{
    // compare_exchange_strong needs a variable it can overwrite on a mismatch, hence the local
    // copy. The pointer is cleared only if it still names this handler, so destroying a second
    // instance leaves the registered one in place.
    TSystemConfigHandler *self = this;
    g_global.compare_exchange_strong(self, nullptr);
}

TSystemConfigHandler *TSystemConfigHandler::Global()
{
    return g_global.load();
}

void TSystemConfigHandler::SetGlobal(TSystemConfigHandler *handler)
{
    g_global.store(handler);
}

bool TSystemConfigHandler::Initialize()
{
    // Held over the whole start-up, so another thread asking for the scan sets waits for the
    // complete data. The load methods below lock again, which works only because the mutex is
    // recursive.
    QMutexLocker lock(&m_lock);
    QDir().mkpath(GetProjectFolder());
    QDir().mkpath(GetBinFolder());
    LoadScanSets();
    ClusterFiles().LoadGprsDefaults(m_protector);
    GprsColonySettingsInfo settings;
    LoadGprsColonySettings(settings);
    // Must happen before the first LoadGprsGroups, which reads the process-wide settings and not
    // the handler's own data.
    GprsColonySettingsInfo::SetGlobal(settings);
    LoadGprsIdFilters();
    LoadColonyClientInfo();
    LoadGprsCardNames();
    return true;
}

// ---- folders and generated names

QString TSystemConfigHandler::GetAppFolder()
{
    return WithSlash(AppPaths::HomeRoot());
}

QString TSystemConfigHandler::GetProjectFolder()
{
    return WithSlash(AppPaths::ProjectFolder());
}

QString TSystemConfigHandler::GetDefaultProjectFile()
{
    return GetProjectFolder() + QStringLiteral("Quendra.qdp");
}

QString TSystemConfigHandler::GetConfigFolder()
{
    return WithSlash(AppPaths::ConfigFolder());
}

QString TSystemConfigHandler::GetBinFolder()
{
    return WithSlash(AppPaths::LibraryFolder());
}

QString TSystemConfigHandler::GetTempFolder()
{
    return WithSlash(AppPaths::TempFolder());
}

QString TSystemConfigHandler::GetScanSetFolder()
{
    return WithSlash(AppPaths::ScanSetFolder());
}

QString TSystemConfigHandler::ConfigsFile()
{
    return GetConfigFolder() + QStringLiteral("configs.xml");
}

QString TSystemConfigHandler::NewRtfFileName()
{
    return NewTickFileName(QStringLiteral(".rtf"));
}

QString TSystemConfigHandler::NewGridFileName()
{
    return NewTickFileName(QStringLiteral(".cgr"));
}

// The name is only looked up, not reserved: two calls before the copy is made return the same
// path.
QString TSystemConfigHandler::GetUniqueProjectFileName(const QString &sourcePath)
{
    const QString folder = GetProjectFolder();
    const QString name = QFileInfo(sourcePath).fileName();
    QString result = folder + name;
    if (!QFileInfo::exists(result))
        return result;
    // The number goes before the last dot: "demo.qdp" becomes "demo.1.qdp", and "a.b.qdp" becomes
    // "a.b.1.qdp". A dot in first place does not start an extension, so ".qdp" becomes ".qdp.1".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        result = folder + stem + QLatin1Char('.') + QString::number(n) + ext;
        if (!QFileInfo::exists(result))
            return result;
    }
}

// Applied when a set is added or modified, when its file path is built and when the user folder is
// numbered. Both kinds of slash are refused on every platform, and ".." anywhere in the name, so
// "a..b" fails too. A null character would end the name early in system calls.
bool TSystemConfigHandler::IsSafeScanSetName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

// ---- scan sets

QList<TScanSetInfo> TSystemConfigHandler::ScanSets() const
{
    QMutexLocker lock(&m_lock);
    return m_scanSets;
}

int TSystemConfigHandler::ScanSetCount() const
{
    QMutexLocker lock(&m_lock);
    return int(m_scanSets.size());
}

TScanSetInfo TSystemConfigHandler::ScanSet(int index) const
{
    QMutexLocker lock(&m_lock);
    if (index < 0 || index >= m_scanSets.size())
        throw std::out_of_range("Argument out of range");
    return m_scanSets.at(index);
}

// The position of the first user set, equal to the list size when there are none, and -1 until a
// load has finished.
int TSystemConfigHandler::UserScanSetStart() const
{
    QMutexLocker lock(&m_lock);
    return m_userScanSetStart;
}

QString TSystemConfigHandler::GetScanSetSefFile(int index) const
{
    return ScanSetFile(index, QStringLiteral(".SEF"));
}

QString TSystemConfigHandler::GetScanSetScfFile(int index) const
{
    return ScanSetFile(index, QStringLiteral(".SCF"));
}

// Prefers a file that exists, whatever the letter case of its extension. Otherwise it returns the
// path with the upper-case extension, so a non-empty result does not mean the file is there.
QString TSystemConfigHandler::ScanSetFile(int index, const QString &ext) const
{
    QMutexLocker lock(&m_lock);
    if (index < 0 || index >= m_scanSets.size() || !IsSafeScanSetName(m_scanSets.at(index).Name))
        return QString();
    const QString &name = m_scanSets.at(index).Name;
    const QString found = TUserScanSetFolder::FindFile(GetScanSetFolder(), name, ext);
    return found.isEmpty() ? GetScanSetFolder() + name + ext : found;
}

void TSystemConfigHandler::LoadScanSets()
{
    QMutexLocker lock(&m_lock);
    m_scanSets.clear();
    // While this is -1, AddScanSetEntry appends and ApplyScanSetChange sends no message. The
    // default set added below relies on both, as the user sets are not in the list yet.
    m_userScanSetStart = -1;
    try {
        const QDomDocument doc = TXmlHandler::LoadFile(ConfigsFile());
        const QDomElement list = doc.documentElement().firstChildElement(kScanSetInfos);
        for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            m_scanSets.append(ReadScanSet(e));
    } catch (const TXmlFileError &e) {
        // A missing file is normal on a first start and is not logged; one that exists but cannot
        // be read is.
        if (QFileInfo::exists(ConfigsFile()))
            TLogHandler::Log(QString::fromStdString(e.what()));
    }
    if (m_scanSets.isEmpty()) {
        try {
            AddDefaultScanSet();
        } catch (const TSystemConfigError &e) {
            // The program still needs a scan set; it lives in memory until a save works.
            AddScanSetEntry(TScanSetInfo::BuiltIn());
            ReportWriteFailure(QString::fromStdString(e.what()));
        }
    }
    // Has to come last, because the number of configs.xml sets in the list becomes the start of
    // the user sets.
    LoadUserScanSets();
}

void TSystemConfigHandler::LoadUserScanSets()
{
    QMutexLocker lock(&m_lock);
    m_userScanSetStart = -1;
    // Removes the old user sets from the end only, which is enough because additions from
    // configs.xml are put in front of them.
    while (!m_scanSets.isEmpty() && m_scanSets.last().IsUserScanSet())
        m_scanSets.removeLast();
    m_userScanSetStart = int(m_scanSets.size());
    // This also writes the numbers into the SEF and SCF files. A skipped set takes no number, so
    // the position in names is the number written. With three configs.xml sets and two user sets,
    // the start is 3 and the list positions 3 and 4 carry UserIndex 0 and 1.
    const QStringList names = TUserScanSetFolder::NumberScanSets(GetScanSetFolder());
    for (int n = 0; n < names.size(); ++n) {
        TScanSetInfo set(names.at(n));
        set.UserIndex = n;
        m_scanSets.append(set);
    }
}

bool TSystemConfigHandler::AddDefaultScanSet()
{
    return SaveScanSet(TScanSetInfo::BuiltIn(), -1, ssaAdd);
}

void TSystemConfigHandler::AddScanSetEntry(const TScanSetInfo &record)
{
    // A new configs.xml set goes in front of the user sets, where a reload puts it too.
    TScanSetInfo entry = record;
    // The record may be a copy of a user set; with its old number it would be taken for one.
    entry.UserIndex = -1;
    // Example: with the start at 3 and five sets, the new one goes to 3, the start becomes 4 and
    // the user sets move from 3 and 4 to 4 and 5. Their UserIndex values stay 0 and 1.
    if (m_userScanSetStart >= 0) {
        m_scanSets.insert(m_userScanSetStart, entry);
        ++m_userScanSetStart;
    } else {
        m_scanSets.append(entry);
    }
}

// Returns false when the request does not apply and throws when the name or the file is the
// problem; the list is unchanged in both cases. For a deletion, record and index must describe the
// same set, since the file is matched by the record's name and the list by the index.
bool TSystemConfigHandler::SaveScanSet(const TScanSetInfo &record, int index,
                                       TScanSetAction action)
{
    QMutexLocker lock(&m_lock);
    if (action != ssaAdd && action != ssaModify && action != ssaDelete)
        return false;
    // Deletion skips the name check, so a set that reached configs.xml with an unusable name can
    // still be removed.
    if (action != ssaDelete && !IsSafeScanSetName(record.Name))
        throw TSystemConfigError(ConfigTexts::ScanSetName.Text({record.Name}).toStdString());
    const bool indexed = index >= 0 && index < m_scanSets.size();
    if ((action != ssaAdd && !indexed) || (action == ssaDelete && record.DefaultTemplate))
        return false;
    // A modification may rename the set, so the file is searched for the name still in the list.
    // Renaming "A" to "B" looks for "A" and writes "B". The name is copied before the list entry
    // is replaced.
    const QString matched = action == ssaModify ? m_scanSets.at(index).Name : record.Name;
    try {
        if (!EditScanSetFile(record, matched, action))
            return false;
    } catch (const TXmlFileError &e) {
        throw TSystemConfigError(e.what());
    }
    // Reached only after the file was saved, so a failed write leaves the list as it was.
    ApplyScanSetChange(record, index, action);
    return true;
}

bool TSystemConfigHandler::EditScanSetFile(const TScanSetInfo &record, const QString &matched,
                                           TScanSetAction action)
{
    // The file is read anew for each edit and written back whole, which keeps its other sections,
    // such as the last project.
    QDomDocument doc = TXmlHandler::LoadOrCreate(ConfigsFile(), QStringLiteral("ConfigsInfo"));
    QDomElement root = doc.documentElement();
    QDomElement list = root.firstChildElement(kScanSetInfos);
    if (action == ssaAdd) {
        // A first start has no list yet; the set must not be lost for that.
        if (list.isNull())
            list = TXmlHandler::FindOrAppendChild(doc, root, kScanSetInfos);
        QDomElement e = doc.createElement(QStringLiteral("ScanSetInfo"));
        list.appendChild(e);
        WriteScanSet(doc, e, record);
    } else {
        QDomElement e = FindScanSetElement(list, matched);
        // Leaves before the save, so an unknown name does not touch the file.
        if (e.isNull())
            return false;
        if (action == ssaModify)
            WriteScanSet(doc, e, record);
        else
            list.removeChild(e);
    }
    TXmlHandler::SaveFile(doc, ConfigsFile());
    return true;
}

void TSystemConfigHandler::ApplyScanSetChange(const TScanSetInfo &record, int index,
                                              TScanSetAction action)
{
    if (action == ssaAdd) {
        // False only during LoadScanSets. Later it is true even when the user folder is empty, so
        // the message goes out for each addition.
        const bool userSetsShift = m_userScanSetStart >= 0;
        AddScanSetEntry(record);
        if (userSetsShift)
            TEditorServices::SendScanSetAdded();
    } else if (action == ssaModify) {
        TScanSetInfo entry = record;
        entry.UserIndex = -1;
        m_scanSets[index] = entry;
    } else {
        // The screens move off the set while it is still in the list.
        TEditorServices::SendScanSetDeleted(index);
        m_scanSets.removeAt(index);
        // Removing position 1 when the user sets start at 3 moves them down to start at 2.
        if (index < m_userScanSetStart)
            --m_userScanSetStart;
    }
}

// Each failure is logged, but the status bar hears of the first one only; the flag stays set for
// the life of the handler. Callers hold the lock, which guards the flag.
void TSystemConfigHandler::ReportWriteFailure(const QString &text)
{
    TLogHandler::Log(text);
    if (m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    PostStatus(scConfigSaveFailed);
}

// For "ScanSetName1" the key is "Comm.ScanSetName1". The plain name serves when no language is
// loaded or, as the default, when the text is missing.
QString TSystemConfigHandler::GetScanSetCaption(const TScanSetInfo &scanSet)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString key = QStringLiteral("Comm.") + scanSet.Name;
    return language != nullptr ? language->GetMessage(key, scanSet.Name) : scanSet.Name;
}

void TSystemConfigHandler::GetScanSetCaptions(QStringList &captions) const
{
    // Works on a copy, so the lock is not held during the language lookups.
    for (const TScanSetInfo &scanSet : ScanSets())
        captions.append(GetScanSetCaption(scanSet));
}

// ---- last project

QString TSystemConfigHandler::GetLastProjectFileName() const
{
    // The lock keeps the read from overlapping a write of configs.xml by this handler.
    QMutexLocker lock(&m_lock);
    QString text;
    try {
        const QDomDocument doc = TXmlHandler::LoadFile(ConfigsFile());
        text = doc.documentElement().firstChildElement(kSystemParams).firstChildElement(kLastProject).text();
    } catch (const TXmlFileError &) {
        return QString();
    }
    // An absolute path is returned without checking that the file exists, while a relative one
    // gives an empty result when its file is gone.
    if (text.isEmpty() || IsAbsoluteStoredPath(text))
        return text;
    const QString path = GetProjectFolder() + text;
    return QFileInfo::exists(path) ? path : QString();
}

void TSystemConfigHandler::SetLastProjectFileName(const QString &path)
{
    QMutexLocker lock(&m_lock);
    // Folders differing only in letter case are different folders here, so the prefix is
    // compared exactly.
    QString stored = path;
    const QString folder = GetProjectFolder();
    // The folder's trailing slash keeps a sibling such as "Projects2" from matching "Projects".
    // Cleaning first resolves "..", so a path that leads out of the folder is not shortened. A
    // project inside is stored relative, for instance as "demo.qdp", and is still found if the
    // folder moves.
    if (QDir::cleanPath(stored).startsWith(folder))
        stored = QDir::cleanPath(stored).mid(folder.size());
    try {
        QDomDocument doc = TXmlHandler::LoadOrCreate(ConfigsFile(), QStringLiteral("ConfigsInfo"));
        QDomElement root = doc.documentElement();
        QDomElement params = TXmlHandler::FindOrAppendChild(doc, root, kSystemParams);
        TXmlHandler::SetChildText(doc, params, stored, kLastProject);
        TXmlHandler::SaveFile(doc, ConfigsFile());
    } catch (const TXmlFileError &e) {
        ReportWriteFailure(QString::fromStdString(e.what()));
    }
}

QString TSystemConfigHandler::GetFileVersion()
{
    return QCoreApplication::applicationVersion();
}

QString TSystemConfigHandler::GetProjectFileFilter()
{
    const QString def = QStringLiteral("Quendra工程文件");
    const TLanguageHandler *language = TLanguageHandler::Global();
    const QString name = language != nullptr
                             ? language->GetText(QStringLiteral("TMainForm"),
                                                 QStringLiteral("dlgSave.Project.Filter"), def)
                             : def;
    // The pattern is added after the lookup, so the translated text must not contain it.
    return name + QStringLiteral("(*.qdp)");
}

void TSystemConfigHandler::PostStatus(int code)
{
    TEditorServices::PostStatusCode(code);
}

// ---- GPRS and network cluster data

// Made anew for each use: the folder follows the home root as every other folder here does.
TGprsClusterFiles TSystemConfigHandler::ClusterFiles() const
{
    return TGprsClusterFiles(GetConfigFolder());
}

void TGprsColonyCardGroupsInfo::Reload()
{
    // Calls the overload that takes the cluster files, not itself.
    Reload(TGprsClusterFiles(TSystemConfigHandler::GetConfigFolder()));
}

QStringList TSystemConfigHandler::GprsCardNames() const
{
    QMutexLocker lock(&m_lock);
    return m_gprsCardNames;
}

ColonyClientInfo TSystemConfigHandler::ColonyClient() const
{
    QMutexLocker lock(&m_lock);
    return m_colonyClient;
}

// Changes memory only; SaveColonyClientInfo writes it to disk.
void TSystemConfigHandler::SetColonyClient(const ColonyClientInfo &client)
{
    QMutexLocker lock(&m_lock);
    m_colonyClient = client;
}

// Fills the caller's object and leaves the process-wide settings alone; Initialize is what
// publishes them.
void TSystemConfigHandler::LoadGprsColonySettings(GprsColonySettingsInfo &settings) const
{
    QMutexLocker lock(&m_lock);
    ClusterFiles().LoadSettings(settings, m_protector);
}

void TSystemConfigHandler::SaveGprsColonySettings(const GprsColonySettingsInfo &settings)
{
    QMutexLocker lock(&m_lock);
    const TGprsClusterFiles files = ClusterFiles();
    if (!files.SaveSettings(settings, m_protector))
        ReportWriteFailure(files.SettingsFile() + QStringLiteral(" not saved"));
}

void TSystemConfigHandler::LoadGprsGroups(TGprsColonyCardGroupsInfo &groups) const
{
    QMutexLocker lock(&m_lock);
    ClusterFiles().LoadGroups(groups, GprsColonySettingsInfo::Global());
}

void TSystemConfigHandler::SaveGprsGroups(const TGprsColonyCardGroupsInfo &groups)
{
    QMutexLocker lock(&m_lock);
    const TGprsClusterFiles files = ClusterFiles();
    if (!files.SaveGroups(groups, m_protector))
        ReportWriteFailure(files.GroupsFile() + QStringLiteral(" not saved"));
    // Read back from disk even after a failed save, so the cached names match the stored groups
    // and not the ones passed in.
    LoadGprsCardNames();
}

void TSystemConfigHandler::LoadGprsCardNames()
{
    QMutexLocker lock(&m_lock);
    m_gprsCardNames = ClusterFiles().LoadCardNames();
}

bool TSystemConfigHandler::IsGprsCardName(const QString &screenName) const
{
    QMutexLocker lock(&m_lock);
    // Compares whole names without regard to letter case, against the cached list and not the
    // file.
    return m_gprsCardNames.contains(screenName, Qt::CaseInsensitive);
}

bool TSystemConfigHandler::RenameGprsCard(const QString &oldName, const QString &newName)
{
    QMutexLocker lock(&m_lock);
    if (!ClusterFiles().RenameCard(oldName, newName))
        return false;
    // The cached names would otherwise keep the old name, and IsGprsCardName would answer by it.
    LoadGprsCardNames();
    return true;
}

void TSystemConfigHandler::LoadColonyClientInfo()
{
    QMutexLocker lock(&m_lock);
    ClusterFiles().LoadClient(m_colonyClient, m_protector);
}

void TSystemConfigHandler::SaveColonyClientInfo()
{
    QMutexLocker lock(&m_lock);
    if (!ClusterFiles().SaveClient(m_colonyClient, m_protector))
        ReportWriteFailure(ConfigsFile() + QStringLiteral(" not saved"));
}

void TSystemConfigHandler::LoadGprsIdFilters()
{
    QMutexLocker lock(&m_lock);
    const QString path = ClusterFiles().FiltersFile();
    // Having no filter file is an ordinary state and stays silent; the message is for a file that
    // exists but does not load.
    if (!m_filters.LoadFromFile(path) && QFileInfo::exists(path))
        TLogHandler::Log(path + QStringLiteral(" is damaged; no GPRS id filters"));
}
