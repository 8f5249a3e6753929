// The GPRS cluster dialog's commands on the checked terminals: power on and off, clock and
// status query. One worker at a time; each reply moves on to the next terminal.
#include "uDialogGprsColony.h"

#include "cluster/uGprsColonySettingsInfo.h"
#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "uColonyManager.h"
#include "uDateTimeText.h"
#include "uLogHandler.h"
#include "frames/uProtocolHelper.h"
#include "manager/uSendProtocolHelper.h"

#include <QDateTime>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Looks the radio button up by object name at any depth of the form. A name that is not found
// counts as unchecked, so a renamed button silently turns its command off.
bool Checked(const QObject &form, const char *radio)
{
    const auto *button = form.findChild<QRadioButton *>(QLatin1String(radio));
    return button && button->isChecked();
}

// Serves a terminal that has no stored parameters in RunNextTerminal, and the stored parameters
// themselves in QueryNextTerminal.
void ApplySettings(TGprsParameterInfo &gprs, const QString &terminalId)
{
    gprs.SetModemId(terminalId);
    GprsColonySettingsInfo::Global().ApplyTo(gprs);
}

// A status reply is outside input: its values are taken only where they fit the card
// model and the scan-set list; the others keep what the terminal had.
void ApplyStatus(TColonyCardInfo &card, const TColonyCardInfo &reply)
{
    // Without a configuration the count is 0, so the range test below refuses every scan-set index
    // and the terminal keeps its own.
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    const int scanSets = config ? config->ScanSetCount() : 0;
    card.Model = reply.Model;
    // The size is judged against the model in the reply, not the one the terminal had. Width and
    // height are taken as a pair or not at all.
    if (TColonyManager::FitsCardModel(reply.Model, reply.Width, reply.Height)) {
        card.Width = reply.Width;
        card.Height = reply.Height;
    } else {
        TLogHandler::Log(QStringLiteral("Terminal %1: size %2 x %3 out of range").arg(card.Id).arg(reply.Width).arg(reply.Height));
    }
    if (reply.ScanSetIndex >= 0 && reply.ScanSetIndex < scanSets)
        card.ScanSetIndex = reply.ScanSetIndex;
    if (reply.Capcity >= 0)
        card.Capcity = reply.Capcity;
    card.BrightValue = reply.BrightValue;
    card.IsTimingSwitchScreen = reply.IsTimingSwitchScreen;
}

} // namespace

void TDlgGprsColony::btnSendProtocolClick()
{
    if (!m_idle)
        return;
    if (CountCheckedRows() < 1) {
        ShowInformation(this, Text(QStringLiteral("Messages.NoItemChecked"), QStringLiteral("请选择终端！(使用选择框选择)")),
                        windowTitle());
        return;
    }
    // A connection failure in an earlier command leaves this flag set, and the next run would then
    // end before its first terminal. It must be cleared before any of the branches below.
    m_abortFlag = false;
    ClearColumn(TColonyManager::ccOperation);
    if (Checked(*this, "optRegularSend"))
        RegularGroupSend();
    else if (Checked(*this, "optCloneSend"))
        CloneGroupSend();
    else if (Checked(*this, "optOpenScreen"))
        StartRun(TRun::PowerOn);
    else if (Checked(*this, "optCloseScreen"))
        StartRun(TRun::PowerOff);
    else if (Checked(*this, "optTiming"))
        StartRun(TRun::Clock);
    else if (Checked(*this, "optQueryStatus"))
        StartRun(TRun::Query);
}

// Fixes the list of terminals at the start. RunNextTerminal works through these ids, while a query
// uses them just for the range of the bar and walks the rows of the list instead.
void TDlgGprsColony::StartRun(TRun run)
{
    m_run = run;
    m_runIds = GetCheckedDeviceIds();
    m_runNext = 0;
    SetIdle(false);
    m_progressBar->setRange(0, static_cast<int>(m_runIds.size()));
    m_progressBar->setValue(0);
    if (run == TRun::Query) {
        m_queryIndex = 0;
        ClearColumn(TColonyManager::ccOnline);
        QueryNextTerminal();
    } else {
        RunNextTerminal();
    }
}

// Holds the one worker of the run. The time-out and the connection have to be in place before
// Start, or the reply could be lost. The command number is not needed here because Completed
// delivers it with the result.
void TDlgGprsColony::StartWorker(int command, std::unique_ptr<SendProtocolHelper> helper)
{
    Q_UNUSED(command);
    m_helper = std::move(helper);
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TDlgGprsColony::HandleCommandReply);
    m_helper->Start();
}

