#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts (file dialogs, the standard buttons of message boxes) in the language
// the language menu chose, from Qt's translations folder (Debian: qt6-translations-l10n).
// English, and a language Qt has no catalogue for, leave Qt's built-in English.
class TQtTranslations
{
public:
    TQtTranslations();
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations &) = delete;
    TQtTranslations &operator=(const TQtTranslations &) = delete;

    // languageCode: the language file's code ("zh-CN", "zh-Hant", "en" ...). True when a
    // catalogue of Qt's is in use afterwards.
    bool Use(const QString &languageCode);
    // The Qt locale name of a language file's code: "zh_CN", "zh_TW", "en" ...
    static QString LocaleNameOf(const QString &languageCode);

private:
    std::unique_ptr<QTranslator> m_translator;
};
