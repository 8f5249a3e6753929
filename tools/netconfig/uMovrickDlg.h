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
    enum Mode {
        ModeSerial = 0,
        ModeUdp = 1,
        ModeDrive = 2
    };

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
    MySerialPort *m_port = nullptr;
    SocketUdp *m_udp = nullptr;
    SendSlot m_slot;
    ReplyTimer m_timer;
    QByteArray m_image;

    QComboBox *m_mode = nullptr;
    QLabel *m_comLabel = nullptr;
    QComboBox *m_com = nullptr;
    QLabel *m_targetIpLabel = nullptr;
    TIpAddressEdit *m_targetIp = nullptr;
    QLabel *m_targetPortLabel = nullptr;
    QSpinBox *m_targetPort = nullptr;
    QLabel *m_driveLabel = nullptr;
    QComboBox *m_drive = nullptr;
    QPushButton *m_search = nullptr;

    std::array<QSpinBox *, 6> m_mac{};
    QRadioButton *m_autoIp = nullptr;
    QRadioButton *m_manualIp = nullptr;
    QLabel *m_cardIpLabel = nullptr;
    TIpAddressEdit *m_cardIp = nullptr;
    QLabel *m_maskLabel = nullptr;
    TIpAddressEdit *m_mask = nullptr;
    QLabel *m_gatewayLabel = nullptr;
    TIpAddressEdit *m_gateway = nullptr;
    QRadioButton *m_autoDns = nullptr;
    QRadioButton *m_manualDns = nullptr;
    QLabel *m_dnsLabel = nullptr;
    TIpAddressEdit *m_dns = nullptr;
    QCheckBox *m_cluster = nullptr;
    QRadioButton *m_serverByIp = nullptr;
    QRadioButton *m_serverByDomain = nullptr;
    TIpAddressEdit *m_serverIp = nullptr;
    QLineEdit *m_domain = nullptr;
    QLabel *m_serverPortLabel = nullptr;
    QSpinBox *m_serverPort = nullptr;
    QSpinBox *m_cardPort = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_update = nullptr;
};
