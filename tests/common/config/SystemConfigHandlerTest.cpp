/*
 * Runs TSystemConfigHandler against real files in a test home: configs.xml, which holds scan sets
 * and the last project name, and a scan set folder with SEF/SCF pairs. A typical test plants
 * files, calls Initialize or one of the load methods, then compares the list in memory with what
 * is on disk. Sets from configs.xml come first in that list and the pairs found in the folder
 * follow from UserScanSetStart() on, so adding or deleting a configured set shifts the user sets.
 * Where notices matter, a recording editor services object collects what the handler reports about
 * moved sets and failed saves.
 */
#include "ConfigTestHome.h"

#include "uLogHandler.h"
#include "services/uRecordingEditorServices.h"
#include "config/uSystemConfigHandler.h"
#include "config/uXmlHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

class SystemConfig : public ConfigTestHome
{
protected:
    QString Configs() const { return ConfigFile(QStringLiteral("configs.xml")); }

    // Parses the file anew on each call, so assertions look at what reached the disk and not at
    // the handler's memory. LoadFile throws on a missing or damaged file, which fails the calling
    // test.
    QDomDocument LoadConfigs() const { return TXmlHandler::LoadFile(Configs()); }

    // Keeps the list order, so comparing the result checks the sorting as well as the membership.
    static QStringList Names(const QList<TScanSetInfo> &sets)
    {
        QStringList names;
        for (const TScanSetInfo &s : sets)
            names.append(s.Name);
        return names;
    }
};

// A SEF/SCF pair in Orvix, large enough for the running index, with a marker index.
void WritePair(const QString &name, int sefSize = 600, int scfSize = 100)
{
    // Every byte is 0x7F, so an index that was never written reads 0x7F7F = 32639 and cannot pass
    // for one of the small numbers the tests expect. The default sizes reach past the two-byte
    // index at offset 540 of the SEF and 76 of the SCF.
    const QString folder = AppPaths::ScanSetFolder() + QLatin1Char('/');
    ConfigTestHome::WriteFile(folder + name + QStringLiteral(".SEF"), QByteArray(sefSize, '\x7F'));
    ConfigTestHome::WriteFile(folder + name + QStringLiteral(".SCF"), QByteArray(scfSize, '\x7F'));
}

// Reads the 16-bit running index with the low byte first: bytes 04 00 give 4. A file too short to
// hold it yields -1, a value that two bytes can never produce.
int IndexAt(const QString &path, int offset)
{
    const QByteArray b = ConfigTestHome::ReadFile(path);
    if (b.size() < offset + 2)
        return -1;
    // The casts stop sign extension. Where char is signed, a byte of 0xFF would otherwise become
    // -1 and set all the upper bits of the result.
    return std::uint8_t(b[offset]) | (std::uint8_t(b[offset + 1]) << 8);
}

} // namespace

TEST_F(SystemConfig, FirstStartInAnEmptyHomeWritesTheBuiltInScanSet)
{
    TSystemConfigHandler config(Protector());
    EXPECT_TRUE(config.Initialize());
    EXPECT_EQ(config.ScanSets(), QList<TScanSetInfo>({TScanSetInfo::BuiltIn()}));
    // With no user sets the start index equals the list size, one past the built-in set.
    EXPECT_EQ(config.UserScanSetStart(), 1);
    EXPECT_TRUE(QFileInfo(TSystemConfigHandler::GetProjectFolder()).isDir());
    EXPECT_TRUE(QFileInfo(TSystemConfigHandler::GetBinFolder()).isDir());

    ASSERT_TRUE(XmllintAccepts(Configs()));
    const QDomElement root = LoadConfigs().documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("ConfigsInfo"));
    const QDomElement set = root.firstChildElement(QStringLiteral("ScanSetInfos")).firstChildElement();
    EXPECT_EQ(set.tagName(), QStringLiteral("ScanSetInfo"));
    // Gathers name and text in document order, so the comparison fixes the sequence of the fields
    // and their written form too: numbers in decimal, the flag as "true".
    QStringList children;
    for (QDomElement e = set.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children.append(e.tagName() + QLatin1Char('=') + e.text());
    EXPECT_EQ(children, QStringList({u"Name=ScanSetName1"_s, u"ScanType=4"_s, u"RowCount=16"_s,
                                     u"WindingDigit=8"_s, u"BitControl=32768"_s, u"DecodedMode=0"_s,
                                     u"ColorCount=1"_s, u"DefaultTemplate=true"_s}));

    // A second start reads what the first wrote and adds nothing.
    TSystemConfigHandler again(Protector());
    // This handler shares nothing with the first but the files, so equal lists mean that the
    // built-in set survives a write and a read.
    again.Initialize();
    EXPECT_EQ(again.ScanSets(), config.ScanSets());
}

