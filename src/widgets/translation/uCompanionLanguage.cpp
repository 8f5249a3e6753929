/*
 * Construction switches Qt's texts and locale over, so the application object must exist first.
 */
#include "uCompanionLanguage.h"

TCompanionLanguage::TCompanionLanguage()
{
    m_qt.Use(Code());
}
