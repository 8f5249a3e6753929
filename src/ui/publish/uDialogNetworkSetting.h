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
    enum TPage { pgChooseType = 0, pgSerialPort = 1, pgNet = 2, pgDirectNet = 3, pgGprs = 4, pgTestResult = 5 };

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

    QStackedWidget *m_notebook;
    QRadioButton *m_optSerialPort;
    QRadioButton *m_optNet;
    QRadioButton *m_optDirectNet;
    QRadioButton *m_optGprs;
    QPushButton *m_btnChooseTypeNextStep;
    QComboBox *m_cmbSerialPortComs;
    QLabel *m_labelSerialPortMissing;
    // Ports of this machine the user may not open, and what to do about it.
    QLabel *m_labelSerialPortForbidden;
    QStringList m_forbiddenPorts;
    QLineEdit *m_edtNetIp;
    QSpinBox *m_edtNetPort;
    QLineEdit *m_edtNetGateway;
    QLineEdit *m_edtNetSubnetMask;
    QLineEdit *m_edtId;
    QLineEdit *m_edtGprsIp;
    QSpinBox *m_edtGprsPort;
    QLineEdit *m_edtGprsAccount;
    QLineEdit *m_edtGprsPassword;
    QCheckBox *m_chkGprsEnableAuth;
    QLabel *m_labelTestResult;
    QLabel *m_txtTestType;
    QLabel *m_txtTestPort;
    QLabel *m_txtTestCardType;
    QPushButton *m_btnSave;
    QPushButton *m_btnSetMonitor;
    QGroupBox *m_groupAdvanceParams;
    QSpinBox *m_edtDelay;
    QComboBox *m_cmbFrameLength;
    QPushButton *m_btnTest;
    QPushButton *m_btnTestExit;
};
