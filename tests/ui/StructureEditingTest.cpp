// Adding, deleting, copying and pasting, moving, renaming and cloning in the project tree.
#include "MainFormFixture.h"

#include "mainform/uRegionParamsPanel.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace ui_fixture;

// Edits the project tree through the window's own handlers, menu items and keys, then checks that
// the document's lists, the tree's nodes and the message boxes agree. A test starts from the
// window's new project or opens a saved sample. The edits work on the current node, so a test
// selects it first, and an answer to a question is queued before the call that asks it. Nodes are
// compared with the document by object as well as by name, because a stale node can still show the
// right text.
class StructureEditingTest : public MainFormTest
{
protected:
    // The sample is saved and set as the last project before Form() makes the window, which opens
    // it at start. The nested braces of a sample are screens, then programs, then region kinds:
    // {{{{0, 1}}, {{2}}}} is two screens of one program each, with two regions and one.
    TMainForm &OpenSample(const TSampleProject &sample)
    {
        const QString file = ProjectPath(QStringLiteral("edit.qdp"));
        WriteProject(file, sample);
        SetLastProject(file);
        return Form();
    }
    QStringList ChildTexts(QTreeWidgetItem *node)
    {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    }
    // Each child node of a screen's node shows the program at its place, by name, and each
    // of its child nodes the region at its place.
    void ExpectProgramNodes(int screen)
    {
        // An ASSERT here leaves this helper and not the calling test. The counts are asserted
        // before each loop, so no index runs past the shorter of the two lists.
        const TProgramList &programs = m_form->Screens()[screen]->Programs();
        ASSERT_EQ(Node(screen)->childCount(), programs.Count());
        for (int p = 0; p < programs.Count(); ++p) {
            // Compares the objects themselves: after a move or a delete, a node with the right
            // name could still point at another program.
            EXPECT_EQ(TProjectTree::ItemOf(Node(screen, p)).Program, programs[p]) << p;
            EXPECT_EQ(Node(screen, p)->text(0), programs[p]->Name()) << p;
            const TRegionList &regions = programs[p]->Regions();
            ASSERT_EQ(Node(screen, p)->childCount(), regions.Count()) << p;
            for (int r = 0; r < regions.Count(); ++r) {
                EXPECT_EQ(TProjectTree::ItemOf(Node(screen, p, r)).Region, regions[r]) << p << "/" << r;
                EXPECT_EQ(Node(screen, p, r)->text(0), regions[r]->Name()) << p << "/" << r;
            }
        }
    }
    QAction *PopupItem(const char *name)
    {
        // The name must be that of an existing item, since callers use the result without a null
        // check.
        return m_form->findChild<QMenu *>(QStringLiteral("PopupMenuTreeProgramList"))
            ->findChild<QAction *>(QLatin1String(name));
    }
};

// The names themselves are the document's rule; the window shows each new node under its
// parent with the name the document gave it.
TEST_F(StructureEditingTest, AddedNodesShowTheNamesTheDocumentGives)
{
    TMainForm &form = Form();
    // The screen's node is selected again before each addition, so that every program is added
    // from the same starting point.
    for (int i = 0; i < 3; ++i) {
        Select(Node(0));
        form.AddProgram(true);
    }
    Select(Node(0, 0));
    // Kind 0 comes twice, so two regions of one kind are named in the same program. After the
    // first addition the selection is a region's node, no longer the program's.
    for (int kind : {0, 0, 1, 3})
        form.AddRegion(kind, true);
    ExpectProgramNodes(0);
    // A screen renamed in the tree gives its number back to the next screen.
    form.AddScreen(true, false);
    // With the screens now called 显示屏3 and 显示屏2, number 1 is free and the third screen takes it. A
    // name made from the count of screens would be 显示屏3 again.
    form.treeProgramListEdited(Node(0), QStringLiteral("显示屏3"));
    form.AddScreen(true, false);
    EXPECT_EQ(Node(2)->text(0), QStringLiteral("显示屏1"));
}

TEST_F(StructureEditingTest, ANewRegionIsShownSelectedAndMarksTheProject)
{
    TMainForm &form = Form();
    Select(Node(0));
    form.AddProgram(true);
    TRegionInfo *region = form.AddRegion(0, true);
    // AddRegion returns null when it refuses, so the test must stop here before the region's name
    // is read.
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(TProjectTree::ItemOf(Node(0, 0, 0)).Region, region);
    EXPECT_EQ(Node(0, 0, 0)->text(0), region->Name());
    EXPECT_EQ(form.SelectedItem().Region, region);
    EXPECT_TRUE(form.Modified());
}

