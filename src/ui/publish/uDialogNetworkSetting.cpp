/*
 * Edits and tests the communication settings of a screen on a private copy, m_copy, and gives them
 * back only on request. SetMonitorInfo fills the copy and the controls, ChooseType and the change
 * handlers write into the copy, and btnTestClick checks the input and starts a test on a
 * SendProtocolHelper. ShowTestResult shows the outcome and offers the two save buttons only after
 * a success. m_loading silences the handlers while code fills controls, and m_idle is false during
 * a test so that done refuses to close. The pages are addressed by their position in the stack, so
 * the order in which they are built matters.
 */
#include "uDialogNetworkSetting.h"

#include "transports/uSerialPortAccess.h"
#include "transports/uSerialPortProcessor.h"

#include "publish/uResultCodeText.h"
#include "publish/uSerialPortNames.h"
#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "services/uEditorServices.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

// The position of a page in the notebook is the order of these calls, and ShowPage uses that
// position as the page number.
QWidget *Page(QStackedWidget *notebook, const char *name)
{
    auto *page = new QWidget(notebook);
    page->setObjectName(QLatin1String(name));
    notebook->addWidget(page);
    return page;
}

QLineEdit *Edit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The range is that of a 16-bit port number, so the value needs no further check when it is read.
QSpinBox *PortEdit(QWidget *parent, const char *name)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, 65535);
    return edit;
}

} // namespace

// Uses the language handler when there is one, else the built-in names. The names stand in the
// order of the ordinals, so ordinal 1 gives 网口, and the mask with 3 keeps the index within the
// four entries.
QString ProtocolTypeText(TProtocolType type)
{
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        return language->GetProtocolTypeName(ProtocolTypeOrdinal(type));
    static const char16_t *names[] = {u"串口", u"网口", u"网口直连", u"GPRS"};
    return QString::fromUtf16(names[ProtocolTypeOrdinal(type) & 3]);
}

// The copy exists from the start, because the handlers connected while the pages are built already
// refer to it.
TDlgNetworkSetting::TDlgNetworkSetting(QWidget *parent) : QDialog(parent), m_copy(std::make_unique<TMonitorInfo>())
{
    setObjectName(QStringLiteral("DlgNetworkSetting"));
    setWindowTitle(QStringLiteral("通讯参数"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("NotebookNetworks"));
    // The six pages must be added in the order of the pg constants, as ShowPage passes these
    // straight to setCurrentIndex.
    BuildChooseTypePage();
    BuildSerialPortPage();
    BuildNetPage();
    // Direct connection has no fields of its own, but its empty page keeps the positions of the
    // pages after it.
    Page(m_notebook, "DirectNet");
    BuildGprsPage();
    BuildTestResultPage();
    BuildAdvancedGroup();

    m_btnTest = Button(QStringLiteral("通讯测试"), this, "btnTest");
    m_btnTestExit = Button(QStringLiteral("返回"), this, "btnTestExit");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnTest);
    buttons->addWidget(m_btnTestExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook, 1);
    layout->addWidget(m_groupAdvanceParams);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    // Connected only after the pages, the advanced group and the buttons exist. Adding the first
    // page already sends currentChanged, and the handler would then use controls that are not
    // there yet.
    connect(m_notebook, &QStackedWidget::currentChanged, this, &TDlgNetworkSetting::NotebookNetworksPageChanged);
    connect(m_btnTest, &QPushButton::clicked, this, &TDlgNetworkSetting::btnTestClick);
    connect(m_btnTestExit, &QPushButton::clicked, this, &TDlgNetworkSetting::btnTestExitClick);

    // FormCreate.
    DialogTexts::Translate(this);
    QStringList ports;
    GetSerialPortNames(ports);
    m_cmbSerialPortComs->addItems(ports);
    // With no port found the box has no current row, and its edit line stays free for a typed
    // name.
    m_cmbSerialPortComs->setCurrentIndex(ports.isEmpty() ? -1 : 0);
    // Fills m_forbiddenPorts, which SetMonitorInfo later needs to tell a forbidden port from a
    // missing one.
    ShowForbiddenPorts();
    // The first page is already current, so no signal will come; the call sets up the buttons for
    // it.
    NotebookNetworksPageChanged(pgChooseType);
}

