/*
 * Turns the built-in UTF-16 literal into a QString; the key plays no part.
 */
#include "uWizardTexts.h"

namespace WizardTexts {

QString Text(const char *, const char16_t *builtIn)
{
    return QString::fromUtf16(builtIn);
}

} // namespace WizardTexts
