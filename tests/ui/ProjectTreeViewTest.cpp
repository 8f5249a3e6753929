// The project tree on its own over a project document: its nodes follow the document's
// changes, it knows which node shows which object (the model keeps no node), and a click or
// a key selects as a user does.
#include "DocumentViewsFixture.h"

#include <QKeyEvent>
#include <QSignalSpy>

using namespace ui_fixture;

class ProjectTreeViewTest : public DocumentViewsTest
{
protected:
    void SetUp() override
    {
        DocumentViewsTest::SetUp();
        QObject::connect(m_tree.get(), &TProjectTree::currentChanged, m_tree.get(),
                         [this](const TProjectItem &item) { m_selected.push_back(item); });
    }
    std::vector<TProjectItem> m_selected;
};

TEST_F(ProjectTreeViewTest, ClicksAndKeysSelectTheObjectsTheNodesShow)
{
    Open({{{{0, 1}, {2}}, {{3}}}});
    ASSERT_EQ(m_view->topLevelItemCount(), 2);
    for (const auto &at : std::vector<std::vector<int>>{{0}, {0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}) {
        const TProjectItem item = ItemAt(at[0], at.size() > 1 ? at[1] : -1, at.size() > 2 ? at[2] : -1);
        QTreeWidgetItem *node = At(at[0], at.size() > 1 ? at[1] : -1, at.size() > 2 ? at[2] : -1);
        EXPECT_EQ(m_tree->NodeOf(item), node);
        EXPECT_EQ(TProjectTree::ItemOf(node), item);
    }

    Click(At(0, 0, 1));
    ASSERT_FALSE(m_selected.empty());
    EXPECT_EQ(m_selected.back(), ItemAt(0, 0, 1));
    EXPECT_EQ(m_tree->SelectedItem(), ItemAt(0, 0, 1));
    // Down leads to the next program, as the tree lists it.
    QTest::keyClick(m_view, Qt::Key_Down);
    EXPECT_EQ(m_selected.back(), ItemAt(0, 1));
    // Selecting the node that is current already tells it again, as a fresh selection.
    const std::size_t heard = m_selected.size();
    m_tree->Select(ItemAt(0, 1));
    EXPECT_EQ(m_selected.size(), heard + 1);
    EXPECT_EQ(m_selected.back(), ItemAt(0, 1));
}

TEST_F(ProjectTreeViewTest, NodesFollowTheDocumentAndLeaveNothingBehind)
{
    Open({{{{0, 1}}}});
    Click(At(0, 0, 1));
    const TProjectItem picture = ItemAt(0, 0, 1);

    // A region added, renamed and moved: its node follows.
    const TProjectOutcome added = m_document->AddRegion(ItemAt(0, 0), 2, 1);
    ASSERT_TRUE(added.Done);
    QTreeWidgetItem *clock = m_tree->NodeOf(added.Item);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->parent(), At(0, 0));
    ASSERT_TRUE(m_document->Rename(added.Item, QStringLiteral("钟楼")).Done);
    EXPECT_EQ(clock->text(0), QStringLiteral("钟楼"));
    ASSERT_TRUE(m_document->Move(added.Item, -1).Done);
    EXPECT_EQ(At(0, 0, 1), clock);
    EXPECT_EQ(m_tree->NodeOf(picture), At(0, 0, 2));

    // The selected region removed: its node goes without a selection of a freed object.
    m_selected.clear();
    ASSERT_TRUE(m_document->Remove(picture, [](const QString &) { return true; }).Done);
    EXPECT_EQ(m_tree->NodeOf(picture), nullptr);
    EXPECT_EQ(At(0, 0)->childCount(), 2);
    for (const TProjectItem &item : m_selected)
        EXPECT_NE(item.Region, picture.Region);

    // A program pasted comes with the nodes of its regions; the project replaced takes
    // every node of the one before.
    m_document->Copy(ItemAt(0, 0));
    ASSERT_TRUE(m_document->Paste(ItemAt(0)).Done);
    EXPECT_EQ(At(0, 1)->childCount(), 2);
    EXPECT_EQ(m_tree->NodeOf(ItemAt(0, 1, 1)), At(0, 1, 1));
    const TProjectItem before = ItemAt(0, 1, 1);
    ASSERT_TRUE(m_document->New().Done);
    EXPECT_EQ(m_view->topLevelItemCount(), 1);
    EXPECT_EQ(m_tree->NodeOf(before), nullptr);
    EXPECT_EQ(m_tree->NodeOf(ItemAt(0)), At(0));
}
