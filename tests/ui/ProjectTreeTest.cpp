// The project tree: node data, selection between tree and canvas, screen look-ups.
#include "MainFormFixture.h"

#include "uRegionParamsPanel.h"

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

TEST_F(ProjectTreeTest, NodeDataAreListPositionsPlusOneAtEveryLevel)
{
    OpenSample({{{{0, 1}, {2}}, {{3}, {0, 0, 4}}}});
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(TMainForm::NodeData(Node(0)), 1);
    EXPECT_EQ(TMainForm::NodeData(Node(1)), 2);
    EXPECT_EQ(TMainForm::NodeData(Node(1, 0)), 1);
    EXPECT_EQ(TMainForm::NodeData(Node(1, 1)), 2);
    EXPECT_EQ(TMainForm::NodeData(Node(1, 1, 2)), 3);
    EXPECT_EQ(TMainForm::NodeLevel(Node(1, 1, 2)), 3);
    EXPECT_EQ(m_form->RegionOfNode(Node(1, 1, 2)), m_form->Screens()[1]->Programs()[1]->Regions()[2]);
    EXPECT_EQ(Node(1, 1, 2)->text(0), m_form->Screens()[1]->Programs()[1]->Regions()[2]->Name());
    EXPECT_EQ(m_form->Screens()[1]->Programs()[1]->Regions()[2]->TreeNode(), Node(1, 1, 2));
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
    EXPECT_TRUE(form.RegionParamsPanel()->isVisibleTo(&form));
    EXPECT_EQ(form.RegionParamsPanel()->edtRegionName->text(), second.Regions()[1]->Name());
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
    EXPECT_FALSE(form.RegionParamsPanel()->isVisibleTo(&form));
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
    EXPECT_EQ(form.RegionParamsPanel()->edtRegionName->text(), region.Name());
}

TEST_F(ProjectTreeTest, ScreenLookUpsByExactName)
{
    TMainForm &form = OpenSample({{{{0}}, {{0}}}});
    EXPECT_EQ(form.FindScreenByName(QStringLiteral("显示屏2")), form.Screens()[1]);
    form.Screens()[0]->MonitorInfo().SetName(QStringLiteral("Hall"));
    EXPECT_EQ(form.FindScreenByName(QStringLiteral("hall")), nullptr);
    EXPECT_EQ(form.GetScreensByNames({QStringLiteral("nobody"), QStringLiteral("HALL")}), nullptr);
    const auto found = form.GetScreensByNames({QStringLiteral("显示屏2"), QStringLiteral("x"), QStringLiteral("显示屏2")});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, (QList<TLedFactory *>{form.Screens()[1], form.Screens()[1]}));
    QStringList names{QStringLiteral("stale")};
    form.GetScreenNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("显示屏1"), QStringLiteral("显示屏2")}));
}
