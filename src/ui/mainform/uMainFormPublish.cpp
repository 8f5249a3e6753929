// The main window's publishing and card actions: the content check, send, drive export,
// batch send, the screen and communication dialogs, the card search, the single commands
// and the start of the scan-setup wizard.
#include "mainform/uMainForm.h"

#include "publish/UsbForm.h"
#include "publish/uDialogNetworkSetting.h"
#include "publish/uDialogProtocolOnOff.h"
#include "publish/uDialogProtocolQueryModel.h"
#include "publish/uDialogProtocolSetDateTime.h"
#include "publish/uDialogProtocolSetLight.h"
#include "publish/uDialogSearchCard.h"
#include "publish/uDialogSend.h"
#include "publish/uRegionContentCheck.h"
#include "publish/uSendDataThread.h"
#include "screen/uDialogMonitorSetting.h"
#include "mainform/uPropertyPanel.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "uLogHandler.h"
#include "language/uMessageBoxes.h"
#include "uProgramInfo.h"
#include "regions/uRegionInfo.h"
#include "uScanSetReloadServer.h"
#include "config/uSystemConfigHandler.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTreeWidget>

void TMainForm::CreatePublishActions()
{
    const struct
    {
        const char *name;
        const char16_t *caption;
        const char *shortcut;
        void (TMainForm::*run)();
    } actions[] = {
        {"ActionModifyMonitorParams", u"屏体参数", "F3", &TMainForm::ActionModifyMonitorParamsExecute},
        {"ActionNetworkSetting", u"通讯参数", "F4", &TMainForm::ActionNetworkSettingExecute},
        {"ActionConfigOrvixSet", u"自动配置单元板", "", &TMainForm::ActionConfigOrvixSetExecute},
        {"ActionProtocolSetDateTime", u"校时", "F5", &TMainForm::RunCommandDialog<TDlgProtocolSetDateTime>},
        {"ActionProtocolSetLight", u"亮度调节", "F6", &TMainForm::RunCommandDialog<TDlgProtocolSetLight>},
        {"ActionProtocolQueryModel", u"请求型号", "F7", &TMainForm::RunCommandDialog<TDlgProtocolQueryModel>},
        {"ActionProtocolOnOff", u"软件开关屏", "F8", &TMainForm::RunCommandDialog<TDlgProtocolOnOff>},
        {"ActionSend", u"发送", "F10", &TMainForm::ActionSendExecute},
        {"ActionExportToUsb", u"导入U盘", "F11", &TMainForm::ActionExportToUsbExecute},
        {"ActionBatchSend", u"发送所有屏幕", "", &TMainForm::ActionBatchSendExecute},
        {"ActionSearchCard", u"查屏", "", &TMainForm::ToolButtonSearchCardClick},
    };
    for (const auto &entry : actions) {
        const auto run = entry.run;
        OnAction(MakeAction(entry.name, QString::fromUtf16(entry.caption), QLatin1String(entry.shortcut)),
                 [this, run]() { (this->*run)(); });
    }
}

QString TMainForm::ScanSetServerName() const
{
    return m_reloadServer ? m_reloadServer->ServerName() : QString();
}

QString TMainForm::StartScanSetServer()
{
    // Only the wizard this window starts talks to the server, and it learns the name from
    // its argument: the server is needed from the first start of the wizard on, never
    // before the window shows.
    if (!m_reloadServer) {
        m_reloadServer = new TScanSetReloadServer(
            [this] {
                ReloadUserScanSets();
                return m_config != nullptr;
            },
            this);
    }
    m_reloadServer->Listen();
    return m_reloadServer->ServerName();
}

int TMainForm::RunCardDialog(QDialog &dialog)
{
    // Centred on the main window, modal, freed by the caller when it returns.
    dialog.adjustSize();
    dialog.move(frameGeometry().center() - dialog.rect().center());
    return dialog.exec();
}

// ---- the content check ------------------------------------------------------------------

int TMainForm::MarkEmptyRegions(int &contentCount)
{
    int empty = 0;
    contentCount = 0;
    if (!CurrentScreen())
        return 0;
    for (const auto &program : CurrentScreen()->Programs().Items()) {
        for (const auto &region : program->Regions().Items()) {
            const bool isEmpty = RegionContentCheck::IsRegionEmpty(*region);
            region->SetIsEmpty(isEmpty);
            ++(isEmpty ? empty : contentCount);
        }
    }
    return empty;
}

