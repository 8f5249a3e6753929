/*
 * Runs the language handler against folders made for each test, and at the end against the
 * language files shipped with the program. The usual path is to write a Languages.ini and some XML
 * files, build a handler with a chosen system locale, then ask it for texts, lists, fonts or the
 * current file. Entry 0 of the language list stands for the automatic choice by locale, and the
 * listed files follow from 1. The handler stores the chosen index in the user folder, so handlers
 * built one after another in a test share that state as successive program starts would. Message
 * boxes go to a scripted answerer, which lets tests count the warnings.
 */
#include "config/uAppPaths.h"
#include "config/uCardModelInfo.h"
#include "config/uIniFile.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Puts serialName at Comm.ProtocolSerialPort under Messages, the text the tests read back through
// GetProtocolTypeName(0). Both arguments are pasted in unescaped, so serialName must be free of
// markup characters and extra must be well-formed XML of its own.
QByteArray LanguageXml(const QString &serialName, const QString &extra = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>\n"
                           "<Messages><Comm><ProtocolSerialPort>")
            + serialName + QStringLiteral("</ProtocolSerialPort></Comm>") + extra
            + QStringLiteral("</Messages></Language>\n"))
        .toUtf8();
}

// Gives each test a fresh temporary directory with a user folder and a shipped folder, so that no
// stored choice passes from one test to the next. The helpers fill the folders; nothing is read
// from them until Make builds a handler.
class LanguageFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // in a directory that was never made.
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(User());
        QDir().mkpath(Shipped());
    }

    QString User() const { return m_dir.filePath(QStringLiteral("home/Languages")); }
    QString Shipped() const { return m_dir.filePath(QStringLiteral("share/Languages")); }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        // The file is closed when f goes out of scope, so the bytes are on disk before a handler
        // built afterwards reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void Ship(const QString &name, const QByteArray &bytes) { Write(Shipped() + u'/' + name, bytes); }

    // The usual shipped set: Chinese and English, with Chinese display names.
    void ShipStandardSet()
    {
        // The order of these lines fixes the indices used in the tests: 1 is Chinese and 2 is
        // English.
        Ship(QStringLiteral("Languages.ini"),
             QStringLiteral("[Defines]\r\n简体中文=zh-CN.xml\r\nEnglish=en.xml\r\n").toUtf8());
        Ship(QStringLiteral("LanguageCodes.ini"),
             "[Codes]\r\nzh_CN=zh-CN\r\nen_US=en-US\r\nen_GB=en-GB\r\nen=en\r\n");
        Ship(QStringLiteral("zh-CN.xml"), LanguageXml(QStringLiteral("串口")));
        Ship(QStringLiteral("en.xml"), LanguageXml(QStringLiteral("Serial port")));
    }

    std::unique_ptr<TLanguageHandler> Make(const QString &locale = QStringLiteral("zh_CN"))
    {
        // A new handler reads lists, texts and the stored choice afresh, so calling Make again
        // plays the part of a restart. Files must be written before the call to have an effect on
        // it.
        TLanguageSettings s;
        s.userFolder = User();
        s.shippedFolders = {Shipped()};
        s.systemLocale = locale;
        return std::make_unique<TLanguageHandler>(s);
    }

    QString StoredIndex() const
    {
        // The default "none" tells a choice that was never stored from a stored 0.
        return TIniFile(User() + QStringLiteral("/Languages.ini"))
            .ReadString(QStringLiteral("Selected"), QStringLiteral("Index"), QStringLiteral("none"));
    }

    QStringList Warnings() const
    {
        // Requests pile up over the whole test, so the size of the result is the number of
        // warnings so far. Each call also checks that the boxes carry the warning icon.
        QStringList out;
        for (const TMessageBoxRequest &r : m_boxes->Requests()) {
            EXPECT_EQ(r.Icon(), uint32_t(MB_ICONWARNING));
            out.append(r.Caption + QStringLiteral(": ") + r.Text);
        }
        return out;
    }

    QTemporaryDir m_dir;
    // Has to stand before m_answerer, which is initialised from it; members are built in the order
    // of their declaration and destroyed in reverse.
    std::shared_ptr<TScriptedAnswerer> m_boxes = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer m_answerer{m_boxes};
};

} // namespace

