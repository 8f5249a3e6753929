/*
 * Saves and reloads the cluster's settings, client login, card groups and id filters in a test
 * configuration folder, and checks both what comes back and what the files hold. The data goes
 * through TSystemConfigHandler or straight through TGprsClusterFiles. Reloaded cards take their
 * connection values from the global GprsColonySettingsInfo, so tests that check those values set
 * it before Reload. That global and TGprsDefaults are process-wide, and the fixture puts them back
 * after each test. Other tests work in memory on card lookup, group numbers and status replies.
 */
#include "ConfigTestHome.h"

#include "cluster/uGprsClusterFiles.h"
#include "cluster/uGprsColonyCardGroupsInfo.h"
#include "cluster/uGprsColonySettingsInfo.h"
#include "uLogHandler.h"
#include "config/uSystemConfigHandler.h"
#include "config/uXmlHandler.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class GprsCluster : public ConfigTestHome
{
protected:
    void SetUp() override
    {
        ConfigTestHome::SetUp();
        // Tests replace these two process-wide values, directly or through Initialize(). Without
        // the copies, a later test's result would depend on which tests ran before it.
        m_savedSettings = GprsColonySettingsInfo::Global();
        m_savedDefaults = TGprsDefaults::Current();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the process-wide values first, then the base
        // fixture.
        GprsColonySettingsInfo::SetGlobal(m_savedSettings);
        TGprsDefaults::SetCurrent(m_savedDefaults);
        ConfigTestHome::TearDown();
    }

    static GprsColonySettingsInfo Settings()
    {
        GprsColonySettingsInfo s;
        s.Ip = u"127.0.0.1"_s;
        s.Port = 5050;
        s.Account = u"operator"_s;
        // The ASCII start lets a test search raw file bytes for it, while the Chinese part checks
        // that non-ASCII text survives protection and reloading.
        s.Password = u"s3cret-密码"_s;
        s.EnableAuthen = true;
        s.EnableAutoFillScreen = true;
        return s;
    }

    // The caller owns the card until it is moved into AddCard, which returns a plain pointer to
    // it. That pointer is good only as long as the groups object keeps the card.
    static std::unique_ptr<TColonyCardInfo> Card(const QString &id, const QString &name,
                                                 int group = 1)
    {
        auto card = std::make_unique<TColonyCardInfo>();
        card->Id = id;
        card->Name = name;
        card->GroupId = group;
        return card;
    }

    // The files of this test's configuration folder.
    static TGprsClusterFiles Files() { return TGprsClusterFiles(TSystemConfigHandler::GetConfigFolder()); }

    // Reads a direct child of the root. A missing element gives an empty string, not an error.
    static QString Text(const QString &path, const QString &element)
    {
        return TXmlHandler::LoadFile(path).documentElement().firstChildElement(element).text();
    }

private:
    GprsColonySettingsInfo m_savedSettings;
    TGprsDefaults m_savedDefaults;
};

} // namespace

TEST_F(GprsCluster, SettingsRoundTripWithTheirPasswordProtected)
{
    TSystemConfigHandler config(Protector());
    config.SaveGprsColonySettings(Settings());
    const QString path = Files().SettingsFile();
    ASSERT_TRUE(XmllintAccepts(path));
    EXPECT_EQ(TXmlHandler::LoadFile(path).documentElement().tagName(), u"GprsColonySettingsInfo"_s);
    // Checks the stored text itself, because a reload alone would also succeed with a password
    // written in the clear.
    EXPECT_TRUE(TSecretProtector::IsProtected(Text(path, u"Password"_s)));
    EXPECT_FALSE(ReadFile(path).contains("s3cret"));

    GprsColonySettingsInfo loaded;
    config.LoadGprsColonySettings(loaded);
    EXPECT_EQ(loaded, Settings());

    // Another user's key opens everything but the password.
    TSecretProtector stranger(KeyFile(u"stranger"_s));
    TSystemConfigHandler other(stranger);
    GprsColonySettingsInfo foreign;
    other.LoadGprsColonySettings(foreign);
    GprsColonySettingsInfo expected = Settings();
    // A password that this key cannot open is loaded as empty, not as its protected text, and the
    // other fields still load.
    expected.Password.clear();
    EXPECT_EQ(foreign, expected);

    // Neither the password nor the key reaches the log.
    const QByteArray log = ReadFile(TLogHandler::Instance().FilePath());
    EXPECT_FALSE(log.contains("s3cret"));
    // The key is searched for in its base64 form, as its raw bytes would hardly show up as such in
    // a text log.
    EXPECT_FALSE(log.contains(ReadFile(KeyFile(u"user"_s)).toBase64()));
}