TEST_F(StructureEditingTest, CardModelLimitsRefuseAdditions)
{
    // Corvel cards take 8 regions per program and no dials.
    TSampleProject sample{{{{0, 0, 0, 0, 1, 1, 1, 1}, {}}}};
    // The model is set before the sample is saved, so the window reads the project as one for this
    // card.
    sample.Model = QStringLiteral("Corvel");
    TMainForm &form = OpenSample(sample);
    // Added and pasted, a refusal is said in a box and the tree stays as it was.
    Select(Node(0, 0, 0));
    // The first program already holds 8 regions, so this one would be the ninth.
    EXPECT_EQ(form.AddRegion(2, true), nullptr);
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("最大支持8个区域！"));
    EXPECT_EQ(Node(0, 0)->childCount(), 8);
    // The first region is still selected, so its copy would go into the same full program and is
    // refused for the same reason.
    Trigger("mnuTreeProgramListCopy");
    Trigger("mnuTreeProgramListPaste");
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("最大支持8个区域！"));
    EXPECT_EQ(Node(0, 0)->childCount(), 8);
    ExpectProgramNodes(0);
    // A paste the card takes shows its node, selected.
    Select(Node(0, 0));
    // The copied program has 8 regions, at the limit but not over it. Its copy goes after the
    // empty second program, so 2 programs become 3 and the new one has index 2.
    form.mnuTreeProgramListCopyClick();
    form.mnuTreeProgramListPasteClick();
    ASSERT_EQ(Node(0)->childCount(), 3);
    ExpectProgramNodes(0);
    EXPECT_EQ(Tree().currentItem(), Node(0, 2));
}

TEST_F(StructureEditingTest, DeleteKeepsTheFollowingSiblingsInOrderAndSelectsTheNext)
{
    TMainForm &form = OpenSample({{{{0}, {0}, {1}}}});
    // Kept from before the delete, to show that the same object moves from index 2 to index 1 and
    // is not rebuilt.
    TProgramInfo *third = form.Screens()[0]->Programs()[2];
    Select(Node(0, 1));
    m_answers->Push(IDYES);
    form.mnuTreeProgramListDeleteClick();
    EXPECT_EQ(form.Screens()[0]->Programs().Count(), 2);
    // The programs left keep their names: 节目3 is not renumbered when it becomes the second.
    EXPECT_EQ(ChildTexts(Node(0)), (QStringList{QStringLiteral("节目1"), QStringLiteral("节目3")}));
    ExpectProgramNodes(0);
    EXPECT_EQ(Tree().currentItem(), Node(0, 1));
    EXPECT_EQ(TProjectTree::ItemOf(Node(0, 1)).Program, third);
    // The answer No keeps the node.
    m_answers->Push(IDNO);
    form.mnuTreeProgramListDeleteClick();
    EXPECT_EQ(form.Screens()[0]->Programs().Count(), 2);
    // The last screen cannot go.
    Select(Node(0));
    // No answer is queued here, as the last screen is refused with a plain message and not a
    // question.
    const int boxes = BoxCount();
    form.mnuTreeProgramListDeleteClick();
    EXPECT_EQ(BoxCount(), boxes + 1);
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("不能删除，工程必须至少存在一个屏幕！"));
    EXPECT_EQ(form.Screens().Count(), 1);
}

TEST_F(StructureEditingTest, DeletingTheCopiedNodesScreenClearsTheCopySource)
{
    TMainForm &form = OpenSample({{{{0, 1}}, {{2}}}});
    Select(Node(0, 0, 1));
    form.mnuTreeProgramListCopyClick();
    TLedFactory *first = form.Screens()[0];
    // The copy source refers to the screen, program and region objects themselves, so it must be
    // cleared when their screen is deleted.
    ASSERT_EQ(form.Document().CopySource(),
              TProjectItem::Of(first, first->Programs()[0], first->Programs()[0]->Regions()[1]));
    Select(Node(0));
    m_answers->Push(IDYES);
    form.mnuTreeProgramListDeleteClick();
    EXPECT_TRUE(form.Document().CopySource().IsNull());
    EXPECT_EQ(form.Screens().Count(), 1);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
    // The second screen moves to index 0 and keeps its own name.
    EXPECT_EQ(TProjectTree::ItemOf(Node(0)).Screen, form.Screens()[0]);
    EXPECT_EQ(Node(0)->text(0), QStringLiteral("显示屏2"));
    Select(Node(0, 0, 0));
    form.mnuTreeProgramListPasteClick(); // nothing to paste, nothing freed is touched
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions().Count(), 1);
}