TEST_F(LanguageFolders, WithoutLanguageFilesEveryTextIsTheBuiltInOne)
{
    const auto lang = Make();
    // Without files the list still has the entry for the automatic choice.
    EXPECT_EQ(lang->LanguageNames(), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(lang->GetLanguageCode().isEmpty());
    EXPECT_EQ(lang->GetText(QStringLiteral("Messages"), QStringLiteral("A.B"), QStringLiteral("默认")),
              QStringLiteral("默认"));
    // The default is a format as well: with 3 for %d it becomes the expected text.
    EXPECT_EQ(lang->FormatMessage(QStringLiteral("Comm.Count"), QStringLiteral("共%d个"), {3}),
              QStringLiteral("共3个"));
    EXPECT_EQ(lang->GetColorModeName(0), QStringLiteral("单基色"));
    EXPECT_EQ(lang->GetColorModeName(2), QStringLiteral("全彩色"));
    EXPECT_TRUE(lang->GetColorModeName(3).isEmpty());
    EXPECT_TRUE(lang->GetColorModeName(-1).isEmpty());
    // Indices 0 to 4 are the protocol types in order; the sixth entry is what the type -1 outside
    // that range must give.
    const QString protocols[] = {QStringLiteral("串口"), QStringLiteral("网口"),
                                 QStringLiteral("网口直连"), QStringLiteral("GPRS"),
                                 QStringLiteral("未知"), QStringLiteral("未知")};
    for (int type = 0; type <= 4; ++type)
        EXPECT_EQ(lang->GetProtocolTypeName(type), protocols[type]) << type;
    EXPECT_EQ(lang->GetProtocolTypeName(-1), protocols[5]);
    EXPECT_FALSE(lang->TranslateForm(nullptr));
    // Missing language files are a normal state and raise no message box.
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(LanguageFolders, LookupsFollowSectionsAndDottedKeys)
{
    Ship(QStringLiteral("Languages.ini"), "[Defines]\nTest=xx.xml\n");
    Ship(QStringLiteral("xx.xml"),
         QStringLiteral("<Root><Messages>"
                        "<Comm><Count>  %d programs \t</Count><Nested><Inner>x</Inner></Nested>"
                        "<Empty/><Bad>%s and %s</Bad>"
                        "<ColorList><A>One</A><B>Two</B></ColorList><NoItems/></Comm>"
                        "<Plain>  spaced  </Plain></Messages>"
                        "<TMainForm><Caption> Editor </Caption>"
                        "<Messages><Max> at most %d </Max></Messages></TMainForm></Root>")
             .toUtf8());
    const auto lang = Make();
    const QString def = QStringLiteral("默认");
    const QString msg = QStringLiteral("Messages");
    struct TCase
    {
        QString section, key, expected;
    };
    // The default stands in only for a path that leads nowhere. An element that is there but has
    // no text of its own gives an empty string, and GetText leaves blanks and tabs around a text
    // as they are.
    const TCase cases[] = {
        {msg, QStringLiteral("Comm.Count"), QStringLiteral("  %d programs \t")},
        {msg, QStringLiteral("Comm.Nested.Inner"), QStringLiteral("x")},
        {msg, QStringLiteral("Comm.Nested"), QString()}, // holds elements: empty, not default
        {msg, QStringLiteral("Comm.Empty"), QString()},
        {msg, QStringLiteral("Comm.Missing"), def},
        {msg, QStringLiteral("Comm.Nested.Inner.Deeper"), def},
        {msg, QStringLiteral("comm.Count"), def}, // names match exactly
        {QStringLiteral("TNoSuchForm"), QStringLiteral("Caption"), def},
        {QStringLiteral("TMainForm"), QStringLiteral("Caption"), QStringLiteral(" Editor ")},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(lang->GetText(c.section, c.key, def), c.expected) << qPrintable(c.key);

    // Unlike GetText, GetMessage trims: "  spaced  " comes out as "spaced". GetFormMessage below
    // does the same.
    EXPECT_EQ(lang->GetMessage(QStringLiteral("Plain"), def), QStringLiteral("spaced"));
    EXPECT_EQ(lang->GetFormMessage(QStringLiteral("TMainForm"), QStringLiteral("Messages.Max"), def),
              QStringLiteral("at most %d"));
    // The stored text is "  %d programs \t"; trimmed and filled with 4 it is "4 programs".
    EXPECT_EQ(lang->FormatMessage(QStringLiteral("Comm.Count"), QStringLiteral("共%d个"), {4}),
              QStringLiteral("4 programs"));
    // Nested is present but without text, so the default comes back unformatted, with its %d still
    // in place.
    EXPECT_EQ(lang->FormatMessage(QStringLiteral("Comm.Nested"), QStringLiteral("共%d个"), {4}),
              QStringLiteral("共%d个"));
    // Bad asks for two strings and gets one number. The format does not fit its arguments, so the
    // default is formatted instead.
    EXPECT_EQ(lang->FormatMessage(QStringLiteral("Comm.Bad"), QStringLiteral("共%d个"), {4}),
              QStringLiteral("共4个"));
    // The form variant keeps the outer blanks that GetFormMessage trims, hence the spaces around
    // "at most 9".
    EXPECT_EQ(lang->FormatFormMessage(QStringLiteral("TMainForm"), QStringLiteral("Messages.Max"),
                                      def, {9}),
              QStringLiteral(" at most 9 "));
    EXPECT_TRUE(lang->GetNode(msg, QStringLiteral("Comm.Nested")));
    EXPECT_FALSE(lang->GetNode(msg, QStringLiteral("Comm.None")));

    // The old entry shows that GetTextList replaces the content of the list and does not append to
    // it.
    QStringList list{QStringLiteral("stale")};
    EXPECT_EQ(lang->GetTextList(msg, QStringLiteral("Comm.ColorList"), QStringLiteral("{'x'}"), list), 2);
    EXPECT_EQ(list, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // NoItems exists, so its lack of items counts as an empty list and the default {'x'} is not
    // used.
    EXPECT_EQ(lang->GetTextList(msg, QStringLiteral("Comm.NoItems"), QStringLiteral("{'x'}"), list), 0);
    // Gone does not exist, so the default is split at its commas. The blank before 'b' shields the
    // opening quote while the closing one is removed, which gives " 'b"; the two empty pieces are
    // dropped, leaving 2.
    EXPECT_EQ(lang->GetTextList(msg, QStringLiteral("Comm.Gone"), QStringLiteral("{'a', 'b',,''}"), list), 2);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral(" 'b")}));
    // A default without braces is not taken as a list and yields nothing.
    EXPECT_EQ(lang->GetTextList(msg, QStringLiteral("Comm.Gone"), QStringLiteral("a,b"), list), 0);
}

TEST_F(LanguageFolders, ListKeepsFileOrderAndDropsEntriesThatAreNoFileOfTheFolder)
{
    ShipStandardSet();
    // This file really exists, so its entry can be dropped only for lying outside the folder. The
    // Deutsch entry covers the other case, a file that is not there.
    Write(m_dir.filePath(QStringLiteral("share/outside.xml")), LanguageXml(QStringLiteral("x")));
    Ship(QStringLiteral("Languages.ini"),
         QStringLiteral("[Defines]\r\n简体中文=zh-CN.xml\r\nDeutsch=de.xml\r\n"
                        "Outside=../outside.xml\r\nEnglish=en.xml\r\n")
             .toUtf8());
    const auto lang = Make();
    // Dropped entries leave no gap: English is the fourth line of the list but has index 2.
    EXPECT_EQ(lang->LanguageNames(),
              (QStringList{QStringLiteral("0"), QStringLiteral("简体中文"), QStringLiteral("English")}));
    const QStringList files = lang->LanguageFiles();
    // Names and files run in parallel. Slot 0 holds the file that the automatic choice came to, so
    // there are 3 entries for two usable languages.
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[1], Shipped() + QStringLiteral("/zh-CN.xml"));
    EXPECT_EQ(files[2], Shipped() + QStringLiteral("/en.xml"));
    EXPECT_EQ(lang->GetLanguagesFolder(), Shipped());

    // A list of the user's own replaces the shipped one.
    Write(User() + QStringLiteral("/Languages.ini"),
          QStringLiteral("[Defines]\nΕλληνικά=el.xml\n").toUtf8());
    Write(User() + QStringLiteral("/el.xml"), LanguageXml(QStringLiteral("Σειριακή")));
    const auto own = Make();
    EXPECT_EQ(own->LanguageNames(), (QStringList{QStringLiteral("0"), QStringLiteral("Ελληνικά")}));
    // The locale is still zh_CN, but the user's list offers no Chinese file, so the automatic
    // choice takes the one file there is.
    EXPECT_EQ(own->GetProtocolTypeName(0), QStringLiteral("Σειριακή"));
}

