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

    QGroupBox *GroupBoxDynamicBackground;
    QCheckBox *chkEnabledDynamicBackground;
    QLabel *LabelDynamicBackgroundStyle;
    QComboBox *cmbDynamicBackgroundStyle;
    QLabel *LabelDynamicBackgroundSpeed;
    QComboBox *cmbDynamicBackgroundSpeed;
    QLabel *ImageLight;

private:
    TProgramInfo *Writable() const;
    void ApplyEnabling();

    bool m_eventsEnabled = true;
    bool m_light = false;
};