TEST_F(GprsCluster, OlderPlainSettingsAreReadAndProtectedOnTheNextSave)
{
    // The root's name does not matter to the reader. The port "12a" is not a number and becomes 0,
    // "True" counts as true in spite of its capital, and a font with a zero height or size is
    // dropped, which leaves two of the four.
    WriteFile(Files().SettingsFile(), R"(<Old>
  <Ip>127.0.0.9</Ip><Port>12a</Port><Password>plain593</Password><EnableAuthen>True</EnableAuthen>
  <GprsColonyFontInfos>
    <F><Height>16</Height><Size>12</Size></F>
    <F><Height>16</Height><Size>0</Size></F>
    <F><Height>0</Height><Size>9</Size></F>
    <F><Height>24</Height><Size>18</Size></F>
  </GprsColonyFontInfos>
</Old>)");
    TSystemConfigHandler config(Protector());
    GprsColonySettingsInfo loaded;
    config.LoadGprsColonySettings(loaded);
    EXPECT_EQ(loaded.Ip, u"127.0.0.9"_s);
    EXPECT_EQ(loaded.Port, 0);
    // Text without the protector's mark is taken as the password itself, so files written before
    // protection still load.
    EXPECT_EQ(loaded.Password, u"plain593"_s);
    EXPECT_TRUE(loaded.EnableAuthen);
    EXPECT_EQ(loaded.Fonts, QList<GprsColonyFontInfo>({{16, 12}, {24, 18}}));

    config.SaveGprsColonySettings(loaded);
    const QString path = Files().SettingsFile();
    // Loading alone does not rewrite the file; the save is what replaces the plain password with
    // its protected form.
    EXPECT_FALSE(ReadFile(path).contains("plain593"));
    EXPECT_TRUE(ReadFile(path).contains("<GprsColonyFontInfos>")) << "font entries are kept";
    GprsColonySettingsInfo again;
    config.LoadGprsColonySettings(again);
    EXPECT_EQ(again, loaded);
}

TEST_F(GprsCluster, ClusterServerClientIsSavedEvenWithoutConfigs)
{
    const QString configs = TSystemConfigHandler::ConfigsFile();
    TSystemConfigHandler config(Protector());
    // No Initialize() comes first, so the save has to create the file itself.
    config.SetColonyClient({u"127.0.0.1"_s, 9000, u"login-pw"_s, 6});
    config.SaveColonyClientInfo();
    ASSERT_TRUE(XmllintAccepts(configs));
    EXPECT_FALSE(ReadFile(configs).contains("login-pw"));

    // A new handler holds nothing of the first one's values, so the address and password have to
    // come from the file.
    TSystemConfigHandler next(Protector());
    EXPECT_TRUE(next.Initialize()); // adds the built-in scan set beside the client settings
    const ColonyClientInfo client = next.ColonyClient();
    EXPECT_EQ(client.Ip, u"127.0.0.1"_s);
    EXPECT_EQ(client.Port, 9000);
    EXPECT_EQ(client.Password, u"login-pw"_s);
    EXPECT_EQ(client.TimeoutSeconds, 6);
    // The client and the scan sets share one file. Saving the client must replace its own element
    // only, which the third handler checks by reading the scan sets again.
    next.SaveColonyClientInfo();
    TSystemConfigHandler third(Protector());
    third.LoadScanSets();
    EXPECT_EQ(third.ScanSets().first(), TScanSetInfo::BuiltIn()) << "scan sets kept";
    EXPECT_TRUE(XmllintAccepts(configs));
}

