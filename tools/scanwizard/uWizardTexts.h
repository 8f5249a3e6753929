#pragma once

#include <QString>

// The texts of the wizard's message boxes in the language the editor's menu chose: the
// language file's (section ZarlendDlg) where it holds one, the built-in Chinese otherwise.
// The buttons of those boxes come from Qt's catalogue of the same language.
namespace WizardTexts {

QString Text(const char *key, const char16_t *builtIn);

} // namespace WizardTexts
