#pragma once

#include "uFrameOptionTimer.h"

class QRadioButton;
class TClockRegionInfo;
class TEasyColorComboBox;
class TEasySpinEdit;

// Option frame "frmOptionClock" of the property panel (668 x 236): the digital clock's
// layout, its date, week-day and time parts, and what it shares with the dial.
class TFrameOptionClock : public TFrameOptionTimer
{
    Q_OBJECT
public:
    explicit TFrameOptionClock(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;

    QGroupBox *GroupBoxRegionInfo;
    QRadioButton *optOneLine;
    QRadioButton *optMultiLine;
    QLabel *LabelFieldSpace;
    TEasySpinEdit *edtFieldSpace;
    QCheckBox *chkDateWeekExchange;
    QCheckBox *chkShowDate;
    QComboBox *cmbDateFormat;
    TEasyColorComboBox *cmbDateColor;
    QCheckBox *chkShowWeek;
    QComboBox *cmbWeekFormat;
    TEasyColorComboBox *cmbWeekColor;
    QCheckBox *chkShowTime;
    QComboBox *cmbTimeFormat;
    TEasyColorComboBox *cmbTimeColor;

private:
    // One line of a part: the tick, its format list and colour list.
    struct TPart
    {
        QCheckBox *Show;
        QComboBox *Format;
        TEasyColorComboBox *Color;
    };
    TPart AddPart(const char *check, const QString &caption, const char *format, const QStringList &items,
                  const char *color);
    void BuildClockGroup();
    void Connect();
    void ConnectPart(const TPart &part, void (TClockRegionInfo::*show)(bool),
                     void (TClockRegionInfo::*color)(quint32));
    TClockRegionInfo *Clock() const;
    static void ApplyPartEnabling(const TPart &part);

    TPart m_date{};
    TPart m_week{};
    TPart m_time{};
};
