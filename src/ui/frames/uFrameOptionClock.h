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

    QGroupBox *GroupBoxRegionInfo = nullptr;
    QRadioButton *optOneLine = nullptr;
    QRadioButton *optMultiLine = nullptr;
    QLabel *LabelFieldSpace = nullptr;
    TEasySpinEdit *edtFieldSpace = nullptr;
    QCheckBox *chkDateWeekExchange = nullptr;
    QCheckBox *chkShowDate = nullptr;
    QComboBox *cmbDateFormat = nullptr;
    TEasyColorComboBox *cmbDateColor = nullptr;
    QCheckBox *chkShowWeek = nullptr;
    QComboBox *cmbWeekFormat = nullptr;
    TEasyColorComboBox *cmbWeekColor = nullptr;
    QCheckBox *chkShowTime = nullptr;
    QComboBox *cmbTimeFormat = nullptr;
    TEasyColorComboBox *cmbTimeColor = nullptr;

private:
    // One line of a part: the tick, its format list and colour list.
    struct TPart
    {
        QCheckBox *Show = nullptr;
        QComboBox *Format = nullptr;
        TEasyColorComboBox *Color = nullptr;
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