TEST_F(LanguageFolders, AutomaticChoiceFollowsTheSystemLocale)
{
    ShipStandardSet();
    Ship(QStringLiteral("zh-Hant.xml"), LanguageXml(QStringLiteral("串列埠")));
    Ship(QStringLiteral("fr.xml"), LanguageXml(QStringLiteral("Port série")));
    Ship(QStringLiteral("Languages.ini"),
         "[Defines]\nA=zh-CN.xml\nB=en.xml\nC=zh-Hant.xml\nD=fr.xml\n");
    Ship(QStringLiteral("LanguageCodes.ini"),
         "[Codes]\nzh_CN=zh-CN\nzh_TW=zh-TW\nen_GB=en-GB\nfr=fr\n");
    struct TCase
    {
        const char *locale;
        const char *file;
    };
    const TCase cases[] = {
        {"zh_CN", "zh-CN.xml"},
        {"en_GB", "en.xml"},      // no en-GB file: its base language
        {"zh_TW", "zh-Hant.xml"}, // traditional Chinese without a file of its own
        {"fr_CA", "fr.xml"},      // not listed: its bare language is
        {"de_DE", "zh-CN.xml"},   // unknown language: treated as zh-CN
    };
    // Each start stores its choice in the user's Languages.ini. That file has only a [Selected]
    // section and no [Defines], so it does not displace the shipped list for the next round.
    for (const TCase &c : cases) {
        const auto lang = Make(QString::fromLatin1(c.locale));
        // The index stays 0 whatever file was found: the choice remains automatic and follows the
        // locale again at the next start.
        EXPECT_EQ(lang->SelectedIndex(), 0) << c.locale;
        EXPECT_EQ(QFileInfo(lang->LanguageFiles().at(0)).fileName(), QString::fromLatin1(c.file))
            << c.locale;
        EXPECT_EQ(lang->CurrentFile(), lang->LanguageFiles().at(0));
    }

    // Without Chinese files an unknown language falls to English, then to the first file.
    Ship(QStringLiteral("Languages.ini"), "[Defines]\nD=fr.xml\nB=en.xml\n");
    // English wins although fr.xml is listed first, so the order of the list matters only when
    // English is absent too.
    EXPECT_EQ(QFileInfo(Make(QStringLiteral("de_DE"))->CurrentFile()).fileName(),
              QStringLiteral("en.xml"));
    Ship(QStringLiteral("Languages.ini"), "[Defines]\nD=fr.xml\n");
    EXPECT_EQ(QFileInfo(Make(QStringLiteral("de_DE"))->CurrentFile()).fileName(),
              QStringLiteral("fr.xml"));
}

