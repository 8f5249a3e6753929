/*
 * Lets the user choose a date and time and sends them to the card as its clock. The editors start
 * from the time stored in the screen, or from the computer's clock when none is stored. Sending
 * first stores the chosen time in the screen and then runs the command on that same screen, so the
 * choice stays there even if the command fails. The outcome is kept as the screen's timing status:
 * 1 after success, 2 after a failure.
 */
#include "uDialogProtocolSetDateTime.h"

#include "uDateTimeText.h"
#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgProtocolSetDateTime::TDlgProtocolSetDateTime(QWidget *parent) : TDlgProtocolBase(parent, false)
{
    setObjectName(QStringLiteral("DlgProtocolSetDateTime"));
    setWindowTitle(QStringLiteral("校时..."));
    m_dtDate = new QDateEdit(QDate::currentDate(), this);
    m_dtDate->setObjectName(QStringLiteral("dtDate"));
    m_dtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dtDate->setCalendarPopup(true);
    m_dtTime = new QTimeEdit(QTime::currentTime(), this);
    m_dtTime->setObjectName(QStringLiteral("dtTime"));
    m_dtTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_btnGetSystemTime = Button(QStringLiteral("系统时间"), this, "btnGetSystemTime");
    m_btnOK = Button(QStringLiteral("发送(&S)"), this, "btnOK");
    m_btnCancel = Button(QStringLiteral("取消(&C)"), this, "btnCancel");
    m_btnOK->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(Label(QStringLiteral("日期："), this, "LabelDate"), 0, 0);
    grid->addWidget(m_dtDate, 0, 1);
    grid->addWidget(Label(QStringLiteral("时间："), this, "LabelTime"), 1, 0);
    grid->addWidget(m_dtTime, 1, 1);
    grid->addWidget(m_btnGetSystemTime, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(HelpNote(QStringLiteral("如使用U盘调整亮度/校时/定时开关，请在导出USB时设置参数"), this));
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnGetSystemTime, &QPushButton::clicked, this, &TDlgProtocolSetDateTime::btnGetSystemTimeClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TDlgProtocolSetDateTime::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogTexts::Translate(this);
}

// With a null screen the editors keep their values and btnOKClick does nothing.
void TDlgProtocolSetDateTime::SetMonitorInfo(TMonitorInfo *screen)
{
    m_screen = screen;
    if (!screen)
        return;
    const QDateTime timing = screen->DisplayInfo().Timing();
    const QDateTime shown = DateTimeText::IsZero(timing) ? QDateTime::currentDateTime() : timing;
    m_dtDate->setDate(shown.date());
    m_dtTime->setTime(shown.time());
}

void TDlgProtocolSetDateTime::btnGetSystemTimeClick()
{
    // The clock is read once for both editors, so the date and the time cannot come from different
    // sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    m_dtDate->setDate(now.date());
    m_dtTime->setTime(now.time());
}

// Stores what the editors show, and they do not tick: with the system time fetched at 10:00:00 and
// the send button pressed at 10:00:20, 10:00:00 is stored. Going through text also cuts the time
// to whole seconds.
void TDlgProtocolSetDateTime::btnOKClick()
{
    if (!m_screen)
        return;
    const QString text = m_dtDate->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
                         + m_dtTime->time().toString(QStringLiteral("HH:mm:ss"));
    m_screen->DisplayInfo().SetTiming(ParseDateTimeText(text));
    RunCommand(SendProtocolHelper::spcSetDateTime, *m_screen);
}

void TDlgProtocolSetDateTime::SetControlsEnabled(bool enabled)
{
    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{m_dtDate, m_dtTime, m_btnGetSystemTime, m_btnOK, m_btnCancel})
        control->setEnabled(enabled);
}

void TDlgProtocolSetDateTime::CommandSucceeded(int command, const TProtocolResult &)
{
    // Success of some other command neither sets the status nor closes the dialog.
    if (command != SendProtocolHelper::spcSetDateTime || !m_screen)
        return;
    m_screen->SetTimingStatus(1);
    accept();
}

// The command is not looked at, so a failure of whichever one was run sets status 2. The dialog is
// not closed here.
void TDlgProtocolSetDateTime::CommandFailed(int, const TProtocolResult &)
{
    if (m_screen)
        m_screen->SetTimingStatus(2);
}
