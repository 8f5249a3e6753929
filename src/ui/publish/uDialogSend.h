#pragma once

#include "uProtocolResult.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TLedFactory;
class TProjectDocument;
class TSendDataThread;

// The send dialog: runs the send job of one screen and shows its log, the upload progress
// and, over a serial line, the remaining time. It cannot be closed while the job runs; it
// closes itself after a success, and after a failure too when AutoClose is set (batch send).
class TDlgSend : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgSend(QWidget *parent = nullptr);
    ~TDlgSend() override;

    // Binds the screen and appends " - " and its name to the caption.
    void SetLedFactory(TLedFactory *screen);
    // The project the screen is in: a model the card answers with is its change, and what
    // the card's display was told is recorded through it. Without one the screen keeps its model.
    void SetDocument(TProjectDocument *document) { m_document = document; }
    void SetAutoClose(bool autoClose) { m_autoClose = autoClose; }
    bool AutoClose() const { return m_autoClose; }
    bool SendFailed() const { return m_sendFailed; }
    bool Busy() const { return m_busy; }
    // Milliseconds of one second of time-out for the job (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    // The job's last log line: its outcome once it ended.
    const QString &LastLogLine() const { return m_lastLogLine; }
    // What the card's answer said that differs from the screen's record: the model the
    // screen took, the capacity the card reports.
    const TCardChange &CardChange() const { return m_cardChange; }
    // The texts that tell of a change, in the current language, as the log shows them.
    static QStringList CardChangeTexts(const TCardChange &change);

    // The progress of one content file: packets sent of count, file bytes still to send.
    void UpdateProgress(int packet, int count, qint64 remaining);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public:
    void reject() override;

private:
    void FormCreate();
    void TimerSendTimer();
    void ShowLog(const QString &text);
    void ShowStatus(const QString &text);
    void ApplyCardReply(const TProtocolResult &result);
    void JobEnded(bool failed);

    TLedFactory *m_screen = nullptr;
    TProjectDocument *m_document = nullptr;
    bool m_busy = false;
    bool m_sendFailed = false;
    bool m_autoClose = false;
    int m_timeoutUnitMs = 1000;
    QString m_lastLogLine;
    TCardChange m_cardChange;
    std::unique_ptr<TSendDataThread> m_worker;

    QPlainTextEdit *m_memoStatus;
    QProgressBar *m_progressBar;
    QLabel *m_labelStatus;
    QLabel *m_labelProgress;
    QTimer *m_timerSend;
};