bool TMainForm::CheckScreenContent()
{
    if (!CurrentScreen())
        return false;
    int content = 0;
    const int empty = MarkEmptyRegions(content);
    if (content == 0) {
        ShowInformation(this,
                        empty == 0 ? FormText(QStringLiteral("Messages.HaveNoRegions"),
                                              QStringLiteral("当前节目无区域！无法进行操作！"))
                                   : FormText(QStringLiteral("Messages.AllRegionsIsNull"),
                                              QStringLiteral("当前节目所有区域都为空！无法进行操作！")),
                        m_appCaption);
        return false;
    }
    if (empty > 0)
        return AskYesNo(this,
                        FormText(QStringLiteral("Messages.ConfHaveNulRegions"),
                                 QStringLiteral("检测到空的字幕或图文区域，继续操作吗？")),
                        m_appCaption)
               == IDYES;
    return true;
}

void TMainForm::AskToSelectMonitor()
{
    ShowInformation(this, FormText(QStringLiteral("Messages.AskToSelectMonitor"), QStringLiteral("请选择一个屏幕！")),
                    m_appCaption);
}

// ---- send and export ----------------------------------------------------------------------

bool TMainForm::SendCurrentScreen(bool autoClose)
{
    TDlgSend dialog(this);
    dialog.SetLedFactory(CurrentScreen());
    dialog.SetDocument(m_document.get());
    dialog.SetAutoClose(autoClose);
    dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    // Until the dialog closes the status bar tells of this send, not of the one before.
    const QString screen = CurrentScreen() ? CurrentScreen()->MonitorInfo().Name() : QString();
    ShowStatusNote([screen] { return SendTexts::Format("Comm.SendingScreen", u"正在向屏幕“%s”发送…", screen); },
                   0x000000);
    RunCardDialog(dialog);
    ShowSendOutcome(dialog);
    return !dialog.SendFailed();
}

namespace {

// Sentences one after the other: a Latin one is followed by a blank, a Chinese one ends
// with its own full stop.
QString JoinSentences(const QStringList &sentences)
{
    QString text;
    for (const QString &sentence : sentences) {
        if (!text.isEmpty() && text.back().unicode() < 0x3000)
            text += u' ';
        text += sentence;
    }
    return text;
}

} // namespace

void TMainForm::ShowSendOutcome(const TDlgSend &dialog)
{
    // A new card model reached the views through the document.
    const TCardChange &change = dialog.CardChange();
    if (dialog.LastLogLine().isEmpty()) {
        ShowStatusNote([] { return QString(); }, 0x000000);
        return;
    }
    constexpr QRgb blue = 0x0000FF;
    constexpr QRgb red = 0xFF0000;
    if (dialog.SendFailed()) {
        // A failure's text names the reason and the file as the job found them.
        QString line = JoinSentences(QStringList{dialog.LastLogLine()} + TDlgSend::CardChangeTexts(change));
        ShowStatusNote([line = std::move(line)] { return line; }, red);
        return;
    }
    ShowStatusNote(
        [change] {
            return JoinSentences(QStringList{SendTexts::Text("Comm.SendDataFileSuccess", u"发送成功。")}
                                 + TDlgSend::CardChangeTexts(change));
        },
        blue);
}

void TMainForm::SaveBeforeSending()
{
    // The card gets what the editor holds; the save keeps the file in step with it. A
    // project unchanged since it was opened or saved is not written again.
    if (Modified() || !m_document->HasFile() || !QFileInfo::exists(ProjectFileName()))
        ActionSaveProjectExecute();
}

bool TMainForm::ReadyToDeliverCurrentScreen()
{
    if (Locked())
        return false;
    if (!CurrentScreen()) {
        AskToSelectMonitor();
        return false;
    }
    if (!CheckScreenContent())
        return false;
    // Saved first, then delivered whatever the save gave: its own message says what failed.
    SaveBeforeSending();
    return true;
}

void TMainForm::ActionSendExecute()
{
    if (ReadyToDeliverCurrentScreen())
        SendCurrentScreen(false);
}