TEST_F(GprsCluster, GroupsRoundTripAndCardsTakeTheClusterSettings)
{
    // Has to come before Reload, which copies these values into the cards it builds.
    GprsColonySettingsInfo::SetGlobal(Settings());
    TGprsColonyCardGroupsInfo groups;
    groups.AddGroup(u"北区"_s);
    groups.AddGroup(u"South"_s);
    TColonyCardInfo *a = groups.AddCard(Card(u"13800000001"_s, u"SCREEN1"_s, 1));
    a->Model = u"Z7"_s;
    a->Width = 128;
    a->Height = 32;
    a->ScanSetIndex = 2;
    a->CommunicationType = 3;
    a->BrightValue = 15;
    a->IsTimingSwitchScreen = 1;
    a->Capcity = 4194304;
    a->Selected = true;
    // Unlike the values in Settings(), so the checks after the reload can tell which of the two
    // sources a card was filled from.
    a->GprsParameter->SetPassword(u"card-pw"_s);
    a->GprsParameter->SetIp(u"127.0.0.5"_s);
    groups.AddCard(Card(u"13800000002"_s, u"Screen2"_s, 2));

    TSystemConfigHandler config(Protector());
    config.SaveGprsGroups(groups);
    const QString path = Files().GroupsFile();
    ASSERT_TRUE(XmllintAccepts(path));
    EXPECT_EQ(TXmlHandler::LoadFile(path).documentElement().tagName(), u"GprsGroups"_s);
    EXPECT_FALSE(ReadFile(path).contains("card-pw"));
    EXPECT_EQ(config.GprsCardNames(), QStringList({u"SCREEN1"_s, u"Screen2"_s}));

    TGprsColonyCardGroupsInfo loaded;
    loaded.Reload(Files());
    EXPECT_EQ(loaded.Groups, groups.Groups);
    // Stops the test here if a card is missing, as the lines below dereference lookups and index
    // Cards[1].
    ASSERT_EQ(loaded.Cards.size(), 2u);
    const TColonyCardInfo &b = *loaded.FindCardById(u"13800000001"_s);
    EXPECT_EQ(&b, loaded.FindCardByName(u"SCREEN1"_s));
    // Ties compare the listed fields one by one, in order, without needing a comparison operator
    // on the card type.
    EXPECT_EQ(std::tie(b.GroupId, b.Name, b.Model, b.Width, b.Height, b.ScanSetIndex,
                       b.CommunicationType, b.BrightValue, b.IsTimingSwitchScreen, b.Capcity,
                       b.Selected),
              std::tie(a->GroupId, a->Name, a->Model, a->Width, a->Height, a->ScanSetIndex,
                       a->CommunicationType, a->BrightValue, a->IsTimingSwitchScreen,
                       a->Capcity, a->Selected));
    // What the file holds under GprsParameter is not read back: the cluster settings are.
    const TGprsParameterInfo &p = *b.GprsParameter;
    // The modem id is the one value here that comes from the card, its Id; the rest comes from the
    // cluster settings.
    EXPECT_EQ(p.ModemId(), u"13800000001"_s);
    EXPECT_EQ(p.Ip(), Settings().Ip);
    EXPECT_EQ(p.Port(), Settings().Port);
    EXPECT_EQ(p.Account(), Settings().Account);
    EXPECT_EQ(p.Password(), Settings().Password);
    EXPECT_TRUE(p.EnableAuth());

    // A second load replaces the first one's cards.
    loaded.Reload(Files());
    // Comparing pointers shows that the id index leads to the new cards. The references b and p
    // belong to the first load and must not be used from here on.
    EXPECT_EQ(loaded.FindCardById(u"13800000002"_s), loaded.Cards[1].get());

    // Screen names match without regard to case; renaming needs the exact name.
    EXPECT_TRUE(config.IsGprsCardName(u"screen1"_s));
    // A refused rename returns false. The names read after the next call show that the other
    // screen kept its name.
    EXPECT_FALSE(config.RenameGprsCard(u"screen1"_s, u"Other"_s));
    EXPECT_TRUE(config.RenameGprsCard(u"SCREEN1"_s, u"Hall"_s));
    EXPECT_EQ(config.GprsCardNames(), QStringList({u"Hall"_s, u"Screen2"_s}));
    EXPECT_TRUE(XmllintAccepts(path));
}

