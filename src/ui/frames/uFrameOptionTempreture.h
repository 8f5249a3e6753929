#pragma once

#include "uFrameOptionBase.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TEasySpinFloatEdit;
class TReadoutControls;
class TTempretureRegionInfo;

// Option frame "frmOptionTempreture" of the property panel (547 x 205): the temperature
// unit, the correction added to the measured value, the colours and the label.
class TFrameOptionTempreture : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionTempreture(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;
    bool EventsEnabled() const { return m_eventsEnabled; }

    TReadoutControls *Readout = nullptr;
    QGroupBox *GroupBoxRegionInfo = nullptr;
    QLabel *LabelMode = nullptr;
    QRadioButton *optCelsius = nullptr;
    QRadioButton *optFahrenheit = nullptr;
    QLabel *LabelDelt = nullptr;
    TEasySpinFloatEdit *edtDelt = nullptr;

private:
    void BuildTempretureGroup();
    void Connect();
    TTempretureRegionInfo *Writable() const;

    bool m_eventsEnabled = true;
};