TEST_F(SystemConfig, ConfigsWithoutScanSetsGetsTheBuiltInOneAndKeepsTheRest)
{
    WriteFile(Configs(), "<ConfigsInfo><SystemParams><LastProjectFileName>a.qdp"
                         "</LastProjectFileName></SystemParams></ConfigsInfo>");
    TSystemConfigHandler config(Protector());
    config.Initialize();
    EXPECT_EQ(config.ScanSets(), QList<TScanSetInfo>({TScanSetInfo::BuiltIn()}));
    const QDomElement root = LoadConfigs().documentElement();
    EXPECT_EQ(root.firstChildElement(u"SystemParams"_s).text(), u"a.qdp"_s);
    // Counts every child node, so a built-in set written twice would show here.
    EXPECT_EQ(root.firstChildElement(u"ScanSetInfos"_s).childNodes().size(), 1);
    EXPECT_EQ(TSystemConfigHandler::GetScanSetCaption(config.ScanSet(0)), u"ScanSetName1"_s);

    // A damaged file is never overwritten: the built-in set then lives in memory only.
    WriteFile(Configs(), "<ConfigsInfo><ScanSetInfos>");
    // The same handler loads again, so the list has to be rebuilt and not added to. The unclosed
    // elements make the parse fail, which leads back to the built-in set.
    config.LoadScanSets();
    EXPECT_EQ(config.ScanSets(), QList<TScanSetInfo>({TScanSetInfo::BuiltIn()}));
    EXPECT_EQ(ReadFile(Configs()), QByteArray("<ConfigsInfo><ScanSetInfos>"));
}

TEST_F(SystemConfig, ReadsScanSetsOfAnyElementNamesLeniently)
{
    // The root and the set elements carry arbitrary names here; what the reader goes by is
    // ScanSetInfos and the names of the fields inside each set.
    WriteFile(Configs(), R"(<?xml version="1.0"?>
<Whatever>
  <ScanSetInfos>
    <A><Name>One</Name><ScanType>8</ScanType><RowCount>12a</RowCount><WindingDigit> 16 </WindingDigit>
       <BitControl>20480</BitControl><DecodedMode>2</DecodedMode><ColorCount>1</ColorCount>
       <DefaultTemplate>TRUE</DefaultTemplate></A>
    <B><Name>Two</Name><DefaultTemplate>yes</DefaultTemplate></B>
  </ScanSetInfos>
</Whatever>)");
    TSystemConfigHandler config(Protector());
    config.LoadScanSets();
    // "12a" is no whole number and gives RowCount 0, while " 16 " is trimmed to 16. "TRUE" counts
    // as true in any letter case, "yes" does not. Fields missing from the second set take the
    // values of the constructor that gets just a name.
    const QList<TScanSetInfo> expected = {
        TScanSetInfo(QStringLiteral("One"), 8, 0, 16, 20480, 2, 1, true),
        TScanSetInfo(QStringLiteral("Two")),
    };
    EXPECT_EQ(config.ScanSets(), expected);
}

