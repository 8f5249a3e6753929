/*
 * Edits an analogue dial: its style, the width and colour of its six pens, and the position of the
 * label, on top of the controls inherited from TFrameOptionTimer. The pens are driven by a table:
 * PenRows describes each row, BuildDialGroup turns it into controls and accessors in m_pens, and
 * both loading and writing go through those accessors. Edits reach the region through Watch, which
 * is null while SetRegionInfo loads.
 */
#include "uFrameOptionWatch.h"

#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinEdit.h"
#include "regions/uTimerRegionInfo.h"
#include "uFontControls.h"
#include "uFrameControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FrameControls;

namespace {

// Fixed description of one pen row, from which BuildDialGroup makes a TPenLine. Label, Width and
// Color are object names of controls; Caption is the text the user sees.
struct TPenRow
{
    const char *Label;
    const char16_t *Caption;
    const char *Width;
    const char *Color;
    // Upper limit of the width box, whose lower limit is 0. With 1, the user can choose only 0 or
    // 1.
    int MaxWidth;
    // Get and Set must name the same pen, because WritePen reads through one, changes the copy and
    // stores it through the other.
    const TWatchPen &(TWatchRegionInfo::*Get)() const;
    void (TWatchRegionInfo::*Set)(const TWatchPen &);
};

// The order here is the order in m_pens and on screen. All PenCount entries have to be filled in:
// a missing one would still compile, but leave null accessors that loading and writing call.
const TPenRow PenRows[TFrameOptionWatch::PenCount] = {
    {"LabelHourTick", u"整点属性", "edtHourTickWidth", "cmbHourTickColor", 9, &TWatchRegionInfo::HourTick,
     &TWatchRegionInfo::SetHourTick},
    {"Label369Tick", u"3.6.9点属性", "edt369TickWidth", "cmb369TickColor", 9, &TWatchRegionInfo::Tick369,
     &TWatchRegionInfo::SetTick369},
    {"LabelMinuteTick", u"分点属性", "edtMinuteTickWidth", "cmbMinuteTickColor", 1, &TWatchRegionInfo::MinuteTick,
     &TWatchRegionInfo::SetMinuteTick},
    {"LabelHourLine", u"时针", "edtHourLineWidth", "cmbHourLineColor", 9, &TWatchRegionInfo::HourHand,
     &TWatchRegionInfo::SetHourHand},
    {"LabelMinuteLine", u"分针", "edtMinuteLineWidth", "cmbMinuteLineColor", 9, &TWatchRegionInfo::MinuteHand,
     &TWatchRegionInfo::SetMinuteHand},
    {"LabelSecondLine", u"秒针", "edtSecondLineWidth", "cmbSecondLineColor", 1, &TWatchRegionInfo::SecondHand,
     &TWatchRegionInfo::SetSecondHand},
};

} // namespace

// As wide as the clock frame: with the region and border boxes beside it, the panel then
// fits a 1366-pixel screen in English too.
TFrameOptionWatch::TFrameOptionWatch(QWidget *parent)
    : TFrameOptionTimer(parent, QStringLiteral("frmOptionWatch"), QSize(668, 218))
{
    // Runs first because it fills m_pens, which the colour loop and Connect go through.
    BuildDialGroup();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    // Building the move buttons also registers them as label controls, so the ApplyTextEnabling at
    // the end covers them too.
    row->addLayout(BuildCommonColumn(BuildMoveButtons()), 1);
    row->addWidget(GroupBoxRegionInfo, 1);
    for (const TPenLine &line : m_pens) {
        AddColorList(line.Color);
        line.Color->SetFullColorMode(false);
    }
    FontControls->cmbFontColor->SetFullColorMode(false);
    Connect();
    ApplyTextEnabling();
}

