// The project's life cycle: start project, new, open, save, save as, the save-changes
// question, the caption and the language switch.
#include "uMainForm.h"

#include "frames/uFrameOptionPicture.h"
#include "translation/uQtTranslations.h"
#include "rtfeditor/uDialogRtfEditor.h"

#include "uDialogAbout.h"
#include "uDm.h"
#include "uFileDialogs.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "uPavixApplication.h"
#include "uProjectHandler.h"
#include "regions/uItemFileLocator.h"
#include "uRegionParamsPanel.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QScrollBar>
#include <QTreeWidget>

void TMainForm::ActionShowDialogAboutExecute()
{
    if (Locked())
        return;
    TDlgAbout about(this);
    about.exec();
}

void TMainForm::UpdateCaption()
{
    const QString caption = m_language ? m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"))
                                       : QStringLiteral("Pavix图文编辑软件");
    const QString screen = m_currentScreen ? m_currentScreen->MonitorInfo().Name() : QString();
    setWindowTitle(TTextFormatter::FormatOr(QStringLiteral("%s - %s - %s"), QStringLiteral("%s - %s - %s"),
                                            {caption, screen, m_projectFileName}));
}

void TMainForm::RecordLastProject(const QString &fileName)
{
    if (m_config)
        m_config->SetLastProjectFileName(fileName);
}

int TMainForm::AskSaveChanges()
{
    if (!m_modified)
        return IDYES;
    const int answer = AskQuestion(
        this, MessageText(QStringLiteral("Comm.ProjectChangedPrompt"), QStringLiteral("工程内容也改变，保存吗？")),
        m_appCaption, true, true);
    if (answer == IDYES && !ActionSaveProjectExecute())
        return IDCANCEL; // the save failed or its dialog was cancelled: nothing is lost
    if (answer == IDYES || answer == IDNO) {
        m_modified = false;
        return answer;
    }
    return IDCANCEL;
}

void TMainForm::ClearProject()
{
    ReleaseProject();
    m_monitorFrame->ShowNothing();
    ShowNodePanels(nullptr);
}

void TMainForm::ReleaseProject()
{
    if (m_currentScreen && m_currentScreen->Previewing())
        ActionPreviewExecute();
    m_currentScreen = nullptr;
    m_copySource = nullptr;
    m_monitorFrame->ReleaseAllCanvases();
    m_monitorFrame->ForgetScreen();
    // The tree goes first: its change of selection must not reach freed screens.
    m_tree->blockSignals(true);
    m_tree->clear();
    m_tree->blockSignals(false);
    m_screens.Clear();
}

