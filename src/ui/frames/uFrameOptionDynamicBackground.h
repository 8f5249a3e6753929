#pragma once

#include "uFrameOptionBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// Option frame "frmOptionDynamicBackground" of the property panel (222 x 286): switches a
// program's animated background on and picks its style and speed. The main window fills the
// speed list. It writes only while it is shown and a program is loaded.
class TFrameOptionDynamicBackground : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionDynamicBackground(QWidget *parent);

    void SetProgramInfo(TProgramInfo *program) override;
    bool EventsEnabled() const { return m_eventsEnabled; }

    // The highlight that points the operator at the frame (hidden until asked for).
    virtual void ShowLight(bool visible);
    bool LightShown() const { return m_light; }
    // Why the screen's card model allows no animated background; empty when it does. While
    // there is a reason the group is greyed and the reason stands under it and in its tip.
    void SetUnavailableReason(const QString &reason);

    QGroupBox *GroupBoxDynamicBackground;
    QCheckBox *chkEnabledDynamicBackground;
    QLabel *LabelDynamicBackgroundStyle;
    QComboBox *cmbDynamicBackgroundStyle;
    QLabel *LabelDynamicBackgroundSpeed;
    QComboBox *cmbDynamicBackgroundSpeed;
    QLabel *ImageLight;
    QLabel *LabelUnavailable;

private:
    TProgramInfo *Writable() const;
    void ApplyEnabling();

    bool m_eventsEnabled = true;
    bool m_light = false;
};
