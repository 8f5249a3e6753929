/*
 * Edits how a program is played: one of three modes, an interval, a date and time window and a
 * mask of week days. The constructor creates the widgets, connects them and runs the mode handler
 * once, so that the enabled states fit the preselected mode. An edit runs from a widget's signal
 * to a handler that asks Writable() for the program and sets the new value on it. SetProgramInfo
 * goes the other way with m_eventsEnabled off, so that filling the widgets is not taken for an
 * edit.
 */
#include "uFrameOptionProgram.h"

#include "controls/uEasySpinEdit.h"
#include "uFrameControls.h"
#include "uProgramInfo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace FrameControls;

namespace {

struct TWeekDay
{
    const char *Name;
    const char16_t *Caption;
};

// A row's index is the day's bit in the week-day mask, Sunday being bit 0 and Saturday bit 6, so
// the order of the rows must not change.
const TWeekDay WeekDays[7] = {
    {"chkWeekDaysSunday", u"星期日"},
    {"chkWeekDaysMonday", u"星期一"},
    {"chkWeekDaysTuesday", u"星期二"},
    {"chkWeekDaysWednesday", u"星期三"},
    {"chkWeekDaysThurday", u"星期四"},
    {"chkWeekDaysFriday", u"星期五"},
    {"chkWeekDaysSaturday", u"星期六"},
};

} // namespace

