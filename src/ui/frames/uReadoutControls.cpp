/*
 * Creates the label, font and colour controls that several frames share, and arranges them. The
 * object is no widget itself: its boxes sit on the frame and its colour lines on the properties
 * box, and the owner places them through BuildLeftColumn and PlaceColors.
 */
#include "uReadoutControls.h"

#include "controls/uEasyColorComboBox.h"
#include "uFontControls.h"
#include "uFrameControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FrameControls;

// The frame becomes the QObject parent and so deletes this object.
TReadoutControls::TReadoutControls(QWidget *frame, QWidget *properties) : QObject(frame)
{
    GroupBoxText = Group(frame, "GroupBoxText", QStringLiteral("固定文本"));
    chkEnabledText = Check(GroupBoxText, "chkEnabledText", QStringLiteral("使用固定文本"));
    edtText = Edit(GroupBoxText, "edtText");
    chkTwoLine = Check(GroupBoxText, "chkTwoLine", QStringLiteral("换行"));
    GroupBoxFont = Group(frame, "GroupBoxFont", QStringLiteral("字体"));
    FontControls = new TFontControls(GroupBoxFont);
    FontControls->cmbFontColor->setParent(GroupBoxText);
    LabelNumberColor = Label(properties, "LabelNumberColor", QStringLiteral("数字颜色"));
    cmbNumberColor = ColorList(properties, "cmbNumberColor");
    LabelUnitColor = Label(properties, "LabelUnitColor", QStringLiteral("单位颜色"));
    cmbUnitColor = ColorList(properties, "cmbUnitColor");
    for (TEasyColorComboBox *list : {FontControls->cmbFontColor, cmbNumberColor, cmbUnitColor})
        list->SetFullColorMode(false);
}

QLayout *TReadoutControls::BuildLeftColumn()
{
    auto *text = new QGridLayout(GroupBoxText);
    text->addWidget(chkEnabledText, 0, 0);
    text->addWidget(FontControls->cmbFontColor, 0, 1);
    text->addWidget(edtText, 1, 0, 1, 2);
    text->addWidget(chkTwoLine, 2, 0);

    // The font row goes into its own box, so the column below takes the box and not the returned
    // layout.
    FontControls->BuildRow(GroupBoxFont);

    auto *column = new QVBoxLayout;
    column->addWidget(GroupBoxText);
    column->addWidget(GroupBoxFont);
    column->addStretch();
    return column;
}

void TReadoutControls::PlaceColors(QGridLayout *grid, int row) const
{
    grid->addWidget(LabelNumberColor, row, 0);
    grid->addWidget(cmbNumberColor, row, 1);
    grid->addWidget(LabelUnitColor, row + 1, 0);
    grid->addWidget(cmbUnitColor, row + 1, 1);
}

// Setting the tick in code emits no clicked signal, so whoever does that must call this
// afterwards, as Show does.
void TReadoutControls::ApplyTextEnabling()
{
    const bool on = chkEnabledText->isChecked();
    edtText->setEnabled(on);
    FontControls->cmbFontColor->setEnabled(on);
    chkTwoLine->setEnabled(on);
}