TDlgNetworkSetting::~TDlgNetworkSetting() = default;

QString TDlgNetworkSetting::Text(const char *key, const char16_t *def) const
{
    return DialogTexts::Form(this, QLatin1String(key), QString::fromUtf16(def));
}

// Tells the user which ports exist but cannot be opened, and what would help. Without such ports
// the label is just hidden.
void TDlgNetworkSetting::ShowForbiddenPorts()
{
    m_forbiddenPorts = TSerialPortAccess::ForbiddenPorts();
    const QStringList &forbidden = m_forbiddenPorts;
    if (!forbidden.isEmpty()) {
        const QString ports = forbidden.join(QStringLiteral(", "));
        // Joining a group helps only where the device's group may read and write it.
        const QString group = TSerialPortAccess::OwningGroup(forbidden.first());
        // The advice follows the group of the first port in the list. An empty group means that
        // joining one would not help, so the text names the owner instead.
        if (group.isEmpty()) {
            const char16_t *def = u"本机的串口 %s 存在，但只有它们的所有者 %s 能打开它们，加入任何组都无济于事。"
                                  u"请让管理员修改这些设备的权限。";
            m_labelSerialPortForbidden->setText(
                TTextFormatter::FormatOr(Text("Messages.SerialPortForbiddenOwnerOnly", def), QString::fromUtf16(def),
                                         {ports, TSerialPortAccess::Owner(forbidden.first())}));
        } else {
            const char16_t *def = u"本机的串口 %s 存在，但当前用户没有打开它们的权限。"
                                  u"请将用户加入 %s 组（sudo usermod -aG %s 用户名），然后注销并重新登录。";
            // The default text has three places to fill, the ports and twice the group: once in
            // the sentence and once in the command.
            m_labelSerialPortForbidden->setText(TTextFormatter::FormatOr(
                Text("Messages.SerialPortForbidden", def), QString::fromUtf16(def), {ports, group, group}));
        }
    }
    m_labelSerialPortForbidden->setVisible(!forbidden.isEmpty());
}

void TDlgNetworkSetting::BuildChooseTypePage()
{
    QWidget *page = Page(m_notebook, "ChooseTypePage");
    QLabel *title = Label(QStringLiteral("选择通讯模式"), page, "LabelChooseType");
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    m_optSerialPort = new QRadioButton(QStringLiteral("串口"), page);
    m_optNet = new QRadioButton(QStringLiteral("网口"), page);
    m_optDirectNet = new QRadioButton(QStringLiteral("网口直连"), page);
    m_optGprs = new QRadioButton(QStringLiteral("GPRS"), page);
    m_btnChooseTypeNextStep = Button(QStringLiteral("下一步"), page, "btnChooseTypeNextStep");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    const char *names[] = {"optSerialPort", "optNet", "optDirectNet", "optGprs"};
    // The buttons stand in the order of the protocol ordinals, so the loop index can go to
    // ChooseType as it is. The Tag property counts from 1 instead, giving 1 to 4.
    QRadioButton *radios[] = {m_optSerialPort, m_optNet, m_optDirectNet, m_optGprs};
    for (int kind = 0; kind < 4; ++kind) {
        radios[kind]->setObjectName(QLatin1String(names[kind]));
        radios[kind]->setProperty("Tag", kind + 1);
        layout->addWidget(radios[kind]);
        // Listens to clicked and not to toggled, so the setChecked call in SetMonitorInfo does not
        // run ChooseType, which for a direct connection would replace the loaded values with the
        // broadcast defaults.
        connect(radios[kind], &QRadioButton::clicked, this, [this, kind] { ChooseType(kind); });
    }
    layout->addStretch(1);
    auto *next = new QHBoxLayout;
    next->addStretch(1);
    next->addWidget(m_btnChooseTypeNextStep);
    layout->addLayout(next);
    connect(m_btnChooseTypeNextStep, &QPushButton::clicked, this, &TDlgNetworkSetting::btnChooseTypeNextStepClick);
}

