#pragma once

#include "controls/uEasyColorComboBox.h"
#include "regions/uRegionFont.h"
#include "uFontControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QSignalBlocker>

#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QWidget;

// What the timing and temperature frames share: the label box (tick, text, font colour,
// own line), the font box, and the colours of the numbers and of the unit words. Bind
// wires the controls to the setters both region kinds have; Show loads a region.
class TReadoutControls : public QObject
{
    Q_OBJECT
public:
    // The controls go on Frame; the two colour lines on Properties.
    TReadoutControls(QWidget *frame, QWidget *properties);

    QGroupBox *GroupBoxText;
    QCheckBox *chkEnabledText;
    QLineEdit *edtText;
    QCheckBox *chkTwoLine;
    QGroupBox *GroupBoxFont;
    TFontControls *FontControls;
    QLabel *LabelNumberColor;
    TEasyColorComboBox *cmbNumberColor;
    QLabel *LabelUnitColor;
    TEasyColorComboBox *cmbUnitColor;

    // The two colour lines as rows of a grid, from row Row on.
    void PlaceColors(QGridLayout *grid, int row) const;
    // The label box and the font box, one above the other.
    QLayout *BuildLeftColumn();

    // Edit, font colour and own-line tick follow the label tick.
    void ApplyTextEnabling();

    // Writable gives the region while the frame may write into it, else null.
    template <typename R> void Bind(std::function<R *()> writable);
    template <typename R> void Show(const R &region);
};

template <typename R> void TReadoutControls::Bind(std::function<R *()> writable)
{
    connect(chkEnabledText, &QCheckBox::clicked, this, [this, writable](bool ticked) {
        // A label that is not shown never keeps its own line.
        if (!ticked)
            chkTwoLine->setChecked(false);
        ApplyTextEnabling();
        if (R *region = writable()) {
            region->SetEnabledText(ticked);
            if (!ticked)
                region->SetTwoLine(false);
        }
    });
    connect(edtText, &QLineEdit::textEdited, this, [writable](const QString &text) {
        if (R *region = writable())
            region->SetText(text);
    });
    connect(chkTwoLine, &QCheckBox::clicked, this, [writable](bool ticked) {
        if (R *region = writable())
            region->SetTwoLine(ticked);
    });
    connect(cmbNumberColor, &TEasyColorComboBox::OnChange, this, [this, writable] {
        R *region = writable();
        if (region && cmbNumberColor->GetSelectedColor() != TEasyColorComboBox::NoColor)
            region->SetNumberColor(cmbNumberColor->GetSelectedColor());
    });
    connect(cmbUnitColor, &TEasyColorComboBox::OnChange, this, [this, writable] {
        R *region = writable();
        if (region && cmbUnitColor->GetSelectedColor() != TEasyColorComboBox::NoColor)
            region->SetUnitColor(cmbUnitColor->GetSelectedColor());
    });
    connect(FontControls, &TFontControls::Edited, this, [this, writable](QObject *sender) {
        if (R *region = writable())
            FontControls->ApplyTo(sender, *region);
    });
}

template <typename R> void TReadoutControls::Show(const R &region)
{
    const QSignalBlocker quietTick(chkEnabledText);
    const QSignalBlocker quietEdit(edtText);
    const QSignalBlocker quietLine(chkTwoLine);
    const QSignalBlocker quietNumber(cmbNumberColor);
    const QSignalBlocker quietUnit(cmbUnitColor);
    chkEnabledText->setChecked(region.EnabledText());
    edtText->setText(region.Text());
    chkTwoLine->setChecked(region.TwoLine());
    cmbNumberColor->SetSelectedColor(region.NumberColor());
    cmbUnitColor->SetSelectedColor(region.UnitColor());
    ApplyTextEnabling();
    FontControls->Show(region.Font());
}
