/*
 * Looks texts up through the language handler if there is one, and otherwise falls back on the
 * caller's default, so each call must pass a default fit to be shown.
 */
#include "document/uProjectTexts.h"

#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"

namespace {

const QString kFormSection = QStringLiteral("TMainForm");

} // namespace

QString TProjectTexts::Form(const QString &key, const QString &def) const
{
    return m_language ? m_language->GetFormMessage(kFormSection, key, def) : def;
}

QString TProjectTexts::FormFormat(const QString &key, const QString &def, const QVariantList &args) const
{
    // Without a handler the default is both the pattern and its own fallback, and the arguments
    // are still filled in.
    return m_language ? m_language->FormatFormMessage(kFormSection, key, def, args)
                      : TTextFormatter::FormatOr(def, def, args);
}

QString TProjectTexts::Message(const QString &key, const QString &def) const
{
    return m_language ? m_language->GetMessage(key, def) : def;
}

QString TProjectTexts::Text(const QString &section, const QString &key, const QString &def) const
{
    return m_language ? m_language->GetText(section, key, def) : def;
}