bool TMainForm::OpenProject(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        ShowWarning(this,
                    FormFormat(QStringLiteral("Messages.ProjectFileMissing"), QStringLiteral("工程文件不存在：%s"),
                               {QDir::toNativeSeparators(fileName)}),
                    m_appCaption);
        return false;
    }
    // The project is read into a list of its own: a file that fails leaves the open
    // project, its name and its saved state as they were.
    TLedFactoryList loaded;
    TReadReport report;
    try {
        report = TProjectHandler::Instance().Load(Db(), loaded, fileName);
    } catch (const TModelError &error) {
        ShowWarning(this, error.Text(), m_appCaption);
        return false;
    }
    // Before anything is drawn: a project copied to another folder with its pictures
    // shows them from there; what is still missing is named once the project is shown.
    const std::vector<TMissingItemFile> missing = TItemFileLocator::FindMoved(loaded, fileName);
    // A tree emptied and filled again keeps its scroll bar meanwhile: one hidden and shown
    // again lays out and paints the whole tree twice.
    const Qt::ScrollBarPolicy scrollPolicy = m_tree->verticalScrollBarPolicy();
    if (m_tree->verticalScrollBar()->isVisible())
        m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The old project's nodes leave the tree whole, to be filled with the new project's.
    m_tree->blockSignals(true);
    const QList<QTreeWidgetItem *> spare = m_tree->invisibleRootItem()->takeChildren();
    m_tree->blockSignals(false);
    // The panels and the canvas frame stay as they are until the first node is shown: a
    // panel hidden and shown again, or a frame shrunk and grown, is laid out and painted
    // whole, where showing the new project's values repaints only what differs.
    ReleaseProject();
    // The list hands the window's change handler (given it once, at construction) to every
    // screen added, down to each region: set again, it would walk the whole project twice.
    while (!loaded.IsEmpty())
        m_screens.Add(loaded.ExtractAt(0));
    m_tree->blockSignals(true);
    FillTree(spare);
    for (const TMissingItemFile &item : missing)
        MarkMissingFiles(*item.Region);
    m_tree->blockSignals(false);
    if (ScreenNodeCount() > 0) {
        SelectFirstNode();
    } else {
        m_monitorFrame->ShowNothing();
        ShowNodePanels(nullptr);
    }
    m_tree->setVerticalScrollBarPolicy(scrollPolicy);
    m_modified = false;
    if (!report.IsEmpty())
        ShowWarning(this,
                    FormText(QStringLiteral("Messages.ProjectPartlyRead"),
                             QStringLiteral("工程中有部分内容无法读取，已使用默认值：")) +
                        QStringLiteral("\n") + report.Text() + QStringLiteral("\n\n") +
                        FormText(QStringLiteral("Messages.ProjectKeptAsIs"),
                                 QStringLiteral("原文件保持不变；保存时会在同一文件夹中保留原文件的副本（*.damaged.qdp）。")),
                    m_appCaption);
    ReportMissingItemFiles(missing);
    return true;
}

void TMainForm::ReportMissingItemFiles(const std::vector<TMissingItemFile> &missing)
{
    if (missing.empty())
        return;
    // A long list is cut: the tree marks every region concerned.
    constexpr std::size_t MostLines = 12;
    QStringList lines{FormText(QStringLiteral("Messages.ProjectItemFilesMissing"),
                               QStringLiteral("以下项目的文件不存在，这些项目在区域中显示为空白："))};
    for (std::size_t i = 0; i < missing.size() && i < MostLines; ++i) {
        const TMissingItemFile &item = missing[i];
        lines << FormFormat(QStringLiteral("Messages.ProjectItemFileMissing"), QStringLiteral("%s / %s / %s：%s"),
                            {item.Screen, item.Program, item.RegionName, QDir::toNativeSeparators(item.FileName)});
    }
    if (missing.size() > MostLines)
        lines << FormFormat(QStringLiteral("Messages.ProjectItemFilesMore"), QStringLiteral("……另有 %d 个文件不存在。"),
                            {int(missing.size() - MostLines)});
    ShowWarning(this, lines.join(QLatin1Char('\n')), m_appCaption);
}

void TMainForm::SelectFirstNode()
{
    QTreeWidgetItem *node = ScreenNodeAt(0);
    if (!node)
        return;
    if (node->childCount() > 0) {
        node = node->child(0);
        if (node->childCount() > 0)
            node = node->child(0);
    }
    SelectNode(node);
}

void TMainForm::QueueStartProject()
{
    // Deriving a project's key alone takes a good part of a second: the window comes up
    // first and tells that it is opening; the open follows its first paint.
    SetProjectOpening(true);
    m_startPending = true;
    // A window the system never exposes (started minimised, say) opens its project all the same.
    QTimer::singleShot(1000, this, [this]() { OpenQueuedStartProject(); });
}

void TMainForm::OpenQueuedStartProject()
{
    // Both the first paint and the fallback come here; a message box of the open runs its
    // own event loop, in which the other must not start a second open.
    if (!m_startPending)
        return;
    m_startPending = false;
    Guarded([this]() { OpenStartProject(); });
    SetProjectOpening(false);
}