void TDlgNetworkSetting::BuildSerialPortPage()
{
    QWidget *page = Page(m_notebook, "SerialPortPage");
    m_cmbSerialPortComs = new QComboBox(page);
    m_cmbSerialPortComs->setObjectName(QStringLiteral("cmbSerialPortComs"));
    // A device the system does not list (an adapter, a pseudo-terminal) can be typed.
    m_cmbSerialPortComs->setEditable(true);
    // Pressing Enter on a typed name does not add it to the list, so the list keeps to the ports
    // that the system reported.
    m_cmbSerialPortComs->setInsertPolicy(QComboBox::NoInsert);
    m_cmbSerialPortComs->setMinimumWidth(220);
    QPushButton *back = Button(QStringLiteral("上一步"), page, "btnSerialPortLastStep");
    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("串口号"), page, "LabelSerialPortComs"), m_cmbSerialPortComs);
    // The stored port when this machine has none of that name (a new screen's "COM1").
    m_labelSerialPortMissing = Label(QString(), page, "LabelSerialPortMissing");
    m_labelSerialPortMissing->setTextFormat(Qt::PlainText);
    m_labelSerialPortMissing->setWordWrap(true);
    QPalette red = m_labelSerialPortMissing->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_labelSerialPortMissing->setPalette(red);
    m_labelSerialPortMissing->hide();
    form->addRow(m_labelSerialPortMissing);
    m_labelSerialPortForbidden = Label(QString(), page, "LabelSerialPortForbidden");
    m_labelSerialPortForbidden->setTextFormat(Qt::PlainText);
    m_labelSerialPortForbidden->setWordWrap(true);
    m_labelSerialPortForbidden->setPalette(red);
    m_labelSerialPortForbidden->hide();
    form->addRow(m_labelSerialPortForbidden);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(pgChooseType); });
    // Fires for chosen and for typed names alike. While SetMonitorInfo fills the box the stored
    // port name must stay in the copy, even if the box is emptied because the port is not listed
    // here.
    connect(m_cmbSerialPortComs, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (m_loading)
            return;
        m_copy->CommunicationParameter().SerialPortParameter().SetPortName(text.trimmed());
        // As soon as some port is named, the note on the missing stored port no longer applies.
        if (!text.trimmed().isEmpty())
            m_labelSerialPortMissing->hide();
    });
}

void TDlgNetworkSetting::BuildNetPage()
{
    QWidget *page = Page(m_notebook, "Net");
    m_edtNetIp = Edit(page, "edtNetIp");
    m_edtNetPort = PortEdit(page, "edtNetPort");
    m_edtNetGateway = Edit(page, "edtNetGateway");
    m_edtNetSubnetMask = Edit(page, "edtNetSubnetMask");
    // Gateway and subnet mask are not shown, yet they are loaded and written back like the visible
    // fields, so the stored values pass through a test unchanged.
    m_edtNetGateway->hide();
    m_edtNetSubnetMask->hide();
    QPushButton *back = Button(QStringLiteral("上一步"), page, "btnNetLastStep");
    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("IP地址"), page, "LabelNetIp"), m_edtNetIp);
    form->addRow(Label(QStringLiteral("端口号"), page, "LabelNetPort"), m_edtNetPort);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(Label(QStringLiteral("如需修改MAC地址，请下载MAC调试工具"), page, "LabelMacNote"));
    layout->addStretch(1);
    layout->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(pgChooseType); });
    // The handlers below keep this reference into m_copy. That holds because the copy is created
    // once and later refilled with Assign; putting a new object in m_copy would leave them
    // pointing at a destroyed one.
    TNetWorkParameterInfo &network = m_copy->CommunicationParameter().NetWorkParameter();
    connect(m_edtNetIp, &QLineEdit::textChanged, this, [this, &network](const QString &text) {
        if (!m_loading)
            network.SetIp(text.trimmed());
    });
    connect(m_edtNetPort, &QSpinBox::valueChanged, this, [this, &network](int value) {
        if (!m_loading)
            network.SetPort(value);
    });
    connect(m_edtNetGateway, &QLineEdit::textChanged, this, [this, &network](const QString &text) {
        if (!m_loading)
            network.SetGateway(text.trimmed());
    });
    connect(m_edtNetSubnetMask, &QLineEdit::textChanged, this, [this, &network](const QString &text) {
        if (!m_loading)
            network.SetSubnetMask(text.trimmed());
    });
}