TEST_F(LanguageFolders, SelectionIsStoredInTheHomeFolderAndReloadsOnlyOnAFileChange)
{
    ShipStandardSet();
    // A copy of the shipped list, compared at the end to show that storing a choice leaves that
    // file untouched.
    const QByteArray shippedIni = [&] {
        QFile f(Shipped() + QStringLiteral("/Languages.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto lang = Make(QStringLiteral("en_US"));
    EXPECT_TRUE(lang->LanguageChanged()); // the first selection always loads
    EXPECT_EQ(lang->GetLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(StoredIndex(), QStringLiteral("0"));

    // With en_US the automatic choice has already loaded en.xml, and entry 2 names the same file.
    // The new index must be stored, but there is nothing to reload.
    lang->SelectLanguage(2); // the explicit entry of the file already loaded
    EXPECT_FALSE(lang->LanguageChanged());
    EXPECT_EQ(StoredIndex(), QStringLiteral("2"));

    lang->SelectLanguage(1);
    EXPECT_TRUE(lang->LanguageChanged());
    EXPECT_EQ(lang->GetProtocolTypeName(0), QStringLiteral("串口"));
    EXPECT_EQ(lang->GetLanguageCode(), QStringLiteral("zh-CN"));
    // LanguageChanged speaks of the latest selection only, so choosing the same entry again turns
    // it back to false.
    lang->SelectLanguage(1);
    EXPECT_FALSE(lang->LanguageChanged());
    // Valid indices here are 0 to 2. A selection beyond them is ignored and the earlier one stays.
    lang->SelectLanguage(7);
    EXPECT_EQ(lang->SelectedIndex(), 1);

    // The stored 1 outranks the locale: an en_US start still comes up with the Chinese entry.
    lang = Make(QStringLiteral("en_US"));
    EXPECT_EQ(lang->SelectedIndex(), 1);
    EXPECT_EQ(lang->ReadSelectedIndex(), 1);

    // An index stored for a longer list may point past the end of this one. Such a value makes the
    // next start fall back to 0, the automatic choice.
    TIniFile stored(User() + QStringLiteral("/Languages.ini"));
    stored.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 9);
    ASSERT_TRUE(stored.Save());
    EXPECT_EQ(Make(QStringLiteral("en_US"))->SelectedIndex(), 0);

    QFile f(Shipped() + QStringLiteral("/Languages.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), shippedIni);
}

TEST_F(LanguageFolders, ChoiceIsWrittenOnlyWhenItChangesAndThenAsBefore)
{
    ShipStandardSet();
    const QString path = User() + QStringLiteral("/Languages.ini");
    // Gives an empty array when the file cannot be opened, which matches none of the expected
    // contents.
    const auto read = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    // Sets the file's time far into the past, so a later write shows however soon it follows and
    // however coarse the clock of the file system is. Must be called again before each check, as a
    // write moves the time on.
    const auto age = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    };
    const auto written = [&] { return QFileInfo(path).lastModified().toUTC() != longAgo; };

    // The first start of a home stores the choice.
    auto lang = Make(QStringLiteral("en_US"));
    EXPECT_EQ(read(), QByteArray("[Selected]\r\nIndex=0\r\n"));

    // Later starts with the same choice leave the file as it is.
    age();
    lang = Make(QStringLiteral("en_US"));
    // The other locale picks another file, yet the stored index is 0 both times, so there is
    // nothing to write.
    lang = Make(QStringLiteral("zh_CN"));
    EXPECT_FALSE(written()) << "a start that changes nothing writes nothing";
    lang->SelectLanguage(2);
    EXPECT_TRUE(written());
    EXPECT_EQ(read(), QByteArray("[Selected]\r\nIndex=2\r\n"));

    // A file of the user's own keeps its comments and line ends when the choice changes.
    const struct
    {
        QByteArray before;
        int select;
        QByteArray after;
    } cases[] = {
        {"; mine\n[Selected]\nIndex=1\n", 2, "; mine\n[Selected]\nIndex=2\n"},
        {"[Selected]\r\nIndex=01\r\n", 1, "[Selected]\r\nIndex=1\r\n"},
        {"[Other]\r\nA=b\r\n", 1, "[Other]\r\nA=b\r\n[Selected]\r\nIndex=1\r\n"},
    };
    for (const auto &c : cases) {
        Write(path, c.before);
        age();
        lang = Make(QStringLiteral("en_US"));
        lang->SelectLanguage(c.select);
        EXPECT_EQ(read(), c.after) << c.before.constData();
        // The choice is now on disk, so this second start must leave the file alone.
        age();
        lang = Make(QStringLiteral("en_US"));
        EXPECT_FALSE(written()) << c.after.constData();
    }
}

TEST_F(LanguageFolders, BrokenFileWarnsOnceAndLeavesTheDefaults)
{
    ShipStandardSet();
    // Comm is still open when Messages closes, so the whole file is refused and none of its texts
    // are used.
    Ship(QStringLiteral("zh-CN.xml"), "<Language><Messages><Comm>unclosed</Messages>");
    const auto lang = Make();
    ASSERT_EQ(Warnings().size(), 1);
    // Warnings joins caption and text with a colon, so this checks that the caption is the bare
    // file name.
    EXPECT_TRUE(Warnings()[0].startsWith(QStringLiteral("zh-CN.xml: ")));
    // This is the built-in name; the broken file does not contain it.
    EXPECT_EQ(lang->GetProtocolTypeName(0), QStringLiteral("串口"));
    EXPECT_EQ(lang->GetMessage(QStringLiteral("Comm.ProtocolNet"), QStringLiteral("网口")),
              QStringLiteral("网口"));
    // The handler stays usable after a failed load: a good file can still be selected, and that
    // adds no warning.
    lang->SelectLanguage(2);
    EXPECT_EQ(lang->GetProtocolTypeName(0), QStringLiteral("Serial port"));
    EXPECT_EQ(Warnings().size(), 1);
}

TEST_F(LanguageFolders, DefaultFontIsANameAndAPositivePointSize)
{
    Ship(QStringLiteral("Languages.ini"), "[Defines]\nT=t.xml\n");
    struct TCase
    {
        const char *locale;
        const char *extra;
        const char *name;
        int size;
    };
    // A size that is no number leaves the default of 11, and blanks around a number do no harm. A
    // negative size still gives a positive one: -16 becomes 12, which agrees with 16 pixels at 96
    // to the inch, 16 * 72 / 96 = 12.
    const TCase cases[] = {
        {"zh_CN", "", "宋体", 11},
        {"zh_TW", "", "宋体", 11},
        {"zh_CN", "<Comm><DefaultFontName>Arial</DefaultFontName>"
                  "<DefaultFontSize>abc</DefaultFontSize></Comm>",
         "Arial", 11},
        {"zh_CN", "<Comm><DefaultFontSize> 14 </DefaultFontSize></Comm>", "宋体", 14},
        {"zh_CN", "<Comm><DefaultFontSize>-16</DefaultFontSize></Comm>", "宋体", 12},
    };
    for (const TCase &c : cases) {
        // The file is replaced before each Make, since a handler already built would keep the
        // texts of the previous case.
        Ship(QStringLiteral("t.xml"),
             (QStringLiteral("<L><Messages>") + QString::fromUtf8(c.extra)
              + QStringLiteral("</Messages></L>"))
                 .toUtf8());
        const auto lang = Make(QString::fromLatin1(c.locale));
        EXPECT_EQ(lang->GetDefaultFontName(), QString::fromUtf8(c.name)) << c.extra;
        EXPECT_EQ(lang->GetDefaultFontSize(), c.size) << c.extra;
    }
    Ship(QStringLiteral("t.xml"), "<L><Messages/></L>");
    // For other languages no exact font is pinned down, only that the size is usable and the name
    // is not the Chinese default.
    const auto english = Make(QStringLiteral("en_US"));
    EXPECT_FALSE(english->IsSimplifiedChinese() || english->IsTraditionalChinese());
    EXPECT_GT(english->GetDefaultFontSize(), 0);
    EXPECT_NE(english->GetDefaultFontName(), QStringLiteral("宋体"));
}

TEST_F(LanguageFolders, LookupsFromWorkerThreadsWhileTheLanguageSwitches)
{
    ShipStandardSet();
    const auto lang = Make();
    const QString zh = QStringLiteral("串口");
    const QString en = QStringLiteral("Serial port");
    // The workers only count, and the main thread judges after joining them. The counters are
    // atomic because all four threads change them.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> workers;
    workers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            while (!stop.load()) {
                const QString name = lang->GetProtocolTypeName(0);
                // A lookup that misses would format the default "%s" to "1", which is neither name
                // and so counts as wrong.
                const QString list = lang->FormatMessage(QStringLiteral("Comm.ProtocolSerialPort"),
                                                         QStringLiteral("%s"), {1});
                // The two lookups may fall on either side of a switch, so each is compared with
                // both languages and not with the other.
                if ((name != zh && name != en) || (list != zh && list != en))
                    ++wrong;
                // The node is used after GetNode has returned, when the main thread may have
                // switched already. Its children must still be there.
                if (const TLanguageElement node =
                        lang->GetNode(QStringLiteral("Messages"), QStringLiteral("Comm"))) {
                    if (node->children.empty())
                        ++wrong;
                }
                ++reads;
            }
        });
    }
    // Alternates between entries 1 and 2, which name different files, so that the texts are
    // exchanged again and again under the readers.
    for (int i = 0; i < 200; ++i)
        lang->SelectLanguage(i % 2 + 1);
    // Has to be set before the joins, as the workers loop until they see it. They hold references
    // to locals of this test, so they must end before it returns.
    stop = true;
    for (std::thread &w : workers)
        w.join();
    EXPECT_EQ(wrong.load(), 0);
    // Without this the test would also pass if no worker had read anything.
    EXPECT_GT(reads.load(), 0);
}

TEST_F(LanguageFolders, CardModelColourModesComeFromTheGlobalLanguage)
{
    ShipStandardSet();
    Ship(QStringLiteral("en.xml"),
         "<L><Messages><Comm><ColorList><I>Mono</I><I>Duo</I><I>Full</I></ColorList></Comm>"
         "</Messages></L>");
    Ship(QStringLiteral("Languages.ini"), "[Defines]\nEnglish=en.xml\n");
    const auto lang = Make(QStringLiteral("en_US"));
    // Built before the global language is set and with the path of a file that does not exist, so
    // the colour names below cannot come from that file.
    const TCardModelInfoHandler models(m_dir.filePath(QStringLiteral("missing.dll")));
    TLanguageHandler::SetGlobal(lang.get());
    QStringList modes;
    models.GetColorModes(QStringLiteral("Any"), modes);
    const QString second = models.GetColorModeName(1);
    // SetGlobal was given a bare pointer to a handler this test owns. It is cleared before that
    // handler is destroyed, and before the checks.
    TLanguageHandler::SetGlobal(nullptr);
    EXPECT_EQ(modes, (QStringList{QStringLiteral("Mono"), QStringLiteral("Duo"), QStringLiteral("Full")}));
    EXPECT_EQ(second, QStringLiteral("Duo"));
    // With no global language the built-in name for index 1 is back, so the names are looked up at
    // each call and not kept from the earlier one.
    EXPECT_EQ(models.GetColorModeName(1), QStringLiteral("双基色"));
}

TEST(ShippedLanguages, EveryListedFileLoadsAndNamesTheProtocols)
{
    auto boxes = std::make_shared<TScriptedAnswerer>();
    // There is no fixture here, so the test installs its own answerer; it records any warning
    // about a file that fails to load.
    TScopedAnswerer answerer(boxes);
    TLanguageHandler lang; // the home folder has no list of its own: the shipped one
    const QStringList names = lang.LanguageNames();
    EXPECT_EQ(names, (QStringList{QStringLiteral("0"), QStringLiteral("简体中文"),
                                  QStringLiteral("繁體中文"), QStringLiteral("English")}));
    // Used as the default of the lookups: getting it back means that the language file lacks the
    // text.
    const QString unknown = QStringLiteral("?");
    // Starts at 1 because entry 0 would only load one of the listed files a second time.
    for (int i = 1; i < names.size(); ++i) {
        lang.SelectLanguage(i);
        for (int type = 0; type <= 4; ++type) {
            const QString key = QStringList{QStringLiteral("Comm.ProtocolSerialPort"),
                                            QStringLiteral("Comm.ProtocolNet"),
                                            QStringLiteral("Comm.ProtocolDirectNet"),
                                            QStringLiteral("Comm.ProtocolGprs"),
                                            QStringLiteral("Comm.ProtocolUnknown")}[type];
            EXPECT_NE(lang.GetMessage(key, unknown), unknown) << qPrintable(names[i] + key);
        }
        QStringList colours;
        lang.GetColorModeNames(colours);
        EXPECT_EQ(colours.size(), 3) << qPrintable(names[i]);
        EXPECT_NE(lang.GetFormMessage(QStringLiteral("TMainForm"),
                                      QStringLiteral("Messages.LoadSystemConfigFail"), unknown),
                  unknown);
    }
    EXPECT_TRUE(boxes->Requests().empty());
    EXPECT_EQ(QFileInfo(lang.GetLanguagesIniFile()).absolutePath(),
              QFileInfo(AppPaths::LanguageFolder()).absoluteFilePath());
    // Each selection is stored as it is made, so the last one is read back: 3 for a list of four
    // names.
    EXPECT_EQ(lang.ReadSelectedIndex(), int(names.size()) - 1);
}
