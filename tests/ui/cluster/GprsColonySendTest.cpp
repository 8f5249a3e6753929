// The GPRS cluster's content sends against three virtual terminals behind the loopback
// data centre: the regular group send (each terminal its own screen) and the clone group
// send (one master adapted to each terminal).
#include "GprsColonyFixture.h"

#include "cluster/uColonyManager.h"
#include "colony/uColonyPostBuilder.h"
#include "files/uSCFBinaryFile.h"

// Names of this file stay apart from those of the files it is compiled with.
namespace GprsColonySendTests {

namespace {

// Column holding the result text of the last command for each terminal; an empty cell means that
// the row got no result.
constexpr int kOperation = TColonyManager::ccOperation;

// The two setters load the saved terminal groups, change one card and save them again, so the
// tests call them after WriteTerminals and before Open. Scf and Contacted look at what the virtual
// terminals received.
class GprsColonySendTest : public GprsColonyTest
{
protected:
    // The content size the send builds for a project screen on the Dravin card.
    qint64 ContentSize(const TLedFactory &screen)
    {
        // The build works on a clone, so measuring a screen cannot change the project that the
        // test sends afterwards.
        std::unique_ptr<TLedFactory> clone = screen.Clone();
        TColonyCardInfo terminal;
        terminal.Id = u"1"_qs;
        terminal.Model = u"Dravin"_qs;
        // The largest capacity keeps the capacity check from failing a build that only measures.
        terminal.Capcity = INT32_MAX;
        const TColonyPostBuilder::TBuilt built =
            TColonyPostBuilder::Build(TColonyPostBuilder::Take(*clone, terminal, {}, *m_config));
        EXPECT_EQ(built.Outcome, TColonyPostBuilder::TOutcome::Built) << built.Error.toStdString();
        // A failed build is already reported above; 0 avoids reading a record that is not there.
        return built.Record ? built.Record->ContentSize() : 0;
    }

    // The terminal must be in the saved groups, because the card found is used without a null
    // check. The byte count is narrowed to 32 bits.
    void SetCapacity(int terminal, qint64 bytes)
    {
        TGprsColonyCardGroupsInfo groups;
        groups.Reload(m_config->ClusterFiles());
        groups.FindCardById(Ids[terminal])->Capcity = static_cast<std::int32_t>(bytes);
        m_config->SaveGprsGroups(groups);
    }

    // Changes the size saved for the terminal, not the size of any project screen. As with the
    // capacity, the card must already be saved.
    void SetTerminalSize(int terminal, int width, int height)
    {
        TGprsColonyCardGroupsInfo groups;
        groups.Reload(m_config->ClusterFiles());
        groups.FindCardById(Ids[terminal])->Width = width;
        groups.FindCardById(Ids[terminal])->Height = height;
        m_config->SaveGprsGroups(groups);
    }

    // Parses the ALL.SCF the terminal holds after a send. The scan-set start and count come from
    // the same configuration the tests send with.
    TScfReadBack Scf(int terminal) const
    {
        return SCFBinaryFile::Parse(m_terminals[terminal].File(u"ALL.SCF"_qs), m_config->UserScanSetStart(),
                                    m_config->ScanSetCount());
    }