TEST_F(StructureEditingTest, PasteStaysWithinTheCopiedNodesScreen)
{
    TMainForm &form = OpenSample({{{{0, 1}}, {{2}}}});
    Select(Node(0, 0, 0));
    form.mnuTreeProgramListCopyClick();
    // Same screen: a region goes into the selected region's program as a copy.
    Select(Node(0, 0, 1));
    // The popup handler sets which items are enabled from the current selection, so it is called
    // after each Select and before the items are read.
    form.PopupMenuTreeProgramListPopup();
    EXPECT_TRUE(PopupItem("mnuTreeProgramListPaste")->isEnabled());
    form.mnuTreeProgramListPasteClick();
    ASSERT_EQ(form.Screens()[0]->Programs()[0]->Regions().Count(), 3);
    ExpectProgramNodes(0);
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 2));
    // Another screen: not offered, and a paste does nothing there.
    Select(Node(1, 0, 0));
    form.PopupMenuTreeProgramListPopup();
    EXPECT_FALSE(PopupItem("mnuTreeProgramListPaste")->isEnabled());
    // Called directly although the item is disabled: the handler has to refuse by itself, since it
    // can be reached without the menu.
    form.mnuTreeProgramListPasteClick();
    EXPECT_EQ(form.Screens()[1]->Programs()[0]->Regions().Count(), 1);
    // A copied region needs a program or region node: not a screen node.
    Select(Node(0));
    form.PopupMenuTreeProgramListPopup();
    EXPECT_FALSE(PopupItem("mnuTreeProgramListPaste")->isEnabled());
}

TEST_F(StructureEditingTest, PopupItemsFollowTheSelection)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Tree().setCurrentItem(nullptr);
    form.PopupMenuTreeProgramListPopup();
    for (const char *name : {"mnuTreeProgramListMoveUp", "mnuTreeProgramListDelete", "mnuTreeProgramListCopy",
                             "mnuTreeProgramListPaste", "mnuTreeProgramListRename", "mnuCopyLedFactory"})
        EXPECT_FALSE(PopupItem(name)->isEnabled()) << name;
    Select(Node(0));
    form.PopupMenuTreeProgramListPopup();
    EXPECT_FALSE(PopupItem("mnuTreeProgramListDelete")->isEnabled()) << "the only screen";
    EXPECT_FALSE(PopupItem("mnuTreeProgramListCopy")->isEnabled());
    // A screen is cloned through its own item, so Copy is disabled on its node while this one is
    // enabled.
    EXPECT_TRUE(PopupItem("mnuCopyLedFactory")->isEnabled());
    Select(Node(0, 0, 0));
    form.PopupMenuTreeProgramListPopup();
    EXPECT_TRUE(PopupItem("mnuTreeProgramListDelete")->isEnabled());
    // Enabled even though the program has a single region: the item does not depend on the
    // position, and a move past the end leaves the order as it is.
    EXPECT_TRUE(PopupItem("mnuTreeProgramListMoveDown")->isEnabled());
}

TEST_F(StructureEditingTest, MovesReorderTheNodesAndKeepTheMovedOneSelected)
{
    TMainForm &form = OpenSample({{{{0}, {1}, {2}}}});
    Select(Node(0, 2));
    form.mnuTreeProgramListMoveDownClick(); // the last one stays
    EXPECT_EQ(ChildTexts(Node(0)), (QStringList{QStringLiteral("节目1"), QStringLiteral("节目2"), QStringLiteral("节目3")}));
    form.mnuTreeProgramListMoveUpClick();
    EXPECT_EQ(ChildTexts(Node(0)), (QStringList{QStringLiteral("节目1"), QStringLiteral("节目3"), QStringLiteral("节目2")}));
    ExpectProgramNodes(0);
    EXPECT_EQ(Tree().currentItem(), Node(0, 1));
    // The monitor frame has to follow the moved program from index 2 to 1, or it would show its
    // neighbour.
    EXPECT_EQ(form.MonitorFrame()->ProgramIndex(), 1);
    EXPECT_EQ(TProjectTree::ItemOf(Node(0, 1)).Program->Name(), QStringLiteral("节目3"));
    Select(Node(0, 0, 0));
    form.mnuTreeProgramListMoveUpClick(); // the first region stays
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 0));
    EXPECT_TRUE(form.Modified());
    // Moving without a selection asks for one.
    Tree().setCurrentItem(nullptr);
    form.mnuTreeProgramListMoveUpClick();
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("请选择一个节点！"));
}