TEST_F(SystemConfig, AddModifyDeleteKeepFileAndListInStep)
{
    // Nothing passes this object to the handler; it is enough that it exists while the handler
    // saves. It has to outlive the calls whose notices are checked below.
    TRecordingEditorServices editor;
    TSystemConfigHandler config(Protector());
    config.Initialize();
    WritePair(QStringLiteral("user0"));
    config.LoadUserScanSets();
    ASSERT_EQ(Names(config.ScanSets()), QStringList({u"ScanSetName1"_s, u"user0"_s}));

    // The last argument leaves the set no template, without which the delete at the end would be
    // refused.
    const TScanSetInfo added(QStringLiteral("Mine"), 2, 4, 8, 0x4000, 1, 1, false);
    ASSERT_TRUE(config.SaveScanSet(added, -1, TSystemConfigHandler::ssaAdd));
    // The new set goes before the user sets, exactly where a reload puts it.
    EXPECT_EQ(Names(config.ScanSets()), QStringList({u"ScanSetName1"_s, u"Mine"_s, u"user0"_s}));
    // Was 1 before the add. Mine took that place and pushed user0 to index 2.
    EXPECT_EQ(config.UserScanSetStart(), 2);
    EXPECT_EQ(editor.AddedScanSets(), 1) << "screens on user sets must move up";
    // The snapshot comes from memory and the reload from disk, so their equality shows that the
    // add changed both in the same way.
    const QList<TScanSetInfo> afterAdd = config.ScanSets();
    config.ReloadScanSets();
    EXPECT_EQ(config.ScanSets(), afterAdd);

    TScanSetInfo renamed = added;
    renamed.Name = QStringLiteral("Renamed");
    renamed.RowCount = 8;
    // Index 1 tells which set to replace, since the name passed in is already the new one.
    ASSERT_TRUE(config.SaveScanSet(renamed, 1, TSystemConfigHandler::ssaModify));
    config.ReloadScanSets();
    EXPECT_EQ(config.ScanSet(1), renamed);

    // Refusals change nothing: a template, an unknown name, an index outside the list.
    const QByteArray before = ReadFile(Configs());
    // Refusals come back as false, whereas an unusable name or a failed write throws. In the
    // second call index 1 is valid but holds Renamed, so a delete needs index and name to agree.
    EXPECT_FALSE(config.SaveScanSet(config.ScanSet(0), 0, TSystemConfigHandler::ssaDelete));
    EXPECT_FALSE(config.SaveScanSet(TScanSetInfo(QStringLiteral("Nope")), 1,
                                    TSystemConfigHandler::ssaDelete));
    EXPECT_FALSE(config.SaveScanSet(renamed, 7, TSystemConfigHandler::ssaModify));
    EXPECT_EQ(ReadFile(Configs()), before);
    EXPECT_TRUE(editor.DeletedScanSets().isEmpty());

    ASSERT_TRUE(config.SaveScanSet(renamed, 1, TSystemConfigHandler::ssaDelete));
    // The notice carries the index the set had before it was removed. After that user0 moves back
    // from 2 to 1.
    EXPECT_EQ(editor.DeletedScanSets(), QList<int>({1}));
    EXPECT_EQ(Names(config.ScanSets()), QStringList({u"ScanSetName1"_s, u"user0"_s}));
    EXPECT_EQ(config.UserScanSetStart(), 1);
    EXPECT_TRUE(XmllintAccepts(Configs()));
}

TEST_F(SystemConfig, ScanSetNamesNeverLeaveTheScanSetFolder)
{
    TSystemConfigHandler config(Protector());
    config.Initialize();
    // A set's name becomes a file name, so either kind of slash, ".." and the empty name are
    // refused by an exception before the list changes.
    for (const QString &bad : {u"../evil"_s, u"a/b"_s, u"a\\b"_s, u".."_s, u""_s})
        EXPECT_THROW(config.SaveScanSet(TScanSetInfo(bad), -1,
                                        TSystemConfigHandler::ssaAdd),
                     TSystemConfigError)
            << bad.toStdString();
    EXPECT_EQ(config.ScanSetCount(), 1);

    // Names typed into the file bypass the check in SaveScanSet. Loading keeps such an entry, so
    // the count is 2, but its file path comes back empty and nothing can be opened through it.
    WriteFile(Configs(), u"<C><ScanSetInfos><S><Name>../../x</Name></S><S><Name>ok</Name></S>"_s
                         u"</ScanSetInfos></C>"_s);
    config.LoadScanSets();
    ASSERT_EQ(config.ScanSetCount(), 2);
    EXPECT_EQ(config.GetScanSetSefFile(0), QString());
    EXPECT_EQ(config.GetScanSetSefFile(1), TSystemConfigHandler::GetScanSetFolder() + u"ok.SEF"_s);
    EXPECT_EQ(config.GetScanSetScfFile(1), TSystemConfigHandler::GetScanSetFolder() + u"ok.SCF"_s);
    // Outside the list the path getters answer with an empty string, while ScanSet throws. The
    // last valid index here is 1.
    EXPECT_EQ(config.GetScanSetSefFile(-1), QString());
    EXPECT_EQ(config.GetScanSetSefFile(2), QString());
    EXPECT_THROW(config.ScanSet(2), std::out_of_range);
}

