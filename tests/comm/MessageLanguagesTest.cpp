// Every text of the messages no window owns (card-file and effect errors, link errors,
// office messages, the result codes, picture, table and settings-file errors, what a project
// read left at its defaults, the timing labels) in the three shipped languages: each key is in each file,
// each file's text fits the arguments the built-in text takes, and what the code raises
// or shows is the chosen language's text.
#include "TestLanguage.h"

#include "transports/SPComm.h"
#include "card/uCardRecordTexts.h"
#include "card/uDataStruct.h"
#include "config/uConfigTexts.h"
#include "config/uSystemConfigHandler.h"
#include "config/uXmlHandler.h"
#include "effects/uEffectTexts.h"
#include "grid/uGridFile.h"
#include "language/uTextFormatter.h"
#include "led/uPictureBudget.h"
#include "led/uPictureTexts.h"
#include "office/uOfficeImport.h"
#include "office/uOfficeTexts.h"
#include "publish/uResultCodeText.h"
#include "regions/uTimerRegionInfo.h"
#include "regions/uTimingTexts.h"
#include "rows/uRowAccess.h"
#include "services/uLattora.h"
#include "services/uTableTexts.h"
#include "uCardFieldCheck.h"
#include "uCardFileTexts.h"
#include "uDm.h"
#include "uImageMaker.h"
#include "uLinkTexts.h"
#include "uProtocolError.h"
#include "frames/uProtocolHelper.h"
#include "uReadReportTexts.h"
#include "uSecretProtector.h"
#include "transports/uSerialPortAccess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gathers pointers to the messages of the eleven tables into one list, which the test of the
// language files walks once per language. The pointers lead to the tables' own messages, which are
// not copied. A table missing from the loop is not checked against the language files, so a new
// table of texts needs an entry here.
std::vector<const TMessageText *> EveryMessage()
{
    std::vector<const TMessageText *> all;
    // Each table is turned into a TMessageTexts first, because the braced list of a range loop
    // needs elements of one type.
    for (TMessageTexts table :
         {TMessageTexts(CardFileTexts::All), TMessageTexts(LinkTexts::All), TMessageTexts(EffectTexts::All),
          TMessageTexts(OfficeTexts::All), TMessageTexts(ResultCodeTexts::All), TMessageTexts(CardRecordTexts::All),
          TMessageTexts(PictureTexts::All), TMessageTexts(TableTexts::All), TMessageTexts(ConfigTexts::All),
          TMessageTexts(ReadReportTexts::All), TMessageTexts(TimingTexts::All)})
        all.insert(all.end(), table.begin(), table.end());
    return all;
}

// Arguments of the kinds the built-in text's placeholders take, in order.
QVariantList SampleArguments(const QString &builtIn)
{
    QVariantList args;
    static const QRegularExpression placeholder(QStringLiteral("%([sd])"));
    // A text with %s before %d gives "X" and then 7. The values do not matter; their kinds and
    // their order do.
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(builtIn))
        args << (m.captured(1) == u"d" ? QVariant(qint64(7)) : QVariant(QStringLiteral("X")));
    return args;
}

// The text of what Raise throws as E, or an empty text when it throws nothing.
template <typename E, typename TRaise>
QString RaisedText(TRaise raise)
{
    // Only E is caught: an exception of another type leaves this function and fails the calling
    // test. When nothing is thrown, the empty text returned at the end differs from the expected
    // message, so a missing exception shows up as a failed comparison.
    try {
        raise();
    } catch (const E &e) {
        // The choice is made at compile time, and the branch not taken is discarded. A type that
        // derives from std::runtime_error therefore needs no Text(), and another type needs no
        // what().
        if constexpr (std::is_base_of_v<std::runtime_error, E>)
            return QString::fromUtf8(e.what());
        else
            return e.Text();
    }
    return QString();
}

// What the system says of a file it could not open, in its own words.
QString OpenError(const QString &fileName)
{
    QFile file(fileName);
    // Opening the same file here yields the reason in whatever words this machine uses, so the
    // expected messages do not hang on a fixed wording. A file that does open gives an empty text.
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

// Tells Chinese text from English by its script. Simplified and Traditional characters both match,
// so telling those two apart is left to the comparison with the chosen file's text.
const QRegularExpression &Han()
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han;
}