    bool Contacted(int terminal) const { return !m_terminals[terminal].Requests().empty(); }
};

TEST_F(GprsColonySendTest, RegularSendGivesEachTerminalItsOwnScreen)
{
    // Makes the second screen twice as wide as the first, so that the two files read back below
    // cannot be confused.
    m_project.GetItem(1).MonitorInfo().SetWidth(128);
    WriteTerminals();
    SetCapacity(0, ContentSize(m_project.GetItem(0))); // exactly full fits
    auto dialog = Open();
    Tick(*dialog, 0);
    Tick(*dialog, 1);
    Run(*dialog, "optRegularSend");
    // The third row was not ticked, so its cell stays empty and its terminal is not contacted.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"成功"_qs, u"成功"_qs, QString()}));
    EXPECT_TRUE(m_answers->Requests().empty()) << LastBox().toStdString();
    EXPECT_EQ(Scf(0).Width, 64);
    EXPECT_EQ(Scf(1).Width, 128);
    // Screen parameters, display off, clear, the members, save, display on.
    EXPECT_EQ(m_terminals[0].RequestCodes(), (std::vector<int>{0, 50, 20, 4, 4, 21, 50}));
    // Code 50 occurs twice in the sequence, and S1 shows that the last one switches the display
    // on.
    EXPECT_EQ(m_terminals[0].Requests().back().Payload, QByteArray("S1"));
    EXPECT_FALSE(m_terminals[0].File(u"ALL.ccf"_qs).isEmpty());
    EXPECT_FALSE(Contacted(2));
    EXPECT_EQ(m_project.GetItem(1).MonitorInfo().DeviceId(), Ids[1]) << "the screen keeps its terminal's id";
    EXPECT_EQ(m_project.GetItem(1).MonitorInfo().CommunicationParameter().ProtocolType(), TProtocolType::SerialPort)
        << "only a clone is pointed at the terminal";
}

TEST_F(GprsColonySendTest, OneScreenOverItsCapacityStopsTheWholeSend)
{
    WriteTerminals();
    // One byte less than the screen needs, the counterpart of the exact fit in the regular send
    // above.
    SetCapacity(1, ContentSize(m_project.GetItem(1)) - 1);
    auto dialog = Open();
    TickAll(*dialog);
    Run(*dialog, "optRegularSend");
    EXPECT_EQ(LastBox(), QStringLiteral("执行命令失败，名称为%1的屏幕生成的数据大小超出了卡容量大小。").arg(Ids[1]));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Contacted(i)) << i;
    // Even the first terminal, whose content fits, has no status: sizes are checked for the whole
    // selection before anything goes out.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{QString(), QString(), QString()}));
    // The controls must be usable again after a refused send.
    EXPECT_TRUE(Child<QWidget>(*dialog, "PanelBottom")->isEnabled());
}

TEST_F(GprsColonySendTest, CloneNeedsOnePictureRegionOverTheWholeScreen)
{
    WriteTerminals();
    TLedFactory &master = m_project.GetItem(0);
    TProgramInfo &program = master.Programs().GetItem(0);
    // Position y and height are fixed to the full 16 rows, so the cases differ only in kind, x and
    // width.
    const auto region = [](int kind, int x, int width) {
        std::unique_ptr<TRegionInfo> made = TRegionFactory::Create(kind, 16, 64);
        made->BaseInfo().SetX(x);
        made->BaseInfo().SetY(0);
        made->BaseInfo().SetWidth(width);
        made->BaseInfo().SetHeight(16);
        return made;
    };
    // A case owns its regions and gives them away to the program, so it can be run once.
    struct Case
    {
        const char *what;
        std::vector<std::unique_ptr<TRegionInfo>> regions;
    };
    // Regions are pushed one at a time because a unique_ptr cannot be copied out of an initializer
    // list.
    std::vector<Case> cases;
    cases.push_back({"a text region", {}});
    cases.back().regions.push_back(region(0, 0, 64));
    cases.push_back({"two picture regions", {}});
    cases.back().regions.push_back(region(1, 0, 32));
    // Starts where the first one ends: columns 0 to 31 and 32 to 63 cover the screen together, but
    // two regions are still refused.
    cases.back().regions.push_back(region(1, 32, 32));
    cases.push_back({"a picture smaller than the screen", {}});
    // One column short of the 64 the screen has.
    cases.back().regions.push_back(region(1, 0, 63));
    // The dialog stays open while the program's regions are swapped, so each run has to check the
    // project as it is at that moment.
    auto dialog = Open();
    TickAll(*dialog);
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        while (program.Regions().Count() > 0)
            program.Regions().Delete(0);
        for (auto &made : c.regions)
            program.Regions().Add(std::move(made));
        Run(*dialog, "optCloneSend");
        EXPECT_EQ(LastBox(), u"在子屏自适应主屏模式下，只能创建一个图文区域，而且区域大小必须为屏幕可用的最大尺寸。"_qs);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Contacted(i)) << i;
}

