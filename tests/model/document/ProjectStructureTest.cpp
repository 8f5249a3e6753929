// The project document's structure rules without a window: where additions go, the names
// they get, the card model's limits, removing, pasting, moving, renaming and cloning.
#include "document/ProjectDocumentFixture.h"

#include "cluster/uGprsColonyCardGroupsInfo.h"

#include <functional>

using document_fixture::ShapeOf;
using document_fixture::TShape;

namespace ProjectStructureTests {

// Adds nothing to the fixture; the derived name only groups these tests. Use builds the screens
// from a shape and leaves m_log without entries of its own, so a test that acts right after Use
// can compare the whole log with the steps of that one act.
class ProjectStructure : public ProjectDocumentTest
{
};

TEST_F(ProjectStructure, NamesAreUniqueAmongTheSiblingsModelNames)
{
    // With %d in the pattern the given number is tried first, then the count starts from 1: number
    // 2 with only 显示屏2 taken gives 显示屏1. A pattern without %d is used bare while it is free, and
    // then with numbers from 2 on, so 节目 asked with number 3 still becomes 节目2.
    const struct
    {
        const char16_t *pattern = nullptr;
        int number = 0;
        QStringList taken;
        const char16_t *expected = nullptr;
    } unique[] = {
        {u"显示屏%d", 2, {u"显示屏1"_qs}, u"显示屏2"},
        {u"显示屏%d", 2, {u"显示屏1"_qs, u"显示屏2"_qs}, u"显示屏3"},
        {u"显示屏%d", 2, {u"显示屏2"_qs}, u"显示屏1"},
        {u"节目", 1, {}, u"节目"},
        {u"节目", 3, {u"节目"_qs}, u"节目2"},
        {u"节目", 3, {u"节目"_qs, u"节目2"_qs}, u"节目3"},
    };
    for (const auto &c : unique)
        EXPECT_EQ(TProjectNames::MakeUnique(QString::fromUtf16(c.pattern), c.number, c.taken),
                  QString::fromUtf16(c.expected));
    const TProjectNames &names = Doc().Names();
    // The copy mark stands in front of the name and carries a number only from the second copy on,
    // so the first copy is 复件 节目1 and the next 复件 (2) 节目1.
    EXPECT_EQ(names.MakeClone(u"节目1"_qs, {}), u"复件 节目1"_qs);
    EXPECT_EQ(names.MakeClone(u"节目1"_qs, {u"复件 节目1"_qs}), u"复件 (2) 节目1"_qs);
    EXPECT_EQ(names.MakeClone(u"节目1"_qs, {u"复件 节目1"_qs, u"复件 (2) 节目1"_qs}), u"复件 (3) 节目1"_qs);

    // Through the document: programs, regions by kind, and a program renamed meanwhile.
    Use({{}});
    for (int i = 0; i < 3; ++i)
        Doc().AddProgram(Item(0), 1);
    // The three programs are 节目, 节目2 and 节目3. Renaming the middle one frees 节目2, which the fourth
    // program then takes instead of 节目4.
    ASSERT_TRUE(Doc().Rename(Item(0, 1), u"晚间"_qs).Done);
    Doc().AddProgram(Item(0), 1);
    EXPECT_EQ(document_fixture::NameOf(Item(0, 3)), u"节目2"_qs);
    // Regions are numbered within their kind, not by their place in the program: the third one
    // added is 图文1, since no other region of kind 1 exists.
    for (int kind : {0, 0, 1, 3})
        Doc().AddRegion(Item(0, 0), kind, 1);
    QStringList regions;
    for (const auto &region : Doc().Screens()[0]->Programs()[0]->Regions().Items())
        regions << region->Name();
    EXPECT_EQ(regions, (QStringList{u"字幕1"_qs, u"字幕2"_qs, u"图文1"_qs, u"表盘1"_qs}));

    // The names follow the language the user chose.
    m_language->SelectLanguage(3);
    // Screen1 is free here, yet the name is Screen2, because the number after the one existing
    // screen is tried first. The existing 显示屏1 keeps its name when the language changes.
    EXPECT_EQ(document_fixture::NameOf(Doc().AddScreen(true).Item), u"Screen2"_qs);
    EXPECT_EQ(names.MakeClone(u"节目1"_qs, {}), u"Copy of 节目1"_qs);
    // A screen renamed meanwhile gives its number back: the first free one is taken.
    ASSERT_TRUE(Doc().Rename(Item(0), u"Screen3"_qs).Done);
    EXPECT_EQ(document_fixture::NameOf(Doc().AddScreen(true).Item), u"Screen1"_qs);
}

TEST_F(ProjectStructure, AdditionsGoWhereTheSelectionSays)
{
    struct TCase
    {
        const char *what;
        // Nested as screens, programs, regions, with each region given by its kind: {{{1}}, {{1},
        // {2}}} is a screen with one program and a screen with two, each program holding one
        // region. {{}} is one screen without programs, {} a project without screens.
        TShape shape;
        // Indexes from the screen downwards; how many there are sets the level of the selected
        // node, and an empty list means no selection.
        std::vector<int> selected; // screen, program, region
        bool region;               // a text region, else a program
        TShape after;
        // The number that ends an entry is the index of the new node in its parent. Use names its
        // programs 节目1, 节目2 and so on, so the bare 节目 is still free and a program added here gets
        // it even when others exist.
        QStringList log;
    };
    const TCase cases[] = {
        {"an empty project gets a screen and a program on the way",
         {},
         {},
         true,
         {{{0}}},
         {u"modified"_qs, u"screenAdded 显示屏1 0"_qs, u"programAdded 显示屏1/节目 0"_qs,
          u"regionAdded 显示屏1/节目/字幕1 0"_qs}},
        {"the only screen gets its first program",
         {{}},
         {0},
         true,
         {{{0}}},
         {u"modified"_qs, u"programAdded 显示屏1/节目 0"_qs, u"regionAdded 显示屏1/节目/字幕1 0"_qs}},
        {"without a selection the first screen is selected before its program is added",
         {{}, {{1}}},
         {},
         true,
         {{{0}}, {{1}}},
         {u"selectRequested 显示屏1"_qs, u"modified"_qs, u"programAdded 显示屏1/节目 0"_qs,
          u"regionAdded 显示屏1/节目/字幕1 0"_qs}},
        {"a selected screen takes it into its first program",
         {{{1}}, {{1}, {2}}},
         {1},
         true,
         {{{1}}, {{1, 0}, {2}}},
         {u"modified"_qs, u"regionAdded 显示屏2/节目1/字幕1 1"_qs}},
        {"a selected region takes it into its program",
         {{{1}}, {{1}, {2}}},
         {1, 1, 0},
         true,
         {{{1}}, {{1}, {2, 0}}},
         {u"modified"_qs, u"regionAdded 显示屏2/节目2/字幕1 1"_qs}},
        {"a program goes to the screen of the selected region",
         {{{1}}, {{1}, {2}}},
         {1, 1, 0},
         false,
         {{{1}}, {{1}, {2}, {}}},
         {u"modified"_qs, u"programAdded 显示屏2/节目 2"_qs}},
        {"a program without a selection goes to the first screen",
         {{{1}}, {{}}},
         {},
         false,
         {{{1}, {}}, {{}}},
         {u"modified"_qs, u"programAdded 显示屏1/节目 1"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->Clear();
        Use(c.shape);
        // The first row opens the screen editor. Without this its call would still be counted in
        // the next row, which expects none.
        m_editorCalls.clear();
        const TProjectItem selected = Item(c.selected);
        const TProjectOutcome outcome = c.region ? Doc().AddRegion(selected, 0, 1) : Doc().AddProgram(selected, 1);
        EXPECT_TRUE(outcome.Done);
        EXPECT_EQ(outcome.Select, outcome.Item);
        // Level 3 is a region and level 2 a program. Whatever had to be created on the way, the
        // outcome names the node that was asked for.
        EXPECT_EQ(outcome.Item.Level(), c.region ? 3 : 2);
        EXPECT_EQ(ShapeOf(Doc().Screens()), c.after);
        EXPECT_EQ(m_log, c.log);
        EXPECT_TRUE(Doc().Modified());
        // Only the empty project asks for the screen's parameters, and cannot be cancelled.
        ASSERT_EQ(m_editorCalls.size(), c.shape.empty() ? 1u : 0u);
        if (c.shape.empty()) {
            EXPECT_EQ(m_editorCalls[0].Caption, u"屏幕参数 - 显示屏1"_qs);
            EXPECT_FALSE(m_editorCalls[0].Cancellable);
        }
    }
    // A cancelled screen editor adds nothing at all.
    m_doc->Clear();
    Use({{}});
    // Stays set until the end of the test, so a step that needs an accepted editor has to come
    // before it.
    m_editorAccepts = false;
    EXPECT_FALSE(Doc().AddScreen(false).Done);
    EXPECT_TRUE(m_editorCalls.back().Cancellable);
    EXPECT_EQ(Doc().Screens().Count(), 1);
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u", "_qs).toStdString();
}

TEST_F(ProjectStructure, NewScreensAndRegionsTakeTheirScreensSettings)
{
    // The first card model holds 1024 x 128; a GPRS screen lends its parameters.
    Use({{}});
    // Set on the first screen before another is added, because the new screen takes its
    // communication parameters at creation.
    TCommunicationParameter &gprs = Doc().Screens()[0]->MonitorInfo().CommunicationParameter();
    gprs.SetProtocolType(TProtocolType::Gprs);
    gprs.GprsParameter().SetModemId(u"13800000001"_qs);
    TLedFactory *screen = Doc().AddScreen(true).Item.Screen;
    ASSERT_NE(screen, nullptr);
    // A screen's id is its index in the list, so the second screen has id 1.
    EXPECT_EQ(screen->Id(), 1);
    EXPECT_EQ(screen->MonitorInfo().Width(), 1024);
    EXPECT_EQ(screen->MonitorInfo().Height(), 128);
    EXPECT_EQ(screen->MonitorInfo().ControlCardInfo().Model(), m_models->ModelNames().first());
    EXPECT_EQ(screen->MonitorInfo().CommunicationParameter().GprsParameter().ModemId(), u"13800000001"_qs);
    EXPECT_FALSE(screen->MonitorInfo().UseAdvancedConfig());

    // Through the editor: what the user chose, the card's values from the model chosen.
    m_editorEdit = [](TMonitorInfo &params, bool &advanced) {
        params.SetWidth(320);
        params.SetColorMode(2);
        params.SetThreshold(50);
        params.ControlCardInfo().SetModel(u"Lumet"_qs);
        advanced = true;
    };
    const TMonitorInfo &edited = Doc().AddScreen(false).Item.Screen->MonitorInfo();
    EXPECT_EQ(edited.Width(), 320);
    EXPECT_EQ(edited.Height(), 128);
    EXPECT_EQ(edited.ColorMode(), 2);
    EXPECT_EQ(edited.Threshold(), 50);
    EXPECT_EQ(edited.ControlCardInfo().Model(), u"Lumet"_qs);
    EXPECT_EQ(edited.ControlCardInfo().ColorCount(), 3);
    EXPECT_EQ(edited.ControlCardInfo().StorageSize(), qint64{65536} * 1024);
    EXPECT_TRUE(edited.UseAdvancedConfig());

    // A region fills the largest square of its screen's program, in the screen's colours.
    screen->MonitorInfo().SetColorMode(1);
    // The screen has no program yet, so this call also creates one, and the zoom of 2 reaches both
    // the program and the region.
    const TProjectItem added = Doc().AddRegion(TProjectItem::Of(screen), 2, 2).Item;
    ASSERT_EQ(added.Level(), 3);
    EXPECT_EQ(added.Program->Zoom(), 2);
    EXPECT_FALSE(added.Program->Visible());
    // The side of the square is the smaller of the screen's two sizes: min(1024, 128) = 128,
    // placed at the top left corner.
    EXPECT_EQ(added.Region->GetRect(), TLedRect::Create(0, 0, 128, 128));
    EXPECT_EQ(added.Region->ColorMode(), 1);
    EXPECT_EQ(added.Region->Zoom(), 2);
}

TEST_F(ProjectStructure, CardModelLimitsComeBackAsTheTextsToShow)
{
    // Corvel cards take 32 programs, 8 regions a program, 2 flash texts and no dials.
    using TAct = std::function<TProjectOutcome(ProjectStructure &)>;
    // Parentheses choose the count constructors: one screen holding 32 empty programs, exactly the
    // card's limit, so that one more is refused.
    const TShape thirtyTwo(1, std::vector<std::vector<int>>(32));
    // clang-format off
    const struct
    {
        const char *what;
        QString model;
        TShape shape;
        // A function instead of a ready outcome, because the table is built before Use has created
        // the row's document. Items can only be looked up once the row runs.
        TAct act;
        // The limit in the text belongs to the rule that was broken: 8 regions in a program, 2 for
        // flash texts, 0 for dials. An unknown card model counts as a limit of 0 programs, so even
        // the first one is refused.
        const char16_t *problem;
    } cases[] = {
        {"a ninth region", u"Corvel"_qs, {{{0, 0, 0, 0, 1, 1, 1, 1}}},
         [](ProjectStructure &t) { return t.Doc().AddRegion(t.Item(0, 0, 0), 2, 1); }, u"最大支持8个区域！"},
        {"a dial", u"Corvel"_qs, {{{0}}}, [](ProjectStructure &t) { return t.Doc().AddRegion(t.Item(0, 0), 3, 1); },
         u"该区域最大支持0个！"},
        {"a region pasted into a full program", u"Corvel"_qs, {{{0, 0, 0, 0, 1, 1, 1, 1}}},
         [](ProjectStructure &t) {
             // Copying is allowed in a full program; the limit is checked when pasting. The target
             // is a region, which stands for its program, and that already holds 8.
             t.Doc().Copy(t.Item(0, 0, 0));
             return t.Doc().Paste(t.Item(0, 0, 3));
         },
         u"最大支持8个区域！"},
        {"a program of three flash texts pasted", u"Corvel"_qs, {{{4, 4, 4}}},
         [](ProjectStructure &t) {
             // Use does not apply the card's limits, which is why the source can hold three
             // regions of kind 4. Pasting the program counts them again and refuses the third.
             t.Doc().Copy(t.Item(0, 0));
             return t.Doc().Paste(t.Item(0));
         },
         u"该区域最大支持2个！"},
        {"a 33rd program", u"Corvel"_qs, thirtyTwo,
         [](ProjectStructure &t) { return t.Doc().AddProgram(t.Item(0), 1); }, u"最大支持32个节目！"},
        {"a card model the table does not know", u"Nobody"_qs, {{}},
         [](ProjectStructure &t) { return t.Doc().AddProgram(t.Item(0), 1); }, u"最大支持0个节目！"},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->Clear();
        Use(c.shape, c.model);
        const TProjectOutcome outcome = c.act(*this);
        EXPECT_FALSE(outcome.Done);
        EXPECT_EQ(outcome.Problems, QStringList{QString::fromUtf16(c.problem)});
        // A refusal is complete: the shape, the log and the modified flag are as they were before
        // the call, so nothing is half added.
        EXPECT_EQ(ShapeOf(Doc().Screens()), c.shape);
        EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u", "_qs).toStdString();
        EXPECT_FALSE(Doc().Modified());
    }
    // A whole program of 8 regions still fits an empty program of the card.
    m_doc->Clear();
    Use({{{0, 0, 0, 0, 1, 1, 1, 1}}}, u"Corvel"_qs);
    Doc().Copy(Item(0, 0));
    // The region limit counts for each program alone, so two programs of 8 regions may share a
    // screen. A program pasted onto a region becomes a new program of that region's screen.
    const TProjectOutcome pasted = Doc().Paste(Item(0, 0, 2));
    ASSERT_TRUE(pasted.Done);
    EXPECT_EQ(pasted.Item.Program->Regions().Count(), 8);
    // The refusal speaks the user's language.
    m_language->SelectLanguage(3);
    // The copy went into a program of its own, so the first program still has its 8 regions and
    // refuses a ninth.
    EXPECT_EQ(Doc().AddRegion(Item(0, 0), 0, 1).Problems, QStringList{u"At most 8 regions are supported!"_qs});
}

TEST_F(ProjectStructure, RemovalSelectsTheNeighbourAndKeepsTheLastScreen)
{
    const struct
    {
        const char *what;
        TShape shape;
        std::vector<int> removed;
        TShape after;
        // The node that moves into the removed one's place is selected. If the last was removed it
        // is the one before, and if none is left, the parent: 节目3 after 节目2, but 节目1 after its
        // only region.
        const char16_t *selected;
        // The first signal comes while the node still exists and can be named. The last one comes
        // after it is gone and carries only the parent and the old index.
        QStringList log;
    } cases[] = {
        {"the middle of three programs",
         {{{0}, {0}, {1}}},
         {0, 1},
         {{{0}, {1}}},
         u"节目3",
         {u"programAboutToBeRemoved 显示屏1/节目2 1"_qs, u"modified"_qs, u"programRemoved 显示屏1 1"_qs}},
        {"the last region",
         {{{0, 1}}},
         {0, 0, 1},
         {{{0}}},
         u"区域0-1",
         {u"regionAboutToBeRemoved 节目1/区域1-1 1"_qs, u"modified"_qs, u"regionRemoved 节目1 1"_qs}},
        {"the only region",
         {{{0}}},
         {0, 0, 0},
         {{{}}},
         u"节目1",
         {u"regionAboutToBeRemoved 节目1/区域0-1 0"_qs, u"modified"_qs, u"regionRemoved 节目1 0"_qs}},
        {"a screen between two",
         {{{0}}, {{1}}, {{2}}},
         {1},
         {{{0}}, {{2}}},
         u"显示屏3",
         {u"screenAboutToBeRemoved 显示屏2 1"_qs, u"currentScreenChanged -"_qs, u"modified"_qs,
          u"screenRemoved 1"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->Clear();
        Use(c.shape);
        // The first screen is made current so that the row removing the second one shows that the
        // current screen is cleared even though another screen goes. The log is emptied
        // afterwards, so that it holds the removal alone.
        Doc().SetCurrentScreen(Doc().Screens()[0]);
        m_log.clear();
        QStringList questions;
        const TProjectOutcome outcome = Doc().Remove(Item(c.removed), [&questions](const QString &question) {
            questions << question;
            return true;
        });
        EXPECT_TRUE(outcome.Done);
        EXPECT_EQ(questions, QStringList{u"确认要删除吗？"_qs});
        EXPECT_EQ(ShapeOf(Doc().Screens()), c.after);
        EXPECT_EQ(document_fixture::NameOf(outcome.Select), QString::fromUtf16(c.selected));
        EXPECT_EQ(m_log, c.log);
    }
    // The screens after a removed one took its place and their ids with it.
    EXPECT_EQ(Doc().Screens()[1]->Id(), 1);

    // A No keeps it; the last screen is refused before anything is asked.
    m_doc->Clear();
    Use({{{0}}});
    EXPECT_FALSE(Doc().Remove(Item(0, 0), [](const QString &) { return false; }).Done);
    EXPECT_EQ(ShapeOf(Doc().Screens()), (TShape{{{0}}}));
    bool asked = false;
    // The assignment is also the answer, so the callback would agree if it were called. The
    // refusal therefore comes from the document and not from a No.
    const TProjectOutcome last = Doc().Remove(Item(0), [&asked](const QString &) { return asked = true; });
    EXPECT_FALSE(last.Done);
    EXPECT_FALSE(asked);
    EXPECT_EQ(last.Problems, QStringList{u"不能删除，工程必须至少存在一个屏幕！"_qs});
    EXPECT_FALSE(Doc().CanRemove(Item(0)));
    EXPECT_TRUE(Doc().CanRemove(Item(0, 0)));

    // What was copied goes with the screen that held it.
    m_doc->Clear();
    Use({{{0, 1}}, {{2}}});
    Doc().Copy(Item(0, 0, 1));
    ASSERT_EQ(Doc().CopySource(), Item(0, 0, 1));
    // Without a callback the removal goes ahead unasked. The former second screen is then at index
    // 0, and the paste below aims at its region.
    ASSERT_TRUE(Doc().Remove(Item(0), nullptr).Done);
    EXPECT_TRUE(Doc().CopySource().IsNull());
    EXPECT_FALSE(Doc().Paste(Item(0, 0, 0)).Done);
    EXPECT_EQ(ShapeOf(Doc().Screens()), (TShape{{{2}}}));
}

TEST_F(ProjectStructure, CopiesArePastedWithinTheirScreenOnly)
{
    Use({{{0, 1}}, {{2}}});
    struct TCase
    {
        std::vector<int> copied;
        std::vector<int> target;
        bool allowed;
    };
    // A region needs a program, so it goes onto a program or a region of its own screen but not
    // onto the screen itself. A program goes onto its own screen or a node within it. Another
    // screen is refused for both.
    const TCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true},
        {{0, 0, 0}, {0, 0}, true},
        {{0, 0, 0}, {0}, false},
        {{0, 0, 0}, {1, 0, 0}, false},
        {{0, 0}, {0}, true},
        {{0, 0}, {0, 0, 1}, true},
        {{0, 0}, {1}, false},
    };
    for (const TCase &c : cases) {
        Doc().Copy(Item(c.copied));
        EXPECT_EQ(Doc().CanPaste(Item(c.target)), c.allowed) << c.copied.size() << " onto " << c.target.size();
    }
    // A screen is not what Paste copies: the copy stays the program it was.
    Doc().Copy(Item(0));
    // The copy still in place is the one from the last row above, program 0 of screen 0; the order
    // of the rows matters here.
    EXPECT_EQ(Doc().CopySource(), Item(0, 0));

    // A region's copy is its own region, named as a copy, in the target screen's colours.
    Doc().Screens()[0]->MonitorInfo().SetColorMode(2);
    Doc().Copy(Item(0, 0, 0));
    // The flag is lowered first and the log emptied second, so that the log compared below holds
    // only what this paste causes.
    Doc().SetModified(false);
    m_log.clear();
    const TProjectOutcome region = Doc().Paste(Item(0, 0, 1));
    ASSERT_TRUE(region.Done);
    EXPECT_EQ(region.Select, Item(0, 0, 2));
    EXPECT_EQ(region.Item.Region->Name(), u"复件 区域0-1"_qs);
    EXPECT_EQ(region.Item.Region->ColorMode(), 2);
    // Different pointers show that the paste made an object of its own and not a second entry for
    // the same region.
    EXPECT_NE(region.Item.Region, Item(0, 0, 0).Region);
    EXPECT_EQ(m_log, (QStringList{u"modified"_qs, u"regionAdded 显示屏1/节目1/复件 区域0-1 2"_qs}));
    // Programs twice: the second copy's name says so.
    Doc().Copy(Item(0, 0));
    // The program is copied after the region paste, so its copies hold the regions {0, 1, 0}. One
    // Copy serves both pastes, and both copies land behind the existing programs, whether the
    // target is a region or the screen.
    EXPECT_EQ(document_fixture::NameOf(Doc().Paste(Item(0, 0, 0)).Item), u"复件 节目1"_qs);
    EXPECT_EQ(document_fixture::NameOf(Doc().Paste(Item(0)).Item), u"复件 (2) 节目1"_qs);
    EXPECT_EQ(ShapeOf(Doc().Screens())[0], (std::vector<std::vector<int>>{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}));
    // Copies travel through a scratch database, never the project's.
    EXPECT_FALSE(m_db.IsOpen());
}

TEST_F(ProjectStructure, MovesExchangeThePlayOrderAndMarkTheProject)
{
    struct TCase
    {
        const char *what;
        std::vector<int> moved;
        // 1 moves towards the end, -1 towards the start. A step past either end is not done, but
        // it is no error either: there is no problem text and the project stays unmodified.
        int step;
        bool done;
        // A program announces its move before and after the exchange, a region only after it. The
        // numbers are the old and the new index.
        QStringList log;
    };
    // clang-format off
    const TCase cases[] = {
        {"the last program down", {0, 2}, 1, false, {}},
        {"the last program up", {0, 2}, -1, true,
         {u"programAboutToBeMoved 显示屏1 2 1"_qs, u"programMoved 显示屏1 2 1"_qs, u"modified"_qs}},
        {"the first region up", {0, 0, 0}, -1, false, {}},
        {"the first region down", {0, 0, 0}, 1, true, {u"regionMoved 节目1 0 1"_qs, u"modified"_qs}},
        {"a screen", {0}, 1, false, {}},
    };
    // clang-format on
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->Clear();
        Use({{{0, 1}, {1}, {2}}});
        const TProjectItem item = Item(c.moved);
        const TProjectOutcome outcome = Doc().Move(item, c.step);
        EXPECT_EQ(outcome.Done, c.done);
        EXPECT_TRUE(outcome.Problems.isEmpty());
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(Doc().Modified(), c.done);
        if (c.done) {
            // The item was taken before the move and still matches, because it refers to the node
            // and not to its position.
            EXPECT_EQ(outcome.Select, item);
        }
    }
    // A program moved up: the play order is what is saved.
    ASSERT_TRUE(Doc().Move(Item(0, 2), -1).Done);
    const QString file = ProjectFile(u"moved.qdp"_qs);
    ASSERT_TRUE(Doc().SaveTo(file, true).Done);
    // The file is read into a list and a database of its own, so the order checked is the one
    // stored in the file and not the one in memory.
    TLedFactoryList saved;
    Tdm db;
    TProjectHandler::Instance().Load(db, saved, file);
    EXPECT_EQ(ShapeOf(saved), (TShape{{{0, 1}, {2}, {1}}}));
    EXPECT_EQ(saved[0]->Programs()[1]->Name(), u"节目3"_qs);
    // Moving nothing asks for a node.
    EXPECT_EQ(Doc().Move({}, 1).Problems, QStringList{u"请选择一个节点！"_qs});
}

