#pragma once

#include "uFrameOptionBase.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class TReadoutControls;
class TTimingRegionInfo;

// Option frame "frmOptionTiming" of the property panel (610 x 205): a count-down to or a
// count-up from a target date and time, the units shown and their colours, and the label.
class TFrameOptionTiming : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionTiming(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;
    bool EventsEnabled() const { return m_eventsEnabled; }

    TReadoutControls *Readout = nullptr;
    QGroupBox *GroupBoxRegionInfo = nullptr;
    QRadioButton *optCountDown = nullptr;
    QRadioButton *optCountUp = nullptr;
    QLabel *LabelDest = nullptr;
    QDateEdit *DestDate = nullptr;
    QTimeEdit *DestTime = nullptr;
    QLabel *LabelFormat = nullptr;
    QCheckBox *chkShowDay = nullptr;
    QCheckBox *chkShowHour = nullptr;
    QCheckBox *chkShowMinute = nullptr;
    QCheckBox *chkShowSecond = nullptr;

private:
    void BuildTimingGroup();
    void Connect();
    TTimingRegionInfo *Writable() const;

    bool m_eventsEnabled = true;
};
