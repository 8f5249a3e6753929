// The table editor dialog, driven by mouse and keyboard.
#include "grid/uGridFile.h"
#include "table/uGridRenderer.h"
#include "tableeditor/uTableEditor.h"
#include "tableeditor/uTableEditorDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the table editor with mouse clicks and keys, first as a dialog built directly, then
// through TLattora::ShowDlg with the editor installed. The direct tests compare the dialog's
// table, preview and controls after each action. The last one queues an answer for the modal
// dialog, lets ShowDlg run it, and checks the saved grid file and the bitmaps passed to the
// callback. Typing needs an active window, because the open cell editor is found through the
// application's focus widget.
QTableWidget *Cells(QWidget &dialog) { return dialog.findChild<QTableWidget *>(QStringLiteral("tableCells")); }

template <class T>
T *Child(QWidget &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void ClickCell(QTableWidget *cells, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    // visualRect is in the viewport's coordinates, so the click goes to the viewport; sent to the
    // table itself it would be off by the headers.
    const QRect rect = cells->visualRect(cells->model()->index(row, column));
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Typing on a cell opens its editor with the first key; the rest goes to the editor.
void TypeIntoCell(QTableWidget *cells, int row, int column, const QString &text)
{
    ClickCell(cells, row, column);
    // "Hi" is sent as "H" to the table and "i" to the editor that this opens. With a single
    // character the rest is empty and only Return follows. The text must not be empty, or no
    // editor opens.
    QTest::keyClicks(cells, text.left(1));
    QCoreApplication::processEvents();
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, cells);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text on its next round of events.
    QCoreApplication::processEvents();
}

void ShowActive(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Black counts as unlit: one pixel with any red, green or blue is enough, and alpha is ignored. An
// image without pixels gives false.
bool HasLitPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) || qGreen(image.pixel(x, y)) || qBlue(image.pixel(x, y)))
                return true;
    return false;
}

TEST(TableEditorDialog, TypedTextAndFormatsGoIntoTheTable)
{
    TTableEditorDialog dialog(TGridTable(2, 2), 2);
    ShowActive(dialog);
    QTableWidget *cells = Cells(dialog);
    // An empty table leaves the preview dark, so the lit pixels found after typing come from the
    // new text.
    EXPECT_FALSE(HasLitPixels(dialog.Preview()));
    TypeIntoCell(cells, 1, 0, QStringLiteral("Hi"));
    EXPECT_EQ(dialog.Table().Cell(1, 0).Text, QStringLiteral("Hi"));
    EXPECT_TRUE(HasLitPixels(dialog.Preview()));

    ClickCell(cells, 1, 0);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnBold"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnAlignRight"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Table().Cell(1, 0).Bold);
    EXPECT_EQ(dialog.Table().Cell(1, 0).HorzAlign, TGridAlign::End);
    EXPECT_FALSE(dialog.Table().Cell(0, 0).Bold);

    // The format controls follow the current cell.
    ClickCell(cells, 0, 0);
    EXPECT_FALSE(Child<QToolButton>(dialog, "btnBold")->isChecked());
    ClickCell(cells, 1, 0);
    EXPECT_TRUE(Child<QToolButton>(dialog, "btnBold")->isChecked());

    QSpinBox *size = Child<QSpinBox>(dialog, "spnFontSize");
    size->setFocus();
    // With the old number selected, the typed digits replace it. The table is checked without
    // Return or a change of focus, so the value has to apply while it is being typed.
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("20"));
    EXPECT_EQ(dialog.Table().Cell(1, 0).FontSize, 20);
}

