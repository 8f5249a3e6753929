#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class SendProtocolHelper;
class TMonitorInfo;
class TSerialPortParameterInfo;
struct TProtocolResult;

// Finds the card of a screen by asking on every serial port at once: the first port that
// answers wins, the other searches are cancelled, and the port, the transport kind and the
// card's information go straight into the screen. Another pass waits longer. Closing waits
// until every search has ended.
class TDlgSearchCard : public QDialog
{
    Q_OBJECT

public:
    // Modal results the main window acts on.
    enum : int {
        mrSetMonitor = 1,
        mrManualSetting = 4
    };

    explicit TDlgSearchCard(QWidget *parent = nullptr);
    ~TDlgSearchCard() override;

    void SetMonitorInfo(TMonitorInfo *screen);
    void StartSearch();
    bool CanClose() const { return m_searches.empty(); }
    int Pending() const { return m_pending; }
    int Delay() const { return m_delay; }
    QString FoundPort() const { return m_foundPort; }
    bool Found() const { return m_found; }
    QString CurrentPage() const;
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

    void btnCancelClick();
    void btnSearchAgainClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TSearch
    {
        std::unique_ptr<TSerialPortParameterInfo> Port;
        std::unique_ptr<SendProtocolHelper> Worker;
    };

    void HandleSearchResult(SendProtocolHelper *worker, int command, const TProtocolResult &result);
    void ShowPage(const char *name);

    TMonitorInfo *m_screen = nullptr;
    std::vector<TSearch> m_searches;
    int m_pending = 0;
    int m_delay = 6;
    bool m_found = false;
    QString m_foundPort;
    int m_timeoutUnitMs = 1000;

    QStackedWidget *m_notebook;
    QLabel *m_txtType;
    QLabel *m_txtPort;
    QLabel *m_txtCardType;
    QTimer *m_timerSearchCard;
};