void TMainForm::ActionExportToUsbExecute()
{
    if (!ReadyToDeliverCurrentScreen())
        return;
    TDlgUsbForm dialog(this);
    if (m_driveLister)
        dialog.SetDriveLister(m_driveLister);
    dialog.SetLedFactory(CurrentScreen());
    RunCardDialog(dialog);
}

void TMainForm::ActionBatchSendExecute()
{
    if (Locked())
        return;
    QString failures;
    if (CurrentScreen()) {
        if (!CheckScreenContent())
            return;
        SaveBeforeSending();
    }
    // Every screen is checked before the first one is sent.
    const int count = Screens().Count();
    for (int i = 0; i < count; ++i) {
        m_projectTree->Select(TProjectItem::Of(Screens()[i]));
        if (CurrentScreen() && !CheckScreenContent())
            return;
    }
    for (int i = 0; i < count; ++i) {
        m_projectTree->Select(TProjectItem::Of(Screens()[i]));
        if (!CurrentScreen()) {
            AskToSelectMonitor();
            continue;
        }
        if (!CheckScreenContent())
            return;
        if (!SendCurrentScreen(true))
            failures += CurrentScreen()->MonitorInfo().Name() + QStringLiteral("\r\n");
    }
    if (!failures.isEmpty())
        ShowWarning(this,
                    FormText(QStringLiteral("Messages.BatchSendErrorMessage"), QStringLiteral("以下屏幕发送失败："))
                        + QStringLiteral("\r\n") + failures,
                    m_appCaption);
}

// ---- screen and communication parameters --------------------------------------------------

void TMainForm::ActionModifyMonitorParamsExecute()
{
    if (Locked() || !CurrentScreen())
        return;
    TLedFactory &screen = *CurrentScreen();
    TMonitorInfo &info = screen.MonitorInfo();
    TdlgMonitorSetting dialog(this, true);
    dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    dialog.setWindowTitle(m_language->GetFormCaption(&dialog, QStringLiteral("屏幕参数")) + QStringLiteral(" - ")
                          + FormFormat(QStringLiteral("Messages.MonitorName"), QStringLiteral("显示屏%d"), {screen.Id() + 1}));
    dialog.LoadFromMonitor(&info);
    if (RunCardDialog(dialog) != QDialog::Accepted)
        return;
    m_document->SetScreenParams(screen, [&dialog](TMonitorInfo &params) {
        dialog.ApplyTo(params);
        params.SetUseAdvancedConfig(dialog.AdvancedVisible());
    });
}

void TMainForm::ActionNetworkSettingExecute()
{
    if (Locked() || !CurrentScreen())
        return;
    TDlgNetworkSetting dialog(this);
    dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    dialog.SetMonitorInfo(&CurrentScreen()->MonitorInfo());
    if (RunCardDialog(dialog) == QDialog::Accepted)
        ActionModifyMonitorParamsExecute();
}

void TMainForm::ToolButtonSearchCardClick()
{
    if (Locked())
        return;
    int result = 0;
    {
        TDlgSearchCard dialog(this);
        dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
        if (CurrentScreen())
            dialog.SetMonitorInfo(&CurrentScreen()->MonitorInfo());
        result = RunCardDialog(dialog);
    }
    if (result == TDlgSearchCard::mrSetMonitor)
        ActionModifyMonitorParamsExecute();
    else if (result == TDlgSearchCard::mrManualSetting)
        ActionNetworkSettingExecute();
}

// ---- single commands --------------------------------------------------------------------

template <typename TDialog> void TMainForm::RunCommandDialog()
{
    if (Locked() || !CurrentScreen())
        return;
    TDialog dialog(this);
    dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    dialog.SetMonitorInfo(&CurrentScreen()->MonitorInfo());
    RunCardDialog(dialog);
}

// ---- the scan-setup wizard ------------------------------------------------------------------

QString TMainForm::WizardProgram() const
{
    return m_wizardProgram.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zarlend"))
                                     : m_wizardProgram;
}

void TMainForm::ActionConfigOrvixSetExecute()
{
    // One argument, the name of this window's reload server; no shell in between. The
    // window neither waits for the wizard nor reports a failed start, but logs it.
    const QString program = WizardProgram();
    const QStringList arguments{StartScanSetServer()};
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, arguments))
        TLogHandler::Log(QStringLiteral("The scan-setup wizard did not start: %1").arg(program));
}