// Unlike the serial and network pages, this one has no handlers that write to the copy while
// typing. Its fields are read together in btnTestClick.
void TDlgNetworkSetting::BuildGprsPage()
{
    QWidget *page = Page(m_notebook, "Gprs");
    m_edtId = Edit(page, "edtId");
    m_edtGprsIp = Edit(page, "edtGprsIp");
    m_edtGprsPort = PortEdit(page, "edtGprsPort");
    m_edtGprsAccount = Edit(page, "edtGprsAccount");
    m_edtGprsPassword = Edit(page, "edtGprsPassword");
    m_edtGprsPassword->setEchoMode(QLineEdit::Password);
    m_chkGprsEnableAuth = new QCheckBox(QStringLiteral("开启权限验证"), page);
    m_chkGprsEnableAuth->setObjectName(QStringLiteral("chkGprsEnableAuth"));
    // These three are hidden but still carry the stored account, password and switch from
    // SetMonitorInfo to btnTestClick.
    for (QWidget *hidden : std::initializer_list<QWidget *>{m_edtGprsAccount, m_edtGprsPassword, m_chkGprsEnableAuth})
        hidden->hide();
    QPushButton *back = Button(QStringLiteral("上一步"), page, "btnGprsLastStep");
    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("设备ID"), page, "LabelId"), m_edtId);
    form->addRow(Label(QStringLiteral("GPRS服务器IP地址"), page, "LabelGprsIp"), m_edtGprsIp);
    form->addRow(Label(QStringLiteral("端口号"), page, "LabelGprsPort"), m_edtGprsPort);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(pgChooseType); });
    connect(m_chkGprsEnableAuth, &QCheckBox::clicked, this, &TDlgNetworkSetting::chkGprsEnableAuthClick);
}

// The texts stay empty until ShowTestResult fills them, and the same method decides whether the
// two save buttons are shown.
void TDlgNetworkSetting::BuildTestResultPage()
{
    QWidget *page = Page(m_notebook, "testResultPage");
    m_labelTestResult = Label(QString(), page, "LabelTestResult");
    QFont large = m_labelTestResult->font();
    large.setPointSize(large.pointSize() + 5);
    large.setBold(true);
    m_labelTestResult->setFont(large);
    m_labelTestResult->setWordWrap(true);
    m_txtTestType = Label(QString(), page, "txtTestType");
    m_txtTestPort = Label(QString(), page, "txtTestPort");
    m_txtTestCardType = Label(QString(), page, "txtTestCardType");
    m_btnSave = Button(QStringLiteral("保存并退出"), page, "btnSave");
    m_btnSetMonitor = Button(QStringLiteral("设置屏体参数"), page, "btnSetMonitor");
    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("通讯模式："), page, "LabelTestType"), m_txtTestType);
    form->addRow(Label(QStringLiteral("端口号："), page, "LabelTestPort"), m_txtTestPort);
    form->addRow(Label(QStringLiteral("控制卡型号："), page, "LabelTestCardType"), m_txtTestCardType);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnSetMonitor);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_labelTestResult);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(m_btnSave, &QPushButton::clicked, this, &TDlgNetworkSetting::btnSaveClick);
    connect(m_btnSetMonitor, &QPushButton::clicked, this, &TDlgNetworkSetting::btnSetMonitorClick);
}