// Gives each test a language handler of its own and makes it the global one. Choose switches its
// language; FileText then reads a message straight from the handler, which gives the tests an
// expected text that does not pass through the code that raises or shows the message.
class MessageLanguagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_handler = std::make_unique<TLanguageHandler>(ShippedLanguageSettings(m_user.path()));
        TLanguageHandler::SetGlobal(m_handler.get());
    }
    // Clearing the global pointer here, before the fixture's members are destroyed, keeps it from
    // pointing at a dead handler when later tests run.
    void TearDown() override { TLanguageHandler::SetGlobal(nullptr); }

    void Choose(const QString &name)
    {
        const qsizetype index = m_handler->LanguageNames().indexOf(name);
        // An unknown name gives -1 and fails, and so does index 0: the three shipped languages are
        // expected behind the list's first entry. A failure here leaves Choose alone, not the test
        // that called it.
        ASSERT_GT(index, 0) << name.toStdString();
        m_handler->SelectLanguage(int(index));
    }
    // The chosen file's text of a message, its placeholders filled.
    QString FileText(const TMessageText &message, const QVariantList &args) const
    {
        const QString pattern = m_handler->GetMessage(QLatin1String(message.Key), QString());
        // A pattern that does not take the arguments becomes a marker text, so the caller's
        // comparison fails and shows why instead of reading an empty optional.
        return TTextFormatter::TryFormat(pattern, args).value_or(QStringLiteral("<does not fit>"));
    }

    // Declared before the handler so that it is destroyed after it: the folder is still there for
    // as long as the handler lives.
    QTemporaryDir m_user;
    std::unique_ptr<TLanguageHandler> m_handler;
};

// The names must match the handler's list of language names exactly, since Choose looks them up.
// Both language tests loop over this array, so a further shipped language is tested only once it
// is added here.
const char16_t *const kLanguages[] = {u"简体中文", u"繁體中文", u"English"};

} // namespace

TEST_F(MessageLanguagesTest, EveryMessageIsInEveryLanguageFileAndFitsItsArguments)
{
    for (const char16_t *language : kLanguages) {
        const QString name = QString::fromUtf16(language);
        SCOPED_TRACE(name.toStdString());
        Choose(name);
        for (const TMessageText *message : EveryMessage()) {
            const QString key = QLatin1String(message->Key);
            const QString builtIn = QString::fromUtf16(message->BuiltIn);
            // The node is asked for by its key before the text is read, so that a missing entry is
            // reported as missing. The assertion ends the test at the first such key.
            ASSERT_TRUE(m_handler->GetNode(QStringLiteral("Messages"), key)) << "missing: " << key.toStdString();
            const QString text = m_handler->GetMessage(key, QString());
            EXPECT_FALSE(text.isEmpty()) << key.toStdString();
            // The arguments come from the built-in text, not from the translation: the code passes
            // the values the built-in text calls for, and a translation has to take exactly those.
            EXPECT_TRUE(TTextFormatter::TryFormat(text, SampleArguments(builtIn)).has_value())
                << key.toStdString() << ": " << text.toStdString() << " does not fit the arguments of " << builtIn.toStdString();
            // The Simplified Chinese file repeats the built-in text word for word, so a change to
            // one of them has to be made in the other as well.
            if (name == u"简体中文") {
                EXPECT_EQ(text, builtIn) << key.toStdString() << ": the built-in text is the file's";
            }
            // A Chinese character in the English file points to an entry that was left
            // untranslated.
            if (name == u"English") {
                EXPECT_FALSE(text.contains(Han())) << key.toStdString() << ": " << text.toStdString();
            }
        }
    }
}

