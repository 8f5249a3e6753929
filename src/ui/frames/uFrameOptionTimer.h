#pragma once

#include "uFrameOptionBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TFontControls;
class TTimerRegionInfo;

// What the clock and dial frames share: the time difference against the PC clock, the
// fixed label and the font row. Every control writes straight into the region; loading a
// region writes nothing.
class TFrameOptionTimer : public TFrameOptionBase
{
    Q_OBJECT
public:
    TFrameOptionTimer(QWidget *parent, const QString &name, const QSize &designSize);

    bool EventsEnabled() const { return m_eventsEnabled; }

    QGroupBox *GroupBoxTimeDiff;
    QComboBox *cmbDeltType;
    QComboBox *cmbDeltHour;
    QLabel *LabelDeltHour;
    QComboBox *cmbDeltMinute;
    QLabel *LabelDeltMinute;
    QGroupBox *GroupBoxText;
    QCheckBox *chkEnabledText;
    QLineEdit *edtText;
    TFontControls *FontControls;

protected:
    // The left column: time difference, label box (with Extra below the edit) and font row.
    QVBoxLayout *BuildCommonColumn(QWidget *extra);
    // The region when the handlers may write into it.
    TTimerRegionInfo *Writable() const;
    void LoadCommon(const TTimerRegionInfo &region);
    // The controls that follow the label tick besides the edit and the font colour.
    void AddLabelControl(QWidget *control) { m_labelControls.append(control); }
    void ApplyTextEnabling();

    bool m_eventsEnabled = true;

private:
    void ConnectCommon();
    void FontEdited(QObject *sender);

    QList<QWidget *> m_labelControls;
};
