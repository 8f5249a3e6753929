/*
 * Checks how a scan set is stored under an operator's name as two files, a 548-byte SEF and a
 * 78-byte SCF. The tests cover which names are accepted, how a default name is chosen, and that
 * saving treats the two files as one unit: both are replaced, or the folder keeps what it had.
 * Each test that writes files does so in its own temporary folder and reads the results back from
 * disk.
 */
#include "uScanSetSaver.h"
#include "config/uUserScanSetFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace ScanSetSaverTests {

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ScanSetSaverTest, NamesStayPlainFileNames)
{
    // Inner spaces, hyphens and single dots are allowed, while separators, control characters,
    // double dots and a leading dot or space are not. Length is judged in UTF-8 bytes: U+6C49
    // takes three, so 66 of them make 198 and pass.
    const struct
    {
        QString Name;
        bool Accepted;
    } cases[] = {
        {QStringLiteral("自动描点1"), true},
        {QStringLiteral("P10 户外 1/4"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("x..y"), false},
        {QStringLiteral(".hidden"), false},
        {QStringLiteral("tab\tname"), false},
        {QStringLiteral("line\nbreak"), false},
        {QStringLiteral(" padded"), false},
        {QStringLiteral("P10-户外 v2.1"), true},
        {QString(70, QChar(0x6C49)), false}, // 210 bytes of UTF-8
        {QString(66, QChar(0x6C49)), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TScanSetSaver::NameProblem(c.Name).isEmpty(), c.Accepted) << c.Name.toStdString();
}

TEST(ScanSetSaverTest, DefaultNameSkipsTakenNumbersInAnyCase)
{
    QTemporaryDir folder;
    EXPECT_EQ(TScanSetSaver::DefaultName(folder.path()), QStringLiteral("自动描点1"));
    // The lower-case extension of the second file must count as taken as well, otherwise the
    // default would be number 2.
    for (const QString &file : {QStringLiteral("自动描点1.SEF"), QStringLiteral("自动描点2.sef")}) {
        QFile f(QDir(folder.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TScanSetSaver::DefaultName(folder.path()), QStringLiteral("自动描点3"));
}

TEST(ScanSetSaverTest, SavesThePairAndReplacesAnOldOne)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("户外P10");
    ASSERT_TRUE(TScanSetSaver::SavePair(folder.path(), name, QByteArray(548, 'e'), QByteArray(78, 'c')));
    // The second save differs from the first in content only, so the comparisons below tell
    // whether both files were replaced.
    ASSERT_TRUE(TScanSetSaver::SavePair(folder.path(), name, QByteArray(548, 'E'), QByteArray(78, 'C')));
    const QDir dir(folder.path());
    EXPECT_EQ(ReadAll(dir.filePath(name + QStringLiteral(".SEF"))), QByteArray(548, 'E'));
    EXPECT_EQ(ReadAll(dir.filePath(name + QStringLiteral(".SCF"))), QByteArray(78, 'C'));
    // Hidden files are listed too, so a leftover whose name starts with a dot would be counted.
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays";
    EXPECT_EQ(TUserScanSetFolder::NumberScanSets(folder.path()), QStringList{name});
}

TEST(ScanSetSaverTest, AFailedSaveLeavesNoHalfPair)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The SCF cannot take the place of a folder of its name.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("new.SCF")));
    // The inner folder keeps new.SCF non-empty, so a plain folder removal could not clear the way
    // either.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("new.SCF"))).mkdir(QStringLiteral("x")));
    QString error;
    EXPECT_FALSE(TScanSetSaver::SavePair(folder.path(), QStringLiteral("new"), QByteArray(548, 'e'), QByteArray(78, 'c'), &error));
    EXPECT_FALSE(error.isEmpty());
    // The SEF could have been written by itself, but without its SCF it must not stay behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.SEF"))));

    // An old pair survives whole when its replacement fails.
    ASSERT_TRUE(TScanSetSaver::SavePair(folder.path(), QStringLiteral("old"), QByteArray(548, 'o'), QByteArray(78, 'p')));
    // The old SCF gives way to a non-empty folder, so the replacement fails at the SCF while the
    // old SEF is still there to be lost.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("old.SCF"))));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("old.SCF")));
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("old.SCF"))).mkdir(QStringLiteral("x")));
    EXPECT_FALSE(TScanSetSaver::SavePair(folder.path(), QStringLiteral("old"), QByteArray(548, 'n'), QByteArray(78, 'q')));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("old.SEF"))), QByteArray(548, 'o'));
    // The one file is old.SEF; new.SCF and old.SCF are folders, which QDir::Files leaves out.
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file stays";

    EXPECT_FALSE(TScanSetSaver::SavePair(folder.path(), QStringLiteral("../up"), QByteArray(548, 'e'), QByteArray(78, 'c')));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("../up.SEF"))));
}

} // namespace

} // namespace ScanSetSaverTests
