/*
 * Lets the operator switch a program's animated background on and choose its style and speed,
 * moving the values both ways between the controls and the loaded program. SetProgramInfo fills
 * the controls while m_eventsEnabled is off. The handlers write each choice back through Writable,
 * which gives a program only while events are on and the frame is visible. ApplyEnabling keeps the
 * two lists in step with the tick after a load as well as after a click.
 */
#include "uFrameOptionDynamicBackground.h"

#include "controls/uUnavailableTip.h"
#include "uBuiltInPictures.h"
#include "uFrameControls.h"
#include "uProgramInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace FrameControls;

TFrameOptionDynamicBackground::TFrameOptionDynamicBackground(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionDynamicBackground"), QSize(222, 286))
{
    GroupBoxDynamicBackground = Group(this, "GroupBoxDynamicBackground", QStringLiteral("动态背景"));
    QGroupBox *box = GroupBoxDynamicBackground;
    chkEnabledDynamicBackground = Check(box, "chkEnabledDynamicBackground", QStringLiteral("使用动态背景"));
    LabelDynamicBackgroundStyle = Label(box, "LabelDynamicBackgroundStyle", QStringLiteral("样式"));
    // The row number itself is stored as the style, so the order of these entries is part of the
    // saved data: row 3, 雪花, is written as 3. A new style belongs at the end.
    cmbDynamicBackgroundStyle =
        List(box, "cmbDynamicBackgroundStyle",
             {QStringLiteral("圆环"), QStringLiteral("五角星"), QStringLiteral("满天星"), QStringLiteral("雪花"),
              QStringLiteral("左右箭头"), QStringLiteral("竖条侧移"), QStringLiteral("竖条对移"), QStringLiteral("菱形"),
              QStringLiteral("方块"), QStringLiteral("圆圈"), QStringLiteral("双线扫描"), QStringLiteral("单线扫描")});
    SetIndex(cmbDynamicBackgroundStyle, 0);
    LabelDynamicBackgroundSpeed = Label(box, "LabelDynamicBackgroundSpeed", QStringLiteral("速度"));
    cmbDynamicBackgroundSpeed = List(box, "cmbDynamicBackgroundSpeed");
    ImageLight = new QLabel(box);
    ImageLight->setObjectName(QStringLiteral("ImageLight"));
    ImageLight->setFixedSize(32, 32);
    ImageLight->setPixmap(TBuiltInPictures::Icon(QStringLiteral("!"), 0xE0A020, 32).pixmap(32, 32));
    ImageLight->hide();

    auto *grid = new QGridLayout(box);
    grid->addWidget(chkEnabledDynamicBackground, 0, 0, 1, 2);
    grid->addWidget(LabelDynamicBackgroundStyle, 1, 0);
    grid->addWidget(cmbDynamicBackgroundStyle, 1, 1);
    grid->addWidget(LabelDynamicBackgroundSpeed, 2, 0);
    grid->addWidget(cmbDynamicBackgroundSpeed, 2, 1);
    grid->addWidget(ImageLight, 3, 0, 1, 2, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);
    // The empty row 4 takes the spare height and keeps the controls at the top.
    grid->setRowStretch(4, 1);
    LabelUnavailable = new QLabel(this);
    LabelUnavailable->setObjectName(QStringLiteral("LabelDynamicBackgroundUnavailable"));
    LabelUnavailable->setWordWrap(true);
    LabelUnavailable->setTextFormat(Qt::PlainText);
    LabelUnavailable->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(box);
    column->addWidget(LabelUnavailable);

    // QCheckBox::clicked comes from the operator and not from setChecked. The lists follow the
    // tick even when Writable gives nothing to write to.
    connect(chkEnabledDynamicBackground, &QCheckBox::clicked, this, [this](bool ticked) {
        ApplyEnabling();
        if (TProgramInfo *program = Writable())
            program->SetEnabledDynamicBackground(ticked);
    });
    connect(cmbDynamicBackgroundStyle, &QComboBox::activated, this, [this](int index) {
        if (TProgramInfo *program = Writable())
            program->SetDynamicBackgroundStyle(index);
    });
    connect(cmbDynamicBackgroundSpeed, &QComboBox::activated, this, [this](int index) {
        // Speeds count from 1 and rows from 0: row 0 is written as speed 1, and SetProgramInfo
        // turns speed 1 back into row 0.
        if (TProgramInfo *program = Writable())
            program->SetDynamicBackgroundSpeed(index + 1);
    });
    // Starts in the state of no program: unticked, with both lists greyed.
    SetProgramInfo(nullptr);
}

void TFrameOptionDynamicBackground::ShowLight(bool visible)
{
    // Kept apart from the label, whose isVisible is false whenever the frame itself is hidden.
    m_light = visible;
    ImageLight->setVisible(visible);
}

void TFrameOptionDynamicBackground::SetUnavailableReason(const QString &reason)
{
    const bool available = reason.isEmpty();
    // Greys every control inside the group at once. LabelUnavailable is a child of the frame, not
    // of the group, so the reason stays readable.
    GroupBoxDynamicBackground->setEnabled(available);
    TUnavailableTip::Set(GroupBoxDynamicBackground, reason);
    LabelUnavailable->setText(reason);
    LabelUnavailable->setVisible(!available);
    // The light goes out with the group and is not lit again when the reason goes away.
    if (!available)
        ShowLight(false);
}

TProgramInfo *TFrameOptionDynamicBackground::Writable() const
{
    return m_eventsEnabled && isVisible() ? ProgramInfo() : nullptr;
}

void TFrameOptionDynamicBackground::ApplyEnabling()
{
    const bool on = chkEnabledDynamicBackground->isChecked();
    cmbDynamicBackgroundStyle->setEnabled(on);
    cmbDynamicBackgroundSpeed->setEnabled(on);
}

void TFrameOptionDynamicBackground::SetProgramInfo(TProgramInfo *program)
{
    const TEventsOff off(m_eventsEnabled);
    TFrameOptionBase::SetProgramInfo(program);
    if (program) {
        SetChecked(chkEnabledDynamicBackground, program->EnabledDynamicBackground());
        SetIndex(cmbDynamicBackgroundStyle, program->DynamicBackgroundStyle());
        SetIndex(cmbDynamicBackgroundSpeed, program->DynamicBackgroundSpeed() - 1);
    } else {
        // Only the tick is cleared. The lists keep their rows, and ApplyEnabling greys them.
        SetChecked(chkEnabledDynamicBackground, false);
    }
    ApplyEnabling();
}
