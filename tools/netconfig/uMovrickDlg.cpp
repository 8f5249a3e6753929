/*
 * Edits a card's network settings in a form and moves them to or from the card as one NCF block. A
 * read or update fills m_slot with a frame, which SendRequest puts out over the serial port or
 * UDP; in drive mode an update becomes a file and no reply is awaited. m_slot.Waiting holds the
 * dialog to one request at a time, while m_timer calls for the same frame again or gives up. Both
 * transports share m_reader and report to OnReply, which ends the request and, after a read,
 * refills the form.
 */
#include "uMovrickDlg.h"

#include "uIpAddressEdit.h"
#include "language/uMessageBoxes.h"
#include "uMySerialPort.h"
#include "uRemovableDrives.h"
#include "uSocketUdp.h"
#include "uUdpPortMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr std::uint8_t kSource = 1;
// Command numbers double as the key to their answers: OnReply expects the command plus 5000, so 12
// is answered by 5012 and 13 by 5013.
constexpr std::uint8_t kUpdate = 12;
constexpr std::uint8_t kRead = 13;
// Refused as the card's own port in UpdateParameters; the target port in the communication group
// is not held to this.
constexpr int kReservedPort = 8888;
const QString kSendCaption = QStringLiteral("发送提示");

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The range must be set before the value: a new QSpinBox stops at 99, so setting 5050 first would
// leave 99 in the field.
QSpinBox *NumberField(QWidget *parent, const char *name, int maximum, int value)
{
    auto *spin = Named(new QSpinBox(parent), name);
    spin->setRange(0, maximum);
    spin->setValue(value);
    return spin;
}

QLabel *Label(QWidget *parent, const QString &text, const char *name)
{
    return Named(new QLabel(text, parent), name);
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// m_reader has to stay declared before the two transports and m_slot before m_timer, since each is
// passed to the later ones.
MovrickDlg::MovrickDlg(QWidget *parent)
    : QDialog(parent), m_port(new MySerialPort(m_reader, this)), m_udp(new SocketUdp(m_reader, this)),
      m_timer(m_slot, this)
{
    setObjectName(QStringLiteral("MovrickDlg"));
    setWindowTitle(QStringLiteral("网络参数配置"));
    auto *layout = new QVBoxLayout(this);
    auto *comm = Named(new QGroupBox(QStringLiteral("通讯方式"), this), "grpComm");
    BuildCommGroup(comm);
    layout->addWidget(comm);
    auto *card = Named(new QGroupBox(QStringLiteral("控制卡参数"), this), "grpCard");
    BuildCardGroup(card);
    layout->addWidget(card);

    auto *buttons = new QHBoxLayout;
    auto *about = Named(new QPushButton(QStringLiteral("关于 Movrick(&A)..."), this), "btnAbout");
    m_read = Named(new QPushButton(QStringLiteral("读取"), this), "btnRead");
    m_update = Named(new QPushButton(QStringLiteral("更新"), this), "btnUpdate");
    auto *close = Named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one takes
    // over the Enter key. Turning that off here leaves Enter with the read button, so it can't
    // start an update by way of focus.
    about->setAutoDefault(false);
    m_update->setAutoDefault(false);
    close->setAutoDefault(false);
    m_read->setDefault(true);
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(m_read);
    buttons->addWidget(m_update);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_port, &MySerialPort::CardReply, this, &MovrickDlg::OnReply);
    connect(m_udp, &SocketUdp::CardReply, this, &MovrickDlg::OnReply);
    // A resend repeats the frame still held in m_slot. If it can't be sent, the request ends here,
    // so the dialog doesn't stay locked in the waiting state.
    connect(&m_timer, &ReplyTimer::Resend, this, [this] {
        if (!SendRequest())
            ClearRequest();
    });
    connect(&m_timer, &ReplyTimer::TimedOut, this, &MovrickDlg::OnTimedOut);
    connect(about, &QPushButton::clicked, this, &MovrickDlg::ShowAbout);
    connect(m_read, &QPushButton::clicked, this, &MovrickDlg::OnOK);
    connect(m_update, &QPushButton::clicked, this, &MovrickDlg::UpdateParameters);
    connect(close, &QPushButton::clicked, this, &MovrickDlg::reject);
    // The combo's activated signal comes from the user's choices and not from filling the list, so
    // the first mode has to be applied by hand. It can't be done inside BuildCommGroup, because
    // OnModeChange also uses m_read, which is created after it.
    OnModeChange();
    // Wide enough for every mode's controls, so the window keeps its size when they swap.
    setMinimumWidth(640);
}

