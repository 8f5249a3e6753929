/*
 * Runs the send job of one screen. Showing the dialog arms a short one-shot timer; its handler
 * logs missing picture files, takes a job from the screen and the system configuration, and starts
 * a worker whose signals bring back log lines, progress, the card's answer and the end of the job.
 * The screen has to be bound before the dialog is shown, and the document too if a model the card
 * reports is to be taken over. m_busy ties the parts together: it is set before the job is taken,
 * and closing is refused until it is cleared.
 */
#include "uDialogSend.h"

#include "publish/uSendDataThread.h"
#include "uCardSnapshot.h"
#include "uDialogTexts.h"
#include "document/uProjectDocument.h"
#include "uMissingFilesLog.h"
#include "language/uLanguageHandler.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "config/uSystemConfigHandler.h"
#include "document/uProjectDocument.h"
#include "language/uTextFormatter.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long the last line stays readable before the dialog closes itself.
constexpr int kCloseDelayMs = 200;

} // namespace

TDlgSend::TDlgSend(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSend"));
    setWindowTitle(QStringLiteral("数据发送"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    m_memoStatus = new QPlainTextEdit(this);
    m_memoStatus->setObjectName(QStringLiteral("MemoStatus"));
    m_memoStatus->setReadOnly(true);
    m_memoStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoStatus->setMinimumSize(420, 180);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    m_labelStatus = new QLabel(panel);
    m_labelStatus->setObjectName(QStringLiteral("LabelStatus"));
    m_labelStatus->setTextFormat(Qt::PlainText);
    // A long line (a port the user may not open, say) wraps: the dialog keeps its width.
    m_labelStatus->setWordWrap(true);
    m_labelStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_labelProgress = new QLabel(panel);
    m_labelProgress->setObjectName(QStringLiteral("LabelProgress"));
    m_labelProgress->setTextFormat(Qt::PlainText);
    m_labelProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_labelStatus, 1);
    panelLayout->addWidget(m_labelProgress);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_memoStatus, 1);
    layout->addWidget(m_progressBar);
    layout->addWidget(panel);
    // The dialog follows its layout's size hint and cannot be resized by hand, which is why
    // ShowStatus has to change a minimum height to make room for a longer line.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timerSend = new QTimer(this);
    m_timerSend->setObjectName(QStringLiteral("TimerSend"));
    // One shot after 10 ms: the job is taken from the event loop, once showEvent has returned, and
    // not in the middle of showing the window.
    m_timerSend->setInterval(10);
    m_timerSend->setSingleShot(true);
    connect(m_timerSend, &QTimer::timeout, this, &TDlgSend::TimerSendTimer);
    FormCreate();
}

// Defined here and not in the header, because unique_ptr needs the complete TSendDataThread to
// delete it and the header only declares that class.
TDlgSend::~TDlgSend() = default;

void TDlgSend::FormCreate()
{
    DialogTexts::Translate(this);
    m_labelStatus->clear();
    m_labelProgress->clear();
    m_sendFailed = false;
    m_autoClose = false;
}

// A null screen is accepted and leaves the caption alone; TimerSendTimer then ends with the
// request to select a screen.
void TDlgSend::SetLedFactory(TLedFactory *screen)
{
    m_screen = screen;
    if (screen)
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + screen->MonitorInfo().Name());
}

void TDlgSend::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A second show, after a hide for example, must not start a second job. When taking the job
    // threw, m_worker is still null, so showing the dialog again tries once more.
    if (!m_worker && !m_busy)
        m_timerSend->start();
}

void TDlgSend::TimerSendTimer()
{
    m_timerSend->stop();
    // m_busy is still false on this path, so the dialog can be closed by hand after the message.
    if (!m_screen || !TSystemConfigHandler::Global()) {
        m_sendFailed = true;
        ShowLog(SendTexts::Format("Comm.SendDataFileFail", u"发送失败，错误原因：%s。",
                                  TLanguageHandler::Global()
                                      ? TLanguageHandler::Global()->GetFormMessage(
                                          QStringLiteral("TMainForm"), QStringLiteral("Messages.AskToSelectMonitor"),
                                          QStringLiteral("请选择一个屏幕！"))
                                      : QStringLiteral("请选择一个屏幕！")));
        return;
    }
    // Missing files are only reported, ahead of the job's own lines; they do not stop the send.
    for (const QString &line : MissingFilesLog::Lines(*m_screen))
        ShowLog(line);
    m_busy = true;
    try {
        // Taking the job may throw. The assignment then never happens, m_worker stays null, and
        // the catch block must clear m_busy or the dialog could not be closed.
        m_worker = std::make_unique<TSendDataThread>(TSendJob::Take(*m_screen, *TSystemConfigHandler::Global()));
    } catch (const std::exception &error) {
        m_busy = false;
        m_sendFailed = true;
        ShowLog(SendTexts::Format("Comm.SendDataFileFail", u"发送失败，错误原因：%s。",
                                  QString::fromUtf8(error.what())));
        // JobEnded finds no worker here and only sets the result and the closing timer, so the
        // dialog closes after two delays, 200 + 200 = 400 ms.
        if (m_autoClose)
            QTimer::singleShot(kCloseDelayMs, this, [this] { JobEnded(true); });
        return;
    }
    // The time-out unit and all connections are set before Start, so that no early signal is lost.
    m_worker->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_worker.get(), &TSendDataThread::Log, this, &TDlgSend::ShowLog);
    connect(m_worker.get(), &TSendDataThread::Progress, this, &TDlgSend::UpdateProgress);
    connect(m_worker.get(), &TSendDataThread::CardQueried, this, &TDlgSend::ApplyCardReply);
    // Lets the user close the dialog from this signal on, without waiting for Ended.
    connect(m_worker.get(), &TSendDataThread::NotBusy, this, [this] { m_busy = false; });
    connect(m_worker.get(), &TSendDataThread::Ended, this, &TDlgSend::JobEnded);
    m_worker->Start();
}