void TMainForm::SetProjectOpening(bool opening)
{
    m_projectOpening = opening;
    SetEditingEnabled(!opening);
    m_toolBarMain->setEnabled(!opening);
    if (opening)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    m_statusCode = 0;
    m_statusNote = nullptr;
    RewriteStatus();
}

void TMainForm::RewriteStatus()
{
    if (m_projectOpening)
        m_statusPanel->setText(FormText(QStringLiteral("Messages.ProjectOpening"), QStringLiteral("正在打开工程，请稍候...")));
    else if (m_statusNote)
        ShowStatusNote(m_statusNote, m_statusNoteColour);
    else
        ShowStatusCode(m_statusCode);
}

void TMainForm::OpenStartProject()
{
    const bool fromCommandLine = !m_startFile.isEmpty();
    QString name = fromCommandLine ? m_startFile : m_config->GetLastProjectFileName();
    if (!fromCommandLine && (name.isEmpty() || !QFileInfo(name).isFile()))
        name = TSystemConfigHandler::GetDefaultProjectFile();
    bool keepUnsaved = false;
    if (fromCommandLine || QFileInfo(name).isFile()) {
        if (OpenProject(name)) {
            m_projectFileName = QFileInfo(name).absoluteFilePath();
            RecordLastProject(m_projectFileName);
        } else {
            // The file that failed is never written over: the window stays on a project
            // without a file, whose first save asks where.
            m_projectFileName = m_newProjectName;
            keepUnsaved = true;
        }
    } else {
        m_projectFileName = name;
        RecordLastProject(name);
    }
    if (m_screens.IsEmpty()) {
        AddScreen(true, true);
        if (!keepUnsaved)
            ActionSaveProjectExecute();
    }
    m_modified = false;
    UpdateCaption();
}

void TMainForm::ActionNewProjectExecute()
{
    if (AskSaveChanges() == IDCANCEL)
        return;
    ClearProject();
    // A new project has no file until its first save, which asks for one: the default
    // file, or any other, is never replaced without the user's word.
    m_projectFileName = m_newProjectName;
    m_modified = false;
    UpdateCaption();
    AddScreen(false, true);
    // Nothing the user made is at stake yet.
    m_modified = false;
    UpdateCaption();
}

QString TMainForm::AskFileName(int kind, const QString &titleKey, const QString &titleDef, const QString &proposed)
{
    TFileDialogRequest request;
    request.Kind = static_cast<TFileDialogRequest::TKind>(kind);
    request.Title = FormText(titleKey, titleDef);
    request.Filter = TSystemConfigHandler::GetProjectFileFilter();
    request.Folder = TSystemConfigHandler::GetProjectFolder();
    request.ProposedName = proposed;
    request.DefaultSuffix = QStringLiteral("qdp");
    return m_fileDialogs ? m_fileDialogs->Ask(this, request) : QString();
}

void TMainForm::ActionOpenProjectExecute()
{
    if (AskSaveChanges() == IDCANCEL)
        return;
    const QString name = AskFileName(TFileDialogRequest::Open, QStringLiteral("dlgOpen.OpenProject.Title"),
                                     QStringLiteral("打开工程..."), QString());
    if (name.isEmpty() || name == m_projectFileName)
        return;
    if (!OpenProject(name))
        return;
    m_projectFileName = name;
    RecordLastProject(name);
    UpdateCaption();
    m_modified = false;
}

bool TMainForm::SaveTo(const QString &fileName, bool adoptName)
{
    try {
        TProjectHandler::Instance().Save(Db(), m_screens, fileName);
    } catch (const TModelError &error) {
        ShowWarning(this, error.Text(), m_appCaption);
        return false;
    }
    if (adoptName)
        m_projectFileName = fileName;
    RecordLastProject(fileName);
    if (adoptName)
        UpdateCaption();
    m_modified = false;
    return true;
}