TEST_F(SystemConfig, UserScanSetsAreSortedNumberedAndWrittenIntoBothFiles)
{
    // Created out of order, with a lonely SEF, a short SEF and a short SCF among them.
    // Letter case does not order them: "beta" comes before "Mid".
    for (const QString &name : {u"zeta"_s, u"Mid"_s, u"Alpha"_s, u"beta"_s})
        WritePair(name);
    // Long enough to be numbered, so the missing SCF is the sole reason to skip it.
    WriteFile(AppPaths::ScanSetFolder() + u"/lonely.SEF"_s, QByteArray(600, '\0'));
    // Both sizes are one byte short: a two-byte index at 540 needs 542 bytes, and one at 76 needs
    // 78.
    WritePair(QStringLiteral("shortsef"), 541, 100);
    WritePair(QStringLiteral("shortscf"), 600, 77);
    WriteFile(AppPaths::ScanSetFolder() + u"/notes.txt"_s, u"x"_s);
    // A pair whose SCF is a link to a file elsewhere must not write into that file.
    const QString outside = Home() + u"/outside.bin"_s;
    // With 100 bytes the target would pass the length check, so it stays unchanged only if the
    // link itself rules the pair out.
    WriteFile(outside, QByteArray(100, '\x7F'));
    WriteFile(AppPaths::ScanSetFolder() + u"/linked.SEF"_s, QByteArray(600, '\x7F'));
    ASSERT_TRUE(QFile::link(outside, AppPaths::ScanSetFolder() + u"/linked.SCF"_s));

    TSystemConfigHandler config(Protector());
    config.Initialize();
    // Round 0 checks what Initialize loaded. Round 1 loads the folder again over files that are
    // already numbered, which must replace the user sets and not append them a second time.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            config.LoadUserScanSets();
        const QList<TScanSetInfo> sets = config.ScanSets();
        ASSERT_EQ(Names(sets), QStringList({u"ScanSetName1"_s, u"Alpha"_s, u"beta"_s, u"Mid"_s, u"zeta"_s}));
        EXPECT_EQ(config.UserScanSetStart(), 1);
        for (int i = 1; i < sets.size(); ++i) {
            // UserIndex counts from 0 within the user sets, while position 0 of the list belongs
            // to the built-in set. Alpha at position 1 has index 0, zeta at position 4 has index
            // 3.
            EXPECT_EQ(sets[i].UserIndex, i - 1);
            EXPECT_EQ(IndexAt(config.GetScanSetSefFile(i), 540), i - 1);
            EXPECT_EQ(IndexAt(config.GetScanSetScfFile(i), 76), i - 1);
        }
    }
    // Skipped pairs are left exactly as they were.
    const QString folder = AppPaths::ScanSetFolder() + QLatin1Char('/');
    // The partner of a short file is long enough, yet it is unchanged as well: a pair is numbered
    // as a whole or not at all.
    EXPECT_EQ(ReadFile(folder + u"shortsef.SEF"_s), QByteArray(541, '\x7F'));
    EXPECT_EQ(ReadFile(folder + u"shortsef.SCF"_s), QByteArray(100, '\x7F'));
    EXPECT_EQ(ReadFile(folder + u"shortscf.SEF"_s), QByteArray(600, '\x7F'));
    EXPECT_EQ(ReadFile(folder + u"lonely.SEF"_s), QByteArray(600, '\0'));
    EXPECT_EQ(ReadFile(outside), QByteArray(100, '\x7F'));
    EXPECT_EQ(ReadFile(folder + u"linked.SEF"_s), QByteArray(600, '\x7F'));
    const QString log = QString::fromUtf8(ReadFile(TLogHandler::Instance().FilePath()));
    EXPECT_TRUE(log.contains(QString(u"file too short: "_s + folder + u"shortsef.SEF"_s)));
    EXPECT_TRUE(log.contains(QString(u"file too short: "_s + folder + u"shortscf.SCF"_s)));

    // Numbering again writes only the files whose number changes: a new set that sorts
    // between "beta" and "Mid" moves "Mid" and "zeta", and leaves "Alpha" and "beta".
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // The modification time serves as the witness. Set back to 2001, it jumps to the present as
    // soon as a file is written, even if the bytes stay equal.
    const QStringList files{u"Alpha.SEF"_s, u"Alpha.SCF"_s, u"beta.SEF"_s, u"beta.SCF"_s,
                            u"Mid.SEF"_s, u"Mid.SCF"_s, u"zeta.SEF"_s, u"zeta.SCF"_s};
    for (const QString &name : files) {
        QFile f(folder + name);
        // setFileTime works on an open file, hence the open without any write.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    // The numbers become Alpha 0, beta 1, gamma 2, Mid 3 (was 2) and zeta 4 (was 3).
    WritePair(u"gamma"_s);
    config.LoadUserScanSets();
    EXPECT_EQ(Names(config.ScanSets()),
              QStringList({u"ScanSetName1"_s, u"Alpha"_s, u"beta"_s, u"gamma"_s, u"Mid"_s, u"zeta"_s}));
    for (const QString &name : files) {
        const bool moved = name.startsWith(u"Mid"_s) || name.startsWith(u"zeta"_s);
        // Compares two truth values, so it fails both when a moved file was not rewritten and when
        // an unmoved one was.
        EXPECT_EQ(QFileInfo(folder + name).lastModified().toUTC() != longAgo, moved) << name.toStdString();
    }
    EXPECT_EQ(IndexAt(folder + u"zeta.SCF"_s, 76), 4);
}

