// The project document's state, its life cycle (open, the start project, new, save, the
// save-changes question), the screen look-ups and the configuration's scan-set notices.
#include "document/uProjectDocument.h"

#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "uDm.h"
#include "uProjectHandler.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

TProjectDocument::TProjectDocument(const TProjectServices &services, QObject *parent)
    : QObject(parent), m_services(services), m_texts(services.Language), m_names(m_texts),
      m_limits(m_texts, services.CardModels)
{
    m_newProjectName = m_texts.Message(QStringLiteral("Comm.NewProjectName"), QStringLiteral("(新工程)"));
    m_screens.SetOnChanged([this](const void *) { MarkChanged(); });
    FollowRegionEvents();
}

TProjectDocument::~TProjectDocument() // NOLINT(bugprone-exception-escape)
{
    // The screens go while the document is whole, and without telling anyone.
    m_screens.SetOnChanged(nullptr);
    m_currentScreen = nullptr;
    m_copySource = {};
    m_screens.Clear();
}

Tdm &TProjectDocument::Db()
{
    if (m_db)
        return *m_db;
    if (!m_ownDb)
        m_ownDb = std::make_unique<Tdm>();
    return *m_ownDb;
}

// ---- state -------------------------------------------------------------------------------

void TProjectDocument::SetCurrentScreen(TLedFactory *screen)
{
    if (screen == m_currentScreen)
        return;
    m_currentScreen = screen;
    Q_EMIT currentScreenChanged(screen);
}

void TProjectDocument::SetModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void TProjectDocument::MarkChanged() noexcept
{
    if (m_recording)
        return;
    try {
        SetModified(true);
    } catch (...) {
        // A view's failure must not reach the model's setter that reported the change.
        m_modified = true;
    }
}

void TProjectDocument::SetFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    Q_EMIT fileNameChanged(fileName);
}

void TProjectDocument::RecordLastProject(const QString &fileName)
{
    if (m_services.Config)
        m_services.Config->SetLastProjectFileName(fileName);
}

bool TProjectDocument::Contains(const TProjectItem &item) const
{
    switch (item.Level()) {
    case 3:
        if (!item.Program || !item.Program->Regions().Contains(item.Region))
            return false;
        [[fallthrough]];
    case 2:
        if (!item.Screen || !item.Screen->Programs().Contains(item.Program))
            return false;
        [[fallthrough]];
    case 1:
        return m_screens.Contains(item.Screen);
    default:
        return false;
    }
}

TProjectItem TProjectDocument::Resolve(const TProjectItem &item) const
{
    return Contains(item) ? item : TProjectItem();
}

TProjectItem TProjectDocument::FirstItem() const
{
    if (m_screens.IsEmpty())
        return {};
    TLedFactory *screen = m_screens.First();
    if (screen->Programs().IsEmpty())
        return TProjectItem::Of(screen);
    TProgramInfo *program = screen->Programs().First();
    if (program->Regions().IsEmpty())
        return TProjectItem::Of(screen, program);
    return TProjectItem::Of(screen, program, program->Regions().First());
}

// ---- life cycle --------------------------------------------------------------------------

void TProjectDocument::Release()
{
    SetCurrentScreen(nullptr);
    m_copySource = {};
    m_screens.Clear();
}

void TProjectDocument::Clear()
{
    Q_EMIT aboutToReplace();
    Release();
    Q_EMIT replaced();
}

