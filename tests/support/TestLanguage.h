#pragma once

#include "TestDataPaths.h"
#include "language/uLanguageHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The language files the program ships, with the user's own folder at userFolder.
inline TLanguageSettings ShippedLanguageSettings(const QString &userFolder)
{
    TLanguageSettings settings;
    settings.userFolder = userFolder;
    settings.shippedFolders = {QStringLiteral(PAVIX_SOURCE_DATA_DIR "/Languages")};
    return settings;
}

// A language handler over one language file of the test's own, installed as the global
// handler while the object lives.
class TTestLanguage
{
public:
    // messages: the children of the file's "Messages" element, for example
    // "<Comm><DefaultFontName>黑体</DefaultFontName></Comm>".
    explicit TTestLanguage(const QByteArray &messages)
    {
        const QString folder = m_dir.filePath(QStringLiteral("Languages"));
        QDir().mkpath(folder);
        Write(folder + QStringLiteral("/Languages.ini"), "[Defines]\r\nTest=test.xml\r\n");
        Write(folder + QStringLiteral("/test.xml"), "<L><Messages>" + messages + "</Messages></L>");
        TLanguageSettings settings;
        settings.userFolder = m_dir.filePath(QStringLiteral("home"));
        settings.shippedFolders = {folder};
        settings.systemLocale = QStringLiteral("zh_CN");
        m_handler = std::make_unique<TLanguageHandler>(settings);
        m_previous = TLanguageHandler::Global(); // NOLINT(cppcoreguidelines-prefer-member-initializer): just before it is replaced
        TLanguageHandler::SetGlobal(m_handler.get());
    }
    ~TTestLanguage() { TLanguageHandler::SetGlobal(m_previous); }
    TTestLanguage(const TTestLanguage &) = delete;
    TTestLanguage &operator=(const TTestLanguage &) = delete;

    const TLanguageHandler &Handler() const { return *m_handler; }

private:
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TLanguageHandler> m_handler;
    TLanguageHandler *m_previous = nullptr;
};

// One of the shipped languages, chosen as the user chooses it from the language menu, as the
// program's language while the object lives.
class TShippedLanguage
{
public:
    enum TIndex {
        SimplifiedChinese = 1,
        TraditionalChinese = 2,
        English = 3
    };

    explicit TShippedLanguage(TIndex index)
    {
        TLanguageSettings settings = ShippedLanguageSettings(m_home.filePath(QStringLiteral("Languages")));
        settings.systemLocale = QStringLiteral("zh_CN");
        m_handler = std::make_unique<TLanguageHandler>(settings);
        m_handler->SelectLanguage(index);
        m_previous = TLanguageHandler::Global(); // NOLINT(cppcoreguidelines-prefer-member-initializer): just before it is replaced
        TLanguageHandler::SetGlobal(m_handler.get());
    }
    ~TShippedLanguage() { TLanguageHandler::SetGlobal(m_previous); }
    TShippedLanguage(const TShippedLanguage &) = delete;
    TShippedLanguage &operator=(const TShippedLanguage &) = delete;

    QString File() const { return m_handler->CurrentFile(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<TLanguageHandler> m_handler;
    TLanguageHandler *m_previous = nullptr;
};