MovrickDlg::~MovrickDlg()
{
    // Members are destroyed before the QWidget base deletes its children, so m_reader is gone by
    // then. Closing both transports here happens while the reader, slot and timer still exist.
    m_port->Close();
    m_udp->Close();
}

void MovrickDlg::BuildCommGroup(QWidget *group)
{
    auto *row = new QHBoxLayout(group);
    m_mode = Named(new QComboBox(group), "cboMode");
    // The order of these entries must match the Mode enum, because CurrentMode casts the index
    // straight to it: the second entry is index 1, ModeUdp.
    m_mode->addItems({QStringLiteral("串口"), QStringLiteral("网络UDP"), QStringLiteral("U盘")});
    row->addWidget(m_mode);
    row->addSpacing(12);

    m_comLabel = Label(group, QStringLiteral("串口号"), "lblComPort");
    m_com = Named(new QComboBox(group), "cboComPort");
    // Editable, so a port missing from the list can be typed in; NoInsert keeps typed text from
    // being added as an entry. SendRequest therefore reads currentText and not the index.
    m_com->setEditable(true);
    m_com->setInsertPolicy(QComboBox::NoInsert);
    m_com->setMinimumContentsLength(16);
    m_com->addItems(MySerialPort::AvailablePorts());
    m_com->lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    row->addWidget(m_comLabel);
    row->addWidget(m_com);

    m_targetIpLabel = Label(group, QStringLiteral("IP地址"), "lblTargetIp");
    m_targetIp = Named(new TIpAddressEdit(group), "edtTargetIp");
    m_targetIp->setText(QStringLiteral("192.168.1.133"));
    m_targetPortLabel = Label(group, QStringLiteral("端口号"), "lblTargetPort");
    m_targetPort = NumberField(group, "spnTargetPort", 65535, 5050);
    row->addWidget(m_targetIpLabel);
    row->addWidget(m_targetIp);
    row->addWidget(m_targetPortLabel);
    row->addWidget(m_targetPort);

    m_driveLabel = Label(group, QStringLiteral("U盘号"), "lblDrive");
    m_drive = Named(new QComboBox(group), "cboDrive");
    m_drive->setEditable(true);
    m_drive->setInsertPolicy(QComboBox::NoInsert);
    m_drive->setMinimumContentsLength(20);
    m_search = Named(new QPushButton(QStringLiteral("搜索"), group), "btnSearch");
    m_search->setAutoDefault(false);
    row->addWidget(m_driveLabel);
    row->addWidget(m_drive, 1);
    row->addWidget(m_search);
    row->addStretch();

    connect(m_mode, &QComboBox::activated, this, &MovrickDlg::OnModeChange);
    connect(m_search, &QPushButton::clicked, this, &MovrickDlg::ListDrives);
}

