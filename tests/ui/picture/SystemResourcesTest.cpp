// The picture-library picker: icons of one category, choosing with the mouse, the preview
// under the mouse, "选择" only with a choice, and a library that is not there.
#include "../MainFormFixture.h"

#include "led/uResourceHelper.h"
#include "picture/uDialogSystemResources.h"

#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QTest>

using namespace ui_fixture;

// Shows the picker with show() instead of running it modally, so the test keeps control and can
// send mouse events and read the state between them.
class SystemResourcesTest : public MainFormTest
{
protected:
    // Opening again destroys the previous picker, so references obtained from an earlier call must
    // not be used after it. EXPECT is used because the function returns a value.
    TDlgSystemResources &Open(int category)
    {
        m_dialog = std::make_unique<TDlgSystemResources>(nullptr, category);
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        return *m_dialog;
    }
    QListWidget &List() { return *m_dialog->findChild<QListWidget *>(QStringLiteral("ListViewResources")); }
    QLabel &Preview() { return *m_dialog->findChild<QLabel *>(QStringLiteral("ImageCurrent")); }
    // The position is in viewport coordinates, which is why the mouse helpers send their events to
    // the viewport and not to the list itself.
    QPoint IconCentre(int index) { return List().visualItemRect(List().item(index)).center(); }
    void ClickIcon(int index, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, keys, IconCentre(index));
    }
    void MoveTo(const QPoint &at) { QTest::mouseMove(List().viewport(), at); }
    void Click(const char *button)
    {
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }

    std::unique_ptr<TDlgSystemResources> m_dialog;
};

