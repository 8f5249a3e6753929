#include "uWizardTexts.h"

#include "language/uLanguageHandler.h"

namespace WizardTexts {

QString Text(const char *key, const char16_t *builtIn)
{
    const QString def = QString::fromUtf16(builtIn);
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormMessage(QStringLiteral("ZarlendDlg"), QLatin1String(key), def) : def;
}

} // namespace WizardTexts