TEST_F(SystemConfig, UserScanSetFilesAreFoundWhateverTheCaseOfTheirExtension)
{
    // Sets copied from a system that ignores letter case keep their own extensions; the
    // card-file writers must get the very files that were numbered.
    struct Case
    {
        QString name;
        QString sef;
        QString scf;
    };
    // The prefixes a_ to d_ make the sorted order equal to the table order, so the loop counter is
    // also the expected running index.
    const Case cases[] = {
        {u"a_upper"_s, u".SEF"_s, u".SCF"_s},
        {u"b_lower"_s, u".sef"_s, u".scf"_s},
        {u"c_mixed"_s, u".Sef"_s, u".sCf"_s},
        {u"d_half"_s, u".SEF"_s, u".scf"_s},
    };
    const QString folder = AppPaths::ScanSetFolder() + QLatin1Char('/');
    for (const Case &c : cases) {
        WriteFile(folder + c.name + c.sef, QByteArray(600, '\x7F'));
        WriteFile(folder + c.name + c.scf, QByteArray(100, '\x7F'));
    }
    TSystemConfigHandler config(Protector());
    config.Initialize();
    ASSERT_EQ(config.ScanSetCount(), 1 + int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        const int index = config.UserScanSetStart() + i;
        EXPECT_EQ(config.ScanSet(index).Name, c.name);
        // The path must repeat the spelling found on disk. Built from the name plus a fixed
        // ".SEF", it would miss b_lower.sef on a file system that tells letter case apart.
        EXPECT_EQ(config.GetScanSetSefFile(index), folder + c.name + c.sef);
        EXPECT_EQ(config.GetScanSetScfFile(index), folder + c.name + c.scf);
        EXPECT_EQ(IndexAt(config.GetScanSetSefFile(index), 540), i) << c.name.toStdString();
        EXPECT_EQ(IndexAt(config.GetScanSetScfFile(index), 76), i) << c.name.toStdString();
    }
}

TEST_F(SystemConfig, UnwritableConfigsIsReportedOnceAndTheProgramGoesOn)
{
    // A folder where the file should be: it can be neither read nor replaced.
    QDir().mkpath(Configs());
    TRecordingEditorServices editor;
    TSystemConfigHandler config(Protector());
    // Start-up still succeeds, with the built-in set held in memory.
    EXPECT_TRUE(config.Initialize());
    EXPECT_EQ(config.ScanSets(), QList<TScanSetInfo>({TScanSetInfo::BuiltIn()}));
    // An explicit save throws so that the caller learns of it. Storing the project name below does
    // not throw, and its failure surfaces as a status code.
    EXPECT_THROW(config.SaveScanSet(TScanSetInfo(QStringLiteral("X")), -1,
                                    TSystemConfigHandler::ssaAdd),
                 TSystemConfigError);
    config.SetLastProjectFileName(TSystemConfigHandler::GetProjectFolder() + u"a.qdp"_s);
    // Lets queued events run first, so a report posted to the event loop has arrived before the
    // codes are compared.
    QCoreApplication::processEvents();
    // The calls above all meet the same blocked path, yet a single code is expected.
    EXPECT_EQ(editor.StatusCodes(), QList<int>({scConfigSaveFailed}));
    // The failed add must not leave X in the list.
    EXPECT_EQ(config.ScanSetCount(), 1);
}