TEST_F(SystemResourcesTest, EveryPictureOfTheCategoryIsAnIcon)
{
    TDlgSystemResources &dialog = Open(6);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("资源选择窗口"));
    EXPECT_EQ(dialog.PictureCount(), ResourceHelper::PictureCount(6));
    EXPECT_EQ(List().iconSize(), QSize(128, 128));
    // The preview index follows the mouse, so it is still -1 although the first picture is already
    // shown.
    EXPECT_EQ(dialog.PreviewIndex(), -1);
    ASSERT_FALSE(Preview().pixmap().isNull()) << "the first picture is shown at start";
    // Images of different formats never compare equal, so both sides are converted to the same one
    // first.
    EXPECT_EQ(Preview().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              ResourceHelper::LoadCategoryPictures(6).front().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SystemResourcesTest, OkNeedsAChoice)
{
    TDlgSystemResources &dialog = Open(1);
    Click("btnOK");
    EXPECT_TRUE(dialog.isVisible()) << "stays open without a choice";
    // Comparing the whole list also proves that exactly one box was shown. The count at the end
    // shows that cancelling added none.
    EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("没有图片被选择，请点击图片选择，或者拖拽进行多选。")});
    Click("btnCancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(SystemResourcesTest, ThreeChosenByClicksOrByDraggingAFrame)
{
    TDlgSystemResources &dialog = Open(0);
    // The plain click starts the selection and the Control clicks add to it. The icons are clicked
    // in the order 4, 1, 2 to show that the result is sorted by position and not by click.
    ClickIcon(4);
    ClickIcon(1, Qt::ControlModifier);
    ClickIcon(2, Qt::ControlModifier);
    EXPECT_EQ(dialog.SelectedIndexes(), (QList<int>{1, 2, 4})) << "in list order";
    Click("btnOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(BoxCount(), 0);

    // A frame dragged from the gap left of the first icon over the first three.
    Open(0);
    const QRect first = List().visualItemRect(List().item(0));
    const QRect third = List().visualItemRect(List().item(2));
    // The drag below runs at one height, so it can only cover all three icons if they lie in one
    // row.
    ASSERT_EQ(first.top(), third.top()) << "the first three icons share a row";
    // Starting beside the icon makes the drag draw a selection frame instead of acting on the
    // icon. The x stays at 1 or more: an icon starting at 10 gives 9, one starting at 0 gives 1.
    const QPoint from(first.left() - 1 > 0 ? first.left() - 1 : 1, first.top() + 2);
    QTest::mousePress(List().viewport(), Qt::LeftButton, {}, from);
    // The frame grows through several moves of 20 pixels, as with a real mouse. The last step may
    // stop short of the third icon's centre, so the release names that point itself.
    for (int x = from.x(); x <= third.center().x(); x += 20)
        MoveTo(QPoint(x, first.center().y()));
    QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, third.center());
    // Read through m_dialog, because the second Open destroyed the picker that the local reference
    // was bound to.
    EXPECT_EQ(m_dialog->SelectedIndexes(), (QList<int>{0, 1, 2}));
}

TEST_F(SystemResourcesTest, PictureUnderTheMouseIsPreviewed)
{
    TDlgSystemResources &dialog = Open(3);
    MoveTo(IconCentre(5));
    EXPECT_EQ(dialog.PreviewIndex(), 5);
    // Index 5 counted from zero, so this is the sixth icon of the list.
    const QImage fifth = Preview().pixmap().toImage();
    EXPECT_EQ(fifth.size(), ResourceHelper::LoadPictureImage(3, 5).size()) << "at the picture's own size";
    MoveTo(IconCentre(5) + QPoint(3, 2));
    EXPECT_EQ(dialog.PreviewIndex(), 5);
    // Between two icons of a row lies no picture.
    const QRect left = List().visualItemRect(List().item(0));
    const QRect right = List().visualItemRect(List().item(1));
    // right() is inclusive, so icons that touch differ by 1 and leave no gap to test. With one
    // ending at 100 and the next starting at 110, the mouse goes to 105 and the preview must stay
    // on the last picture.
    if (right.left() - left.right() > 1) {
        MoveTo(QPoint((left.right() + right.left()) / 2, left.center().y()));
        EXPECT_EQ(dialog.PreviewIndex(), 5);
    }
    MoveTo(IconCentre(1));
    EXPECT_EQ(dialog.PreviewIndex(), 1);

    // Animation categories move.
    Open(8);
    MoveTo(IconCentre(3));
    // A movie on the label, rather than a still pixmap, is what marks a moving preview. The assert
    // guards the two calls that follow.
    ASSERT_NE(Preview().movie(), nullptr);
    EXPECT_TRUE(Preview().movie()->isValid());
    EXPECT_GT(Preview().movie()->frameCount(), 1);
}

TEST_F(SystemResourcesTest, MissingLibraryShowsAnEmptyList)
{
    // A library folder of the home root without the category stands in for a missing one.
    QDir().mkpath(m_home.path() + QStringLiteral("/library"));
    // Opened only after the empty library folder exists, since the picker has to find that folder
    // when it looks for its pictures.
    TDlgSystemResources &dialog = Open(2);
    EXPECT_EQ(dialog.PictureCount(), 0);
    EXPECT_TRUE(Preview().pixmap().isNull());
    // A fixed point is used because an empty list has no icon to aim at.
    MoveTo(QPoint(40, 40));
    EXPECT_EQ(dialog.PreviewIndex(), -1);
    Click("btnOK");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SystemResourcesTest, EachCategoryOfThePictureTreeOpensItsOwnPictures)
{
    // The tree's captions are the library's: the generator's check holds each category's
    // drawings to the caption of that number.
    Form();
    QTest::mouseClick(m_form->findChild<QPushButton *>(QStringLiteral("btnPictures")), Qt::LeftButton);
    auto *tree = m_form->findChild<QTreeWidget *>(QStringLiteral("treePictures"));
    ASSERT_TRUE(tree->isVisible());
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("图片"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("动画"));
    // Runs on across both groups and is not reset for the second: if the first group has 6 items,
    // the first item of the second is category 6.
    int category = 0;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i, ++category) {
            QTreeWidgetItem *node = tree->topLevelItem(g)->child(i);
            SCOPED_TRACE(node->text(0).toStdString());
            EXPECT_EQ(node->text(0), ResourceHelper::CategoryCaption(category));
            // Holds in both directions: an animated category under the first group fails just as a
            // still one under the second does.
            EXPECT_EQ(g == 1, ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(category)));
            // The value -1 means that the handler has not run. It writes to these locals by
            // reference, so the wait below must see it finish before the loop body ends.
            int opened = -1, shown = -1;
            ui_wait::OnModal<TDlgSystemResources>([&](TDlgSystemResources &picker) {
                opened = picker.Category();
                shown = picker.PictureCount();
                const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
                picker.grab().save((folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder))
                                   + QStringLiteral("/library-%1.png").arg(opened));
                QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
            });
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
            // The handler sets the number before it presses Cancel, so the wait also needs the
            // modal window gone. Otherwise the next click on the tree could be blocked by it.
            ASSERT_TRUE(ui_wait::WaitFor([&] { return opened >= 0 && !QApplication::activeModalWidget(); }));
            EXPECT_EQ(opened, category);
            EXPECT_EQ(shown, ResourceHelper::PictureCount(category));
            // Cancelled: the library stays in view for the next choice.
            if (!tree->isVisible())
                QTest::mouseClick(m_form->findChild<QPushButton *>(QStringLiteral("btnPictures")), Qt::LeftButton);
        }
    // Catches a tree with too few or too many items, which the checks inside the loop cannot
    // notice.
    EXPECT_EQ(category, ResourceHelper::CategoryCount);
}
