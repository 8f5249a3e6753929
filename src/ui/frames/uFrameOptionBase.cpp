/*
 * Holds the region, program and screen modes for an option frame, and hands each changed mode to
 * the colour lists the frame has registered.
 */
#include "uFrameOptionBase.h"

#include "controls/uEasyColorComboBox.h"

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

void TFrameOptionBase::SetColorMode(int mode)
{
    // The stored mode starts at -1, so a first call with 0 still gets through. A list added later
    // misses the current mode until it changes.
    if (mode == m_colorMode)
        return;
    m_colorMode = mode;
    for (TEasyColorComboBox *list : m_colorLists)
        list->SetColorMode(static_cast<quint8>(mode));
}

void TFrameOptionBase::SetColorGrayed(int greyMode)
{
    if (greyMode == m_colorGrayed)
        return;
    m_colorGrayed = greyMode;
    for (TEasyColorComboBox *list : m_colorLists)
        list->SetGrayMode(static_cast<TEasyColorGrayed>(greyMode));
}
