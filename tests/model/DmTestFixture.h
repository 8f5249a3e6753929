#pragma once

#include "uDm.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A temporary folder with a fresh project database open in it.
class DmTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        dm.OpenDatabaseFile(Path(QStringLiteral("project.qdp")));
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // An older project: ScreenInfo with a row, PictureRegionParams and ScreenParams without
    // the columns added later, most tables missing, schema version 0.
    static void WriteOlderProject(const QString &file)
    {
        TSqlConnection c;
        c.Open(file, TDmSettings::Defaults().projectKey.toUtf8());
        c.Execute(QStringLiteral("create table ScreenInfo (ID INTEGER PRIMARY KEY, Name VARCHAR(80))"));
        c.Execute(QStringLiteral("insert into ScreenInfo values (1, ?)"), {SqlText(QStringLiteral("屏幕1"))});
        c.Execute(QStringLiteral("create table PictureRegionParams (ID INTEGER PRIMARY KEY, FileName VARCHAR(255))"));
        c.Execute(QStringLiteral("insert into PictureRegionParams (ID, FileName) values (4, 'a.bmp')"));
        c.Execute(QStringLiteral("create table ScreenParams (ID INTEGER PRIMARY KEY, ScreenId INTEGER, Width INTEGER)"));
        c.Execute(QStringLiteral("insert into ScreenParams (ID, ScreenId, Width) values (1, 1, 256)"));
    }

    // What the older project above reads as once its upgrade is in place: its own values and
    // the later columns' defaults.
    static void ExpectOlderProjectValues(Tdm &db)
    {
        TSqlStatement pic = db.Prepare(QStringLiteral("select FileName, RtfVertAlignment from PictureRegionParams"));
        ASSERT_TRUE(pic.Step());
        EXPECT_EQ(pic.Text(0), QStringLiteral("a.bmp"));
        EXPECT_EQ(pic.Int(1), 1);

        TSqlStatement screen = db.Prepare(
            QStringLiteral("select Width, UseAutoDotFrequency, UseAutoLineBlanking, DotFrequency from ScreenParams"));
        ASSERT_TRUE(screen.Step());
        EXPECT_EQ(screen.Int(0), 256);
        EXPECT_EQ(screen.Int(1), 1);
        EXPECT_EQ(screen.Int(2), 1);
        EXPECT_TRUE(screen.IsNull(3));
        EXPECT_FALSE(screen.Step());
    }

    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The first line of a script for the sqlcipher shell on a project file: its key.
    static QByteArray KeyPragma() { return "PRAGMA key='" + TDmSettings::Defaults().projectKey.toUtf8() + "';\n"; }

    // Runs the sqlcipher command-line shell on a file with a script on its input.
    static int RunSqlcipher(const QString &file, const QByteArray &script, QByteArray *output = nullptr)
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), file});
        if (!shell.waitForStarted(10000))
            return -1;
        shell.write(script);
        shell.closeWriteChannel();
        shell.waitForFinished(30000);
        if (output)
            *output = shell.readAllStandardOutput();
        return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    Tdm dm;
};