TEST_F(GprsColonySendTest, CloneFitsTheMasterToEachTerminal)
{
    WriteTerminals();
    SetTerminalSize(2, 96, 32);
    SetTerminalSize(0, 40, 8); // the master's own terminal keeps the master's size
    // Ties the master to the first terminal; without this the 40 by 8 saved above would be a size
    // to adapt to.
    m_project.GetItem(0).MonitorInfo().SetDeviceId(Ids[0]);
    auto dialog = Open();
    TickAll(*dialog);
    Run(*dialog, "optCloneSend");
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"成功"_qs, u"成功"_qs, u"成功"_qs}));
    // The first keeps the master's 64 by 16 despite its saved 40 by 8, the second has that size
    // anyway, and the third gets its own 96 by 32.
    const std::vector<std::pair<int, int>> sizes = {{64, 16}, {64, 16}, {96, 32}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Scf(i).Width, sizes[i].first) << i;
        EXPECT_EQ(Scf(i).Height, sizes[i].second) << i;
    }
    EXPECT_EQ(m_project.GetItem(0).MonitorInfo().Width(), 64) << "the master itself is only read";
}

TEST_F(GprsColonySendTest, CloneStopsWhenTheDataCentreGoesAway)
{
    WriteTerminals();
    // Down once the first terminal's display was switched on again, its last exchange.
    m_centre.SetDownAfter([this](const QByteArray &id, const QByteArray &frame) {
        // Switching off and on share code 50, so the frame must also contain S1; otherwise the
        // centre would go down at the earlier switch-off.
        return id == Ids[0].toLatin1() && frame.contains("0050") && frame.contains("S1");
    });
    auto dialog = Open();
    TickAll(*dialog);
    Run(*dialog, "optCloneSend");
    // Losing the centre ends the command: the second terminal shows the failed connection and the
    // third keeps an empty cell.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"成功"_qs, u"连接失败"_qs, QString()}));
    EXPECT_FALSE(Contacted(2));
    EXPECT_EQ(LastBox(), u"无法连接集群服务器。"_qs);
}

TEST_F(GprsColonySendTest, EveryFailureShowsItsOwnStatus)
{
    WriteTerminals();
    m_terminals[0].SetSilent(true);          // no answer to the screen parameters
    m_terminals[1].SetResultNumber(20, "1"); // refuses to clear its content
    m_terminals[2].SetReplyDelayMs(30);      // slow, but in time
    auto dialog = Open();
    TickAll(*dialog);
    Run(*dialog, "optRegularSend");
    // A terminal that fails does not end the command, unlike a lost data centre: the third one is
    // still served. Silence and a refused clear have different texts.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"不在线"_qs, u"屏参失败"_qs, u"成功"_qs}));
    EXPECT_EQ(m_terminals[1].RequestCodes(), (std::vector<int>{0, 50, 20})) << "nothing after the failed clear";
    // Failures of single terminals appear in their rows, without a message box.
    EXPECT_TRUE(m_answers->Requests().empty());
}

TEST_F(GprsColonySendTest, NothingCheckedOrNoMaster)
{
    WriteTerminals();
    auto dialog = Open();
    Run(*dialog, "optRegularSend");
    EXPECT_EQ(LastBox(), u"请选择终端！(使用选择框选择)"_qs);
    TickAll(*dialog);
    // Emptying the list of masters leaves the clone send without a source even though all rows are
    // ticked.
    Child<QComboBox>(*dialog, "cmbCloneScreens")->clear();
    Run(*dialog, "optCloneSend");
    EXPECT_EQ(LastBox(), u"请选择需要执行命令的条目。"_qs);
}

} // namespace

} // namespace GprsColonySendTests