// One message of each kind, raised or shown by the code, in each language: the chosen
// file's text with the values filled in.
TEST_F(MessageLanguagesTest, EachKindOfMessageSpeaksTheChosenLanguage)
{
    QTemporaryDir dir;
    const QString missingPort = dir.filePath(QStringLiteral("ttyMissing"));
    const QString missingFile = dir.filePath(QStringLiteral("missing.txt"));
    const QString notAPicture = dir.filePath(QStringLiteral("notes.png"));
    {
        // The inner block closes the file before a case reads it, so the text is on disk by then.
        // The name ends in .png while the content is plain text, which makes the picture reader
        // refuse the content rather than the name.
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture at all");
    }
    Tdm scratch;
    scratch.OpenScratch();
    TSecretProtector protector(dir.filePath(QStringLiteral("key")));
    TSystemConfigHandler config(protector);
    // Shown runs the code under test and Expected builds the same message from the language file.
    // Both are functions because the table is filled once, before a language is chosen, and has to
    // be evaluated again for each language.
    struct TCase
    {
        const char *Kind;
        std::function<QString()> Shown;
        std::function<QString()> Expected;
    };
    const std::vector<TCase> cases = {
        {"card file: a stay the card cannot hold",
         [] {
             // The stay of 300 is told as 60, a fifth of it, and the limit as 51. The 60 is passed
             // as text and the 51 as a number, which matches the kinds of the message's
             // placeholders.
             try {
                 CheckedStayFifths(300, QStringLiteral("R1"));
             } catch (const ECardFileError &e) {
                 return e.Text();
             }
             return QString();
         },
         [&] { return FileText(CardFileTexts::StayTooLong, {QStringLiteral("R1"), QStringLiteral("60"), qint64(51)}); }},
        {"card file: a field too large, named by region and field",
         [] {
             try {
                 CheckedByte(300, CardFileTexts::RegionField.Text({QStringLiteral("R1"),
                                                                   CardFileTexts::Field::GlyphHeight.Text()}));
             } catch (const ECardFileError &e) {
                 return e.Text();
             }
             return QString();
         },
         [&] {
             // The message is nested: the field's name goes into the region text, and that goes
             // into the range text. Each layer is taken from the chosen file, so a layer left in
             // another language would show as a difference.
             const QString what = FileText(CardFileTexts::RegionField,
                                           {QStringLiteral("R1"), FileText(CardFileTexts::Field::GlyphHeight, {})});
             return FileText(CardFileTexts::FieldRange, {what, qint64(300), qint64(0), qint64(255)});
         }},
        {"link: a serial port that does not open",
         [&] {
             // Opening the port reports its failure through PortOpenError instead of an exception,
             // so this case needs no catch. The path lies in the fresh temporary folder, where
             // nothing has created it.
             TComm comm;
             comm.SetCommName(missingPort);
             comm.OpenComm();
             return comm.PortOpenError();
         },
         [&] { return FileText(LinkTexts::SerialOpenFailed, {missingPort}); }},
        {"link: a result that is no number",
         [] {
             try {
                 ProtocolHelper::BytesToInt("abc");
             } catch (const EProtocolError &e) {
                 return e.Text();
             }
             return QString();
         },
         [&] { return FileText(LinkTexts::ReplyNotNumber, {}); }},
        {"office: no LibreOffice", [] { return TOfficeImport::UnavailableMessage(); },
         [&] { return FileText(OfficeTexts::NotInstalled, {}); }},
        {"picture: a file no reader takes",
         [&] { return RaisedText<TTextException>([&] { ImageMaker(64, 32, TColorFilterOptions::ForScreen(3, 0, 28)).LoadPicture(notAPicture); }); },
         [&] { return QString(FileText(PictureTexts::Invalid, {}) + QStringLiteral(": ") + notAPicture); }},
        {"table: a file that is no table file",
         [] { return RaisedText<TTextException>([] { TGridFile::FromJson("{}", QStringLiteral("sales.table")); }); },
         [&] { return FileText(TableTexts::NotATableFile, {QStringLiteral("sales.table")}); }},
        {"table: a cell file that cannot be read",
         [&] {
             int columns = 0;
             return RaisedText<TTextException>([&] { TLattora::ReadCellFile(missingFile, columns); });
         },
         [&] { return FileText(TableTexts::CellFileUnreadable, {missingFile, OpenError(missingFile)}); }},
        {"settings: a file that cannot be read",
         [&] { return RaisedText<TXmlFileError>([&] { TXmlHandler::LoadFile(missingFile); }); },
         [&] { return FileText(ConfigTexts::Unreadable, {missingFile, OpenError(missingFile)}); }},
        {"settings: a scan set whose name leads out of its folder",
         [&] {
             return RaisedText<TSystemConfigError>([&] {
                 config.SaveScanSet(TScanSetInfo(QStringLiteral("../P10")), -1, TSystemConfigHandler::ssaAdd);
             });
         },
         [&] { return FileText(ConfigTexts::ScanSetName, {QStringLiteral("../P10")}); }},
        {"card record: a name longer than its field",
         [] {
             // The record starts out zeroed. The name is 24 characters long, the number the
             // expected message carries.
             NAMEPARADCB record{};
             return RaisedText<RecordFieldException>([&] { InitNameRecord(record, "Program-with-a-long-name"); });
         },
         [&] { return FileText(CardRecordTexts::NameTooLong, {QStringLiteral("Program-with-a-long-name"), qint64(24)}); }},
        {"project read: a stored value out of range",
         [&] {
             // A literal select supplies the bad row without a stored project. Its alias gives the
             // column name Width in the message, and 70000 lies outside the range 1 to 8192 passed
             // to Int. The table name and the row number 3 are handed to the reader and come back
             // in the report.
             TSqlStatement row = scratch.Prepare(QStringLiteral("select 70000 as Width"));
             EXPECT_TRUE(row.Step());
             TReadReport report;
             int width = 64;
             TRowReader(row, "ScreenParams", 3, report).Int(0, width, 1, 8192);
             return report.Text();
         },
         [&] {
             return FileText(ReadReportTexts::FieldProblem, {QStringLiteral("ScreenParams"), qint64(3), QStringLiteral("Width"),
                                                             FileText(ReadReportTexts::OutOfRange, {qint64(70000)})});
         }},
        {"timing region: the day's label", [] { return TTimingRegionInfo::UnitLabel(0); },
         [&] { return FileText(TimingTexts::Day, {}); }},
    };
    for (const char16_t *language : kLanguages) {
        const QString name = QString::fromUtf16(language);
        SCOPED_TRACE(name.toStdString());
        Choose(name);
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.Kind);
            const QString shown = c.Shown();
            EXPECT_EQ(shown, c.Expected());
            // The comparison above would also hold if both sides used the same wrong language.
            // This check demands Chinese characters in the two Chinese languages and none in
            // English; names passed in, such as R1 and ScreenParams, are Latin so that they do not
            // disturb it.
            EXPECT_EQ(shown.contains(Han()), name != u"English") << shown.toStdString();
        }
        // The table is indexed by the code's number, so its order has to follow the enumeration.
        // The loop ends with ColonyBusy; a code added behind that one is not covered until the
        // bound moves.
        for (int code = 0; code <= int(ResultCodeType::ColonyBusy); ++code)
            EXPECT_EQ(ResultCodeText(ResultCodeType(code)), FileText(*ResultCodeTexts::All[code], {})) << code;
    }
}

