#include "uQtTranslations.h"

#include "uQtTextGaps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

TQtTranslations::TQtTranslations() = default;

TQtTranslations::~TQtTranslations()
{
    for (QTranslator *installed : {static_cast<QTranslator *>(m_gaps.get()), m_translator.get()})
        if (installed)
            QCoreApplication::removeTranslator(installed);
    // Windows made afterwards take it; the windows closing with their owner are not told.
    QLocale::setDefault(m_startLocale);
}

QString TQtTranslations::LocaleNameOf(const QString &languageCode)
{
    // Qt names the traditional Chinese catalogue after Taiwan.
    if (languageCode.compare(QStringLiteral("zh-Hant"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("zh_TW");
    QString name = languageCode;
    return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

void TQtTranslations::UseLocale(const QLocale &locale)
{
    if (locale == QLocale())
        return;
    QLocale::setDefault(locale);
    // The application hands the new default to every window that has no locale of its own,
    // and each window to its children; a date picker then shows the new month names.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QEvent changed(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &changed);
    }
}

bool TQtTranslations::Use(const QString &languageCode)
{
    for (QTranslator *installed : {static_cast<QTranslator *>(m_gaps.get()), m_translator.get()})
        if (installed)
            QCoreApplication::removeTranslator(installed);
    m_gaps.reset();
    m_translator.reset();
    const QLocale locale(LocaleNameOf(languageCode));
    // A code QLocale does not know gives the C locale: the start locale says more.
    UseLocale(languageCode.isEmpty() || locale.language() == QLocale::C ? m_startLocale : locale);
    if (languageCode.isEmpty() || locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt" gathers the catalogues of Qt's modules (qtbase among them).
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    // What the catalogue lacks comes from the language file.
    auto gaps = std::make_unique<TQtTextGaps>();
    if (!gaps->isEmpty()) {
        QCoreApplication::installTranslator(gaps.get());
        m_gaps = std::move(gaps);
    }
    return true;
}
