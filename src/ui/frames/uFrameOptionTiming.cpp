/*
 * Edits a timing region: the counting direction, the target moment, the units shown and, through
 * TReadoutControls, the label, font and colours. The constructor creates the controls, lays them
 * out and only then connects them. SetRegionInfo loads a region with m_eventsEnabled off; the
 * handlers fetch their region through Writable at the moment of each edit, so they follow
 * whichever region is current and do nothing when there is none.
 */
#include "uFrameOptionTiming.h"

#include "regions/uTimerRegionInfo.h"
#include "uFrameControls.h"
#include "uReadoutControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>

using namespace FrameControls;

// Wider than its first design, and the width beyond the left column goes to the timer box,
// so the long date of the target fits there.
TFrameOptionTiming::TFrameOptionTiming(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionTiming"), QSize(640, 205))
{
    GroupBoxRegionInfo = Group(this, "GroupBoxRegionInfo", QStringLiteral("计时属性"));
    // Comes after the group box, which becomes the home of the two colour lines, and before
    // BuildTimingGroup, which places those lines in its grid.
    Readout = new TReadoutControls(this, GroupBoxRegionInfo);
    for (TEasyColorComboBox *list : {Readout->FontControls->cmbFontColor, Readout->cmbNumberColor, Readout->cmbUnitColor})
        AddColorList(list);
    BuildTimingGroup();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addLayout(Readout->BuildLeftColumn(), 0);
    row->addWidget(GroupBoxRegionInfo, 1);
    // No region is loaded yet, so this brings the label controls in line with the initial state of
    // the tick.
    Readout->ApplyTextEnabling();
    Connect();
}

void TFrameOptionTiming::BuildTimingGroup()
{
    QGroupBox *box = GroupBoxRegionInfo;
    optCountDown = Radio(box, "optCountDown", QStringLiteral("倒计时"));
    optCountUp = Radio(box, "optCountUp", QStringLiteral("正计时"));
    optCountDown->setChecked(true);
    LabelDest = Label(box, "LabelDest", QStringLiteral("目标时间"));
    DestDate = DatePicker(box, "DestDate");
    DestTime = TimePicker(box, "DestTime");
    LabelFormat = Label(box, "LabelFormat", QStringLiteral("显示格式"));
    chkShowDay = Check(box, "chkShowDay", QStringLiteral("天"));
    chkShowHour = Check(box, "chkShowHour", QStringLiteral("时"));
    chkShowMinute = Check(box, "chkShowMinute", QStringLiteral("分"));
    chkShowSecond = Check(box, "chkShowSecond", QStringLiteral("秒"));

    auto *grid = new QGridLayout(box);
    auto *modes = new QHBoxLayout;
    modes->addWidget(optCountDown);
    modes->addWidget(optCountUp);
    modes->addStretch();
    grid->addLayout(modes, 0, 0, 1, 2);
    grid->addWidget(LabelDest, 1, 0);
    auto *dest = new QHBoxLayout;
    dest->addWidget(DestDate, 1);
    dest->addWidget(DestTime);
    grid->addLayout(dest, 1, 1);
    grid->addWidget(LabelFormat, 2, 0);
    auto *units = new QHBoxLayout;
    for (QCheckBox *unit : {chkShowDay, chkShowHour, chkShowMinute, chkShowSecond})
        units->addWidget(unit);
    units->addStretch();
    grid->addLayout(units, 2, 1);
    // The number and unit colours take rows 3 and 4, which is why the stretch below goes to row 5.
    // Another row added here has to move that stretch down.
    Readout->PlaceColors(grid, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

void TFrameOptionTiming::Connect()
{
    // The region type is spelled out because it cannot be deduced from a lambda passed as a
    // std::function.
    Readout->Bind<TTimingRegionInfo>([this] { return Writable(); });
    // Both radio buttons share this handler. It reads the state of optCountUp instead of asking
    // which button was clicked: 1 counts up, 0 counts down.
    const auto mode = [this] {
        if (TTimingRegionInfo *timing = Writable())
            timing->SetMode(optCountUp->isChecked() ? 1 : 0);
    };
    connect(optCountDown, &QRadioButton::clicked, this, mode);
    connect(optCountUp, &QRadioButton::clicked, this, mode);
    // The region keeps one moment while the frame shows two editors, so a change in either one
    // writes date and time together.
    const auto dest = [this] {
        if (TTimingRegionInfo *timing = Writable())
            timing->SetDestDateTime(PickedDateTime(DestDate, DestTime));
    };
    // Unlike clicked, dateChanged and timeChanged also fire when code sets the value, so only the
    // null from Writable keeps a load from writing back.
    connect(DestDate, &QDateEdit::dateChanged, this, dest);
    connect(DestTime, &QTimeEdit::timeChanged, this, dest);
    // Pairs each unit's check box with its setter, so that one handler body serves all four.
    const std::pair<QCheckBox *, void (TTimingRegionInfo::*)(bool)> units[] = {
        {chkShowDay, &TTimingRegionInfo::SetShowDay},
        {chkShowHour, &TTimingRegionInfo::SetShowHour},
        {chkShowMinute, &TTimingRegionInfo::SetShowMinute},
        {chkShowSecond, &TTimingRegionInfo::SetShowSecond},
    };
    for (const auto &unit : units) {
        const auto set = unit.second; // a copy: clang before 16 cannot capture a structured binding
        connect(unit.first, &QCheckBox::clicked, this, [this, set](bool ticked) {
            if (TTimingRegionInfo *timing = Writable())
                (timing->*set)(ticked);
        });
    }
}

TTimingRegionInfo *TFrameOptionTiming::Writable() const
{
    // The unchecked cast holds because SetRegionInfo gives the base either a region of kind Timing
    // or null.
    return m_eventsEnabled ? static_cast<TTimingRegionInfo *>(RegionInfo()) : nullptr;
}

void TFrameOptionTiming::SetRegionInfo(TRegionInfo *region)
{
    // Must stand before the first control is touched and last until the method returns. Otherwise
    // setting the date could write the new date together with the previous region's time.
    const TEventsOff off(m_eventsEnabled);
    // A region of another kind is treated like null: the base is left without a region, and the
    // controls keep their last values.
    auto *timing = region && region->Kind() == TRegionKind::Timing ? static_cast<TTimingRegionInfo *>(region) : nullptr;
    TFrameOptionBase::SetRegionInfo(timing);
    if (!timing)
        return;
    // Ticking one radio button clears its neighbour in the same box, so only one of them needs
    // setting.
    SetChecked(timing->Mode() == 1 ? optCountUp : optCountDown, true);
    ShowDateTime(DestDate, DestTime, timing->DestDateTime());
    SetChecked(chkShowDay, timing->ShowDay());
    SetChecked(chkShowHour, timing->ShowHour());
    SetChecked(chkShowMinute, timing->ShowMinute());
    SetChecked(chkShowSecond, timing->ShowSecond());
    Readout->Show(*timing);
}
