/*
 * Edits a clock region: line layout, spacing, date and week order, and a switch, format and colour
 * for each of date, week and time. SetRegionInfo loads the region into the controls with events
 * off, and afterwards each user action writes its one setting straight to the region through
 * Clock(). The three parts share their code through TPart, a bundle of pointers to one part's
 * controls.
 */
#include "uFrameOptionClock.h"

#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinEdit.h"
#include "regions/uTimerRegionInfo.h"
#include "uFrameControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FrameControls;

TFrameOptionClock::TFrameOptionClock(QWidget *parent)
    : TFrameOptionTimer(parent, QStringLiteral("frmOptionClock"), QSize(668, 236))
{
    // The group comes first because the layout, the colour list registration and Connect all use
    // its controls. The lists are registered before the modes are set, since TFrameOptionBase
    // passes a mode only to lists it already knows.
    BuildClockGroup();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    QVBoxLayout *common = BuildCommonColumn(nullptr);
    row->addLayout(common, 4);
    row->addWidget(GroupBoxRegionInfo, 5);
    for (TEasyColorComboBox *list : {cmbDateColor, cmbWeekColor, cmbTimeColor})
        AddColorList(list);
    SetColorMode(0);
    SetColorGrayed(0);
    Connect();
}

// GroupBoxRegionInfo must exist already, as it becomes the parent of all three controls. They are
// created from left to right, which also gives their default tab order.
TFrameOptionClock::TPart TFrameOptionClock::AddPart(const char *check, const QString &caption, const char *format,
                                                    const QStringList &items, const char *color)
{
    return {Check(GroupBoxRegionInfo, check, caption), List(GroupBoxRegionInfo, format, items),
            ColorList(GroupBoxRegionInfo, color)};
}