TProjectOutcome TProjectDocument::Load(const QString &fileName)
{
    TProjectOutcome outcome;
    if (!QFileInfo(fileName).isFile()) {
        outcome.Problems << m_texts.FormFormat(QStringLiteral("Messages.ProjectFileMissing"),
                                               QStringLiteral("工程文件不存在：%s"),
                                               {QDir::toNativeSeparators(fileName)});
        return outcome;
    }
    // Read into a list of its own: a file that fails leaves the open project as it was.
    TLedFactoryList loaded;
    TReadReport report;
    try {
        report = TProjectHandler::Instance().Load(Db(), loaded, fileName);
    } catch (const TModelError &error) {
        outcome.Problems << error.Text();
        return outcome;
    }
    // Before anything is shown: a project copied to another folder with its pictures shows
    // them from there; what is still missing is named once the project is shown.
    outcome.Missing = TItemFileLocator::FindMoved(loaded, fileName);
    Q_EMIT aboutToReplace();
    Release();
    // The list hands its change handler to every screen added, down to each region.
    while (!loaded.IsEmpty())
        m_screens.Add(loaded.ExtractAt(0));
    Q_EMIT replaced();
    SetModified(false);
    outcome.Done = true;
    outcome.Select = FirstItem();
    if (!report.IsEmpty())
        outcome.Problems << m_texts.Form(QStringLiteral("Messages.ProjectPartlyRead"),
                                         QStringLiteral("工程中有部分内容无法读取，已使用默认值："))
                                + QStringLiteral("\n") + report.Text() + QStringLiteral("\n\n")
                                + m_texts.Form(QStringLiteral("Messages.ProjectKeptAsIs"),
                                               QStringLiteral("原文件保持不变；保存时会在同一文件夹中保留原文件的副本（*.damaged.qdp）。"));
    return outcome;
}

TProjectOutcome TProjectDocument::Open(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == m_fileName)
        return {};
    TProjectOutcome outcome = Load(fileName);
    if (!outcome.Done)
        return outcome;
    SetFileName(fileName);
    RecordLastProject(fileName);
    SetModified(false);
    return outcome;
}

TProjectOutcome TProjectDocument::OpenStart(const QString &startFile, const TAskFileName &ask)
{
    const bool fromCommandLine = !startFile.isEmpty();
    QString name = fromCommandLine     ? startFile
                   : m_services.Config ? m_services.Config->GetLastProjectFileName()
                                       : QString();
    if (!fromCommandLine && (name.isEmpty() || !QFileInfo(name).isFile()))
        name = TSystemConfigHandler::GetDefaultProjectFile();
    TProjectOutcome outcome;
    bool keepUnsaved = false;
    if (fromCommandLine || QFileInfo(name).isFile()) {
        outcome = Load(name);
        if (outcome.Done) {
            SetFileName(QFileInfo(name).absoluteFilePath());
            RecordLastProject(m_fileName);
        } else {
            // The file that failed is never written over: its first save asks where.
            SetFileName(m_newProjectName);
            keepUnsaved = true;
        }
    } else {
        SetFileName(name);
        RecordLastProject(name);
    }
    if (m_screens.IsEmpty()) {
        const TProjectOutcome added = AddScreen(true);
        outcome.Select = added.Select;
        if (!keepUnsaved) {
            const TProjectOutcome saved = Save(ask);
            outcome.Problems << saved.Problems;
            outcome.Notes << saved.Notes;
        }
    }
    SetModified(false);
    return outcome;
}

TProjectOutcome TProjectDocument::New()
{
    Clear();
    // No file until the first save, which asks for one: no file is replaced unasked.
    SetFileName(m_newProjectName);
    SetModified(false);
    TProjectOutcome outcome = AddScreen(false);
    // Nothing the user made is at stake yet.
    SetModified(false);
    return outcome;
}

TProjectOutcome TProjectDocument::SaveTo(const QString &fileName, bool adoptName)
{
    TProjectOutcome outcome;
    try {
        TProjectHandler::Instance().Save(Db(), m_screens, fileName);
    } catch (const TModelError &error) {
        outcome.Problems << error.Text();
        return outcome;
    }
    if (adoptName)
        SetFileName(fileName);
    RecordLastProject(fileName);
    SetModified(false);
    outcome.Done = true;
    return outcome;
}

TProjectOutcome TProjectDocument::Save(const TAskFileName &ask)
{
    if (HasFile())
        return SaveTo(m_fileName, false);
    if (m_screens.IsEmpty()) {
        TProjectOutcome outcome;
        outcome.Done = true;
        outcome.Notes << m_texts.Message(QStringLiteral("Comm.ProjectNull"), QStringLiteral("没有内容可保存！"));
        return outcome;
    }
    const QString name = ask ? ask() : QString();
    return name.isEmpty() ? TProjectOutcome() : SaveTo(name, true);
}

