#pragma once

#include <QString>
#include <QVariantList>

class TLanguageHandler;

// The texts of the project's rules as the main window has always shown them: its own
// section ("TMainForm") and the shared messages of the language file, read at each call so
// a language switch reaches them; without a language handler the built-in Chinese texts.
class TProjectTexts
{
public:
    explicit TProjectTexts(const TLanguageHandler *language = nullptr) : m_language(language) {}

    // A text of the main window's section.
    QString Form(const QString &key, const QString &def) const;
    QString FormFormat(const QString &key, const QString &def, const QVariantList &args) const;
    // A text of the shared "Messages" section.
    QString Message(const QString &key, const QString &def) const;
    // A text of any section (a dialog's caption, say).
    QString Text(const QString &section, const QString &key, const QString &def) const;

private:
    const TLanguageHandler *m_language;
};
