#pragma once

// A fresh home root and key file for each configuration test, and small file helpers.
#include "config/uAppPaths.h"
#include "uSecretProtector.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class ConfigTestHome : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_oldHome = qgetenv("PAVIX_HOME");
        qputenv("PAVIX_HOME", m_home.path().toUtf8());
        AppPaths::Reset();
        m_protector = std::make_unique<TSecretProtector>(KeyFile(QStringLiteral("user")));
    }

    void TearDown() override
    {
        // Queued status posts of this test must not reach the next test's editor.
        QCoreApplication::sendPostedEvents();
        qputenv("PAVIX_HOME", m_oldHome);
        AppPaths::Reset();
    }

    QString KeyFile(const QString &user) const
    {
        return m_keys.path() + QLatin1Char('/') + user + QStringLiteral("/secret.key");
    }

    QString Home() const { return m_home.path(); }
    QString ConfigFile(const QString &name) const
    {
        return AppPaths::ConfigFolder() + QLatin1Char('/') + name;
    }

    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }

    static void WriteFile(const QString &path, const QString &text) { WriteFile(path, text.toUtf8()); }
    static void WriteFile(const QString &path, const char *text) { WriteFile(path, QByteArray(text)); }

    static QByteArray ReadFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The file is well-formed XML to a second, independent parser.
    static bool XmllintAccepts(const QString &path)
    {
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        // Ends when xmllint does; the bound only allows for a start on a loaded machine.
        return lint.waitForFinished(30000) && lint.exitStatus() == QProcess::NormalExit
               && lint.exitCode() == 0;
    }

    TSecretProtector &Protector() { return *m_protector; }

protected:
private:
    QTemporaryDir m_home;
    QTemporaryDir m_keys;
    QByteArray m_oldHome;
    std::unique_ptr<TSecretProtector> m_protector;
};
