/*
 * Switches a screen on or off at once, or sends it a daily on/off schedule. Edits go into a
 * private copy of the screen, and the commands run on that copy. ApplySchedule carries only the
 * schedule fields back to the caller's screen: before a timed command is sent, and again after any
 * of the three commands succeeds. SetMonitorInfo has to supply a screen first, because without one
 * the on, off and send buttons do nothing.
 */
#include "uDialogProtocolOnOff.h"

#include "uDateTimeText.h"
#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "services/uEditorServices.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

// Every day of the week and every flag the card's timed switch reads.
constexpr quint16 kEveryDayBits = 0x3FF0;

// Replaces only the time of day and keeps the stored date. An invalid old value has no date to
// keep, so ZeroDate() stands in: an unset value with 08:30:00 becomes ZeroDate() at 08:30:00.
QDateTime WithTime(const QDateTime &old, const QTime &time)
{
    return DateTimeText::Combine(old.isValid() ? old.date() : ZeroDate(), time);
}

QTimeEdit *TimeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QTimeEdit(QTime::currentTime(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

} // namespace

TDlgProtocolOnOff::TDlgProtocolOnOff(QWidget *parent)
    : TDlgProtocolBase(parent), m_copy(std::make_unique<TMonitorInfo>())
{
    setObjectName(QStringLiteral("DlgProtocolOnOff"));
    setWindowTitle(QStringLiteral("软件开关屏"));
    m_panelOnOff = new QFrame(this);
    m_panelOnOff->setObjectName(QStringLiteral("PanelOnOff"));
    m_panelOnOff->setFrameShape(QFrame::StyledPanel);
    m_btnOn = Button(QStringLiteral("开屏"), m_panelOnOff, "btnOn");
    m_btnOff = Button(QStringLiteral("关屏"), m_panelOnOff, "btnOff");
    auto *onOffLayout = new QHBoxLayout(m_panelOnOff);
    onOffLayout->addWidget(m_btnOn);
    onOffLayout->addWidget(m_btnOff);

    m_chkAutoOnOff = new QCheckBox(QStringLiteral("定时开关"), this);
    m_chkAutoOnOff->setObjectName(QStringLiteral("chkAutoOnOff"));
    m_panelTimes = new QFrame(this);
    m_panelTimes->setObjectName(QStringLiteral("PanelTimes"));
    m_panelTimes->setFrameShape(QFrame::StyledPanel);
    // FormCreate: both pickers at the current time.
    m_tmOn = TimeEdit(m_panelTimes, "tmOn");
    m_tmOff = TimeEdit(m_panelTimes, "tmOff");
    auto *timesLayout = new QGridLayout(m_panelTimes);
    timesLayout->addWidget(Label(QStringLiteral("开机时间"), m_panelTimes, "LabelOnTime"), 0, 0);
    timesLayout->addWidget(m_tmOn, 0, 1);
    timesLayout->addWidget(Label(QStringLiteral("关机时间"), m_panelTimes, "LabelOffTime"), 1, 0);
    timesLayout->addWidget(m_tmOff, 1, 1);

    m_btnOK = Button(QStringLiteral("发送(&S)"), this, "btnOK");
    m_btnCancel = Button(QStringLiteral("取消(&C)"), this, "btnCancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panelOnOff);
    layout->addWidget(m_chkAutoOnOff);
    layout->addWidget(m_panelTimes);
    layout->addWidget(HelpNote(QStringLiteral("如使用U盘调整亮度/校时/定时开关，请在导出\nUSB时设置参数"), this));
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked fires for user action only, so the setChecked call in SetMonitorInfo does not run
    // this handler; showEvent calls it instead.
    connect(m_chkAutoOnOff, &QCheckBox::clicked, this, &TDlgProtocolOnOff::chkAutoOnOffClick);
    connect(m_tmOn, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        m_copy->DisplayInfo().SetAutoOpenScreenTime(WithTime(m_copy->DisplayInfo().AutoOpenScreenTime(), time));
    });
    connect(m_tmOff, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        m_copy->DisplayInfo().SetAutoCloseScreenTime(WithTime(m_copy->DisplayInfo().AutoCloseScreenTime(), time));
    });
    connect(m_btnOn, &QPushButton::clicked, this, &TDlgProtocolOnOff::btnOnClick);
    connect(m_btnOff, &QPushButton::clicked, this, &TDlgProtocolOnOff::btnOffClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TDlgProtocolOnOff::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogTexts::Translate(this);
}

TDlgProtocolOnOff::~TDlgProtocolOnOff() = default;

void TDlgProtocolOnOff::SetMonitorInfo(TMonitorInfo *screen)
{
    // The pointer is kept but not owned, so the screen must outlive its use here. Null leaves the
    // copy and the controls as they were.
    m_screen = screen;
    if (!screen)
        return;
    m_copy->Assign(*screen);
    const TDisplayInfo &display = m_copy->DisplayInfo();
    // A changed time fires timeChanged, which writes the same time back into the copy. An invalid
    // stored time is ignored by the picker, which then keeps the time it already showed.
    m_tmOn->setTime(display.AutoOpenScreenTime().time());
    m_tmOff->setTime(display.AutoCloseScreenTime().time());
    m_chkAutoOnOff->setChecked(display.EnableAutoOpenScreen());
}

void TDlgProtocolOnOff::showEvent(QShowEvent *event)
{
    TDlgProtocolBase::showEvent(event);
    // Brings the time panel and the copy's flags in line with the check box, which may have been
    // set from code.
    chkAutoOnOffClick();
}

// One check box drives both the opening and the closing flag, so the two are switched together.
// Also called from showEvent and SetControlsEnabled, hence it must stay harmless when repeated.
void TDlgProtocolOnOff::chkAutoOnOffClick()
{
    const bool timed = m_chkAutoOnOff->isChecked();
    // The check box is itself disabled while a command runs, and the panel must then stay disabled
    // too.
    m_panelTimes->setEnabled(timed && m_chkAutoOnOff->isEnabled());
    TDisplayInfo &display = m_copy->DisplayInfo();
    display.SetEnableAutoOpenScreen(timed);
    display.SetEnableAutoCloseScreen(timed);
    // Unticking leaves the bit masks as they were; only the enable flags are cleared.
    if (timed) {
        display.SetAutoOpenScreenBitControl(kEveryDayBits);
        display.SetAutoCloseScreenBitControl(kEveryDayBits);
    }
}

void TDlgProtocolOnOff::ApplySchedule()
{
    if (!m_screen)
        return;
    TDisplayInfo &copy = m_copy->DisplayInfo();
    copy.SetEnableAutoOpenScreen(m_chkAutoOnOff->isChecked());
    copy.SetEnableAutoCloseScreen(m_chkAutoOnOff->isChecked());
    // The pickers are read again because timeChanged fires only on a change: a time the user never
    // touched, such as the initial current time, would otherwise not reach the copy.
    copy.SetAutoOpenScreenTime(WithTime(copy.AutoOpenScreenTime(), m_tmOn->time()));
    copy.SetAutoCloseScreenTime(WithTime(copy.AutoCloseScreenTime(), m_tmOff->time()));
    // Field by field rather than a whole Assign, so the copy's other values, such as the open
    // state set by SwitchScreen, do not reach the screen.
    TDisplayInfo &screen = m_screen->DisplayInfo();
    screen.SetEnableAutoOpenScreen(copy.EnableAutoOpenScreen());
    screen.SetEnableAutoCloseScreen(copy.EnableAutoCloseScreen());
    screen.SetAutoOpenScreenBitControl(copy.AutoOpenScreenBitControl());
    screen.SetAutoCloseScreenBitControl(copy.AutoCloseScreenBitControl());
    screen.SetAutoOpenScreenTime(copy.AutoOpenScreenTime());
    screen.SetAutoCloseScreenTime(copy.AutoCloseScreenTime());
}

void TDlgProtocolOnOff::SwitchScreen(bool on)
{
    if (!m_screen)
        return;
    // Set in the copy before RunCommand, which takes its snapshot of the copy when the command
    // starts.
    m_copy->DisplayInfo().SetOpenScreen(on ? 1 : 0);
    RunCommand(on ? SendProtocolHelper::spcScreenOn : SendProtocolHelper::spcScreenOff, *m_copy);
}

void TDlgProtocolOnOff::btnOnClick()
{
    SwitchScreen(true);
}

void TDlgProtocolOnOff::btnOffClick()
{
    SwitchScreen(false);
}

void TDlgProtocolOnOff::btnOKClick()
{
    if (!m_screen)
        return;
    // Must precede RunCommand so that the snapshot holds the times now shown. The caller's screen
    // receives the schedule here too, before the outcome is known.
    ApplySchedule();
    RunCommand(SendProtocolHelper::spcSetTimedOnOff, *m_copy);
}

void TDlgProtocolOnOff::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_panelOnOff, m_chkAutoOnOff, m_btnOK, m_btnCancel})
        control->setEnabled(enabled);
    // The loop above has to come first: chkAutoOnOffClick enables the time panel only if the check
    // box is already enabled. With the box unticked, the panel stays disabled.
    if (enabled)
        chkAutoOnOffClick();
    else
        m_panelTimes->setEnabled(false);
}