TEST_F(GprsCluster, ClusterFilesStayInTheFolderTheyAreGiven)
{
    // Files of another folder are read and written there alone: they ask no configuration
    // where they live.
    QTemporaryDir elsewhere;
    // The temporary folder is removed when the test ends, and the file object only needs its path.
    const TGprsClusterFiles own(elsewhere.path());
    EXPECT_EQ(own.GroupsFile(), elsewhere.path() + u"/gprsgroups.xml"_s);
    TGprsColonyCardGroupsInfo groups;
    groups.AddGroup(u"北区"_s);
    groups.AddCard(Card(u"13800000009"_s, u"Far"_s));
    ASSERT_TRUE(own.SaveGroups(groups, Protector()));
    ASSERT_TRUE(own.SaveSettings(Settings(), Protector()));
    ASSERT_TRUE(own.SaveClient({u"127.0.0.1"_s, 9000, u"pw"_s, 6}, Protector()));
    EXPECT_TRUE(own.RenameCard(u"Far"_s, u"Near"_s));
    EXPECT_EQ(own.LoadCardNames(), QStringList({u"Near"_s}));
    // This check has to precede SaveGprsGroups below, which creates the groups file in the
    // configuration folder.
    for (const QString &file : {Files().GroupsFile(), Files().SettingsFile(), Files().ConfigsFile()})
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();

    // The configuration's own files are those of its folder, which the groups read alone.
    TSystemConfigHandler config(Protector());
    EXPECT_EQ(config.ClusterFiles().GroupsFile(), Files().GroupsFile());
    // RenameCard changed the file in the other folder, not this object, so the card is still "Far"
    // here. The two folders therefore hold different names, and each lookup below proves which
    // file was read.
    config.SaveGprsGroups(groups);
    TGprsColonyCardGroupsInfo fromConfig;
    // Without an argument, Reload reads from the configuration's own folder.
    fromConfig.Reload();
    EXPECT_NE(fromConfig.FindCardByName(u"Far"_s), nullptr);
    TGprsColonyCardGroupsInfo fromOwn;
    fromOwn.Reload(own);
    EXPECT_NE(fromOwn.FindCardByName(u"Near"_s), nullptr);
}