TEST(TableEditorDialog, BordersRowsColumnsAndSizes)
{
    TTableEditorDialog dialog(TGridTable(3, 3), 2);
    ShowActive(dialog);
    QTableWidget *cells = Cells(dialog);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnBorderNone"), Qt::LeftButton);
    // Select the top-left 2 x 2 block and frame it.
    ClickCell(cells, 0, 0);
    // Shift extends the selection from the cell clicked before, giving rows 0 to 1 and columns 0
    // to 1.
    ClickCell(cells, 1, 1, Qt::ShiftModifier);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnBorderOutside"), Qt::LeftButton);
    const TGridTable &t = dialog.Table();
    EXPECT_GT(t.Cell(0, 0).Left.Width, 0);
    EXPECT_GT(t.Cell(0, 0).Top.Width, 0);
    // The right edge of (0, 0) lies inside the block, so the frame leaves it out; (1, 1) gets the
    // right and bottom sides instead.
    EXPECT_EQ(t.Cell(0, 0).Right.Width, 0);
    EXPECT_GT(t.Cell(1, 1).Right.Width, 0);
    EXPECT_GT(t.Cell(1, 1).Bottom.Width, 0);
    EXPECT_EQ(t.Cell(2, 2).Left.Width, 0);

    QTest::mouseClick(Child<QToolButton>(dialog, "btnBorderAll"), Qt::LeftButton);
    EXPECT_GT(dialog.Table().Cell(0, 0).Right.Width, 0);
    // Taking the borders away also takes the neighbours' facing edges.
    ClickCell(cells, 0, 0);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnBorderNone"), Qt::LeftButton);
    // The line between two cells is stored in both, as the right of (0, 0) and the left of (0, 1).
    // Clearing one side only would leave a border behind.
    EXPECT_EQ(dialog.Table().Cell(0, 1).Left.Width, 0);
    EXPECT_EQ(dialog.Table().Cell(1, 0).Top.Width, 0);

    ClickCell(cells, 1, 1);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnInsertRow"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(dialog, "btnDeleteColumn"), Qt::LeftButton);
    // One row added to three gives 4, one column taken from three gives 2, and the grid on screen
    // has to follow the table.
    EXPECT_EQ(dialog.Table().RowCount(), 4);
    EXPECT_EQ(dialog.Table().ColumnCount(), 2);
    EXPECT_EQ(cells->rowCount(), 4);

    ClickCell(cells, 0, 1);
    QSpinBox *width = Child<QSpinBox>(dialog, "spnColumnWidth");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("30"));
    EXPECT_EQ(dialog.Table().ColumnWidth(1), 30);
    EXPECT_EQ(cells->columnWidth(1), 30);
}

// The modal dialog that Run shows, answered when it appears.
void WhenDialogShows(const std::function<void(TTableEditorDialog &)> &answer)
{
    // Reposts itself until the dialog is the active modal window, so it may be queued well before
    // ShowDlg opens it. It must be paired with a call that does show the dialog, or it stays
    // queued and answers a later one.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<TTableEditorDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenDialogShows(answer);
            return;
        }
        answer(*dialog);
    });
}

TEST(TableEditor, EditingSavesTheGridFileAndRendersIt)
{
    // The installed editor is shared by the whole process; it is kept here and put back at the end
    // for the tests that follow.
    const TLattora::TEditor installed = TLattora::Editor();
    TTableEditor::Install();
    QTemporaryDir dir;
    const QString grid = dir.filePath(QStringLiteral("vq7.cgr"));
    const QString cellsFile = dir.filePath(QStringLiteral("cells.txt"));
    QFile file(cellsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name\tQty\nPear\t4\n");
    file.close();
    QList<QImage> rendered;
    TLattora::SetCallback([&](const QImage &bitmap, int, int, int, int) { rendered << bitmap; });

    // Cancel: nothing saved, nothing rendered.
    WhenDialogShows([](TTableEditorDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(TLattora::ShowDlg(grid, QString(), cellsFile, true, 2));
    EXPECT_FALSE(QFile::exists(grid));

    WhenDialogShows([](TTableEditorDialog &d) {
        EXPECT_EQ(d.Table().Cell(1, 0).Text, QStringLiteral("Pear"));
        ShowActive(d);
        // Typing replaces the 4 that came from the text file, so the saved 5 proves that the edit
        // reached the grid file.
        TypeIntoCell(Cells(d), 1, 1, QStringLiteral("5"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_TRUE(TLattora::ShowDlg(grid, QString(), cellsFile, true, 2));
    const TGridTable saved = TGridFile::Load(grid);
    EXPECT_EQ(saved.Cell(0, 1).Text, QStringLiteral("Qty"));
    EXPECT_EQ(saved.Cell(1, 1).Text, QStringLiteral("5"));
    // Exactly one bitmap: the cancelled run added none. The assertion also guards the access to
    // rendered[0].
    ASSERT_EQ(rendered.size(), 1);
    EXPECT_EQ(rendered[0].size(), TGridRenderer::LayOut(saved).Size);

    // An existing file opens as it was saved; rendering only needs no dialog.
    WhenDialogShows([](TTableEditorDialog &d) {
        EXPECT_EQ(d.Table().Cell(1, 1).Text, QStringLiteral("5"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(TLattora::ShowDlg(grid, QString(), QString(), true, 2));
    // With false as the fourth argument no dialog opens, so no answer is queued; the saved file is
    // rendered directly and brings the count to 2.
    EXPECT_TRUE(TLattora::ShowDlg(grid, QString(), QString(), false, 2));
    EXPECT_EQ(rendered.size(), 2);
    // The callback holds a reference to the local list, so it is removed before the list goes out
    // of scope.
    TLattora::SetCallback(nullptr);
    TLattora::Start(installed);
}

} // namespace
