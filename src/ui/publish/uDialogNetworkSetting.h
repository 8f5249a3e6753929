#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class ProtocolParameterInfo;
class SendProtocolHelper;
class TMonitorInfo;
struct TProtocolResult;
enum class TProtocolType : quint8;

// The language name of a transport kind.
QString ProtocolTypeText(TProtocolType type);

// How one screen reaches its card: serial port, network, direct network (broadcast) or
// GPRS, with the parameters of that way and a connection test on a command worker. All
// editing works on a copy; "save and close" takes its communication parameters, "set the
// screen parameters" the whole copy, and closes with Accepted so that the screen-parameter
// dialog follows.
class TDlgNetworkSetting : public QDialog
{
    Q_OBJECT

public:
    enum TPage {
        pgChooseType = 0,
        pgSerialPort = 1,
        pgNet = 2,
        pgDirectNet = 3,
        pgGprs = 4,
        pgTestResult = 5
    };

    explicit TDlgNetworkSetting(QWidget *parent = nullptr);
    ~TDlgNetworkSetting() override;

    void SetMonitorInfo(TMonitorInfo *screen);
    const TMonitorInfo &WorkingCopy() const { return *m_copy; }
    bool Idle() const { return m_idle; }
    int CurrentPage() const;
    void SetTimeoutUnitMs(int ms) { m_timeoutUnitMs = ms; }
    void done(int result) override;

    // A GPRS terminal id: at most 15 ASCII letters or digits; empty passes.
    static bool IsValidGprsId(const QString &id);
    // Four decimal numbers 0 to 255 joined by dots.
    static bool IsValidIpv4(const QString &text);

    void btnChooseTypeNextStepClick();
    void btnTestClick();
    void btnTestExitClick();
    void btnSaveClick();
    void btnSetMonitorClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildChooseTypePage();
    void BuildSerialPortPage();
    void ShowForbiddenPorts();
    void BuildNetPage();
    void BuildGprsPage();
    void BuildTestResultPage();
    void BuildAdvancedGroup();
    void ShowPage(int page);
    void NotebookNetworksPageChanged(int page);
    void ChooseType(int kind);
    void chkGprsEnableAuthClick();
    void StartTest(int kind, const ProtocolParameterInfo *parameter);
    void ShowTestResult(int command, const TProtocolResult &result);
    void SetTestControlsEnabled(bool enabled);
    QString Text(const char *key, const char16_t *def) const;

    TMonitorInfo *m_screen = nullptr;
    std::unique_ptr<TMonitorInfo> m_copy;
    std::unique_ptr<SendProtocolHelper> m_helper;
    bool m_idle = true;
    bool m_loading = false;
    int m_timeoutUnitMs = 1000;

    QStackedWidget *m_notebook = nullptr;
    QRadioButton *m_optSerialPort = nullptr;
    QRadioButton *m_optNet = nullptr;
    QRadioButton *m_optDirectNet = nullptr;
    QRadioButton *m_optGprs = nullptr;
    QPushButton *m_btnChooseTypeNextStep = nullptr;
    QComboBox *m_cmbSerialPortComs = nullptr;
    QLabel *m_labelSerialPortMissing = nullptr;
    // Ports of this machine the user may not open, and what to do about it.
    QLabel *m_labelSerialPortForbidden = nullptr;
    QStringList m_forbiddenPorts;
    QLineEdit *m_edtNetIp = nullptr;
    QSpinBox *m_edtNetPort = nullptr;
    QLineEdit *m_edtNetGateway = nullptr;
    QLineEdit *m_edtNetSubnetMask = nullptr;
    QLineEdit *m_edtId = nullptr;
    QLineEdit *m_edtGprsIp = nullptr;
    QSpinBox *m_edtGprsPort = nullptr;
    QLineEdit *m_edtGprsAccount = nullptr;
    QLineEdit *m_edtGprsPassword = nullptr;
    QCheckBox *m_chkGprsEnableAuth = nullptr;
    QLabel *m_labelTestResult = nullptr;
    QLabel *m_txtTestType = nullptr;
    QLabel *m_txtTestPort = nullptr;
    QLabel *m_txtTestCardType = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnSetMonitor = nullptr;
    QGroupBox *m_groupAdvanceParams = nullptr;
    QSpinBox *m_edtDelay = nullptr;
    QComboBox *m_cmbFrameLength = nullptr;
    QPushButton *m_btnTest = nullptr;
    QPushButton *m_btnTestExit = nullptr;
};
