#include "uFrameOptionBase.h"

TFrameOptionBase::TFrameOptionBase(QWidget *parent, const QString &name, const QSize &designSize)
    : QFrame(parent)
{
    setObjectName(name);
    // The panel is as wide as the frame shown in it; the height follows the panel.
    setMinimumWidth(designSize.width());
    setMaximumWidth(designSize.width());
    resize(designSize);
    hide();
}

void TFrameOptionBase::SetRegionInfo(TRegionInfo *region) { m_region = region; }
void TFrameOptionBase::SetProgramInfo(TProgramInfo *program) { m_program = program; }
void TFrameOptionBase::SetColorMode(int mode) { m_colorMode = mode; }
void TFrameOptionBase::SetColorGrayed(int greyMode) { m_colorGrayed = greyMode; }