bool TMainForm::ActionSaveProjectExecute()
{
    if (Locked())
        return false;
    if (m_projectFileName != m_newProjectName)
        return SaveTo(m_projectFileName, false);
    if (m_screens.IsEmpty()) {
        ShowInformation(this, MessageText(QStringLiteral("Comm.ProjectNull"), QStringLiteral("没有内容可保存！")),
                        m_appCaption);
        return true;
    }
    const QString name = AskFileName(TFileDialogRequest::Save, QStringLiteral("dlgSave.SaveProject.Title"),
                                     QStringLiteral("保存工程为..."), QStringLiteral("Quendra.qdp"));
    return !name.isEmpty() && SaveTo(name, true);
}

bool TMainForm::ActionSaveAsProjectExecute()
{
    if (m_screens.IsEmpty()) {
        ShowInformation(this, MessageText(QStringLiteral("Comm.ProjectNull"), QStringLiteral("没有内容可保存！")),
                        m_appCaption);
        return false;
    }
    const QString name = AskFileName(TFileDialogRequest::Save, QStringLiteral("dlgSave.SaveAsProject.Title"),
                                     QStringLiteral("另存工程为..."), QString());
    return !name.isEmpty() && SaveTo(name, true);
}

void TMainForm::ActionSelectLanguageExecute(QAction *sender)
{
    if (!sender)
        return;
    m_language->SelectLanguage(sender->data().toInt());
    if (!m_language->LanguageChanged())
        return;
    m_qtTranslations->Use(m_language->GetLanguageCode());
    m_language->TranslateForm(this);
    ApplyTreeSymbols();
    if (m_rtfEditor)
        m_rtfEditor->Retranslate();
    m_appCaption = m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"));
    TExceptionGuard::SetCaption(m_appCaption);
    m_newProjectName = [&]() {
        const QString text = MessageText(QStringLiteral("Comm.NewProjectName"), QStringLiteral("(新工程)"));
        // A project without a file keeps standing for itself under the new wording.
        if (m_projectFileName == m_newProjectName)
            m_projectFileName = text;
        return text;
    }();
    RewriteComposedTexts();
}

void TMainForm::RewriteComposedTexts()
{
    FillSpeedLists();
    if (m_regionParams)
        m_regionParams->ShowBorderDirectionTip();
    if (m_framePicture)
        m_framePicture->RewriteLines();
    RewriteStatus();
    UpdateCaption();
    // The screen panel's colour and link names.
    ShowScreenInfo();
    // The reasons of greyed controls are said in the new language.
    UpdateRegionActions();
    if (TRegionInfo *region = RegionOfNode(SelectedNode()))
        ShowRegionPages(region);
}

void TMainForm::ShowStatusCode(int code)
{
    static const struct
    {
        int code;
        const char *section;
        const char *key;
        const char16_t *def;
        QRgb colour;
    } statuses[] = {
        {0, "", "", u"", 0x000000},
        {1, "Messages", "Comm.ProtocolTestStart", u"正在连接控制卡，请稍候...", 0x0000FF},
        {2, "TDlgNetworkSetting", "Messages.LabelTestResult.Success.Caption", u"通讯测试成功！", 0x0000FF},
        {3, "TDlgNetworkSetting", "Messages.LabelTestResult.Fail.Caption", u"通讯测试失败！", 0xFF0000},
        {4, "Messages", "Comm.ProtocolSuccess", u"连接控制卡成功。", 0x0000FF},
        {5, "Messages", "Comm.ProtocolFail", u"操作失败，请检查串口或网络是否正常。", 0xFF0000},
        {6, "Messages", "Comm.ProtocolOnScreenSuccess", u"开屏成功！", 0x0000FF},
        {7, "Messages", "Comm.ProtocolOffScreenSuccess", u"关屏成功！", 0x0000FF},
        {8, "Messages", "Comm.ProtocolSetAutoOnOff", u"设置定时开关屏成功。", 0x0000FF},
        {16, "Messages", "Comm.ProtocolReadParamsSuccess", u"参数回读成功。", 0x0000FF},
        {17, "Messages", "Comm.ConnectColonyServerSuccess", u"连接集群服务器成功。", 0x0000FF},
        {18, "Messages", "Comm.ConnectColonyServerFail", u"连接集群服务器失败。", 0x0000FF},
        {19, "Messages", "Comm.ConnectingColonyServer", u"正在连接集群服务器，请稍后...", 0x0000FF},
        {20, "Messages", "Comm.ConfigSaveFail", u"配置文件无法保存，请检查配置文件夹。", 0xFF0000},
        {21, "Messages", "Comm.UnknownCardModel", u"控制卡型号未知，显示屏的设置保持不变。", 0xFF0000},
    };
    for (const auto &status : statuses) {
        if (status.code != code)
            continue;
        const QString def = QString::fromUtf16(status.def);
        const QString text = code == 0 || !m_language
                                 ? def
                                 : m_language->GetText(QLatin1String(status.section), QLatin1String(status.key), def);
        SetStatusText(text, status.colour);
        m_statusCode = code;
        m_statusNote = nullptr;
        return;
    }
}