TEST_F(SystemConfig, LastProjectFileName)
{
    TSystemConfigHandler config(Protector());
    const QString projects = TSystemConfigHandler::GetProjectFolder();
    WriteFile(projects + u"demo.qdp"_s, u"db"_s);

    struct Case
    {
        QString stored;
        QString expected;
    };
    // A bare name is looked up in the project folder and gives an empty string if no such file is
    // there. Absolute names, with a drive letter or a leading slash, come back as stored, without
    // a check that the file exists.
    const Case cases[] = {
        {u"demo.qdp"_s, projects + u"demo.qdp"_s},
        {u"missing.qdp"_s, QString()},
        {u"D:\\work\\demo.qdp"_s, u"D:\\work\\demo.qdp"_s},
        {u"/elsewhere/demo.qdp"_s, u"/elsewhere/demo.qdp"_s},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        // The same handler serves all cases, so the getter has to read the file on each call; a
        // remembered value would fail from the second case on.
        WriteFile(Configs(), u"<ConfigsInfo><SystemParams><LastProjectFileName>"_s + c.stored
                                 + u"</LastProjectFileName></SystemParams></ConfigsInfo>"_s);
        EXPECT_EQ(config.GetLastProjectFileName(), c.expected) << c.stored.toStdString();
    }

    // Inside the project folder the name is stored relative; another child is kept.
    WriteFile(Configs(), u"<ConfigsInfo><SystemParams><Other>1</Other></SystemParams></ConfigsInfo>"_s);
    config.SetLastProjectFileName(projects + u"demo.qdp"_s);
    const QDomElement params = LoadConfigs().documentElement().firstChildElement(u"SystemParams"_s);
    EXPECT_EQ(params.firstChildElement(u"Other"_s).text(), u"1"_s);
    EXPECT_EQ(params.firstChildElement(u"LastProjectFileName"_s).text(), u"demo.qdp"_s);
    EXPECT_EQ(config.GetLastProjectFileName(), projects + u"demo.qdp"_s);

    // A path outside the project folder has to be stored in full, or reading it back would look
    // for x.qdp among the projects.
    config.SetLastProjectFileName(u"/elsewhere/x.qdp"_s);
    EXPECT_EQ(config.GetLastProjectFileName(), u"/elsewhere/x.qdp"_s);
    EXPECT_TRUE(XmllintAccepts(Configs()));

    // A first start without configs.xml records the name in a new file.
    QFile::remove(Configs());
    config.SetLastProjectFileName(projects + u"demo.qdp"_s);
    EXPECT_EQ(config.GetLastProjectFileName(), projects + u"demo.qdp"_s);
}

TEST_F(SystemConfig, GeneratedNamesAreNewAndKeepTheirExtension)
{
    const QString projects = TSystemConfigHandler::GetProjectFolder();
    // Holds base names without extension for both kinds of file, so an RTF and a grid file may not
    // share a number either. 200 rounds give 400 different names.
    QSet<QString> seen;
    const QRegularExpression form(QStringLiteral("^vq\\d+\\.(rtf|cgr)$"));
    // Most names are never turned into a file, so a generator that looked at nothing but the
    // folder would hand out the same name again.
    for (int i = 0; i < 200; ++i) {
        const QString rtf = TSystemConfigHandler::NewRtfFileName();
        const QString grid = TSystemConfigHandler::NewGridFileName();
        for (const QString &path : {rtf, grid}) {
            EXPECT_TRUE(form.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
            EXPECT_FALSE(seen.contains(QFileInfo(path).completeBaseName())) << path.toStdString();
            seen.insert(QFileInfo(path).completeBaseName());
        }
        if (i % 10 == 0)
            WriteFile(rtf, u"x"_s); // taken names are skipped, never reused
    }

    struct Case
    {
        QString source;
        QStringList taken;
        QString expected;
    };
    // The counter starts at 1, goes before the last extension and rises until the name is free:
    // with photo.png and photo.1.png taken the result is photo.2.png. Without an extension it is
    // appended, and a.b.txt is split at its last dot.
    const Case cases[] = {
        {u"/src/photo.png"_s, {}, u"photo.png"_s},
        {u"/src/photo.png"_s, {u"photo.png"_s}, u"photo.1.png"_s},
        {u"/src/photo.png"_s, {u"photo.png"_s, u"photo.1.png"_s}, u"photo.2.png"_s},
        {u"/src/readme"_s, {u"readme"_s}, u"readme.1"_s},
        {u"/src/a.b.txt"_s, {u"a.b.txt"_s}, u"a.b.1.txt"_s},
    };
    for (const Case &c : cases) {
        // Each case starts with an empty folder, so names taken in one cannot raise the counter in
        // another. The call removes the folder itself, which is why it is created again.
        QDir(projects).removeRecursively();
        QDir().mkpath(projects);
        for (const QString &t : c.taken)
            WriteFile(projects + t, u"x"_s);
        EXPECT_EQ(TSystemConfigHandler::GetUniqueProjectFileName(c.source), projects + c.expected);
    }
}
