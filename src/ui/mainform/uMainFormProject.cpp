// The project's life cycle: start project, new, open, save, save as, the save-changes
// question, the caption and the language switch.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionPicture.h"
#include "translation/uQtTranslations.h"
#include "rtfeditor/uDialogRtfEditor.h"

#include "uDialogAbout.h"
#include "uFileDialogs.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "uPavixApplication.h"
#include "regions/uItemFileLocator.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

// Turns the project commands into calls on m_document and shows what comes back. The document gets
// the save question and the save-name dialogs as callbacks, so it decides whether the user is
// asked at all. It answers with a TProjectOutcome, from which the tree, the messages and the
// return value are taken. The start project is queued first and opened later, with editing
// disabled in between. The status bar remembers a code or a function rather than just its text, so
// that a language switch can compose it again.
void TMainForm::ActionShowDialogAboutExecute()
{
    if (Locked())
        return;
    TDlgAbout about(this);
    about.exec();
}

// Works without a language handler and without a current screen: the first falls back to the
// built-in caption, the second leaves the middle part empty.
void TMainForm::UpdateCaption()
{
    const QString caption = m_language ? m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"))
                                       : QStringLiteral("Pavix图文编辑软件");
    const QString screen = CurrentScreen() ? CurrentScreen()->MonitorInfo().Name() : QString();
    setWindowTitle(TTextFormatter::FormatOr(QStringLiteral("%s - %s - %s"), QStringLiteral("%s - %s - %s"),
                                            {caption, screen, ProjectFileName()}));
}

// The result is compared with IDCANCEL by the callers, which must stop on it before they replace
// the project. The second callback reports whether the save was done, and gives false while the
// window is locked.
int TMainForm::AskSaveChanges()
{
    return m_document->AskSaveChanges(
        [this](const QString &question) { return AskQuestion(this, question, m_appCaption, true, true); },
        [this] { return ActionSaveProjectExecute(); });
}

// Loads straight away: the save question is the caller's business, as in ActionOpenProjectExecute.
bool TMainForm::OpenProject(const QString &fileName)
{
    return ShowOpened(m_document->Load(fileName));
}

bool TMainForm::ShowOpened(const TProjectOutcome &outcome)
{
    // The start project selects the screen it added also when its file failed.
    m_projectTree->ShowOpened(outcome.Missing, outcome.Select);
    // Messages come after the tree is updated, so the marks that the missing-files warning relies
    // on are there when its box opens.
    ShowOutcome(outcome);
    ReportMissingItemFiles(outcome.Missing);
    return outcome.Done;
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
    // With 15 missing files the box has the heading, 12 files and a line telling of 3 more; with
    // exactly 12 this line is left out.
    if (missing.size() > MostLines)
        lines << FormFormat(QStringLiteral("Messages.ProjectItemFilesMore"), QStringLiteral("……另有 %d 个文件不存在。"),
                            {int(missing.size() - MostLines)});
    ShowWarning(this, lines.join(QLatin1Char('\n')), m_appCaption);
}

void TMainForm::QueueStartProject()
{
    // Deriving a project's key alone takes a good part of a second: the window comes up
    // first and tells that it is opening; the open follows its first paint.
    SetProjectOpening(true);
    // Claimed by whichever of the two triggers comes first. The timer has the window as its
    // context object, so it does not fire once the window is destroyed.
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
    // Follows a failed outcome as well, since the outcome is not looked at here; without this call
    // editing and the toolbar would stay disabled and the busy cursor would remain.
    SetProjectOpening(false);
}

void TMainForm::SetProjectOpening(bool opening)
{
    // Set before RewriteStatus below, which reads it to choose the text.
    m_projectOpening = opening;
    SetEditingEnabled(!opening);
    m_toolBarMain->setEnabled(!opening);
    if (opening)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    // Forgets the earlier status at both ends of the open. Otherwise RewriteStatus would bring an
    // old note or code back as soon as the opening text goes.
    m_statusCode = 0;
    m_statusNote = nullptr;
    RewriteStatus();
}

void TMainForm::RewriteStatus()
{
    // The opening text outranks a note, and a note outranks a code. It is written to the label
    // alone, leaving the remembered note and code as they are.
    if (m_projectOpening)
        m_statusPanel->setText(FormText(QStringLiteral("Messages.ProjectOpening"), QStringLiteral("正在打开工程，请稍候...")));
    else if (m_statusNote)
        ShowStatusNote(m_statusNote, m_statusNoteColour);
    else
        ShowStatusCode(m_statusCode);
}

void TMainForm::OpenStartProject()
{
    ShowOpened(m_document->OpenStart(m_startFile, [this] { return AskSaveFileName(); }));
    UpdateCaption();
}