void TMainForm::ShowStatusNote(std::function<QString()> note, QRgb colour)
{
    SetStatusText(note(), colour);
    m_statusNote = std::move(note);
    m_statusNoteColour = colour;
}

void TMainForm::SetStatusText(const QString &text, QRgb colour)
{
    QPalette palette = m_statusPanel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    m_statusPanel->setPalette(palette);
    m_statusPanel->setText(text);
    // A long note is cut at the window's edge; its tip shows it whole.
    m_statusPanel->setToolTip(text);
}

void TMainForm::ScanSetDeleted(int index)
{
    // The notice comes before the set leaves the list: every screen takes its set from the
    // list as it will be, so a screen that moves down keeps the set it had.
    QList<TScanSetInfo> after = m_config ? m_config->ScanSets() : QList<TScanSetInfo>();
    if (index >= 0 && index < after.size())
        after.removeAt(index);
    for (const auto &screen : m_screens.Items()) {
        TMonitorInfo &info = screen->MonitorInfo();
        const int current = info.ScanSetIndex();
        const int moved = current == index ? 0 : current > index ? current - 1 : current;
        if (moved >= 0)
            info.RefreshScanSet(moved, after);
    }
}

void TMainForm::ScanSetAdded()
{
    // The new set already stands in front of the user sets.
    const QList<TScanSetInfo> sets = m_config ? m_config->ScanSets() : QList<TScanSetInfo>();
    for (const auto &screen : m_screens.Items()) {
        TMonitorInfo &info = screen->MonitorInfo();
        if (info.ScanSet().UserIndex >= 0)
            info.RefreshScanSet(info.ScanSetIndex() + 1, sets);
    }
}

void TMainForm::ReloadUserScanSets()
{
    if (!m_config)
        return;
    // The user sets are numbered by their names' order; a new one may come before others.
    // Each screen on a user set follows its set by name.
    std::vector<QString> names;
    for (const auto &screen : m_screens.Items()) {
        const TMonitorInfo &info = screen->MonitorInfo();
        names.push_back(info.ScanSetIndex() >= 0 && info.ScanSet().IsUserScanSet() ? info.ScanSet().Name : QString());
    }
    m_config->LoadUserScanSets();
    const QList<TScanSetInfo> sets = m_config->ScanSets();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        TMonitorInfo &info = m_screens.Items()[i]->MonitorInfo();
        // A set that is gone leaves its screens on set 0, as a deleted set does.
        int found = 0;
        for (int s = 0; s < sets.size(); ++s) {
            if (sets[s].IsUserScanSet() && sets[s].Name == names[i]) {
                found = s;
                break;
            }
        }
        info.RefreshScanSet(found, sets);
    }
}
