// The project tree: what its nodes show, and selection between tree and canvas.
#include "MainFormFixture.h"

#include "mainform/uRegionParamsPanel.h"

#include <QLineEdit>

using namespace ui_fixture;

class ProjectTreeTest : public MainFormTest
{
protected:
    TMainForm &OpenSample(const TSampleProject &sample)
    {
        const QString file = ProjectPath(QStringLiteral("tree.qdp"));
        WriteProject(file, sample);
        SetLastProject(file);
        return Form();
    }
};

TEST_F(ProjectTreeTest, NodesShowTheProjectInItsOrderAtEveryLevel)
{
    OpenSample({{{{0, 1}, {2}}, {{3}, {0, 0, 4}}}});
    const TLedFactoryList &screens = m_form->Screens();
    ASSERT_EQ(Tree().topLevelItemCount(), screens.Count());
    for (int s = 0; s < screens.Count(); ++s) {
        TLedFactory *screen = screens[s];
        EXPECT_EQ(Node(s)->text(0), screen->MonitorInfo().Name());
        EXPECT_EQ(m_form->ProjectTree().NodeOf(TProjectItem::Of(screen)), Node(s));
        ASSERT_EQ(Node(s)->childCount(), screen->Programs().Count());
        for (int p = 0; p < screen->Programs().Count(); ++p) {
            TProgramInfo *program = screen->Programs()[p];
            EXPECT_EQ(Node(s, p)->text(0), program->Name());
            EXPECT_EQ(TProjectTree::ItemOf(Node(s, p)), TProjectItem::Of(screen, program));
            ASSERT_EQ(Node(s, p)->childCount(), program->Regions().Count());
            for (int r = 0; r < program->Regions().Count(); ++r) {
                TRegionInfo *region = program->Regions()[r];
                EXPECT_EQ(Node(s, p, r)->text(0), region->Name());
                EXPECT_EQ(TProjectTree::ItemOf(Node(s, p, r)), TProjectItem::Of(screen, program, region));
                EXPECT_EQ(m_form->ProjectTree().NodeOf(TProjectItem::Of(screen, program, region)), Node(s, p, r));
            }
        }
    }
    EXPECT_EQ(TProjectTree::ItemOf(Node(1, 1, 2)).Level(), 3);
    EXPECT_EQ(Node(1, 1, 2)->text(0), QStringLiteral("区域4-1"));
}

TEST_F(ProjectTreeTest, TreeSelectionDrivesCanvasAndPanels)
{
    TMainForm &form = OpenSample({{{{0, 1}, {2, 0}}, {{3}}}});
    TFrameMonitor &frame = *form.MonitorFrame();
    // A region of the program the canvas does not show: the canvas switches to it.
    Select(Node(0, 1, 1));
    EXPECT_EQ(frame.ShownScreen(), form.Screens()[0]);
    EXPECT_EQ(frame.ProgramIndex(), 1);
    TProgramInfo &second = *form.Screens()[0]->Programs()[1];
    EXPECT_TRUE(second.Regions()[1]->Selected());
    EXPECT_FALSE(second.Regions()[0]->Selected());
    EXPECT_TRUE(second.Visible());
    EXPECT_FALSE(form.Screens()[0]->Programs()[0]->Visible());
    EXPECT_TRUE(form.PropertyPanel().RegionParamsPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->edtRegionName->text(), second.Regions()[1]->Name());
    // A region of the same program: selected alone.
    Select(Node(0, 1, 0));
    EXPECT_TRUE(second.Regions()[0]->Selected());
    EXPECT_FALSE(second.Regions()[1]->Selected());
    // A region of another screen: that screen becomes current and is shown.
    Select(Node(1, 0, 0));
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[1]);
    EXPECT_EQ(frame.ShownScreen(), form.Screens()[1]);
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("显示屏2")));
    // A screen node: the screen information replaces the property panel.
    Select(Node(0));
    EXPECT_FALSE(form.PropertyPanel().RegionParamsPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[0]);
}

TEST_F(ProjectTreeTest, CanvasSelectionSelectsTheNode)
{
    TMainForm &form = OpenSample({{{{0, 1, 2}}}});
    TRegionInfo &region = *form.Screens()[0]->Programs()[0]->Regions()[2];
    form.btnPicturesClick(); // the library is shown: a click on the canvas brings the tree back
    region.ImageMouseDown();
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 2));
    EXPECT_TRUE(Tree().isVisibleTo(&form));
    EXPECT_TRUE(region.Selected());
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->edtRegionName->text(), region.Name());
}