// Sends to one terminal and returns; HandleCommandReply calls it again. With three ids the calls
// at m_runNext 0, 1 and 2 each send, and the fourth finds 3 and ends the run.
void TDlgGprsColony::RunNextTerminal()
{
    if (m_abortFlag || m_runNext >= m_runIds.size()) {
        EndRun();
        return;
    }
    // The index moves on before the send, so until the reply arrives m_currentId names the
    // terminal addressed and m_runNext the one after it.
    m_currentId = m_runIds.at(m_runNext++);
    SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.SendStatusSending"), QStringLiteral("发送中")));
    // A screen of nothing but the terminal: the default time-out and frame size.
    const TColonyCardInfo *card = m_groups.FindCardById(m_currentId);
    // Works on a local copy, so nothing set for this command reaches the stored terminal.
    TGprsParameterInfo gprs;
    if (card)
        gprs.Assign(*card->GprsParameter);
    else
        ApplySettings(gprs, m_currentId);
    gprs.SetModemId(m_currentId);
    TScreenSnapshot screen;
    screen.Target = TTransportTarget::From(TProtocolType::Gprs, &gprs);
    screen.Target.Source = nullptr; // the copy lives only here
    screen.OpenScreen = m_run == TRun::PowerOn ? 1 : 0;
    screen.Timing = DateTimeText::WallClock(QDateTime::currentDateTime());
    // Whatever is neither Clock nor PowerOn becomes a screen-off command. A new TRun value that
    // comes through here needs its own case, or it would switch the terminals off.
    const int command = m_run == TRun::Clock     ? SendProtocolHelper::spcSetDateTime
                        : m_run == TRun::PowerOn ? SendProtocolHelper::spcScreenOn
                                                 : SendProtocolHelper::spcScreenOff;
    StartWorker(command, std::make_unique<SendProtocolHelper>(command, screen));
}

// Finds the next checked row that has a stored terminal, starts its query and returns.
// m_queryIndex stays on that row until HandleQueryReply has used it. With row 0 unchecked and rows
// 1 and 2 checked, the first call stops at 1 and the call after the reply stops at 2.
void TDlgGprsColony::QueryNextTerminal()
{
    for (; m_queryIndex < m_listViewCards->topLevelItemCount(); ++m_queryIndex) {
        QTreeWidgetItem *row = m_listViewCards->topLevelItem(m_queryIndex);
        if (row->checkState(0) != Qt::Checked)
            continue;
        TColonyCardInfo *card = m_groups.FindCardById(GetRowDeviceId(row));
        if (!card)
            continue;
        m_currentId = card->Id;
        // Unlike the other commands, a query writes the common settings into the stored terminal's
        // own parameters.
        ApplySettings(*card->GprsParameter, card->Id);
        SendProtocolHelper::TArguments arguments;
        arguments.Target = TTransportTarget::From(TProtocolType::Gprs, card->GprsParameter.get());
        StartWorker(SendProtocolHelper::spcQueryGprsTerminal,
                    std::make_unique<SendProtocolHelper>(SendProtocolHelper::spcQueryGprsTerminal, std::nullopt,
                                                         arguments));
        return;
    }
    EndRun();
}

void TDlgGprsColony::HandleCommandReply(int command, const TProtocolResult &result)
{
    // The worker's last act was this report: it ends at once.
    m_helper.reset();
    if (command == SendProtocolHelper::spcQueryGprsTerminal) {
        HandleQueryReply(result);
        return;
    }
    // A socket error means the server was not reached, so it stops the whole run. Another failure
    // concerns this terminal alone, and the run goes on.
    if (result.Succeeded()) {
        SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.SendStatusSuccess"), QStringLiteral("成功")));
    } else if (result.ResultCode == ResultCodeType::SocketError) {
        SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.SendStatusConnectFail"), QStringLiteral("连接失败")));
        m_abortFlag = true;
    } else {
        SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.StatusOffline"), QStringLiteral("不在线")));
    }
    // The terminal that broke the run is not counted. If the second of three meets a socket error,
    // the bar stays at 1 and the third is not contacted.
    if (!m_abortFlag)
        m_progressBar->setValue(m_progressBar->value() + 1);
    RunNextTerminal();
}

void TDlgGprsColony::HandleQueryReply(const TProtocolResult &result)
{
    // The row comes from the index and the card from the id, so the list must keep its order while
    // a query is out.
    QTreeWidgetItem *row = m_listViewCards->topLevelItem(m_queryIndex);
    TColonyCardInfo *card = m_groups.FindCardById(m_currentId);
    if (result.ResultCode == ResultCodeType::SocketError) {
        SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.SendStatusConnectFail"), QStringLiteral("连接失败")));
        m_abortFlag = true;
        EndRun();
        return;
    }
    bool answered = result.Succeeded() && card;
    if (answered) {
        // Starts from the terminal's present values, so whatever the parser does not set passes
        // through ApplyStatus unchanged.
        TColonyCardInfo reply;
        reply.Model = card->Model;
        reply.Width = card->Width;
        reply.Height = card->Height;
        reply.ScanSetIndex = card->ScanSetIndex;
        reply.BrightValue = card->BrightValue;
        reply.IsTimingSwitchScreen = card->IsTimingSwitchScreen;
        reply.Capcity = card->Capcity;
        // A parse error is thrown before ApplyStatus is reached, so the card stays as it was and
        // the terminal is shown as offline.
        try {
            reply.ParseColonyStatus(ProtocolHelper::BytesToString(result.Data));
            ApplyStatus(*card, reply);
        } catch (const TColonyStatusError &error) {
            TLogHandler::Log(QString::fromStdString(error.what()));
            answered = false;
        }
    }
    if (answered && row) {
        TColonyManager::UpdateCardRow(*row, *card);
        SetRowOnline(row, true);
    } else {
        SetRowOperationText(m_currentId, Text(QStringLiteral("Messages.StatusOffline"), QStringLiteral("不在线")));
        SetRowOnline(row, false);
    }
    ++m_queryIndex;
    QueryNextTerminal();
}

// Reached at the normal end and after a connection failure alike. The dialog is made idle before
// the message is shown, and the flag stays set until the next command clears it.
void TDlgGprsColony::EndRun()
{
    m_run = TRun::None;
    m_currentId.clear();
    SetIdle(true);
    if (m_abortFlag)
        ShowServerUnreachable();
}
