#pragma once

#include "uFrameOptionBase.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QWidget;
class TEasySpinEdit;

// Option frame "frmOptionProgram" of the property panel (358 x 221): how a program takes its
// turn on the card (in turn, for a fixed length, or in a time window on chosen week days).
// It writes only while it is shown and a program is loaded; loading writes nothing.
class TFrameOptionProgram : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionProgram(QWidget *parent);

    void SetProgramInfo(TProgramInfo *program) override;
    bool EventsEnabled() const { return m_eventsEnabled; }

    QGroupBox *GroupBoxPlayMode = nullptr;
    QRadioButton *optPlayModeNormal = nullptr;
    QRadioButton *optPlayModeHeart = nullptr;
    QRadioButton *optPlayModeSetTime = nullptr;
    TEasySpinEdit *edtHeartInterval = nullptr;
    QWidget *PanelSetTimeParams = nullptr;
    QLabel *LabelStartDateTime = nullptr;
    QDateEdit *dtStart = nullptr;
    QTimeEdit *timeStart = nullptr;
    QLabel *LabelEndDateTime = nullptr;
    QDateEdit *dtEnd = nullptr;
    QTimeEdit *timeEnd = nullptr;
    // Sunday first, as the bits of the week-day mask.
    std::array<QCheckBox *, 7> WeekDayBoxes{};

private:
    void Build();
    void Connect();
    TProgramInfo *Writable() const;
    void optPlayModeNormalClick();
    void chkWeekDaysSundayClick();

    bool m_eventsEnabled = true;
};
