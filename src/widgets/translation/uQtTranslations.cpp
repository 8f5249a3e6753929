#include "uQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TQtTranslations::TQtTranslations() = default;

TQtTranslations::~TQtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString TQtTranslations::LocaleNameOf(const QString &languageCode)
{
    // Qt names the traditional Chinese catalogue after Taiwan.
    if (languageCode.compare(QStringLiteral("zh-Hant"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("zh_TW");
    QString name = languageCode;
    return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool TQtTranslations::Use(const QString &languageCode)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QLocale locale(LocaleNameOf(languageCode));
    if (languageCode.isEmpty() || locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt" gathers the catalogues of Qt's modules (qtbase among them).
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    return true;
}