void MovrickDlg::BuildCardGroup(QWidget *group)
{
    auto *grid = new QGridLayout(group);
    // Widgets that share a grid row use the plain counter, and the last one in the row advances
    // it. A widget added after that one needs the increment moved to it, or it lands a row too
    // low.
    int row = 0;
    grid->addWidget(Label(group, QStringLiteral("MAC 地址"), "lblMac"), row, 0);
    auto *macRow = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        m_mac[std::size_t(i)] = NumberField(group, "", 255, 0);
        // The name carries the index, giving spnMac0 to spnMac5, so it replaces the empty one
        // passed to NumberField.
        m_mac[std::size_t(i)]->setObjectName(QStringLiteral("spnMac%1").arg(i));
        macRow->addWidget(m_mac[std::size_t(i)]);
    }
    grid->addLayout(macRow, row++, 1, 1, 3);

    m_autoIp = Named(new QRadioButton(QStringLiteral(" 自动获取IP"), group), "rdoAutoIp");
    m_manualIp = Named(new QRadioButton(QStringLiteral("  手动获取IP"), group), "rdoManualIp");
    // Radio buttons with the same parent exclude each other, and all three pairs live in this one
    // group box. Without a button group per pair, choosing automatic DNS would clear the manual IP
    // choice.
    auto *ipChoice = new QButtonGroup(group);
    ipChoice->addButton(m_autoIp);
    ipChoice->addButton(m_manualIp);
    m_manualIp->setChecked(true);
    grid->addWidget(m_autoIp, row, 0);
    grid->addWidget(m_manualIp, row++, 1);
    m_cardIpLabel = Label(group, QStringLiteral("IP 地 址"), "lblCardIp");
    m_cardIp = Named(new TIpAddressEdit(group), "edtCardIp");
    m_maskLabel = Label(group, QStringLiteral("子网掩码"), "lblMask");
    m_mask = Named(new TIpAddressEdit(group), "edtMask");
    m_gatewayLabel = Label(group, QStringLiteral("网  关  "), "lblGateway");
    m_gateway = Named(new TIpAddressEdit(group), "edtGateway");
    grid->addWidget(m_cardIpLabel, row, 0);
    grid->addWidget(m_cardIp, row, 1);
    grid->addWidget(m_maskLabel, row, 2);
    grid->addWidget(m_mask, row++, 3);
    grid->addWidget(m_gatewayLabel, row, 0);
    grid->addWidget(m_gateway, row++, 1);

    m_autoDns = Named(new QRadioButton(QStringLiteral(" 自动获取 DNS 服务器"), group), "rdoAutoDns");
    m_manualDns = Named(new QRadioButton(QStringLiteral(" 手动获取 DNS 服务器"), group), "rdoManualDns");
    auto *dnsChoice = new QButtonGroup(group);
    dnsChoice->addButton(m_autoDns);
    dnsChoice->addButton(m_manualDns);
    m_autoDns->setChecked(true);
    grid->addWidget(m_autoDns, row, 0);
    grid->addWidget(m_manualDns, row++, 1);
    m_dnsLabel = Label(group, QStringLiteral("DNS服务器"), "lblDns");
    m_dns = Named(new TIpAddressEdit(group), "edtDns");
    grid->addWidget(m_dnsLabel, row, 0);
    grid->addWidget(m_dns, row++, 1);

    m_cluster = Named(new QCheckBox(QStringLiteral("  组网通讯"), group), "chkCluster");
    grid->addWidget(m_cluster, row++, 0, 1, 2);
    m_serverByIp = Named(new QRadioButton(QStringLiteral("服务器IP"), group), "rdoServerIp");
    m_serverByDomain = Named(new QRadioButton(QStringLiteral("服务器域名"), group), "rdoServerDomain");
    auto *serverChoice = new QButtonGroup(group);
    serverChoice->addButton(m_serverByIp);
    serverChoice->addButton(m_serverByDomain);
    m_serverByIp->setChecked(true);
    m_serverIp = Named(new TIpAddressEdit(group), "edtServerIp");
    m_domain = Named(new QLineEdit(group), "edtDomain");
    grid->addWidget(m_serverByIp, row, 0);
    grid->addWidget(m_serverIp, row++, 1);
    grid->addWidget(m_serverByDomain, row, 0);
    grid->addWidget(m_domain, row++, 1, 1, 3);
    m_serverPortLabel = Label(group, QStringLiteral("服务器端口号"), "lblServerPort");
    m_serverPort = NumberField(group, "spnServerPort", 65535, 5050);
    grid->addWidget(m_serverPortLabel, row, 0);
    grid->addWidget(m_serverPort, row++, 1);
    grid->addWidget(Label(group, QStringLiteral("端口号"), "lblCardPort"), row, 0);
    m_cardPort = NumberField(group, "spnCardPort", 65535, 0);
    grid->addWidget(m_cardPort, row++, 1);
    grid->setColumnStretch(3, 1);

    // Connected last, since ApplyEnableRules touches nearly every widget of the group and the
    // setChecked calls above would otherwise run it on null pointers. Switching a radio pair fires
    // it twice, which does no harm as it reads all states afresh.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_autoIp), static_cast<QAbstractButton *>(m_manualIp),
                                    static_cast<QAbstractButton *>(m_autoDns), static_cast<QAbstractButton *>(m_manualDns),
                                    static_cast<QAbstractButton *>(m_cluster), static_cast<QAbstractButton *>(m_serverByIp),
                                    static_cast<QAbstractButton *>(m_serverByDomain)})
        connect(button, &QAbstractButton::toggled, this, &MovrickDlg::ApplyEnableRules);
    // The defaults were checked before the connections existed, so their effect is applied once
    // here.
    ApplyEnableRules();
}