// The built-in texts of the field names read as Chinese words: a field's name runs on
// into "的值" without a blank.
TEST(CardFileMessages, AFieldsNameRunsOnIntoItsValueWithoutABlank)
{
    try {
        CheckedByte(300, CardFileTexts::RegionField.Text({QStringLiteral("时钟1"), CardFileTexts::Field::GlyphHeight.Text()}));
        // Reached only when the call above throws nothing; without it the test would pass in
        // silence.
        FAIL() << "300 fits no byte";
    } catch (const ECardFileError &e) {
        EXPECT_EQ(e.Text(), QStringLiteral("区域“时钟1”的字符高度的值 300 超出卡文件字段的范围 0 到 255。"));
    }
}

// A port the user may not open is found when it has hardware behind it: serial-core
// ports whose type is 0 and terminals without a device are left out.
TEST(SerialPortAccess, FindsThePortsWithHardwareTheUserMayNotOpen)
{
    QTemporaryDir root;
    QDir dir(root.path());
    // Builds one port in a small imitation of the system's folders: class/name, with a device
    // folder and a type file as asked, and an empty node dev/name. A null type leaves the file
    // out, as for the USB ports below.
    const auto make = [&](const QString &name, bool device, const char *type) {
        dir.mkpath(QStringLiteral("class/") + name);
        if (device)
            dir.mkpath(QStringLiteral("class/%1/device").arg(name));
        if (type) {
            QFile file(dir.filePath(QStringLiteral("class/%1/type").arg(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(type);
        }
        dir.mkpath(QStringLiteral("dev"));
        QFile node(dir.filePath(QStringLiteral("dev/") + name));
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    };
    make(QStringLiteral("ttyS0"), true, "4\n");
    make(QStringLiteral("ttyS1"), true, "0\n");
    make(QStringLiteral("ttyUSB0"), true, nullptr);
    make(QStringLiteral("ttyUSB1"), true, nullptr);
    make(QStringLiteral("tty1"), false, nullptr);
    const QString dev = dir.filePath(QStringLiteral("dev"));
    // The last argument decides which ports the user may open, here ttyUSB1 alone, so the result
    // does not depend on the rights of whoever runs the test. ttyS1 drops out by its type 0 and
    // tty1 for want of a device.
    const QStringList forbidden = TSerialPortAccess::FindForbidden(
        dir.filePath(QStringLiteral("class")), dev, [&](const QString &path) { return path.endsWith(u"ttyUSB1"); });
    // The result holds full paths, and ttyUSB0 is in it although it has no type file. The extra
    // parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(forbidden, (QStringList{dev + QStringLiteral("/ttyS0"), dev + QStringLiteral("/ttyUSB0")}));
}

// The hint of a port the user may not open names the group whose members may read and
// write it; where joining a group cannot help (root's group, or a mode that gives the group
// nothing) it says that only the owner may open it.
TEST(SerialPortAccess, TheHintNamesTheGroupThatMayOpenThePortOrElseItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "SKIPPED LOUDLY: giving the port stand-ins other owners needs root";
    // getgrnam answers in storage of its own that its next call overwrites.
    const struct group *entry = ::getgrnam("dialout");
    const gid_t dialout = entry ? entry->gr_gid : 0;
    entry = ::getgrnam("uucp");
    const gid_t uucp = entry ? entry->gr_gid : 0;
    // Group 0 doubles as the mark for a missing entry. It is root's own group, so it could not
    // serve for the cases that name dialout or uucp.
    if (dialout == 0 || uucp == 0)
        GTEST_SKIP() << "SKIPPED LOUDLY: this machine has no dialout or uucp group";
    QTemporaryDir root;
    struct TCase
    {
        const char *name;
        gid_t group;
        mode_t mode;
        const char *group_named; // nullptr: only the owner may open it
    };
    // The last three cases differ in why joining a group is no help: ttyS0 has root's group and no
    // group rights, ttyS1 has group rights but root's group, and ttyS2 has dialout but a mode that
    // gives it nothing.
    const TCase cases[] = {
        {"ttyUSB0", dialout, 0660, "dialout"},
        {"ttyACM0", uucp, 0660, "uucp"},
        {"ttyS0", 0, 0600, nullptr},
        {"ttyS1", 0, 0660, nullptr},
        {"ttyS2", dialout, 0600, nullptr},
    };
    for (const auto language : {TShippedLanguage::SimplifiedChinese, TShippedLanguage::English}) {
        // Held in a named variable so that it lives until this pass of the loop ends.
        const TShippedLanguage chosen(language);
        const bool english = language == TShippedLanguage::English;
        for (const TCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " en" : " zh-CN"));
            // The hint reads the owner, group and mode only: a plain file stands in for the device.
            const QString path = root.filePath(QLatin1String(c.name));
            // The temporary QFile closes at the end of the statement and leaves an empty file. The
            // second language meets the same names again and resets their group and mode.
            QFile(path).open(QIODevice::WriteOnly);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, c.group), 0);
            // The mode is set explicitly because the one given at creation depends on the
            // process's umask.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
            const QString hint = TSerialPortAccess::NoPermissionText(path);
            EXPECT_TRUE(hint.contains(path)) << hint.toStdString();
            if (c.group_named) {
                EXPECT_TRUE(hint.contains(QStringLiteral("usermod -aG %1").arg(QLatin1String(c.group_named))))
                    << hint.toStdString();
            } else {
                EXPECT_FALSE(hint.contains(QStringLiteral("usermod"))) << hint.toStdString();
                // The owner is root because the chown above passed user 0.
                EXPECT_TRUE(hint.contains(english ? QStringLiteral("only its owner root") : QStringLiteral("只有它的所有者 root")))
                    << hint.toStdString();
            }
        }
    }
}