void TDlgProtocolOnOff::CommandSucceeded(int command, const TProtocolResult &)
{
    if (command == SendProtocolHelper::spcScreenOn || command == SendProtocolHelper::spcScreenOff) {
        // Follows the general scProtocolSuccess already posted by CommandEnded.
        TSystemConfigHandler::PostStatus(command == SendProtocolHelper::spcScreenOn ? scOnScreenSuccess
                                                                                    : scOffScreenSuccess);
        // A successful on or off also stores the schedule shown in the dialog, and the dialog
        // stays open, unlike after a timed command.
        ApplySchedule();
    } else if (command == SendProtocolHelper::spcSetTimedOnOff) {
        TSystemConfigHandler::PostStatus(scSetAutoOnOff);
        // OcStatus is 1 after a timed command succeeds and 2 after a failure with the schedule
        // enabled; copy and screen are kept equal.
        m_copy->SetOcStatus(1);
        if (m_screen)
            m_screen->SetOcStatus(1);
        ApplySchedule();
        accept();
    }
}

void TDlgProtocolOnOff::CommandFailed(int, const TProtocolResult &)
{
    // The command number is not looked at, so a failed on or off also sets 2 while the schedule is
    // enabled. With it disabled, the earlier status stays.
    if (!m_screen || !m_copy->DisplayInfo().EnableAutoOpenScreen())
        return;
    m_copy->SetOcStatus(2);
    m_screen->SetOcStatus(2);
}
