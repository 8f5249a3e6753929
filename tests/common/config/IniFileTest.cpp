/*
 * Checks that TIniFile edits an INI file in place: untouched lines, line endings and encoding
 * survive a change. Most tests write exact bytes to a temporary folder, read values through the
 * class, change one or two and compare the saved file byte for byte. Writes through the class are
 * followed by Save before the disk is checked. Section and key names are matched without regard to
 * case.
 */
#include "config/uIniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace IniFileTests {

namespace {

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    // A failed ASSERT leaves just this helper and not the calling test, which then goes on and
    // fails in its own checks.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, KeepsOrderCommentsAndNonAsciiNamesWhenAValueChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Languages.ini"));
    // The text mixes a comment, blank lines, spaces around one equals sign and names in three
    // scripts, so a writer that rebuilt the file from its values would change some bytes.
    const QByteArray original = QStringLiteral(
                                    "; languages\r\n[Defines]\r\n简体中文=zh-CN.xml\r\nEnglish = en.xml\r\n"
                                    "Ελληνικά=el.xml\r\n\r\n[Selected]\r\nIndex=2\r\n")
                                    .toUtf8();
    WriteBytes(path, original);

    TIniFile ini(path);
    const QList<TIniFile::TEntry> defines = ini.ReadSectionValues(QStringLiteral("defines"));
    ASSERT_EQ(defines.size(), 3);
    EXPECT_EQ(defines[0], TIniFile::TEntry(QStringLiteral("简体中文"), QStringLiteral("zh-CN.xml")));
    // The spaces around the equals sign are trimmed for reading, yet the comparison after Save
    // shows they stay in the file.
    EXPECT_EQ(defines[1], TIniFile::TEntry(QStringLiteral("English"), QStringLiteral("en.xml")));
    EXPECT_EQ(defines[2].first, QStringLiteral("Ελληνικά"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SELECTED"), QStringLiteral("index"), 0), 2);

    ini.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 1);
    ASSERT_TRUE(ini.Save());
    QByteArray expected = original;
    // One digit is the whole permitted difference.
    expected.replace("Index=2", "Index=1");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(IniFile, NewKeysJoinTheirSectionAndNewSectionsGoLast)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    WriteBytes(path, "[A]\nx=1\n\n[B]\ny=2\n");
    TIniFile ini(path);
    // The key z goes after the last entry of [A] and before the blank line, so the gap between
    // sections stays where it was. The lowercase "a" finds the existing section instead of adding
    // a second one. Section C is added at the end without a blank line, and the new lines use the
    // LF endings of the file.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadBytes(path), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n[C]\nw=4\n"));

    // Neither the file nor its folder exists yet. Loaded is false, but values can still be set,
    // and Save creates the folder. With no existing line ending to follow, the new file gets CRLF.
    TIniFile fresh(dir.filePath(QStringLiteral("sub/new.ini")));
    EXPECT_FALSE(fresh.Loaded());
    fresh.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 0);
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("sub/new.ini"))),
              QByteArray("[Selected]\r\nIndex=0\r\n"));
}

TEST(IniFile, ReadsValuesLikeProfileFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.ini"));
    // The byte order mark in front must not become part of the first section name, or [Codes]
    // would not be found.
    WriteBytes(path, "\xEF\xBB\xBF[Codes]\n  2052 =  zh-CN  \nq=\"quoted text\"\n;x=1\nbad line\n"
                     "n=abc\nn=second\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("codes"), QStringLiteral("2052"), QString()),
              QStringLiteral("zh-CN"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Codes"), QStringLiteral("q"), QString()),
              QStringLiteral("quoted text"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Codes"), QStringLiteral(";x"), QStringLiteral("-")),
              QStringLiteral("-"));
    // The first of two equal keys wins. Its value "abc" is no number, so the default 7 comes back
    // and the second entry is not tried.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Codes"), QStringLiteral("n"), 7), 7);
    // Four entries remain: 2052, q and both lines for n. The comment and the line without an
    // equals sign are skipped, while the duplicate is kept.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Codes")).size(), 4);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Defines")));
}

TEST(IniFile, Utf16FileIsReadAndWrittenBackAsUtf16)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.ini"));
    const QString text = QStringLiteral("[Defines]\r\n日本語=ja.xml\r\n");
    // The length is passed explicitly so that the two bytes of the mark are taken as they are.
    // Sizes below are doubled because size() counts UTF-16 units of two bytes.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    WriteBytes(path, bytes);

    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Defines"), QStringLiteral("日本語"), QString()),
              QStringLiteral("ja.xml"));
    ini.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 1);
    ASSERT_TRUE(ini.Save());
    const QString after = text + QStringLiteral("[Selected]\r\nIndex=1\r\n");
    QByteArray expected("\xFF\xFE", 2);
    expected.append(reinterpret_cast<const char *>(after.utf16()), after.size() * 2);
    // The mark must appear once at the front, and the added section must be in UTF-16 as well,
    // since mixed encodings would make the file unreadable.
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(IniFile, FailedSaveReportsAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    // A regular file stands where the path needs a folder, so saving fails whatever the access
    // rights are.
    WriteBytes(dir.filePath(QStringLiteral("plain")), "not a folder");
    TIniFile ini(dir.filePath(QStringLiteral("plain/Languages.ini")));
    ini.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 1);
    QString error;
    EXPECT_FALSE(ini.Save(&error));
    EXPECT_FALSE(error.isEmpty());
    // The blocking file must keep its content: a failed save may not replace it to make room for
    // the folder.
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("not a folder"));
}

} // namespace IniFileTests