MovrickDlg::Mode MovrickDlg::CurrentMode() const
{
    // The list is not editable and holds three entries, so the index stays between 0 and 2 once
    // BuildCommGroup has filled it.
    return Mode(m_mode->currentIndex());
}

// The controls of all three modes sit in the same row, and just those of the current mode are
// shown. Entering drive mode also searches for drives again, so the list reflects what is mounted
// at that moment.
void MovrickDlg::OnModeChange()
{
    const Mode mode = CurrentMode();
    for (QWidget *w : {static_cast<QWidget *>(m_comLabel), static_cast<QWidget *>(m_com)})
        w->setVisible(mode == ModeSerial);
    for (QWidget *w : {static_cast<QWidget *>(m_targetIpLabel), static_cast<QWidget *>(m_targetIp),
                       static_cast<QWidget *>(m_targetPortLabel), static_cast<QWidget *>(m_targetPort)})
        w->setVisible(mode == ModeUdp);
    for (QWidget *w : {static_cast<QWidget *>(m_driveLabel), static_cast<QWidget *>(m_drive),
                       static_cast<QWidget *>(m_search)})
        w->setVisible(mode == ModeDrive);
    // A drive can take settings but not answer, so reading is switched off; OnOK checks the mode
    // as well, for calls that don't come through the button.
    m_read->setEnabled(mode != ModeDrive);
    if (mode == ModeDrive)
        ListDrives();
}

void MovrickDlg::ListDrives()
{
    // Clearing an editable combo also drops typed text, so a search replaces a folder entered by
    // hand. With no drive found the index is -1 and the text stays empty, which WriteDrive reports
    // as nothing selected.
    m_drive->clear();
    m_drive->addItems(TRemovableDrives::MountPoints());
    m_drive->setCurrentIndex(m_drive->count() > 0 ? 0 : -1);
}

// Derives each enabled state from the check marks alone, so it can run at any time and in any
// order. The MAC fields and the card's port are not governed by it and stay editable.
void MovrickDlg::ApplyEnableRules()
{
    const bool manualIp = m_manualIp->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_cardIpLabel), static_cast<QWidget *>(m_cardIp),
                       static_cast<QWidget *>(m_maskLabel), static_cast<QWidget *>(m_mask),
                       static_cast<QWidget *>(m_gatewayLabel), static_cast<QWidget *>(m_gateway)})
        w->setEnabled(manualIp);
    const bool manualDns = m_manualDns->isChecked();
    m_dnsLabel->setEnabled(manualDns);
    m_dns->setEnabled(manualDns);
    const bool cluster = m_cluster->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_serverByIp), static_cast<QWidget *>(m_serverByDomain),
                       static_cast<QWidget *>(m_serverPortLabel), static_cast<QWidget *>(m_serverPort)})
        w->setEnabled(cluster);
    // Needs both conditions: the server must be given by domain and cluster communication must be
    // on. The server address below follows the same pattern, so at most one of the two fields is
    // open.
    m_domain->setEnabled(cluster && m_serverByDomain->isChecked());
    m_serverIp->setEnabled(cluster && m_serverByIp->isChecked());
}