TEST_F(GprsCluster, WrittenFilesKeepTheirElementNamesAndOrder)
{
    // Other installations and tools read these files by element name; a round trip through
    // our own reader would not notice a renamed or misplaced element.
    const auto tags = [](const QDomElement &parent) {
        // Joins the names of the direct children in document order, so a renamed, added, missing
        // or moved element changes the string.
        QStringList names;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names.append(e.tagName());
        return names.join(QLatin1Char(','));
    };
    TSystemConfigHandler config(Protector());
    config.SaveGprsColonySettings(Settings());
    config.SetColonyClient({u"127.0.0.1"_s, 9000, u"pw"_s, 6});
    config.SaveColonyClientInfo();
    TGprsColonyCardGroupsInfo groups;
    groups.AddGroup(u"G"_s);
    groups.AddCard(Card(u"1"_s, u"S"_s));
    config.SaveGprsGroups(groups);

    const QDomElement settings = TXmlHandler::LoadFile(Files().SettingsFile()).documentElement();
    const QDomElement configs = TXmlHandler::LoadFile(TSystemConfigHandler::ConfigsFile()).documentElement();
    const QDomElement cluster = TXmlHandler::LoadFile(Files().GroupsFile()).documentElement();
    // Taken by position, whatever its name is; the cases below compare the tag names themselves.
    const QDomElement card = cluster.firstChildElement(u"ColonyCardInfos"_s).firstChildElement();
    const QDomElement group = cluster.firstChildElement(u"ColonyCardGroupInfos"_s).firstChildElement();
    struct Case
    {
        const char *what;
        QString found;
        QString expected;
    };
    // Settings() has no fonts, and the expected list accordingly has no GprsColonyFontInfos
    // element. A card's elements include its GPRS parameters although Reload does not take their
    // values back.
    const Case cases[] = {
        {"gcsettings.xml", tags(settings),
         u"Ip,Port,Account,Password,EnableAuthen,EnableAutoFillScreen"_s},
        {"configs.xml client", tags(configs.firstChildElement(u"ColonyClientInfo"_s)),
         u"Ip,Port,Password"_s},
        {"gprsgroups.xml root", cluster.tagName() + u":"_s + tags(cluster),
         u"GprsGroups:ColonyCardInfos,ColonyCardGroupInfos"_s},
        {"card", card.tagName() + u":"_s + tags(card),
         u"ColonyCardInfo:Id,GroupId,Name,Model,Width,Height,ScanSetIndex,CommunicationType,"_s
         u"BrightValue,IsTimingSwitchScreen,Capcity,Selected,GprsParameter"_s},
        {"card GPRS parameters", tags(card.firstChildElement(u"GprsParameter"_s)),
         u"ModemId,Ip,Port,Account,Password,EnableAuth"_s},
        {"group", group.tagName() + u":"_s + tags(group), u"ColonyCardGroupInfo:Id,Name"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
    // Booleans are written in lower case, though the reader takes "True" as well.
    EXPECT_EQ(TXmlHandler::GetChildString(card, u"Selected"_s), u"false"_s);
    EXPECT_EQ(TXmlHandler::GetChildString(card, u"GroupId"_s), u"1"_s);
}

TEST_F(GprsCluster, HandWrittenGroupsFileDefaults)
{
    // Covers a card without a group, one whose group is not a number, and a group without an id.
    // Only the second card has a GprsParameter element.
    WriteFile(Files().GroupsFile(), R"(<G>
  <ColonyCardInfos>
    <C><Id>7</Id><Name>NoGroup</Name></C>
    <C><Id>8</Id><GroupId>x</GroupId><Name>BadGroup</Name><GprsParameter><Ip>10.9.9.9</Ip></GprsParameter></C>
  </ColonyCardInfos>
  <ColonyCardGroupInfos><X><Name>NoId</Name></X></ColonyCardGroupInfos>
</G>)");
    GprsColonySettingsInfo::SetGlobal(Settings());
    TGprsColonyCardGroupsInfo groups;
    groups.Reload(Files());
    ASSERT_EQ(groups.Cards.size(), 2u);
    // A missing or unreadable group id becomes -1, while a group without an id gets 0, so such a
    // card does not land in such a group.
    EXPECT_EQ(groups.Cards[0]->GroupId, -1);
    EXPECT_EQ(groups.Cards[1]->GroupId, -1);
    EXPECT_EQ(groups.Cards[0]->GprsParameter->ModemId(), QString()) << "no GprsParameter";
    // The element's presence decides whether the card gets the cluster settings; the address
    // written inside it is ignored.
    EXPECT_EQ(groups.Cards[1]->GprsParameter->Ip(), Settings().Ip);
    EXPECT_EQ(groups.Cards[1]->GprsParameter->ModemId(), u"8"_s);
    EXPECT_EQ(groups.Groups, QList<TColonyCardGroupInfo>({{0, u"NoId"_s}}));
}

TEST_F(GprsCluster, DeeplyNestedGroupsFileGivesNoCards)
{
    // With 150000 levels, a reader that recursed once per level could run out of stack. The point
    // is that Reload comes back, and without cards.
    WriteFile(Files().GroupsFile(),
              QString::fromLatin1(QByteArray("<G>") + QByteArray("<C>").repeated(150000) + QByteArray("</C>").repeated(150000) + "</G>"));
    GprsColonySettingsInfo::SetGlobal(Settings());
    TGprsColonyCardGroupsInfo groups;
    groups.Reload(Files());
    EXPECT_TRUE(groups.Cards.empty());
}

TEST_F(GprsCluster, CardIndexesNeverKeepADeletedCard)
{
    TGprsColonyCardGroupsInfo groups;
    TColonyCardInfo *first = groups.AddCard(Card(u"1"_s, u"A"_s));
    TColonyCardInfo *second = groups.AddCard(Card(u"2"_s, u"A"_s));
    TColonyCardInfo *renamed = groups.AddCard(Card(u"3"_s, u"X"_s));
    EXPECT_EQ(groups.FindCardByName(u"A"_s), first);

    groups.DeleteCard(u"1"_s);
    // The second card is also named "A", but deleting the first only clears the entry; it does not
    // pass to the next card of that name. Lookup by id still finds the second.
    EXPECT_EQ(groups.FindCardByName(u"A"_s), nullptr);
    EXPECT_EQ(groups.FindCardById(u"2"_s), second);

    // Renamed after indexing: its old name still points to it, its new name to nobody;
    // deleting it must clear the old entry rather than another card's.
    renamed->Name = u"Y"_s;
    // Takes the index entry for "Y", a name the renamed card now carries without being indexed
    // under it. Clearing by the deleted card's current name would therefore remove this card's
    // entry.
    TColonyCardInfo *holder = groups.AddCard(Card(u"4"_s, u"Y"_s));
    groups.DeleteCard(u"3"_s);
    EXPECT_EQ(groups.FindCardByName(u"X"_s), nullptr);
    EXPECT_EQ(groups.FindCardByName(u"Y"_s), holder);
    EXPECT_EQ(groups.Cards.size(), 2u);
    // An unknown id is ignored and leaves the cards as they are.
    groups.DeleteCard(u"nope"_s);
    EXPECT_EQ(groups.Cards.size(), 2u);
}

TEST_F(GprsCluster, GroupIdsAndDeletion)
{
    struct Case
    {
        QList<int> ids;
        int next = 0;
    };
    // The next id is the lowest free one from 1 up, in whatever order the groups stand: 1, 2 and 4
    // give 3, while 3, 1 and 2 give 4.
    const Case cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2}, 1}, {{3, 1, 2}, 4}};
    for (const Case &c : cases) {
        TGprsColonyCardGroupsInfo groups;
        for (int id : c.ids)
            groups.Groups.append({id, QString::number(id)});
        EXPECT_EQ(groups.NextGroupId(), c.next);
    }

    TGprsColonyCardGroupsInfo groups;
    groups.Groups = {{1, u"a"_s}, {2, u"b"_s}, {4, u"c"_s}};
    TColonyCardInfo *inTwo = groups.AddCard(Card(u"1"_s, u"s1"_s, 2));
    TColonyCardInfo *inFour = groups.AddCard(Card(u"2"_s, u"s2"_s, 4));
    groups.DeleteGroup(2);
    // Cards of a deleted group are kept and moved to group 0. Other groups keep their ids and only
    // shift in position, so group 4 is now at index 1.
    EXPECT_EQ(inTwo->GroupId, 0);
    EXPECT_EQ(inFour->GroupId, 4);
    EXPECT_EQ(groups.IndexOfGroup(2), -1);
    EXPECT_EQ(groups.GetGroupIndex(4), 1);
    // An index of -1, as IndexOfGroup returns for an unknown group, maps to id -1. With two groups
    // left, index 2 is past the end and throws.
    EXPECT_EQ(groups.GetGroupId(-1), -1);
    EXPECT_EQ(groups.GetGroupId(1), 4);
    EXPECT_THROW(groups.GetGroupId(2), std::out_of_range);
}

