#pragma once

#include <QString>

// The wizard's own texts: Simplified Chinese whole, like its pages (the wizard reads no
// language file). The keys name each text where it is used.
namespace WizardTexts {

QString Text(const char *key, const char16_t *builtIn);

// One version for the title, the about box and the program.
inline QString Version() { return QStringLiteral("1.1"); }

} // namespace WizardTexts