TFrameOptionProgram::TFrameOptionProgram(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionProgram"), QSize(358, 221))
{
    // Build comes first because Connect uses the widgets it creates.
    Build();
    Connect();
    // The frame is not visible while it is being constructed, so Writable() gives null and this
    // call only sets the enabled states.
    optPlayModeNormalClick();
}

void TFrameOptionProgram::Build()
{
    GroupBoxPlayMode = Group(this, "GroupBoxPlayMode", QStringLiteral("播放型式"));
    QGroupBox *box = GroupBoxPlayMode;
    optPlayModeNormal = Radio(box, "optPlayModeNormal", QStringLiteral("顺序播放"));
    optPlayModeHeart = Radio(box, "optPlayModeHeart", QStringLiteral("定长播放(秒)"));
    optPlayModeSetTime = Radio(box, "optPlayModeSetTime", QStringLiteral("定时播放"));
    optPlayModeNormal->setChecked(true);
    edtHeartInterval = Spin(box, "edtHeartInterval", 1, 65535);
    edtHeartInterval->SetIncrement(1);
    // The caption gives the unit as seconds, so the interval starts at ten minutes.
    edtHeartInterval->SetValue(600);
    // The controls of the time window get a parent of their own, which lets optPlayModeNormalClick
    // find them all as its children.
    PanelSetTimeParams = new QWidget(box);
    PanelSetTimeParams->setObjectName(QStringLiteral("PanelSetTimeParams"));
    QWidget *panel = PanelSetTimeParams;
    LabelStartDateTime = Label(panel, "LabelStartDateTime", QStringLiteral("开始时间"));
    dtStart = DatePicker(panel, "dtStart");
    timeStart = TimePicker(panel, "timeStart");
    LabelEndDateTime = Label(panel, "LabelEndDateTime", QStringLiteral("结束时间"));
    dtEnd = DatePicker(panel, "dtEnd");
    timeEnd = TimePicker(panel, "timeEnd");
    for (int day = 0; day < 7; ++day) {
        WeekDayBoxes[static_cast<std::size_t>(day)] =
            Check(panel, WeekDays[day].Name, QString::fromUtf16(WeekDays[day].Caption));
        WeekDayBoxes[static_cast<std::size_t>(day)]->setChecked(true);
    }

    auto *times = new QGridLayout(panel);
    times->setContentsMargins(0, 0, 0, 0);
    times->addWidget(LabelStartDateTime, 0, 0);
    times->addWidget(dtStart, 0, 1, 1, 2);
    times->addWidget(timeStart, 0, 3);
    times->addWidget(LabelEndDateTime, 1, 0);
    times->addWidget(dtEnd, 1, 1, 1, 2);
    times->addWidget(timeEnd, 1, 3);
    times->setColumnStretch(1, 1);
    // The days in columns of their own, so their widths do not stretch the pickers' columns.
    auto *days = new QGridLayout;
    // Four days to a row: day 3 (Wednesday) lands in row 0, column 3, and day 4 (Thursday) in row
    // 1, column 0.
    for (int day = 0; day < 7; ++day)
        days->addWidget(WeekDayBoxes[static_cast<std::size_t>(day)], day / 4, day % 4);
    for (int column = 0; column < 4; ++column)
        days->setColumnStretch(column, 1);
    times->addLayout(days, 2, 0, 1, 4);

    auto *grid = new QGridLayout(box);
    grid->addWidget(optPlayModeNormal, 0, 0);
    grid->addWidget(optPlayModeHeart, 1, 0);
    grid->addWidget(edtHeartInterval, 1, 1);
    grid->addWidget(optPlayModeSetTime, 2, 0);
    grid->addWidget(panel, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // The empty row below the panel takes the spare height and keeps the controls at the top.
    grid->setRowStretch(4, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(box);
}

void TFrameOptionProgram::Connect()
{
    // One handler serves the three buttons, since it reads which one is checked and not which one
    // was clicked.
    for (QRadioButton *mode : {optPlayModeNormal, optPlayModeHeart, optPlayModeSetTime})
        connect(mode, &QRadioButton::clicked, this, &TFrameOptionProgram::optPlayModeNormalClick);
    connect(edtHeartInterval, &TEasySpinEdit::OnChange, this, [this] {
        if (TProgramInfo *program = Writable())
            program->SetHeartInterval(edtHeartInterval->Value());
    });
    // The program holds date and time as one value, so a change in either picker writes both
    // again.
    const auto start = [this] {
        if (TProgramInfo *program = Writable())
            program->SetStartDateTime(PickedDateTime(dtStart, timeStart));
    };
    const auto end = [this] {
        if (TProgramInfo *program = Writable())
            program->SetEndDateTime(PickedDateTime(dtEnd, timeEnd));
    };
    // Qt emits these signals for changes made in code as well as by the user, so the test in
    // Writable() matters while a program is being loaded.
    connect(dtStart, &QDateEdit::dateChanged, this, start);
    connect(timeStart, &QTimeEdit::timeChanged, this, start);
    connect(dtEnd, &QDateEdit::dateChanged, this, end);
    connect(timeEnd, &QTimeEdit::timeChanged, this, end);
    for (QCheckBox *day : WeekDayBoxes)
        connect(day, &QCheckBox::clicked, this, &TFrameOptionProgram::chkWeekDaysSundayClick);
}

// Gives null during a load, while the frame or one of its parents is hidden, or when there is no
// program; callers must test the result before writing.
TProgramInfo *TFrameOptionProgram::Writable() const
{
    return m_eventsEnabled && isVisible() ? ProgramInfo() : nullptr;
}

// Also called directly by the constructor and SetProgramInfo, where Writable() gives null and only
// the enabled states change.
void TFrameOptionProgram::optPlayModeNormalClick()
{
    edtHeartInterval->SetEnabled(optPlayModeHeart->isChecked());
    // Each control of the time window, so that it reads as disabled however it is asked.
    for (QWidget *control : PanelSetTimeParams->findChildren<QWidget *>())
        control->setEnabled(optPlayModeSetTime->isChecked());
    if (TProgramInfo *program = Writable())
        program->SetPlayMode(optPlayModeNormal->isChecked()  ? 0
                             : optPlayModeHeart->isChecked() ? 1
                                                             : 2);
}

// Shared by the seven boxes: one click rewrites all seven bits from what is checked. It starts
// from the stored mask, so bits above 6 are kept. With 0x7F stored, unchecking Sunday gives 0x7E.
void TFrameOptionProgram::chkWeekDaysSundayClick()
{
    TProgramInfo *program = Writable();
    if (!program)
        return;
    int days = program->PlayWeekDays();
    for (int day = 0; day < 7; ++day) {
        if (WeekDayBoxes[static_cast<std::size_t>(day)]->isChecked())
            days |= 1 << day;
        else
            days &= ~(1 << day);
    }
    program->SetPlayWeekDays(days);
}

void TFrameOptionProgram::SetProgramInfo(TProgramInfo *program)
{
    // The guard stays in scope to the end of the function, which covers the early return too.
    // Without a program the widgets keep what they last showed.
    const TEventsOff off(m_eventsEnabled);
    TFrameOptionBase::SetProgramInfo(program);
    if (!program)
        return;
    QRadioButton *modes[] = {optPlayModeNormal, optPlayModeHeart, optPlayModeSetTime};
    const int mode = program->PlayMode();
    // A mode other than 0 or 1 is shown as the timed one; a stored 5, for instance, picks index 2.
    SetChecked(modes[mode == 0 || mode == 1 ? mode : 2], true);
    // Checking a button in code does not emit clicked, so the enabled states have to be refreshed
    // by hand.
    optPlayModeNormalClick();
    SetSpin(edtHeartInterval, program->HeartInterval());
    // Bit n of the mask is box n: a mask of 0x3E has bits 1 to 5 set and checks Monday to Friday.
    for (int day = 0; day < 7; ++day)
        SetChecked(WeekDayBoxes[static_cast<std::size_t>(day)], (program->PlayWeekDays() >> day) & 1);
    ShowDateTime(dtStart, timeStart, program->StartDateTime());
    ShowDateTime(dtEnd, timeEnd, program->EndDateTime());
}