// Collects the form into settings, or shows a message and returns nothing at the first address
// that doesn't parse. Disabled fields are read too, and a blank one counts as 0.0.0.0. The domain
// is not checked here; UpdateParameters does that before the result is used.
std::optional<TNcfSettings> MovrickDlg::TakeValues()
{
    // Ties an edit to the settings member it fills and to the name used in the message, so one
    // loop serves all five addresses. The table's order decides which bad field is reported first.
    struct TField
    {
        TIpAddressEdit *Edit;
        TNcfSettings::Address TNcfSettings::*Target;
        const char *Name;
    };
    const TField fields[] = {
        {m_cardIp, &TNcfSettings::CardIp, "IP 地址"},
        {m_mask, &TNcfSettings::Mask, "子网掩码"},
        {m_gateway, &TNcfSettings::Gateway, "网关"},
        {m_serverIp, &TNcfSettings::ServerIp, "服务器IP"},
        {m_dns, &TNcfSettings::Dns, "DNS服务器"},
    };
    TNcfSettings s;
    for (const TField &field : fields) {
        const auto address = field.Edit->AddressValue();
        if (!address) {
            TMessageBoxes::Show(this, QStringLiteral("%1 不是有效的 IP 地址。").arg(QString::fromUtf8(field.Name)),
                                windowTitle(), MB_OK | MB_ICONWARNING);
            field.Edit->setFocus();
            return std::nullopt;
        }
        s.*field.Target = *address;
    }
    // Flags begin at zero and each checked option adds its bit. Cluster with automatic DNS, for
    // instance, gives 0x8000 | 0x0800 = 0x8800; manual IP, server by address and manual DNS are
    // the absence of a bit.
    if (m_cluster->isChecked())
        s.Flags |= TNcfSettings::ClusterMember;
    if (m_autoIp->isChecked())
        s.Flags |= TNcfSettings::AutomaticIp;
    if (m_serverByDomain->isChecked())
        s.Flags |= TNcfSettings::ServerByDomain;
    if (m_autoDns->isChecked())
        s.Flags |= TNcfSettings::AutomaticDns;
    // The spin boxes are limited to 255 here and to 65535 for the ports, so these narrowing casts
    // lose nothing.
    for (std::size_t i = 0; i < 6; ++i)
        s.Mac[i] = std::uint8_t(m_mac[i]->value());
    s.CardPort = std::uint16_t(m_cardPort->value());
    s.ServerPort = std::uint16_t(m_serverPort->value());
    // The conversion can't carry characters outside Latin-1, which is why DomainProblem is given
    // the field's own text and not this result.
    s.Domain = m_domain->text().toLatin1();
    return s;
}