TEST_F(StructureEditingTest, RenamesFollowTheNamingRules)
{
    TMainForm &form = OpenSample({{{{0}}, {{0}}}});
    struct TCase
    {
        QTreeWidgetItem *node;
        QString text;
        bool accepted;
        // Null where no box is expected: for accepted names, and for the empty one, which is
        // refused silently.
        const char16_t *warning;
    } cases[] = {
        {Node(1), QStringLiteral("显示屏1"), false, u"屏幕名称不允许重复!"},
        {Node(1), QString(), false, nullptr},
        {Node(1), QStringLiteral("大厅"), true, nullptr},
        {Node(0, 0), QStringLiteral("早间"), true, nullptr},
        {Node(0, 0, 0), QStringLiteral("标题"), true, nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Read anew for each case, because the cases run in order on the same nodes and an
        // accepted name becomes the next old one.
        const QString old = c.node->text(0);
        const int boxes = BoxCount();
        EXPECT_EQ(form.treeProgramListEdited(c.node, c.text), c.accepted);
        EXPECT_EQ(c.node->text(0), c.accepted ? c.text : old);
        EXPECT_EQ(BoxCount(), boxes + (c.warning ? 1 : 0));
        if (c.warning) {
            EXPECT_EQ(BoxTexts().back(), QString::fromUtf16(c.warning));
        }
    }
    // The loop looks at node texts; these lines check that the names reached the document too.
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().Name(), QStringLiteral("大厅"));
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Name(), QStringLiteral("早间"));
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions()[0]->Name(), QStringLiteral("标题"));
    EXPECT_TRUE(form.Modified());
}

TEST_F(StructureEditingTest, RenameTypedInThePanelMarksTheProjectChanged)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0, 0));
    // Opening and selecting must leave the project unmodified, or the check after the rename would
    // prove nothing.
    ASSERT_FALSE(form.Modified());
    QLineEdit *name = form.PropertyPanel().RegionParamsPanel()->edtRegionName;
    name->setFocus();
    // The old name is selected so that the typed text replaces it; Return then commits the edit.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Banner"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Node(0, 0, 0)->text(0), QStringLiteral("Banner"));
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions()[0]->Name(), QStringLiteral("Banner"));
    EXPECT_TRUE(form.Modified());
    // An empty name is not taken: the old one returns.
    name->clear();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("Banner"));
}

TEST_F(StructureEditingTest, CloneScreenAddsAnIndependentCopyAndSelectsItsFirstRegion)
{
    TMainForm &form = OpenSample({{{{0, 1}}}});
    // A program's node is enough: the handler clones the screen that the selection belongs to.
    Select(Node(0, 0));
    form.mnuCopyLedFactoryClick();
    ASSERT_EQ(form.Screens().Count(), 2);
    EXPECT_EQ(Node(1)->text(0), QStringLiteral("复件 显示屏1"));
    EXPECT_EQ(TProjectTree::ItemOf(Node(1)).Screen, form.Screens()[1]);
    EXPECT_EQ(Tree().currentItem(), Node(1, 0, 0));
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[1]);
    EXPECT_EQ(form.Screens()[1]->Programs()[0]->Regions().Count(), 2);
}

TEST_F(StructureEditingTest, DeleteKeyInTheTreeDeletes)
{
    TMainForm &form = OpenSample({{{{0, 1}}}});
    Select(Node(0, 0, 1));
    m_answers->Push(IDYES);
    // The key goes to the tree widget itself, to cover the way from the key press to the delete
    // question.
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions().Count(), 1);
    // The deleted region was the last, so there is no next sibling and the selection goes back to
    // the one before it.
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 0));
}
