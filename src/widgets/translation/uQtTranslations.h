#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;
class TQtTextGaps;

// Qt's own texts (file dialogs, the standard buttons of message boxes) in the language
// the language menu chose, from Qt's translations folder (Debian: qt6-translations-l10n),
// and that language's locale for what Qt names by locale: month and day names of the
// date pickers and calendars, the kinds of files in file dialogs.
// English, and a language Qt has no catalogue for, leave Qt's built-in English texts; the
// texts a catalogue lacks come from the language file (TQtTextGaps).
class TQtTranslations
{
public:
    TQtTranslations();
    // Gives back the translation and the default locale that were in use before.
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations &) = delete;
    TQtTranslations &operator=(const TQtTranslations &) = delete;

    // languageCode: the language file's code ("zh-CN", "zh-Hant", "en" ...); empty when no
    // language file is chosen, which keeps the locale the program started with. True when
    // a catalogue of Qt's is in use afterwards. Windows already open take the new locale.
    bool Use(const QString &languageCode);
    // The Qt locale name of a language file's code: "zh_CN", "zh_TW", "en" ...
    static QString LocaleNameOf(const QString &languageCode);

private:
    static void UseLocale(const QLocale &locale);

    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<TQtTextGaps> m_gaps;
    QLocale m_startLocale;
};