// The reverse of TakeValues, used after a read. For each radio pair the chosen button is checked
// and its group clears the other one; unchecking a button directly would not work in an exclusive
// group.
void MovrickDlg::ShowSettings(const TNcfSettings &s)
{
    m_cardIp->SetAddress(s.CardIp);
    m_cardPort->setValue(s.CardPort);
    m_mask->SetAddress(s.Mask);
    m_gateway->SetAddress(s.Gateway);
    m_serverIp->SetAddress(s.ServerIp);
    m_serverPort->setValue(s.ServerPort);
    m_domain->setText(QString::fromLatin1(s.Domain));
    m_dns->SetAddress(s.Dns);
    for (std::size_t i = 0; i < 6; ++i)
        m_mac[i]->setValue(s.Mac[i]);
    (s.Flags & TNcfSettings::ServerByDomain ? m_serverByDomain : m_serverByIp)->setChecked(true);
    m_cluster->setChecked(s.Flags & TNcfSettings::ClusterMember);
    (s.Flags & TNcfSettings::AutomaticIp ? m_autoIp : m_manualIp)->setChecked(true);
    (s.Flags & TNcfSettings::AutomaticDns ? m_autoDns : m_manualDns)->setChecked(true);
    // The toggled signals fire just on a change, so this call covers settings that leave every
    // button as it was.
    ApplyEnableRules();
}

void MovrickDlg::OnOK()
{
    // A second click during a request would overwrite the frame being resent and the command its
    // reply is matched against.
    if (m_slot.Waiting)
        return;
    if (CurrentMode() == ModeDrive) {
        TMessageBoxes::Show(this, QStringLiteral("U盘方式不支持读取"), kSendCaption, MB_OK);
        return;
    }
    // The slot must be complete before SendRequest, which takes the frame from it, as does every
    // later resend. The read frame has an empty payload.
    m_slot.Clear();
    m_slot.Source = kSource;
    m_slot.Command = kRead;
    m_slot.Frame = SetupFrames::MakePlainFrame(kSource, kRead, QByteArray());
    if (!SendRequest())
        ClearRequest();
}

