/*
 * Looks up dialog texts through the global language handler and returns the caller's built-in
 * default when there is no handler.
 */
#include "uDialogTexts.h"

#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"

#include <QWidget>

namespace DialogTexts {

QString Form(const QObject *form, const QString &key, const QString &def)
{
    // Fetched anew on each call and not kept, so a handler set or removed later is respected.
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormMessage(form, key, def) : def;
}

QString FormFormat(const QObject *form, const QString &key, const QString &def, const QVariantList &args)
{
    // The default goes in twice, as the text without a handler and as FormatOr's second argument.
    return TTextFormatter::FormatOr(Form(form, key, def), def, args);
}

QString Comm(const QString &key, const QString &def)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetMessage(key, def) : def;
}

void Translate(QWidget *form)
{
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(form);
}

QString Caption(const QObject *form, const QString &def)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormCaption(form, def) : def;
}

} // namespace DialogTexts