TEST_F(GprsCluster, StatusReplyFillsTheCard)
{
    TColonyCardInfo card;
    // The first character of each comma-separated part selects the field and the rest is its
    // value, so "PZ7-A" gives the model "Z7-A". The comma at the end leaves an empty part, which
    // is skipped.
    card.ParseColonyStatus(u"PZ7-A,W128,H64,B15,t2,A1,D4194304,"_s);
    EXPECT_EQ(std::tie(card.Model, card.Width, card.Height, card.BrightValue, card.ScanSetIndex,
                       card.IsTimingSwitchScreen, card.Capcity),
              std::make_tuple(u"Z7-A"_s, 128, 64, 15, 2, 1, 4194304));

    TColonyCardInfo partial;
    // Unknown letters and empty parts are passed over, and "H" without digits gives 0 instead of
    // an error.
    partial.ParseColonyStatus(u"x,,Q9,W12,H,p5"_s);
    EXPECT_EQ(partial.Width, 12);
    EXPECT_EQ(partial.Height, 0);

    TColonyCardInfo bad;
    // Parts are applied from left to right. The width before the bad height stays set, and the
    // brightness after it is not reached, so a caller that catches this has a partly filled card.
    EXPECT_THROW(bad.ParseColonyStatus(u"W12,Habc,B3"_s), TColonyStatusError);
    EXPECT_EQ(bad.Width, 12);
    EXPECT_EQ(bad.BrightValue, 0);
}

