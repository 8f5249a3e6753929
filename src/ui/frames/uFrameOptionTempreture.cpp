/*
 * Edits a temperature region: its unit and correction here, its colours and text through the
 * shared TReadoutControls. Edits reach the region through Writable(), which gives null while
 * SetRegionInfo is filling the controls. SetRegionInfo takes in regions of the matching kind only,
 * and the unchecked cast in Writable() relies on that.
 */
#include "uFrameOptionTempreture.h"

#include "controls/uEasySpinFloatEdit.h"
#include "regions/uTempretureRegionInfo.h"
#include "uFrameControls.h"
#include "uReadoutControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace FrameControls;

TFrameOptionTempreture::TFrameOptionTempreture(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionTempreture"), QSize(547, 205))
{
    GroupBoxRegionInfo = Group(this, "GroupBoxRegionInfo", QStringLiteral("温度属性"));
    // The group box must exist before this, and Readout before BuildTempretureGroup, which has it
    // place its colours in the grid.
    Readout = new TReadoutControls(this, GroupBoxRegionInfo);
    for (TEasyColorComboBox *list : {Readout->FontControls->cmbFontColor, Readout->cmbNumberColor, Readout->cmbUnitColor})
        AddColorList(list);
    BuildTempretureGroup();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addLayout(Readout->BuildLeftColumn(), 1);
    row->addWidget(GroupBoxRegionInfo, 1);
    Readout->ApplyTextEnabling();
    // Connected last, so the starting values set above do not run the handlers.
    Connect();
}

void TFrameOptionTempreture::BuildTempretureGroup()
{
    QGroupBox *box = GroupBoxRegionInfo;
    LabelMode = Label(box, "LabelMode", QStringLiteral("温度单位"));
    optCelsius = Radio(box, "optCelsius", QStringLiteral("℃"));
    optFahrenheit = Radio(box, "optFahrenheit", QStringLiteral("℉"));
    optCelsius->setChecked(true);
    LabelDelt = Label(box, "LabelDelt", QStringLiteral("校正"));
    edtDelt = new TEasySpinFloatEdit(box);
    edtDelt->setObjectName(QStringLiteral("edtDelt"));
    edtDelt->SetMin(-100.0);
    edtDelt->SetMax(100.0);
    edtDelt->SetIncrement(0.1);

    auto *grid = new QGridLayout(box);
    grid->addWidget(LabelMode, 0, 0);
    auto *modes = new QHBoxLayout;
    modes->addWidget(optCelsius);
    modes->addWidget(optFahrenheit);
    modes->addStretch();
    grid->addLayout(modes, 0, 1);
    // The colours start at row 1 and the correction sits in row 3, which leaves rows 1 and 2 to
    // them.
    Readout->PlaceColors(grid, 1);
    grid->addWidget(LabelDelt, 3, 0);
    grid->addWidget(edtDelt, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void TFrameOptionTempreture::Connect()
{
    // Passes a function and not a region, because the loaded region changes during the life of the
    // frame.
    Readout->Bind<TTempretureRegionInfo>([this] { return Writable(); });
    // Stores 1 for Fahrenheit and 0 for Celsius, whichever button was clicked.
    const auto mode = [this] {
        if (TTempretureRegionInfo *region = Writable())
            region->SetMode(optFahrenheit->isChecked() ? 1 : 0);
    };
    connect(optCelsius, &QRadioButton::clicked, this, mode);
    connect(optFahrenheit, &QRadioButton::clicked, this, mode);
    connect(edtDelt, &TEasySpinFloatEdit::OnChange, this, [this] {
        if (TTempretureRegionInfo *region = Writable())
            region->SetDelt(edtDelt->Value());
    });
}

TTempretureRegionInfo *TFrameOptionTempreture::Writable() const
{
    return m_eventsEnabled ? static_cast<TTempretureRegionInfo *>(RegionInfo()) : nullptr;
}

// A region of another kind is treated like null: the base gets null, and the controls keep what
// they showed.
void TFrameOptionTempreture::SetRegionInfo(TRegionInfo *region)
{
    const TEventsOff off(m_eventsEnabled);
    auto *tempreture = region && region->Kind() == TRegionKind::Tempreture ? static_cast<TTempretureRegionInfo *>(region)
                                                                           : nullptr;
    TFrameOptionBase::SetRegionInfo(tempreture);
    if (!tempreture)
        return;
    // Any mode other than 1 is shown as Celsius.
    SetChecked(tempreture->Mode() == 1 ? optFahrenheit : optCelsius, true);
    {
        // Blocks OnChange for every listener, not just this frame's handler, until the inner
        // braces close.
        const QSignalBlocker quiet(edtDelt);
        edtDelt->SetValue(tempreture->Delt());
    }
    Readout->Show(*tempreture);
}