void MovrickDlg::UpdateParameters()
{
    if (m_slot.Waiting)
        return;
    // All refusals come before m_image and m_slot are touched, so a rejected form leaves the last
    // block as it was.
    const auto values = TakeValues();
    if (!values)
        return;
    if (values->CardPort == kReservedPort) {
        TMessageBoxes::Show(this, QStringLiteral("专用端口号，不能使用！"), QStringLiteral("Movrick"), MB_OK);
        return;
    }
    // The field holds 127 characters and its zero; a longer or non-ASCII name is refused
    // rather than cut.
    if (const QString problem = NcfBlock::DomainProblem(m_domain->text()); !problem.isEmpty()) {
        TMessageBoxes::Show(this, problem, QStringLiteral("Movrick"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Kept for NcfImage in every mode, whether or not the block then reaches the card or drive.
    m_image = NcfBlock::Build(*values);
    if (CurrentMode() == ModeDrive) {
        WriteDrive(m_image);
        return;
    }
    m_slot.Clear();
    m_slot.Source = kSource;
    m_slot.Command = kUpdate;
    // The card gets the same bytes under the same file name that WriteDrive uses, so both ways
    // deliver one identical block.
    m_slot.Frame = SetupFrames::MakeFileFrame(kSource, kUpdate, "ALL.NCF", 0, m_image);
    if (!SendRequest())
        ClearRequest();
}

// Any existing folder is accepted, since the field can be typed in. An empty failure text stands
// for success, and each step that goes wrong fills it for the single message at the end.
void MovrickDlg::WriteDrive(const QByteArray &block)
{
    const QString folder = m_drive->currentText().trimmed();
    QString failure;
    if (folder.isEmpty()) {
        failure = QStringLiteral("没有选择U盘。");
    } else if (!QFileInfo(folder).isDir()) {
        failure = QStringLiteral("%1 不是可写入的U盘或文件夹。").arg(folder);
    } else {
        // QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing
        // or committing fails, an ALL.NCF already on the drive keeps its old content.
        QSaveFile file(QDir(folder).filePath(QStringLiteral("ALL.NCF")));
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size() || !file.commit())
            failure = file.errorString();
    }
    if (failure.isEmpty())
        TMessageBoxes::Show(this, QStringLiteral("参数写入U盘成功"), kSendCaption, MB_OK);
    else
        TMessageBoxes::Show(this, QStringLiteral("参数写入U盘失败：") + failure, kSendCaption, MB_OK | MB_ICONWARNING);
}

// Makes one attempt to send m_slot.Frame, for a new request and for a resend alike. A false result
// means nothing was started, and the callers then run ClearRequest.
bool MovrickDlg::SendRequest()
{
    // Bytes left over from an earlier attempt would otherwise run into the start of the new reply.
    m_reader.Reset();
    switch (CurrentMode()) {
    case ModeSerial:
        // The port stays open between resends and is opened just for the first attempt.
        // ClearRequest closes it, so the next request opens whichever port is selected then.
        if (!m_port->IsOpen() && !m_port->Open(this, m_com->currentText()))
            return false;
        m_port->StartMonitoring();
        if (!m_port->Write(m_slot.Frame))
            return false;
        break;
    case ModeUdp: {
        const auto target = m_targetIp->AddressValue();
        if (!target) {
            TMessageBoxes::Show(this, QStringLiteral("IP地址 不是有效的 IP 地址。"), windowTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
        // The same number serves as the local port to bind and as the card's port to send to, so
        // another program holding it on this computer stops the request with a message.
        const quint16 port = quint16(m_targetPort->value());
        QString error;
        if (!m_udp->IsCreated() && !m_udp->Create(port, &error)) {
            TMessageBoxes::Show(this, TUdpPortMessage::Text(port, m_udp->LastError(), error), windowTitle(),
                                MB_OK | MB_ICONERROR);
            return false;
        }
        if (!m_udp->SendTo(TIpAddressEdit::Text(*target), port, m_slot.Frame))
            return false;
        break;
    }
    case ModeDrive:
        // A request begun over a line is still answered there; nothing goes to a drive.
        break;
    }
    // Reached when the frame has gone out, or in drive mode with none sent. Waiting is set last,
    // so a first attempt that fails never marks the dialog as busy.
    Q_EMIT FrameSent(m_slot.Frame);
    m_timer.Start();
    m_slot.Waiting = true;
    return true;
}

// The common end of a request, after an answer, a timeout or a failed send. Stopping the timer
// comes first, so no resend can be called for with an emptied slot.
void MovrickDlg::ClearRequest()
{
    m_timer.Stop();
    m_slot.Clear();
    if (m_port->IsOpen())
        m_port->Close();
}

void MovrickDlg::OnTimedOut()
{
    // Ended before the message is shown, so nothing is left waiting or resending while the box is
    // open.
    ClearRequest();
    TMessageBoxes::Show(this, QStringLiteral("通讯超时!"), QStringLiteral("通讯提示"), MB_OK | MB_ICONERROR);
}

void MovrickDlg::OnReply(int code, const QByteArray &data)
{
    // Only the answer to the request in flight ends it.
    if (!m_slot.Waiting || code != m_slot.Command + 5000)
        return;
    // This empties the slot, so from here on the kind of answer has to be told from code and not
    // from m_slot.Command.
    ClearRequest();
    if (code == 5012) {
        // Success is the character '0' (byte 0x30), not a zero byte; an empty answer counts as
        // failure.
        if (!data.isEmpty() && data.at(0) == '0')
            TMessageBoxes::Show(this, QStringLiteral("设置成功，再次请使用新参数通讯\r\nMAC修改请重启"), kSendCaption, MB_OK);
        else
            TMessageBoxes::Show(this, QStringLiteral("设置失败，请核对参数是否正确"), kSendCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // A block that Parse rejects leaves the form and m_image unchanged. For an accepted one, bytes
    // beyond the 188 are cut off, so NcfImage holds exactly one block.
    if (const auto settings = NcfBlock::Parse(data)) {
        m_image = data.left(NcfBlock::Size);
        ShowSettings(*settings);
    }
}

void MovrickDlg::ShowAbout()
{
    TMessageBoxes::Show(this, QStringLiteral("Movrick\n版本 ") + Version(), QStringLiteral("关于 Movrick"), MB_OK | MB_ICONINFORMATION);
}