TProjectOutcome TProjectDocument::SaveAs(const TAskFileName &ask)
{
    if (m_screens.IsEmpty()) {
        TProjectOutcome outcome;
        outcome.Notes << m_texts.Message(QStringLiteral("Comm.ProjectNull"), QStringLiteral("没有内容可保存！"));
        return outcome;
    }
    const QString name = ask ? ask() : QString();
    return name.isEmpty() ? TProjectOutcome() : SaveTo(name, true);
}

int TProjectDocument::AskSaveChanges(const TAskYesNoCancel &ask, const std::function<bool()> &save)
{
    if (!m_modified)
        return IDYES;
    const int answer =
        ask(m_texts.Message(QStringLiteral("Comm.ProjectChangedPrompt"), QStringLiteral("工程内容也改变，保存吗？")));
    if (answer == IDYES && !save())
        return IDCANCEL; // the save failed or its dialog was cancelled: nothing is lost
    if (answer == IDYES || answer == IDNO) {
        SetModified(false);
        return answer;
    }
    return IDCANCEL;
}

void TProjectDocument::Retranslate()
{
    const QString text = m_texts.Message(QStringLiteral("Comm.NewProjectName"), QStringLiteral("(新工程)"));
    const bool withoutFile = !HasFile();
    m_newProjectName = text;
    if (withoutFile)
        SetFileName(text);
}

// ---- look-ups ----------------------------------------------------------------------------

TLedFactory *TProjectDocument::FindScreenByName(const QString &name) const
{
    for (const auto &screen : m_screens.Items()) {
        if (screen->MonitorInfo().Name() == name)
            return screen.get();
    }
    return nullptr;
}

QList<TLedFactory *> TProjectDocument::ScreensByNames(const QStringList &names) const
{
    QList<TLedFactory *> found;
    for (const QString &name : names) {
        if (TLedFactory *screen = FindScreenByName(name))
            found.append(screen);
    }
    return found;
}

QStringList TProjectDocument::ScreenNames() const
{
    return TProjectNames::NamesOf(m_screens);
}

// ---- scan sets ---------------------------------------------------------------------------

void TProjectDocument::ScanSetDeleted(int index)
{
    // The notice comes before the set leaves the list: every screen takes its set from the
    // list as it will be, so a screen that moves down keeps the set it had.
    QList<TScanSetInfo> after = m_services.Config ? m_services.Config->ScanSets() : QList<TScanSetInfo>();
    if (index >= 0 && index < after.size())
        after.removeAt(index);
    for (const auto &screen : m_screens.Items()) {
        TMonitorInfo &info = screen->MonitorInfo();
        const int current = info.ScanSetIndex();
        const int moved = current == index  ? 0
                          : current > index ? current - 1
                                            : current;
        if (moved >= 0)
            info.RefreshScanSet(moved, after);
    }
}

void TProjectDocument::ScanSetAdded()
{
    // The new set already stands in front of the user sets.
    const QList<TScanSetInfo> sets = m_services.Config ? m_services.Config->ScanSets() : QList<TScanSetInfo>();
    for (const auto &screen : m_screens.Items()) {
        TMonitorInfo &info = screen->MonitorInfo();
        if (info.ScanSet().UserIndex >= 0)
            info.RefreshScanSet(info.ScanSetIndex() + 1, sets);
    }
}

void TProjectDocument::ReloadUserScanSets()
{
    if (!m_services.Config)
        return;
    // The user sets are numbered by their names' order; a new one may come before others.
    std::vector<QString> names;
    for (const auto &screen : m_screens.Items()) {
        const TMonitorInfo &info = screen->MonitorInfo();
        names.push_back(info.ScanSetIndex() >= 0 && info.ScanSet().IsUserScanSet() ? info.ScanSet().Name : QString());
    }
    m_services.Config->LoadUserScanSets();
    const QList<TScanSetInfo> sets = m_services.Config->ScanSets();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        // A set that is gone leaves its screens on set 0, as a deleted set does.
        int found = 0;
        for (int s = 0; s < sets.size(); ++s) {
            if (sets[s].IsUserScanSet() && sets[s].Name == names[i]) {
                found = s;
                break;
            }
        }
        m_screens.Items()[i]->MonitorInfo().RefreshScanSet(found, sets);
    }
}
