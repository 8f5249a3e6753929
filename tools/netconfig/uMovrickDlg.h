#pragma once

#include "uNcfBlock.h"
#include "uReplyReader.h"
#include "uReplyTimer.h"
#include "uSetupFrames.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class MySerialPort;
class SocketUdp;
class TIpAddressEdit;

// The network-parameter tool's window: reads a card's network settings (address, mask,
// gateway, MAC, DNS, UDP port, cluster server) and writes them back over a serial port or
// UDP, or as "ALL.NCF" on a removable drive the card reads.
class MovrickDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode { ModeSerial = 0, ModeUdp = 1, ModeDrive = 2 };

    explicit MovrickDlg(QWidget *parent = nullptr);
    // One version for the about box and the program.
    static QString Version() { return QStringLiteral("1.0"); }
    ~MovrickDlg() override;

    void OnModeChange();
    void ListDrives();
    // "读取": asks the card for its block.
    void OnOK();
    // "更新": the dialog's values to the card or the drive.
    void UpdateParameters();

    Mode CurrentMode() const;
    bool IsWaiting() const { return m_slot.Waiting; }
    const SendSlot &Slot() const { return m_slot; }
    ReplyTimer &Timer() { return m_timer; }
    const QByteArray &NcfImage() const { return m_image; }

Q_SIGNALS:
    void FrameSent(const QByteArray &frame);

private:
    void BuildCommGroup(QWidget *group);
    void BuildCardGroup(QWidget *group);
    bool SendRequest();
    void OnReply(int code, const QByteArray &data);
    void OnTimedOut();
    void ClearRequest();
    std::optional<TNcfSettings> TakeValues();
    void ShowSettings(const TNcfSettings &settings);
    void ApplyEnableRules();
    void WriteDrive(const QByteArray &block);
    void ShowAbout();

    ReplyReader m_reader;
    MySerialPort *m_port;
    SocketUdp *m_udp;
    SendSlot m_slot;
    ReplyTimer m_timer;
    QByteArray m_image;

    QComboBox *m_mode;
    QLabel *m_comLabel;
    QComboBox *m_com;
    QLabel *m_targetIpLabel;
    TIpAddressEdit *m_targetIp;
    QLabel *m_targetPortLabel;
    QSpinBox *m_targetPort;
    QLabel *m_driveLabel;
    QComboBox *m_drive;
    QPushButton *m_search;

    std::array<QSpinBox *, 6> m_mac{};
    QRadioButton *m_autoIp;
    QRadioButton *m_manualIp;
    QLabel *m_cardIpLabel;
    TIpAddressEdit *m_cardIp;
    QLabel *m_maskLabel;
    TIpAddressEdit *m_mask;
    QLabel *m_gatewayLabel;
    TIpAddressEdit *m_gateway;
    QRadioButton *m_autoDns;
    QRadioButton *m_manualDns;
    QLabel *m_dnsLabel;
    TIpAddressEdit *m_dns;
    QCheckBox *m_cluster;
    QRadioButton *m_serverByIp;
    QRadioButton *m_serverByDomain;
    TIpAddressEdit *m_serverIp;
    QLineEdit *m_domain;
    QLabel *m_serverPortLabel;
    QSpinBox *m_serverPort;
    QSpinBox *m_cardPort;
    QPushButton *m_read;
    QPushButton *m_update;
};