void TFrameOptionClock::BuildClockGroup()
{
    GroupBoxRegionInfo = Group(this, "GroupBoxRegionInfo", QStringLiteral("时钟属性"));
    QGroupBox *box = GroupBoxRegionInfo;
    // Both radio buttons share one parent, which makes them exclusive: checking one clears the
    // other.
    optOneLine = Radio(box, "optOneLine", QStringLiteral("单行显示"));
    optMultiLine = Radio(box, "optMultiLine", QStringLiteral("多行显示"));
    optOneLine->setChecked(true);
    LabelFieldSpace = Label(box, "LabelFieldSpace", QStringLiteral("间距"));
    edtFieldSpace = Spin(box, "edtFieldSpace", 0, 100);
    // Only the arrows change the spacing.
    edtFieldSpace->SetReadOnly(true);
    chkDateWeekExchange = Check(box, "chkDateWeekExchange", QStringLiteral("日期与星期位置互换"));
    // Date and time formats are found again by their exact text on loading, so a changed entry
    // here would leave regions holding the old text with no selection.
    m_date = AddPart("chkShowDate", QStringLiteral("显示日期"), "cmbDateFormat",
                     {QStringLiteral("YYYY/MM/DD"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
                      QStringLiteral("YYYY年MM月DD日")},
                     "cmbDateColor");
    // The week format is stored as the item's index (Monday is 2), so reordering these entries
    // would change the meaning of stored values.
    m_week = AddPart("chkShowWeek", QStringLiteral("显示星期"), "cmbWeekFormat",
                     {QStringLiteral("星期一"), QStringLiteral("Mon"), QStringLiteral("Monday")}, "cmbWeekColor");
    m_time = AddPart("chkShowTime", QStringLiteral("显示时间"), "cmbTimeFormat",
                     {QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM"), QStringLiteral("HH时MM分SS秒"),
                      QStringLiteral("HH时MM分"), QStringLiteral("HH時MM分SS秒"), QStringLiteral("HH時MM分")},
                     "cmbTimeColor");
    // The format boxes are as wide as their entries in the language shown.
    for (QComboBox *format : {m_date.Format, m_week.Format, m_time.Format})
        format->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The named pointers and the TPart bundles refer to the same widgets, so both have to be kept
    // in step.
    chkShowDate = m_date.Show;
    cmbDateFormat = m_date.Format;
    cmbDateColor = m_date.Color;
    chkShowWeek = m_week.Show;
    cmbWeekFormat = m_week.Format;
    cmbWeekColor = m_week.Color;
    chkShowTime = m_time.Show;
    cmbTimeFormat = m_time.Format;
    cmbTimeColor = m_time.Color;
    for (const TPart &part : {m_date, m_week, m_time}) {
        part.Show->setChecked(true);
        SetIndex(part.Format, 0);
    }

    auto *grid = new QGridLayout(box);
    grid->addWidget(optOneLine, 0, 0);
    grid->addWidget(optMultiLine, 0, 1);
    auto *space = new QHBoxLayout;
    space->addWidget(LabelFieldSpace);
    space->addWidget(edtFieldSpace);
    space->addStretch();
    grid->addLayout(space, 0, 2);
    grid->addWidget(chkDateWeekExchange, 1, 0, 1, 3);
    // Date, week and time take rows 2, 3 and 4. The counter ends at 5, and that empty row gets the
    // stretch, which keeps the controls together at the top.
    int line = 2;
    for (const TPart &part : {m_date, m_week, m_time}) {
        grid->addWidget(part.Show, line, 0);
        grid->addWidget(part.Format, line, 1);
        grid->addWidget(part.Color, line, 2);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
}

void TFrameOptionClock::Connect()
{
    // One handler serves both buttons: by the time clicked arrives the pair has switched, so
    // optMultiLine alone tells the mode, false after a click on optOneLine.
    const auto lines = [this] {
        if (TClockRegionInfo *clock = Clock())
            clock->SetMultiLine(optMultiLine->isChecked());
    };
    connect(optOneLine, &QRadioButton::clicked, this, lines);
    connect(optMultiLine, &QRadioButton::clicked, this, lines);
    connect(edtFieldSpace, &TEasySpinEdit::OnChange, this, [this] {
        if (TClockRegionInfo *clock = Clock())
            clock->SetFieldSpace(edtFieldSpace->Value());
    });
    connect(chkDateWeekExchange, &QCheckBox::clicked, this, [this](bool ticked) {
        if (TClockRegionInfo *clock = Clock())
            clock->SetDateWeekExchange(ticked);
    });
    ConnectPart(m_date, &TClockRegionInfo::SetShowDate, &TClockRegionInfo::SetDateColor);
    ConnectPart(m_week, &TClockRegionInfo::SetShowWeek, &TClockRegionInfo::SetWeekColor);
    ConnectPart(m_time, &TClockRegionInfo::SetShowTime, &TClockRegionInfo::SetTimeColor);
    // The text and the index are both written and have to describe the same entry; SetRegionInfo
    // selects by the text.
    connect(cmbDateFormat, &QComboBox::activated, this, [this](int index) {
        if (TClockRegionInfo *clock = Clock()) {
            clock->SetDateFormat(cmbDateFormat->itemText(index));
            clock->SetDateFormatIndexField(index);
        }
    });
    connect(cmbWeekFormat, &QComboBox::activated, this, [this](int index) {
        if (TClockRegionInfo *clock = Clock())
            clock->SetWeekFormat(index);
    });
    connect(cmbTimeFormat, &QComboBox::activated, this, [this](int index) {
        if (TClockRegionInfo *clock = Clock()) {
            clock->SetTimeFormat(cmbTimeFormat->itemText(index));
            clock->SetTimeFormatIndexField(index);
        }
    });
}

// Wires one part to its two setters, given as member pointers: for the date, ticking the box ends
// in SetShowDate(true). The lambdas hold their own copy of the pointer bundle.
void TFrameOptionClock::ConnectPart(const TPart &part, void (TClockRegionInfo::*show)(bool),
                                    void (TClockRegionInfo::*color)(quint32))
{
    connect(part.Show, &QCheckBox::clicked, this, [this, part, show](bool ticked) {
        // Runs before the region is asked for, so the format and colour boxes follow the tick even
        // when there is no clock to write to.
        ApplyPartEnabling(part);
        if (TClockRegionInfo *clock = Clock())
            (clock->*show)(ticked);
    });
    connect(part.Color, &TEasyColorComboBox::OnChange, this, [this, part, color] {
        TClockRegionInfo *clock = Clock();
        // With no colour selected, the region keeps the one it has.
        if (clock && part.Color->GetSelectedColor() != TEasyColorComboBox::NoColor)
            (clock->*color)(part.Color->GetSelectedColor());
    });
}

// The cast is unchecked and relies on SetRegionInfo storing nothing but clock regions. The result
// can be null, so each handler tests it.
TClockRegionInfo *TFrameOptionClock::Clock() const { return static_cast<TClockRegionInfo *>(Writable()); }

// Reads the check box, not the region, so the box must be set first. A part switched off keeps its
// format and colour.
void TFrameOptionClock::ApplyPartEnabling(const TPart &part)
{
    const bool on = part.Show->isChecked();
    part.Format->setEnabled(on);
    part.Color->setEnabled(on);
}

void TFrameOptionClock::SetRegionInfo(TRegionInfo *region)
{
    // Holds the flag down until the function returns, through the early return and LoadCommon as
    // well.
    const TEventsOff off(m_eventsEnabled);
    // A region of another kind is stored as null, which keeps the cast in Clock() valid. The
    // controls then go on showing their former values.
    auto *clock = region && region->Kind() == TRegionKind::Clock ? static_cast<TClockRegionInfo *>(region) : nullptr;
    TFrameOptionBase::SetRegionInfo(clock);
    if (!clock)
        return;
    // The button to be selected is checked, rather than the other one unchecked, because an
    // exclusive group doesn't let its checked button be cleared directly.
    SetChecked(clock->MultiLine() ? optMultiLine : optOneLine, true);
    SetSpin(edtFieldSpace, clock->FieldSpace());
    SetChecked(chkDateWeekExchange, clock->DateWeekExchange());
    SetChecked(chkShowDate, clock->ShowDate());
    // A stored text matching no entry leaves the list without a selection; so does a week index
    // out of range, such as 3 with three entries.
    SelectText(cmbDateFormat, clock->DateFormat());
    SetColor(cmbDateColor, clock->DateColor());
    SetChecked(chkShowWeek, clock->ShowWeek());
    SetIndex(cmbWeekFormat, clock->WeekFormat());
    SetColor(cmbWeekColor, clock->WeekColor());
    SetChecked(chkShowTime, clock->ShowTime());
    SelectText(cmbTimeFormat, clock->TimeFormat());
    SetColor(cmbTimeColor, clock->TimeColor());
    // Needed because SetChecked doesn't emit clicked, so the handlers from ConnectPart haven't run
    // for the loaded ticks.
    for (const TPart &part : {m_date, m_week, m_time})
        ApplyPartEnabling(part);
    LoadCommon(*clock);
}
