/*
 * Builds the time-difference box, the fixed-text box and the font row for frames that edit a timer
 * region, and carries values both ways. The constructor creates the controls and connects them; a
 * derived frame then lays them out with BuildCommonColumn and fills them with LoadCommon. Edits
 * reach the region through Writable, which yields null while m_eventsEnabled is false, so handlers
 * write nothing during a load.
 */
#include "uFrameOptionTimer.h"

#include "controls/uEasyColorComboBox.h"
#include "regions/uTimerRegionInfo.h"
#include "uFontControls.h"
#include "uFrameControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FrameControls;

TFrameOptionTimer::TFrameOptionTimer(QWidget *parent, const QString &name, const QSize &designSize)
    : TFrameOptionBase(parent, name, designSize)
{
    GroupBoxTimeDiff = Group(this, "GroupBoxTimeDiff", QStringLiteral("时差"));
    cmbDeltType = List(GroupBoxTimeDiff, "cmbDeltType", {QStringLiteral("(-)"), QStringLiteral("(+)")});
    cmbDeltHour = List(GroupBoxTimeDiff, "cmbDeltHour", Numbers(0, 12));
    LabelDeltHour = Label(GroupBoxTimeDiff, "LabelDeltHour", QStringLiteral("时"));
    cmbDeltMinute = List(GroupBoxTimeDiff, "cmbDeltMinute", Numbers(0, 59));
    LabelDeltMinute = Label(GroupBoxTimeDiff, "LabelDeltMinute", QStringLiteral("分"));
    for (QComboBox *list : {cmbDeltType, cmbDeltHour, cmbDeltMinute})
        SetIndex(list, 0);
    GroupBoxText = Group(this, "GroupBoxText", QStringLiteral("固定文本"));
    chkEnabledText = Check(GroupBoxText, "chkEnabledText", QStringLiteral("使用固定文本"));
    edtText = Edit(GroupBoxText, "edtText");
    FontControls = new TFontControls(this);
    // The font colour sits beside the label tick instead of in the font row, so it moves into the
    // text box, whose grid places it in BuildCommonColumn.
    FontControls->cmbFontColor->setParent(GroupBoxText);
    AddColorList(FontControls->cmbFontColor);
    // This assignment replaces the whole list, so it must run before a derived constructor appends
    // through AddLabelControl.
    m_labelControls = {edtText, FontControls->cmbFontColor};
    ConnectCommon();
}

QVBoxLayout *TFrameOptionTimer::BuildCommonColumn(QWidget *extra)
{
    // The layout installs itself on the group box, and a widget takes only one layout, so this
    // method is meant to run once per frame.
    auto *diff = new QHBoxLayout(GroupBoxTimeDiff);
    diff->addWidget(cmbDeltType);
    diff->addWidget(cmbDeltHour);
    diff->addWidget(LabelDeltHour);
    diff->addWidget(cmbDeltMinute);
    diff->addWidget(LabelDeltMinute);
    diff->addStretch();

    auto *text = new QGridLayout(GroupBoxText);
    text->addWidget(chkEnabledText, 0, 0);
    text->addWidget(FontControls->cmbFontColor, 0, 1);
    text->addWidget(edtText, 1, 0, 1, 2);
    if (extra)
        text->addWidget(extra, 2, 0, 1, 2);

    // The column has no parent yet; the caller has to add it to the frame's own layout.
    auto *column = new QVBoxLayout;
    column->addWidget(GroupBoxTimeDiff);
    column->addWidget(GroupBoxText);
    column->addLayout(FontControls->BuildRow(nullptr));
    column->addStretch();
    return column;
}

void TFrameOptionTimer::ConnectCommon()
{
    // The signal activated comes only from a choice by the user, not from setting the index in
    // code. Entry 1 is "(+)", so index 1 means ahead and index 0 means behind.
    connect(cmbDeltType, &QComboBox::activated, this, [this](int index) {
        if (TTimerRegionInfo *region = Writable())
            region->SetTimeDeltAhead(index == 1);
    });
    // The list starts at 0, so the index is itself the number of hours: index 5 writes 5. The
    // minute list works the same way.
    connect(cmbDeltHour, &QComboBox::activated, this, [this](int index) {
        if (TTimerRegionInfo *region = Writable())
            region->SetTimeDeltHours(index);
    });
    connect(cmbDeltMinute, &QComboBox::activated, this, [this](int index) {
        if (TTimerRegionInfo *region = Writable())
            region->SetTimeDeltMinutes(index);
    });
    connect(chkEnabledText, &QCheckBox::clicked, this, [this](bool ticked) {
        // Enabling follows the tick even when no region can be written.
        ApplyTextEnabling();
        if (TTimerRegionInfo *region = Writable())
            region->SetEnabledText(ticked);
    });
    connect(edtText, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTimerRegionInfo *region = Writable())
            region->SetText(text);
    });
    connect(FontControls, &TFontControls::Edited, this, &TFrameOptionTimer::FontEdited);
}

TTimerRegionInfo *TFrameOptionTimer::Writable() const
{
    // The cast is unchecked. It relies on the derived frame's SetRegionInfo passing the base only
    // a region of the matching kind, or null.
    return m_eventsEnabled ? static_cast<TTimerRegionInfo *>(RegionInfo()) : nullptr;
}

void TFrameOptionTimer::FontEdited(QObject *sender)
{
    if (TTimerRegionInfo *region = Writable())
        FontControls->ApplyTo(sender, *region);
}

void TFrameOptionTimer::LoadCommon(const TTimerRegionInfo &region)
{
    SetIndex(cmbDeltType, region.TimeDeltAhead() ? 1 : 0);
    SetIndex(cmbDeltHour, region.TimeDeltHours());
    SetIndex(cmbDeltMinute, region.TimeDeltMinutes());
    SetChecked(chkEnabledText, region.EnabledText());
    {
        const QSignalBlocker quiet(edtText);
        edtText->setText(region.Text());
    }
    // Has to follow the loading of chkEnabledText, since it reads the tick from the control and
    // not from the region.
    ApplyTextEnabling();
    FontControls->Show(region.Font());
}

void TFrameOptionTimer::ApplyTextEnabling()
{
    const bool on = chkEnabledText->isChecked();
    for (QWidget *control : m_labelControls)
        control->setEnabled(on);
}
