/*
 * Answers Qt's lookups from a small hash filled once in the constructor, so a later change of
 * language needs a new object. Both the filling and the lookup build their key with KeyOf.
 */
#include "uQtTextGaps.h"

#include "language/uLanguageHandler.h"

namespace {

struct TGap
{
    const char *context;
    const char *source;
    const char *key;
};

// The kinds a file dialog names that are not files with a type of their own.
constexpr TGap kGaps[] = {
    {"QAbstractFileIconProvider", "Folder", "QtTexts.Folder"},
    {"QAbstractFileIconProvider", "Drive", "QtTexts.Drive"},
    {"QAbstractFileIconProvider", "Shortcut", "QtTexts.Shortcut"},
    {"QAbstractFileIconProvider", "Unknown", "QtTexts.Unknown"},
};

QByteArray KeyOf(const char *context, const char *source)
{
    return QByteArray(context) + '|' + QByteArray(source);
}

} // namespace

TQtTextGaps::TQtTextGaps()
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    if (!language)
        return;
    for (const TGap &gap : kGaps) {
        // The empty default marks a missing message; leaving it out keeps isEmpty() true when the
        // language file has none of them.
        const QString text = language->GetMessage(QLatin1String(gap.key), QString());
        if (!text.isEmpty())
            m_texts.insert(KeyOf(gap.context, gap.source), text);
    }
}

QString TQtTextGaps::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return {};
    // An unknown text gives a null string, on which Qt asks the next installed translator.
    return m_texts.value(KeyOf(context, sourceText));
}