void TDlgNetworkSetting::BuildAdvancedGroup()
{
    m_groupAdvanceParams = new QGroupBox(QStringLiteral("高级参数"), this);
    m_groupAdvanceParams->setObjectName(QStringLiteral("GroupBoxAdvanceParams"));
    m_edtDelay = new QSpinBox(m_groupAdvanceParams);
    m_edtDelay->setObjectName(QStringLiteral("edtDelay"));
    // Any delay outside 3 to 20 is brought to the nearer end by the spin box, in display as well
    // as in input.
    m_edtDelay->setRange(3, 20);
    m_edtDelay->setValue(6);
    m_cmbFrameLength = new QComboBox(m_groupAdvanceParams);
    m_cmbFrameLength->setObjectName(QStringLiteral("cmbFrameLength"));
    m_cmbFrameLength->addItems({QStringLiteral("256"), QStringLiteral("512"), QStringLiteral("1024")});
    auto *layout = new QHBoxLayout(m_groupAdvanceParams);
    layout->addWidget(Label(QStringLiteral("时延"), m_groupAdvanceParams, "LabelDelay"));
    layout->addWidget(m_edtDelay);
    layout->addSpacing(20);
    layout->addWidget(Label(QStringLiteral("帧长度"), m_groupAdvanceParams, "LabelFrameLength"));
    layout->addWidget(m_cmbFrameLength);
    layout->addStretch(1);
    // The m_loading check keeps the copy as it was loaded: a stored delay of 2 would show as 3,
    // and without the check that 3 would be written back merely by opening the dialog.
    connect(m_edtDelay, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_loading)
            m_copy->CommunicationParameter().SetDelay(value);
    });
    // The text is empty when the stored length is none of the three choices and the box has no
    // current row. Converting it would store a length of 0.
    connect(m_cmbFrameLength, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_loading && !text.isEmpty())
            m_copy->CommunicationParameter().SetFrameLength(text.toInt());
    });
}

// Loads a screen into the copy and the controls. The screen is remembered by pointer, not owned,
// and is not changed until one of the save buttons is used; with null, the save buttons later
// close without storing.
void TDlgNetworkSetting::SetMonitorInfo(TMonitorInfo *screen)
{
    m_screen = screen;
    if (!screen)
        return;
    m_copy->Assign(*screen);
    m_copy->SetDeviceId(screen->DeviceId());
    const TCommunicationParameter &c = m_copy->CommunicationParameter();
    // Stays set while the controls are filled, since each setText, setValue or setCurrentIndex
    // below would otherwise run a handler that writes back into the copy being read.
    m_loading = true;
    QRadioButton *radios[] = {m_optSerialPort, m_optNet, m_optDirectNet, m_optGprs};
    // The array follows the protocol ordinals, and the mask with 3 keeps the index inside its four
    // entries.
    radios[ProtocolTypeOrdinal(c.ProtocolType()) & 3]->setChecked(true);
    const QString port = c.SerialPortParameter().PortName();
    // A name that is not in the list gives -1 and so no current row.
    m_cmbSerialPortComs->setCurrentIndex(m_cmbSerialPortComs->findText(port));
    // The edit line is emptied for an unlisted port, which makes btnTestClick ask for a port
    // rather than test the stored name.
    if (m_cmbSerialPortComs->currentIndex() < 0)
        m_cmbSerialPortComs->setEditText(QString());
    // A port that exists but may not be opened is not missing: the note on it says why.
    const bool missing = m_cmbSerialPortComs->currentIndex() < 0 && !port.isEmpty()
                         && !m_forbiddenPorts.contains(SerialPortProcessor::DevicePath(port));
    // Example: a stored "COM1" on a machine that lists only other ports, and whose forbidden ports
    // do not include its device path, is named in the red note. An empty stored name gives no
    // note.
    if (missing) {
        const char16_t *def = u"串口“%s”在本机不存在，请从列表中选择一个串口。";
        m_labelSerialPortMissing->setText(
            TTextFormatter::FormatOr(Text("Messages.SerialPortMissing", def), QString::fromUtf16(def), {port}));
    }
    m_labelSerialPortMissing->setVisible(missing);
    const TNetWorkParameterInfo &network = c.NetWorkParameter();
    m_edtNetIp->setText(network.Ip());
    m_edtNetPort->setValue(network.Port());
    m_edtNetGateway->setText(network.Gateway());
    m_edtNetSubnetMask->setText(network.SubnetMask());
    const TGprsParameterInfo &gprs = c.GprsParameter();
    m_edtId->setText(gprs.ModemId());
    m_edtGprsIp->setText(gprs.Ip());
    m_edtGprsPort->setValue(gprs.Port());
    m_edtGprsAccount->setText(gprs.Account());
    m_edtGprsPassword->setText(gprs.Password());
    m_chkGprsEnableAuth->setChecked(gprs.EnableAuth());
    m_edtDelay->setValue(c.Delay());
    m_cmbFrameLength->setCurrentIndex(m_cmbFrameLength->findText(QString::number(c.FrameLength())));
    m_loading = false;
    // setChecked does not send clicked, so the account and password fields are brought in line
    // with the switch here.
    chkGprsEnableAuthClick();
    // On the first page the choice between the test and the next-step button depends on the radio
    // button just set, and without a page change nothing else would refresh it.
    if (m_notebook->currentIndex() == pgChooseType)
        NotebookNetworksPageChanged(pgChooseType);
}

void TDlgNetworkSetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog shown again while a test is running keeps its page and its busy state;
    // ShowTestResult will finish both.
    if (m_helper)
        return;
    ShowPage(pgChooseType);
    m_idle = true;
}

int TDlgNetworkSetting::CurrentPage() const
{
    return m_notebook->currentIndex();
}

void TDlgNetworkSetting::ShowPage(int page)
{
    // setCurrentIndex sends no signal for the page already shown, so the buttons are refreshed
    // directly in that case.
    if (m_notebook->currentIndex() == page)
        NotebookNetworksPageChanged(page);
    else
        m_notebook->setCurrentIndex(page);
}

void TDlgNetworkSetting::NotebookNetworksPageChanged(int page)
{
    // A direct connection has nothing to enter, so the first page offers the test at once and
    // hides the next-step button. The other three kinds get the next-step button instead.
    const bool direct = m_optDirectNet->isChecked();
    if (page == pgChooseType) {
        m_groupAdvanceParams->hide();
        m_btnTest->setVisible(direct);
        m_btnChooseTypeNextStep->setVisible(!direct);
        m_btnTestExit->hide();
        return;
    }
    // The result page trades the test button for the return button. The advanced settings appear
    // only on the pages with entry fields: serial port, network and GPRS.
    m_groupAdvanceParams->setVisible(page != pgDirectNet && page != pgTestResult);
    m_btnTest->setVisible(page != pgTestResult);
    m_btnTestExit->setVisible(page == pgTestResult);
}

void TDlgNetworkSetting::ChooseType(int kind)
{
    TProtocolType type = TProtocolType::SerialPort;
    // A number that is no protocol leaves the copy as it is.
    if (!ProtocolTypeFromOrdinal(kind, type))
        return;
    m_copy->CommunicationParameter().SetProtocolType(type);
    // Only the direct connection replaces settings of the copy when it is chosen. Delay and frame
    // length are then shown again from the copy, with the handlers silenced, so the controls match
    // the new defaults.
    if (type == TProtocolType::DirectUdp) {
        m_copy->CommunicationParameter().SetBroadcastDefaults();
        m_loading = true;
        m_edtDelay->setValue(m_copy->CommunicationParameter().Delay());
        m_cmbFrameLength->setCurrentIndex(m_cmbFrameLength->findText(QString::number(m_copy->CommunicationParameter().FrameLength())));
        m_loading = false;
    }
    if (m_notebook->currentIndex() == pgChooseType)
        NotebookNetworksPageChanged(pgChooseType);
}

void TDlgNetworkSetting::btnChooseTypeNextStepClick()
{
    // Indexed by the protocol ordinal: 0 leads to the serial page, 1 to the network page, 2 to the
    // direct page and 3 to the GPRS page.
    static const int pages[] = {pgSerialPort, pgNet, pgDirectNet, pgGprs};
    ShowPage(pages[ProtocolTypeOrdinal(m_copy->CommunicationParameter().ProtocolType()) & 3]);
}

void TDlgNetworkSetting::chkGprsEnableAuthClick()
{
    m_edtGprsAccount->setEnabled(m_chkGprsEnableAuth->isChecked());
    m_edtGprsPassword->setEnabled(m_chkGprsEnableAuth->isChecked());
}