TEST_F(ProjectStructure, RenamesFollowTheNamingRules)
{
    Use({{{0}}, {{0}}});
    const struct
    {
        // The rows share one document and build on each other. The items are taken once and stay
        // valid, because a rename does not replace the node.
        TProjectItem item;
        QString text;
        bool done;
        // Only a name held by another screen is reported. An empty name or the screen's own
        // present name ends without a change and without a text.
        QStringList problems;
        QStringList log;
    } cases[] = {
        {Item(1), u"显示屏1"_qs, false, {u"屏幕名称不允许重复!"_qs}, {}},
        {Item(1), QString(), false, {}, {}},
        {Item(1), u"显示屏2"_qs, false, {}, {}},
        {Item(1), u"大厅"_qs, true, {}, {u"modified"_qs, u"screenRenamed 大厅"_qs}},
        {Item(0, 0), u"早间"_qs, true, {}, {u"programRenamed 早间"_qs}},
        {Item(0, 0, 0), u"标题"_qs, true, {}, {u"regionRenamed 标题"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString old = document_fixture::NameOf(c.item);
        m_log.clear();
        const TProjectOutcome outcome = Doc().Rename(c.item, c.text);
        EXPECT_EQ(outcome.Done, c.done);
        EXPECT_EQ(outcome.Problems, c.problems);
        EXPECT_FALSE(outcome.SaveNow);
        EXPECT_EQ(document_fixture::NameOf(c.item), c.done ? c.text : old);
        EXPECT_EQ(m_log, c.log);
    }
    EXPECT_TRUE(Doc().Modified());

    // A screen that is a cluster card renames the card too, and wants the project saved.
    TGprsColonyCardGroupsInfo cards;
    // The cards are collected outside the lambda, so the second save still contains the first
    // card. The pointer is empty after the move and must not be used again.
    const auto addCard = [&](const QString &id, const QString &name) {
        auto card = std::make_unique<TColonyCardInfo>();
        card->Id = id;
        card->Name = name;
        cards.AddCard(std::move(card));
        m_config->SaveGprsGroups(cards);
    };
    addCard(u"13800000001"_qs, u"大厅"_qs);
    // Screen 1 was named 大厅 by the table above, which is the name of the card just saved; that
    // match makes the rename reach the card.
    const TProjectOutcome clustered = Doc().Rename(Item(1), u"前台"_qs);
    EXPECT_TRUE(clustered.Done);
    EXPECT_TRUE(clustered.SaveNow);
    EXPECT_EQ(m_config->GprsCardNames(), QStringList{u"前台"_qs});
    // The card list matches names in any case but renames only the exact one: refused
    // without a word, the screen keeps its name.
    ASSERT_TRUE(Doc().Rename(Item(0), u"前台X"_qs).Done);
    addCard(u"13800000002"_qs, u"前台x"_qs);
    const TProjectOutcome refused = Doc().Rename(Item(0), u"门厅"_qs);
    EXPECT_FALSE(refused.Done);
    EXPECT_TRUE(refused.Problems.isEmpty());
    EXPECT_EQ(document_fixture::NameOf(Item(0)), u"前台X"_qs);
}

TEST_F(ProjectStructure, ACloneScreenIsIndependentAndShowsItsFirstRegion)
{
    Use({{{0, 1}}, {}});
    const TProjectOutcome clone = Doc().CloneScreen(Doc().Screens()[0]);
    ASSERT_TRUE(clone.Done);
    EXPECT_EQ(Doc().Screens().Count(), 3);
    // The clone goes to the end of the list, not next to its source. The item is the new screen,
    // while the selection goes down to its first region.
    EXPECT_EQ(clone.Item, Item(2));
    EXPECT_EQ(clone.Item.Screen->MonitorInfo().Name(), u"复件 显示屏1"_qs);
    EXPECT_EQ(clone.Item.Screen->Id(), 2);
    EXPECT_EQ(clone.Select, Item(2, 0, 0));
    EXPECT_EQ(ShapeOf(Doc().Screens())[2], ShapeOf(Doc().Screens())[0]);
    EXPECT_NE(Item(2, 0, 0).Region, Item(0, 0, 0).Region);
    EXPECT_TRUE(m_log.contains(u"screenAdded 复件 显示屏1 2"_qs));
    // A screen without programs shows itself.
    const TProjectOutcome empty = Doc().CloneScreen(Doc().Screens()[1]);
    EXPECT_EQ(empty.Select, Item(3));
    EXPECT_FALSE(Doc().CloneScreen(nullptr).Done);
}

TEST_F(ProjectStructure, ScreensAreLookedUpByTheirExactNames)
{
    Use({{{0}}, {{0}}});
    EXPECT_EQ(Doc().FindScreenByName(u"显示屏2"_qs), Doc().Screens()[1]);
    // Set directly on the screen, without the rules of Rename; only the lookup matters here.
    Doc().Screens()[0]->MonitorInfo().SetName(u"Hall"_qs);
    EXPECT_EQ(Doc().FindScreenByName(u"hall"_qs), nullptr);
    EXPECT_TRUE(Doc().ScreensByNames({u"nobody"_qs, u"HALL"_qs}).isEmpty());
    // The result follows the names asked for: an unknown name is skipped, and a name given twice
    // returns its screen twice.
    EXPECT_EQ(Doc().ScreensByNames({u"显示屏2"_qs, u"x"_qs, u"显示屏2"_qs}),
              (QList<TLedFactory *>{Doc().Screens()[1], Doc().Screens()[1]}));
    EXPECT_EQ(Doc().ScreenNames(), (QStringList{u"Hall"_qs, u"显示屏2"_qs}));
}

TEST_F(ProjectStructure, ScreensKeepTheirScanSetsWhenTheListChanges)
{
    Use({{}, {}, {}, {}});
    TSystemConfigHandler &config = *m_config;
    for (const char *name : {"one", "two", "three", "four"})
        ASSERT_TRUE(config.SaveScanSet(TScanSetInfo(QLatin1String(name), 4, 16, 8, 0, 0, 1, false), -1,
                                       TSystemConfigHandler::ssaAdd));
    // Four sets were added, so one was there from the start: ScanSetName1 at index 0. Screens 0 to
    // 3 then get the sets 1 to 4, from one to four.
    ASSERT_EQ(config.ScanSetCount(), 5);
    const QList<TScanSetInfo> before = config.ScanSets();
    for (int i = 0; i < 4; ++i)
        Doc().Screens()[i]->MonitorInfo().SetScanSetIndex(i + 1, before);
    // Index and name are read together, because a correct index alone would not show that it still
    // leads to the same set.
    const auto sets = [&] {
        std::vector<std::pair<int, QString>> result;
        for (const auto &screen : Doc().Screens().Items())
            result.emplace_back(screen->MonitorInfo().ScanSetIndex(), screen->MonitorInfo().ScanSet().Name);
        return result;
    };
    using Expected = std::vector<std::pair<int, QString>>;
    // Set 2 of five is about to go: its screen goes to set 0, those above move down with
    // their sets.
    Doc().ScanSetDeleted(2);
    ASSERT_TRUE(config.SaveScanSet(config.ScanSet(2), 2, TSystemConfigHandler::ssaDelete));
    EXPECT_EQ(sets(), (Expected{{1, u"one"_qs}, {0, u"ScanSetName1"_qs}, {2, u"three"_qs}, {3, u"four"_qs}}));
    // A set added in front of the user sets moves none of the configuration's own.
    ASSERT_TRUE(config.SaveScanSet(TScanSetInfo(u"five"_qs, 4, 16, 8, 0, 0, 1, false), -1,
                                   TSystemConfigHandler::ssaAdd));
    // Here the order is the reverse of a deletion: the set is saved first and the document is told
    // afterwards.
    Doc().ScanSetAdded();
    EXPECT_EQ(sets(), (Expected{{1, u"one"_qs}, {0, u"ScanSetName1"_qs}, {2, u"three"_qs}, {3, u"four"_qs}}));
}

} // namespace ProjectStructureTests