void TFrameOptionWatch::BuildDialGroup()
{
    GroupBoxRegionInfo = Group(this, "GroupBoxRegionInfo", QStringLiteral("表盘属性"));
    QGroupBox *box = GroupBoxRegionInfo;
    LabelStyle = Label(box, "LabelStyle", QStringLiteral("样式"));
    cmbStyle = List(box, "cmbStyle", {QStringLiteral("传统")});
    SetIndex(cmbStyle, 0);
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->addWidget(LabelStyle, 0, 0);
    grid->addWidget(cmbStyle, 0, 1, 1, 2);
    // Pen i goes to grid row i + 1, below the style in row 0. The six pens fill rows 1 to 6, and
    // row PenCount + 1 = 7 takes the spare height.
    for (int i = 0; i < PenCount; ++i) {
        const TPenRow &row = PenRows[i];
        TPenLine &line = m_pens[static_cast<std::size_t>(i)];
        line.Caption = Label(box, row.Label, QString::fromUtf16(row.Caption));
        line.Width = Spin(box, row.Width, 0, row.MaxWidth);
        line.Color = ColorList(box, row.Color);
        line.Get = row.Get;
        line.Set = row.Set;
        grid->addWidget(line.Caption, i + 1, 0);
        grid->addWidget(line.Width, i + 1, 1);
        grid->addWidget(line.Color, i + 1, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(PenCount + 1, 1);
}

QToolButton *TFrameOptionWatch::MoveButton(QWidget *parent, const char *name, const QString &text,
                                           const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setFixedSize(26, 25);
    // From here on the button is enabled and disabled with the fixed-text tick, like the edit.
    AddLabelControl(button);
    return button;
}

QWidget *TFrameOptionWatch::BuildMoveButtons()
{
    auto *buttons = new QWidget(GroupBoxText);
    btnTextLeft = MoveButton(buttons, "btnTextLeft", QStringLiteral("←"), QStringLiteral("左移"));
    btnTextDown = MoveButton(buttons, "btnTextDown", QStringLiteral("↓"), QStringLiteral("下移"));
    btnTextUp = MoveButton(buttons, "btnTextUp", QStringLiteral("↑"), QStringLiteral("上移"));
    btnTextRight = MoveButton(buttons, "btnTextRight", QStringLiteral("→"), QStringLiteral("右移"));
    btnTextCenter = MoveButton(buttons, "btnTextCenter", QStringLiteral("+"), QStringLiteral("居中"));
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *button : {btnTextLeft, btnTextDown, btnTextUp, btnTextRight, btnTextCenter})
        row->addWidget(button);
    row->addStretch();
    return buttons;
}

void TFrameOptionWatch::Connect()
{
    connect(cmbStyle, &QComboBox::activated, this, [this](int index) {
        if (TWatchRegionInfo *watch = Watch())
            watch->SetStyle(index);
    });
    // Each handler keeps its own copy of the line. The copy holds only pointers, so width and
    // colour are still read from the controls at the time of the edit.
    for (const TPenLine &line : m_pens) {
        connect(line.Width, &TEasySpinEdit::OnChange, this, [this, line] { WritePen(line); });
        connect(line.Color, &TEasyColorComboBox::OnChange, this, [this, line] { WritePen(line); });
    }
    // Each direction button adds 1 to the offset of its own side; the arguments are in the order
    // left, top, right, bottom.
    connect(btnTextLeft, &QToolButton::clicked, this, [this] { MoveLabel(1, 0, 0, 0); });
    connect(btnTextUp, &QToolButton::clicked, this, [this] { MoveLabel(0, 1, 0, 0); });
    connect(btnTextRight, &QToolButton::clicked, this, [this] { MoveLabel(0, 0, 1, 0); });
    connect(btnTextDown, &QToolButton::clicked, this, [this] { MoveLabel(0, 0, 0, 1); });
    connect(btnTextCenter, &QToolButton::clicked, this, &TFrameOptionWatch::CenterLabel);
}

// Narrows the timer region to a watch region without a check, relying on the kind test in
// SetRegionInfo.
TWatchRegionInfo *TFrameOptionWatch::Watch() const { return static_cast<TWatchRegionInfo *>(Writable()); }

void TFrameOptionWatch::WritePen(const TPenLine &line)
{
    TWatchRegionInfo *watch = Watch();
    if (!watch)
        return;
    // Works on a copy of the current pen, so that the old colour survives when the list has no
    // colour selected. Width and colour then go back in a single call to Set.
    TWatchPen pen = (watch->*line.Get)();
    pen.Width = line.Width->Value();
    if (line.Color->GetSelectedColor() != TEasyColorComboBox::NoColor)
        pen.Color = line.Color->GetSelectedColor();
    (watch->*line.Set)(pen);
}

void TFrameOptionWatch::MoveLabel(int left, int top, int right, int bottom)
{
    // Presses add up. From (0, 0, 0, 0), left passes (1, 0, 0, 0), and a following right passes
    // (1, 0, 1, 0): the opposite button raises its own side and does not take the first press
    // back.
    if (TWatchRegionInfo *watch = Watch())
        watch->SetTextRect(watch->TextLeft() + left, watch->TextTop() + top, watch->TextRight() + right,
                           watch->TextBottom() + bottom);
}

void TFrameOptionWatch::CenterLabel()
{
    if (TWatchRegionInfo *watch = Watch())
        watch->SetTextRect(0, 0, 0, 0);
}

void TFrameOptionWatch::SetRegionInfo(TRegionInfo *region)
{
    // Keeps WritePen out while the rows are filled. A change signal after the width was set would
    // otherwise store the new width with the colour of the region shown before.
    const TEventsOff off(m_eventsEnabled);
    auto *watch = region && region->Kind() == TRegionKind::Watch ? static_cast<TWatchRegionInfo *>(region) : nullptr;
    // Called for null or another kind too, so the frame lets go of its former region instead of
    // writing later edits into it.
    TFrameOptionBase::SetRegionInfo(watch);
    if (!watch)
        return;
    SetIndex(cmbStyle, watch->Style());
    for (const TPenLine &line : m_pens) {
        const TWatchPen &pen = (watch->*line.Get)();
        SetSpin(line.Width, pen.Width);
        SetColor(line.Color, pen.Color);
    }
    LoadCommon(*watch);
}