TEST_F(GprsCluster, IdFiltersFileAndItsDamage)
{
    TGprsIdFilterManager source;
    for (int r = 0; r < 2; ++r) {
        GprsIdFilter f;
        // Record 0 holds 0 to 59 and record 1 holds 60 to 119. No byte repeats, so swapped or
        // shifted records cannot compare equal.
        for (int i = 0; i < GprsIdFilter::Size; ++i)
            f.Bytes[std::size_t(i)] = std::uint8_t(r * 60 + i);
        source.Filters.append(f);
    }
    const QByteArray good = source.ToBytes();
    // The header is one check byte and a four-byte count; two records of 60 bytes follow.
    ASSERT_EQ(good.size(), 5 + 120);
    WriteFile(Files().FiltersFile(), good + QByteArray(7, '\0')); // trailing bytes
    TSystemConfigHandler config(Protector());
    config.LoadGprsIdFilters();
    EXPECT_EQ(config.GprsIdFilters().Filters, source.Filters);

    // Builds a file whose check byte is right for its content, so that only the count can be the
    // reason for refusing it.
    const auto withCount = [](std::uint32_t count, int records) {
        QByteArray b(1, '\0');
        for (int s = 0; s < 32; s += 8)
            b.append(char((count >> s) & 0xFF));
        b.append(QByteArray(qsizetype{60} * records, '\x11'));
        // The check byte is the XOR of the bytes behind it, count included, and can only be worked
        // out once they are in place.
        char check = 0;
        for (int i = 1; i < b.size(); ++i)
            check = char(check ^ b[i]);
        b[0] = check;
        return b;
    };
    QByteArray wrongCheck = good;
    wrongCheck[0] = char(wrongCheck[0] ^ 1);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The large count guards the size calculation: 0x7FFFFFFF times 60 wraps to -60 in 32 bits,
    // which would pass a "needs no more than there is" test. 0xFFFFFFFF is -1 when read as a
    // signed number.
    const Case damaged[] = {
        {"empty", QByteArray()},
        {"shorter than the header", good.left(4)},
        {"wrong check byte", wrongCheck},
        {"more records than bytes", withCount(3, 2)},
        {"count near 2^31", withCount(0x7FFFFFFFu, 1)},
        {"negative count", withCount(0xFFFFFFFFu, 1)},
    };
    for (const Case &c : damaged) {
        WriteFile(Files().FiltersFile(), c.bytes);
        // The handler still holds the two filters of the good load, so the first damaged file must
        // also clear what was there before.
        config.LoadGprsIdFilters();
        EXPECT_TRUE(config.GprsIdFilters().Filters.isEmpty()) << c.what;
    }
    // A missing file is treated like a damaged one and gives an empty list.
    QFile::remove(Files().FiltersFile());
    config.LoadGprsIdFilters();
    EXPECT_TRUE(config.GprsIdFilters().Filters.isEmpty());
}

TEST_F(GprsCluster, GprsDefaultsAreSettings)
{
    TSystemConfigHandler config(Protector());
    config.Initialize();
    EXPECT_EQ(TGprsParameterInfo().Password(), u"593"_s) << "factory value";
    // The password is stored protected, as Initialize() has to open it with the same key before it
    // becomes a default.
    WriteFile(TSystemConfigHandler::ConfigsFile(),
              u"<ConfigsInfo><GprsDefaults><Ip>127.0.0.7</Ip><Password>"_s
                  + Protector().Protect(u"factory-2"_s)
                  + u"</Password></GprsDefaults></ConfigsInfo>"_s);
    config.Initialize();
    // Created after the second Initialize(), because a new object picks up the defaults in force
    // at that moment.
    const TGprsParameterInfo fresh;
    EXPECT_EQ(fresh.Ip(), u"127.0.0.7"_s);
    EXPECT_EQ(fresh.Password(), u"factory-2"_s);
}