void TMainForm::ActionNewProjectExecute()
{
    if (AskSaveChanges() == IDCANCEL)
        return;
    // Brings the project tree back if the picture library has taken its place, so the new
    // project's selection is visible.
    ShowProjectTree();
    const TProjectOutcome outcome = m_document->New();
    ShowOutcome(outcome);
    m_projectTree->ShowOpened({}, outcome.Select);
    UpdateCaption();
}

// The kind travels as an int and is cast back, so pass only TFileDialogRequest::TKind values.
// Without a dialog provider the answer is an empty name.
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
    // The name is handed on unchecked, even when empty; Load decides what that means and the
    // outcome tells it.
    ShowOpened(m_document->Open(name));
    UpdateCaption();
}

// Shared by the plain save and the start project, and proposes a file name; the save-as dialog has
// its own title and proposes none.
QString TMainForm::AskSaveFileName()
{
    return AskFileName(TFileDialogRequest::Save, QStringLiteral("dlgSave.SaveProject.Title"),
                       QStringLiteral("保存工程为..."), QStringLiteral("Quendra.qdp"));
}

bool TMainForm::ActionSaveProjectExecute()
{
    // False here tells the save question that nothing was written.
    if (Locked())
        return false;
    const TProjectOutcome outcome = m_document->Save([this] { return AskSaveFileName(); });
    ShowOutcome(outcome);
    return outcome.Done;
}

bool TMainForm::ActionSaveAsProjectExecute()
{
    const TProjectOutcome outcome = m_document->SaveAs([this] {
        return AskFileName(TFileDialogRequest::Save, QStringLiteral("dlgSave.SaveAsProject.Title"),
                           QStringLiteral("另存工程为..."), QString());
    });
    ShowOutcome(outcome);
    return outcome.Done;
}

void TMainForm::ActionSelectLanguageExecute(QAction *sender)
{
    if (!sender)
        return;
    m_language->SelectLanguage(sender->data().toInt());
    // Nothing is rewritten when the choice leaves the language as it was.
    if (!m_language->LanguageChanged())
        return;
    m_qtTranslations->Use(m_language->GetLanguageCode());
    m_language->TranslateForm(this);
    m_projectTree->ApplySymbols();
    // The caption is kept in a member for the message boxes and handed to the exception guard
    // separately, so both need renewing. This has to precede any box shown in the new language.
    m_appCaption = m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"));
    TExceptionGuard::SetCaption(m_appCaption);
    m_document->Retranslate();
    RewriteComposedTexts();
}

// Renews the texts put together at run time from patterns, names and states. It runs last in the
// switch, when the language handler already gives the new texts.
void TMainForm::RewriteComposedTexts()
{
    m_propertyPanel->Retranslate();
    RewriteStatus();
    UpdateCaption();
    // The reasons of greyed controls are said in the new language.
    UpdateRegionActions();
    if (TRegionInfo *region = SelectedItem().Region)
        ShowRegionPages(region);
}

// Looks the code up in the table and remembers it for RewriteStatus. A code without an entry, such
// as 9, changes neither the text nor what is remembered. Code 0 blanks the panel and skips the
// language lookup.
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
        // Dropped because RewriteStatus prefers a note and would otherwise show it instead of this
        // code.
        m_statusNote = nullptr;
        return;
    }
}

// The note is called again on a language switch, long after the caller has returned, so it must
// own what it uses: SendCurrentScreen captures the screen's name by value. It must not be empty,
// as it is called at once.
void TMainForm::ShowStatusNote(std::function<QString()> note, QRgb colour)
{
    // Called before the move below, which leaves the parameter unusable.
    SetStatusText(note(), colour);
    m_statusNote = std::move(note);
    m_statusNoteColour = colour;
}

void TMainForm::SetStatusText(const QString &text, QRgb colour)
{
    QPalette palette = m_statusPanel->palette();
    // QColor::fromRgb ignores the alpha bits, so 0x0000FF, whose alpha is zero, still gives opaque
    // blue.
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    m_statusPanel->setPalette(palette);
    m_statusPanel->setText(text);
    // A long note is cut at the window's edge; its tip shows it whole.
    m_statusPanel->setToolTip(text);
}

void TMainForm::ScanSetDeleted(int index)
{
    m_document->ScanSetDeleted(index);
}

void TMainForm::ScanSetAdded()
{
    m_document->ScanSetAdded();
}

// Also run by the callback that StartScanSetServer gives the reload server, which is how the
// wizard's request reaches the document.
void TMainForm::ReloadUserScanSets()
{
    m_document->ReloadUserScanSets();
}