// An entry takes two lines in the memo, the time and then the text, while the label shows the text
// alone.
void TDlgSend::ShowLog(const QString &text)
{
    m_lastLogLine = text;
    ShowStatus(text);
    m_memoStatus->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_memoStatus->appendPlainText(text);
}

// The model comes before the capacity; with neither set the list is empty and nothing is logged.
QStringList TDlgSend::CardChangeTexts(const TCardChange &change)
{
    QStringList texts;
    if (change.Model)
        texts.append(SendTexts::Format("Comm.CardModelTaken", u"控制卡型号为%s，显示屏的控制卡型号已随之更改。",
                                       *change.Model));
    if (change.StorageSize)
        texts.append(SendTexts::Format("Comm.CardCapacityReported", u"控制卡报告的容量为%s字节。",
                                       QString::number(*change.StorageSize)));
    return texts;
}

void TDlgSend::ApplyCardReply(const TProtocolResult &result)
{
    if (!m_screen)
        return;
    // Only another model changes the project; another capacity is what this card reports,
    // which the screen's record (the card-model table's) does not keep.
    TControlCardInfo &card = m_screen->MonitorInfo().ControlCardInfo();
    // The model is kept in m_cardChange only if the document takes it. Without a document, or when
    // it declines, the model is dropped, so the log never claims a change that was not made.
    m_cardChange = result.ApplyCardAnswer(card);
    if (m_cardChange.Model && !(m_document && m_document->TakeCardModel(*m_screen, *m_cardChange.Model)))
        m_cardChange.Model.reset();
    // Compared after the model step, against the record as that step left it; an equal capacity is
    // no news and is dropped.
    if (m_cardChange.StorageSize && *m_cardChange.StorageSize == card.StorageSize())
        m_cardChange.StorageSize.reset();
    for (const QString &text : CardChangeTexts(m_cardChange))
        ShowLog(text);
}

void TDlgSend::UpdateProgress(int packet, int count, qint64 remaining)
{
    // The product is formed in 64 bits so that large packet numbers do not overflow. Packet 3 of 8
    // gives 300 / 8 = 37; a count of 0 gives 0.
    int percent = count > 0 ? static_cast<int>(qint64(packet) * 100 / count) : 0;
    // More packets than the count, 9 of 8 for example, would give 112; that shows as 0, since
    // QProgressBar ignores values outside its range.
    if (percent > m_progressBar->maximum())
        percent = 0;
    m_labelProgress->setText(DialogTexts::Comm(QStringLiteral("Comm.ProgressPrompt"), QStringLiteral("进度比例："))
                             + QString::number(percent) + QLatin1Char('%'));
    m_progressBar->setValue(percent);
    // Only a serial line has a known rate; over a network the time cannot be told.
    if (!m_screen || m_screen->MonitorInfo().CommunicationParameter().ProtocolType() != TProtocolType::SerialPort)
        return;
    const qint64 baud = m_screen->MonitorInfo().CommunicationParameter().SerialPortParameter().BaudRate();
    // Eight bits a byte over the line's rate: 57600 bytes at 9600 baud give 48 seconds. A rate of
    // 0 or a negative remainder gives 0.
    const qint64 seconds = baud > 0 ? std::max<qint64>(remaining * 8 / baud, 0) : 0;
    const QString def = QStringLiteral("剩余时间：约%d秒");
    // Goes to the label only, so the memo is not filled with a line for each packet.
    ShowStatus(TTextFormatter::FormatOr(DialogTexts::Comm(QStringLiteral("Comm.RemainTimePrompt"), def), def, {seconds}));
}

// The text is set before the height is measured, since the height depends on it. While the label
// is not yet visible its width means nothing, so the width is estimated from the memo's minimum of
// 420 less the progress label's hint: with a hint of 60, 360.
void TDlgSend::ShowStatus(const QString &text)
{
    m_labelStatus->setText(text);
    // The fixed-size layout asks the label's size hint only: the height its lines take at
    // the width the dialog gives it is set as its least height.
    const int width = m_labelStatus->width() > 0 && m_labelStatus->isVisible()
                          ? m_labelStatus->width()
                          : m_memoStatus->minimumWidth() - m_labelProgress->sizeHint().width();
    m_labelStatus->setMinimumHeight(m_labelStatus->heightForWidth(width));
    // The dialog takes the new height now, not at a later turn of the event loop: the
    // label's own row first, then the dialog around it.
    m_labelStatus->parentWidget()->layout()->activate();
    layout()->activate();
}

void TDlgSend::JobEnded(bool failed)
{
    m_busy = false;
    if (m_worker) {
        // The worker must have finished before its content and open-screen record are read below.
        m_worker->Wait();
        if (m_screen) {
            // A job can end before its content was built; there are no card file names to apply
            // then. The open screen is recorded after a failure as well.
            if (m_worker->ContentBuilt())
                TCardSnapshot::ApplyCardFileNames(m_worker->Content(), *m_screen);
            if (m_document)
                m_document->RecordOpenScreen(*m_screen, m_worker->OpenScreen());
        }
    }
    m_sendFailed = failed;
    // After a failure in a single send the dialog stays open, so the log can be read.
    if (failed && !m_autoClose)
        return;
    // With this as the context object, the timer's call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(kCloseDelayMs, this, [this, failed] { done(failed ? QDialog::Rejected : QDialog::Accepted); });
}

void TDlgSend::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the busy check of closeEvent is needed again.
void TDlgSend::reject()
{
    if (m_busy)
        return;
    QDialog::reject();
}