// Accepts up to 15 characters. The length is tested first, and an empty id passes, as the loop
// then finds nothing to refuse.
bool TDlgNetworkSetting::IsValidGprsId(const QString &id)
{
    if (id.size() > 15)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        // Compares with the plain ASCII ranges. Full-width digits or accented letters, which Qt's
        // own letter and digit tests would accept, are refused.
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

bool TDlgNetworkSetting::IsValidIpv4(const QString &text)
{
    // Wants exactly four groups of one to three digits, so "10.0.0" fails here. The pattern is
    // static and is compiled only once.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        if (match.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

// Brings the fields of the chosen protocol into the copy, refuses bad input with a message, and
// starts the test with a pointer to the parameters inside the copy. A refusal leaves the dialog on
// its page, ready for correction.
void TDlgNetworkSetting::btnTestClick()
{
    // One test at a time: a second start would replace the helper that is still working.
    if (!m_idle)
        return;
    TCommunicationParameter &c = m_copy->CommunicationParameter();
    const TProtocolType kind = c.ProtocolType();
    const ProtocolParameterInfo *parameter = nullptr;
    if (kind == TProtocolType::Udp) {
        // The card's address goes into the screen-parameter file too: only a real
        // IPv4 address is tested and kept.
        const QString ip = m_edtNetIp->text().trimmed();
        if (!IsValidIpv4(ip)) {
            ShowWarning(this, Text("Messages.ErrorIp", u"无效IP地址！"), windowTitle());
            return;
        }
        // Written again although the handlers already do so while typing, so that the copy holds
        // exactly the checked and trimmed address, also when the fields were only loaded.
        TNetWorkParameterInfo &network = c.NetWorkParameter();
        network.SetIp(ip);
        network.SetPort(m_edtNetPort->value());
        network.SetGateway(m_edtNetGateway->text().trimmed());
        network.SetSubnetMask(m_edtNetSubnetMask->text().trimmed());
        parameter = &network;
    } else if (kind == TProtocolType::DirectUdp) {
        parameter = &c.NetWorkParameter();
    } else if (kind == TProtocolType::Gprs) {
        TGprsParameterInfo &gprs = c.GprsParameter();
        gprs.SetIp(m_edtGprsIp->text().trimmed());
        gprs.SetAccount(m_edtGprsAccount->text());
        gprs.SetPassword(m_edtGprsPassword->text());
        gprs.SetPort(m_edtGprsPort->value());
        gprs.SetEnableAuth(m_chkGprsEnableAuth->isChecked());
        // Taken as typed: a blank before or after the id is refused like any other.
        const QString id = m_edtId->text();
        // Checked before SetModemId and SetDeviceId, so a refused id reaches neither of them.
        if (!IsValidGprsId(id)) {
            ShowWarning(this,
                        DialogTexts::Comm(QStringLiteral("Comm.GprsImeiError"),
                                          QStringLiteral("使用GPRS通讯时，屏幕名称必须是小于等于15位的数字或字母。")),
                        windowTitle());
            return;
        }
        gprs.SetModemId(id);
        // The modem id serves as the device id as well, and both save buttons carry the device id
        // over to the screen.
        m_copy->SetDeviceId(id);
        parameter = &gprs;
    } else {
        // Both places are asked because they can differ: for a stored port that this machine does
        // not list, the copy still has the name while the box is empty.
        if (c.SerialPortParameter().PortName().isEmpty() || m_cmbSerialPortComs->currentText().trimmed().isEmpty()) {
            ShowInformation(this, Text("Messages.AskToSelectComPort", u"请选择串口号！"), windowTitle());
            return;
        }
        parameter = &c.SerialPortParameter();
    }
    StartTest(ProtocolTypeOrdinal(kind), parameter);
}

void TDlgNetworkSetting::SetTestControlsEnabled(bool enabled)
{
    // Disabling the notebook disables the pages in it too, so the copy cannot be edited while the
    // test runs.
    for (QWidget *control : std::initializer_list<QWidget *>{m_notebook, m_groupAdvanceParams, m_btnTest, m_btnTestExit})
        control->setEnabled(enabled);
}

void TDlgNetworkSetting::StartTest(int kind, const ProtocolParameterInfo *parameter)
{
    SetTestControlsEnabled(false);
    // From here done refuses to close the dialog, until ShowTestResult sets the flag again.
    m_idle = false;
    TSystemConfigHandler::PostStatus(scProtocolTestStart);
    SendProtocolHelper::TArguments arguments;
    arguments.Target = TTransportTarget::From(static_cast<TProtocolType>(kind), parameter);
    m_helper = std::make_unique<SendProtocolHelper>(SendProtocolHelper::spcTestConnection, std::nullopt, arguments);
    m_helper->SetTimeoutUnitMs(m_timeoutUnitMs);
    // Connected before Start, so the result cannot arrive without a receiver.
    connect(m_helper.get(), &SendProtocolHelper::Completed, this, &TDlgNetworkSetting::ShowTestResult);
    m_helper->Start();
}

void TDlgNetworkSetting::ShowTestResult(int command, const TProtocolResult &result)
{
    // Frees the finished helper first. showEvent takes an existing helper as the sign of a running
    // test.
    m_helper.reset();
    const TCommunicationParameter &c = m_copy->CommunicationParameter();
    m_txtTestType->setText(ProtocolTypeText(c.ProtocolType()));
    m_txtTestPort->setText(c.GetPortText());
    // Has to come before the branches below: the page change shows the return button, and the
    // success branch hides it again.
    ShowPage(pgTestResult);
    if (!result.Succeeded()) {
        m_txtTestCardType->setText(Text("Messages.UnknownCard", u"未知"));
        // The reason the link gave (a port this user may not open, say), as a send shows it.
        m_labelTestResult->setText(Text("Messages.LabelTestResult.Fail.Caption", u"通讯测试失败！")
                                   + FailureReason(result));
        TSystemConfigHandler::PostStatus(scProtocolFail);
        // After a failed test the only way on is back to the first page; untested settings are not
        // offered for saving.
        m_btnSave->hide();
        m_btnSetMonitor->hide();
        m_btnTestExit->show();
    } else {
        // The card's answer is put into the copy before the model is read from it, so the page
        // shows the card that was found and the save button for the whole screen can pass it on.
        if (command == SendProtocolHelper::spcTestConnection)
            result.ApplyTo(m_copy->DisplayInfo(), m_copy->ControlCardInfo());
        m_txtTestCardType->setText(m_copy->ControlCardInfo().Model());
        m_labelTestResult->setText(Text("Messages.LabelTestResult.Success.Caption", u"通讯测试成功！"));
        TSystemConfigHandler::PostStatus(scProtocolSuccess);
        m_btnSave->show();
        m_btnSetMonitor->show();
        m_btnTestExit->hide();
    }
    // The controls come back and the dialog may close only now, with the result page complete.
    SetTestControlsEnabled(true);
    m_idle = true;
}

void TDlgNetworkSetting::btnTestExitClick()
{
    ShowPage(pgChooseType);
}

// Stores just the communication settings and the device id. The result is Rejected although
// something was saved: Accepted is kept for btnSetMonitorClick, so a caller can tell the two ways
// out apart.
void TDlgNetworkSetting::btnSaveClick()
{
    if (m_screen) {
        m_screen->CommunicationParameter().Assign(m_copy->CommunicationParameter());
        m_screen->SetDeviceId(m_copy->DeviceId());
    }
    done(QDialog::Rejected);
}

void TDlgNetworkSetting::btnSetMonitorClick()
{
    if (m_screen) {
        // Takes over the whole copy, including the card data a successful test put there, and not
        // only the communication settings.
        m_screen->Assign(*m_copy);
        m_screen->SetDeviceId(m_copy->DeviceId());
    }
    done(QDialog::Accepted);
}

// Esc, the close box and the save buttons all end here, so this one check keeps the dialog open
// during a test. On a real close the status posted by the test is reset to scNone.
void TDlgNetworkSetting::done(int result)
{
    if (!m_idle)
        return;
    TSystemConfigHandler::PostStatus(scNone);
    QDialog::done(result);
}
