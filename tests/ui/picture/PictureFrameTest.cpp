// The picture frame in the main window: adding every item kind from its tool bar and the
// library tree, the list and its current item, reordering and deleting, double clicks that
// open each kind in its editor, and the card showing what the canvas shows.
#include "../MainFormFixture.h"

#include "../../cardfiles/CardWordsPicture.h"

#include "CountingWebServer.h"
#include "LinkedOfficeDocuments.h"
#include "PeakMemory.h"
#include "TestGif.h"
#include "TestPng.h"
#include "frames/uFrameOptionPicture.h"
#include "led/uResourceHelper.h"
#include "office/OfficeFixtures.h"
#include "office/convert/uNetworkFence.h"
#include "picture/PicEditMainForm.h"
#include "picture/uDialogSystemResources.h"
#include "regions/uPictureRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "tableeditor/uTableEditor.h"
#include "tableeditor/uTableEditorDialog.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uCardSnapshot.h"
#include "matrices/uMatrixType.h"
#include "uProjectFiles.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <QCheckBox>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace ui_fixture;

namespace {

QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Tests work through the main window: OpenWithPictureRegion builds and selects a region, the click
// helpers drive the frame's tool bar and list, and Region and Lines read back the model and what
// the user sees. File names, answers and dialog handlers are queued before the click that needs
// them, because the click may not return until the dialog is closed.
class PictureFrameTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        TTableEditor::Install();
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        TLattora::Start(nullptr);
    }
    // A project with one picture region of 64 x 32 on a 256 x 64 screen, selected.
    TMainForm &OpenWithPictureRegion(int colorCount = 1)
    {
        // The project is saved and named as the last one before Form() is called, since the node
        // selected afterwards belongs to that project.
        const QString file = ProjectPath(QStringLiteral("pictures.qdp"));
        TLedFactoryList screens;
        BuildProject(screens, {{{{1}}}});
        // The nested list gives one screen with one program and one region, which is the node (0,
        // 0, 0) selected below.
        TRegionInfo &region = *screens[0]->Programs()[0]->Regions()[0];
        region.BaseInfo().SetWidth(64);
        region.BaseInfo().SetHeight(32);
        // The mode is one less than the colour count: 1, 2 and 3 colours give modes 0, 1 and 2.
        // Screen and control card are set together so that they agree.
        screens[0]->MonitorInfo().SetColorMode(colorCount - 1);
        screens[0]->MonitorInfo().ControlCardInfo().SetColorCount(colorCount);
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, file);
        SetLastProject(file);
        TMainForm &form = Form();
        Select(Node(0, 0, 0));
        return form;
    }
    TFrameOptionPicture &Frame() { return *m_form->findChild<TFrameOptionPicture *>(QStringLiteral("frmOptionPicture")); }
    QListWidget &List() { return *Frame().ListBoxFiles(); }
    // Asks the frame each time, so it is the region the frame edits now and not the one it had
    // when the test began. A picture region has to be selected.
    TPictureRegionInfo &Region() { return *Frame().PictureRegion(); }
    QStringList Lines()
    {
        QStringList lines;
        for (int i = 0; i < List().count(); ++i)
            lines << List().item(i)->text();
        return lines;
    }
    void ClickTool(const char *name)
    {
        auto *button = Frame().findChild<QToolButton *>(QLatin1String(name));
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on and
        // fails at its own checks.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        // Runs what the click has queued, so callers can check the result at once.
        QCoreApplication::processEvents();
    }
    void ClickLine(int line)
    {
        // The item's rectangle is in viewport coordinates, so the line is scrolled into view
        // before its centre is clicked.
        List().scrollToItem(List().item(line));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(List().item(line)).center());
    }
    void DoubleClickLine(int line)
    {
        const QPoint at = List().visualItemRect(List().item(line)).center();
        // A double click on a desktop starts with an ordinary click, so one is sent first and the
        // line is already current when the double click arrives.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // A picture of the user's own, outside the project folder.
    QString UserFile(const QString &name) const { return m_user.path() + QLatin1Char('/') + name; }
    QString UserPicture(const QString &name, QSize size, QRgb colour)
    {
        QString path = UserFile(name);
        // Written as PNG whatever the name says. The checks compare exact colours, and PNG keeps
        // them.
        EXPECT_TRUE(Filled(size, colour).save(path, "PNG"));
        return path;
    }
    QString UserGif(const QString &name)
    {
        QString path = UserFile(name);
        // Three frames of different colours, which the tests later count as three pages.
        WriteBytes(path, MakeAnimatedGif({Filled(QSize(8, 8), qRgb(255, 0, 0)), Filled(QSize(8, 8), qRgb(0, 255, 0)),
                                          Filled(QSize(8, 8), qRgb(0, 0, 255))}));
        return path;
    }
    // Accepts the table editor when it comes up, after Check looked at it.
    void AcceptTableEditor(std::function<void(TTableEditorDialog &)> check = {})
    {
        // The handler is kept until the dialog appears, after this function has returned, so it
        // owns the check by moving it in. What the check itself captured by reference must still
        // exist when the dialog comes up.
        OnModal<TTableEditorDialog>([check = std::move(check)](TTableEditorDialog &editor) {
            if (check)
                check(editor);
            editor.accept();
        });
    }
    // Picks pictures of a category through the library tree and the picker.
    void AddFromLibrary(int group, int category, const QList<int> &pictures)
    {
        // Registered before the tree is clicked, because that click brings the picker up. The
        // picture numbers are captured by value for the same reason.
        OnModal<TDlgSystemResources>([pictures](TDlgSystemResources &picker) {
            auto *list = picker.findChild<QListWidget *>(QStringLiteral("ListViewResources"));
            // The first click is plain and starts a new selection; the following ones hold Ctrl
            // and add to it. With {3, 5} both pictures are selected when the button is pressed.
            for (int i = 0; i < pictures.size(); ++i)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                                  list->visualItemRect(list->item(pictures[i])).center());
            QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        // The library tree takes the place of the project tree, so it has to be brought up before
        // one of its nodes can be clicked.
        QTest::mouseClick(m_form->findChild<QPushButton *>(QStringLiteral("btnPictures")), Qt::LeftButton);
        auto *tree = m_form->findChild<QTreeWidget *>(QStringLiteral("treePictures"));
        QTreeWidgetItem *node = tree->topLevelItem(group)->child(category);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QCoreApplication::processEvents();
    }

    // Adds a Word item through the tool bar: the editor converts Document and is accepted
    // once it is done. The text it showed.
    QString AddWordThroughTheEditor(const QString &document)
    {
        // Answers the file dialog that the tool button opens; the editor handler below deals with
        // what comes after it.
        m_dialogs->Push(document);
        QString converted;
        OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &editor) {
            // Waits for the conversion to start before waiting for its end. With the second wait
            // alone, an editor that had not begun yet would count as finished and be accepted
            // empty. The longer limit, three minutes, leaves room for a slow conversion.
            EXPECT_TRUE(WaitFor([&] { return editor.Converting(); }, 5000));
            EXPECT_TRUE(WaitFor([&] { return !editor.Converting(); }, 180000));
            converted = editor.Editor()->toPlainText();
            editor.accept();
        });
        ClickTool("ToolButtonAddWord");
        return converted;
    }

    QTemporaryDir m_user;
};

TEST_F(PictureFrameTest, PictureAndGifFilesBecomeItemsShownOnTheCanvas)
{
    OpenWithPictureRegion(3);
    EXPECT_TRUE(Lines().isEmpty());
    m_dialogs->Push(UserPicture(QStringLiteral("red.png"), QSize(16, 8), qRgb(255, 0, 0)));
    ClickTool("ToolButtonAddPicture");
    m_dialogs->Push(UserGif(QStringLiteral("moving.GIF")));
    ClickTool("ToolButtonAddPicture");
    // An empty name stands for a cancelled file dialog: no line and no message may come of it,
    // which the counts below confirm.
    m_dialogs->Push(QString()); // cancelled
    ClickTool("ToolButtonAddPicture");

    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("(图片) red.png"), QStringLiteral("(GIF动画) moving.GIF")}));
    ASSERT_EQ(Region().Items().Count(), 2);
    EXPECT_EQ(Region().Items().GetItem(0).GetRtfType(), rtPicture);
    EXPECT_EQ(Region().Items().GetItem(1).GetRtfType(), rtGif) << "a .GIF in any case is an animation";
    EXPECT_EQ(Region().Items().GetItem(0).GetFullFileName(), UserFile(QStringLiteral("red.png")));
    // The filter offers each ending in small and capital letters, since file names can differ by
    // case.
    EXPECT_EQ(m_dialogs->Requests().front().Filter,
              QStringLiteral("图片文件(*.BMP;*.JPG;*.GIF;*.PNG) (*.bmp *.BMP *.jpg *.JPG *.gif *.GIF *.png *.PNG)"));
    // The last item added is the current one in the list and in the region, and the cancelled
    // dialog has not changed that. The page count below therefore belongs to the animation with
    // its three frames.
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(Region().CurrentItemIndex(), 1);
    EXPECT_EQ(Region().PageCount(), 3) << "one page per frame";

    // The selected line is the item the canvas shows.
    ClickLine(0);
    EXPECT_EQ(Region().CurrentItemIndex(), 0);
    // The file has 8 rows, so red in row 10 shows that the picture was enlarged: 16 x 8 becomes 64
    // x 32. The mask drops the alpha byte from the comparison.
    EXPECT_EQ(Region().ContentBitmap().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(m_form->Modified());

    // A picture no reader takes is refused with a message.
    const QString damaged = UserFile(QStringLiteral("damaged.png"));
    // The name ends in .png but the bytes are no picture. Two items and exactly one message
    // afterwards show that the refusal is the single box of this test so far.
    WriteBytes(damaged, QByteArrayLiteral("not a picture"));
    m_dialogs->Push(damaged);
    ClickTool("ToolButtonAddPicture");
    EXPECT_EQ(Region().Items().Count(), 2);
    ASSERT_EQ(BoxCount(), 1);
    EXPECT_TRUE(BoxTexts().front().startsWith(QStringLiteral("无法读取图片文件："))) << BoxTexts().front().toStdString();
}

TEST_F(PictureFrameTest, LibraryAndTableItemsReorderAndDeleteByTheCurrentItemRules)
{
    OpenWithPictureRegion();
    // The library adds to a region of its own: the project had one and has two afterwards. From
    // here on Region() is the new one.
    AddFromLibrary(0, 6, {3, 5}); // 符号
    ASSERT_NE(Frame().PictureRegion(), nullptr);
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("(系统) 符号_6_3"), QStringLiteral("(系统) 符号_6_5")}));
    EXPECT_EQ(m_form->Screens()[0]->Programs()[0]->Regions().Count(), 2) << "a new picture region";
    EXPECT_EQ(Region().Items().GetItem(1).Category(), 6);
    EXPECT_EQ(Region().Items().GetItem(1).PictureIndex(), 5);
    EXPECT_FALSE(m_form->findChild<QTreeWidget *>(QStringLiteral("treePictures"))->isVisible())
        << "the project tree is shown again";

    AcceptTableEditor();
    ClickTool("ToolButtonAddGrid");
    ASSERT_EQ(Region().Items().Count(), 3);
    const TRtfRegion &table = Region().Items().GetItem(2);
    EXPECT_EQ(table.GetRtfType(), rtGrid);
    // The table is stored under a generated name, so just its beginning can be checked, and later
    // lines are built from FileName().
    EXPECT_TRUE(table.FileName().startsWith(QStringLiteral("vq"))) << table.FileName().toStdString();
    EXPECT_TRUE(QFileInfo::exists(table.GetFullFileName()));
    EXPECT_TRUE(QFileInfo::exists(table.GetBitmapFileName())) << "the rendering came back";
    EXPECT_EQ(Lines().last(), QStringLiteral("(表格) ") + table.FileName());
    // Kept as an address to follow the item itself. Reordering and deleting its neighbours must
    // not move or copy it, since the pointer is read again after each of these steps.
    const TRtfRegion *tableItem = &table;

    // Up and down move the item with its line; the selection follows.
    ClickLine(2);
    ClickTool("ToolButtonUp");
    EXPECT_EQ(Lines()[1], QStringLiteral("(表格) ") + tableItem->FileName());
    EXPECT_EQ(&Region().Items().GetItem(1), tableItem);
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(Region().CurrentItemIndex(), 1);
    ClickLine(0);
    ClickTool("ToolButtonUp");
    EXPECT_EQ(Lines()[0], QStringLiteral("(系统) 符号_6_3")) << "the first stays first";
    ClickLine(2);
    ClickTool("ToolButtonDown");
    EXPECT_EQ(Lines()[2], QStringLiteral("(系统) 符号_6_5")) << "the last stays last";

    // Delete: the previous item becomes current, the first when the first went.
    m_answers->Push(IDNO);
    ClickTool("ToolButtonDelete");
    EXPECT_EQ(Region().Items().Count(), 3);
    m_answers->Push(IDYES);
    ClickTool("ToolButtonDelete");
    EXPECT_EQ(Lines().size(), 2);
    EXPECT_EQ(Region().CurrentItemIndex(), 1);
    EXPECT_EQ(List().currentRow(), 1);
    ClickLine(0);
    m_answers->Push(IDYES);
    ClickTool("ToolButtonDelete");
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("(表格) ") + tableItem->FileName()});
    EXPECT_EQ(Region().CurrentItemIndex(), 0);
    EXPECT_EQ(List().currentRow(), 0);
    // The first message of the whole test is this question, so adding, moving and the table editor
    // have shown none.
    EXPECT_EQ(BoxTexts()[0], QStringLiteral("确认要删除吗？"));

    // Without a selected line only the prompt; the only item leaves nothing selected.
    List().clearSelection();
    List().setCurrentRow(-1);
    ClickTool("ToolButtonDelete");
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("请选择要删除的文件！"));
    ClickLine(0);
    m_answers->Push(IDYES);
    ClickTool("ToolButtonDelete");
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(Region().CurrentItemIndex(), -1);
    EXPECT_EQ(List().currentRow(), -1);
    // Counts boxes instead of comparing texts: with nothing in the list there is neither a
    // question nor the prompt to select a file.
    const int boxes = BoxCount();
    ClickTool("ToolButtonDelete");
    EXPECT_EQ(BoxCount(), boxes) << "an empty list asks nothing";
}

TEST_F(PictureFrameTest, ShowPathPutsTheProjectFolderInFront)
{
    OpenWithPictureRegion();
    AcceptTableEditor();
    ClickTool("ToolButtonAddGrid");
    // The name as stored, without a folder. The tick changes just the line: with it the project
    // folder and a slash come in front, and the second click brings the short form back.
    const QString stored = Region().Items().GetItem(0).FileName();
    ASSERT_FALSE(stored.startsWith(QLatin1Char('/'))) << "stored inside the project folder";
    auto *showPath = Frame().findChild<QCheckBox *>(QStringLiteral("chkShowPath"));
    QTest::mouseClick(showPath, Qt::LeftButton);
    EXPECT_EQ(Lines().front(), QStringLiteral("(表格) ") + ProjectFiles::ProjectFolder() + QLatin1Char('/') + stored);
    QTest::mouseClick(showPath, Qt::LeftButton);
    EXPECT_EQ(Lines().front(), QStringLiteral("(表格) ") + stored);
}

TEST_F(PictureFrameTest, DoubleClickOpensEachKindInItsEditor)
{
    OpenWithPictureRegion(3);
    const QString mine = UserPicture(QStringLiteral("photo.png"), QSize(32, 32), qRgb(0, 200, 0));
    const QByteArray before = ReadBytes(mine);
    m_dialogs->Push(mine);
    ClickTool("ToolButtonAddPicture");

    // The picture editor: "确定" gives the item a file of its own in the project folder.
    QString written;
    // The handler closes the editor with reject(), and the item still takes the new file. Saving
    // hands the file over, not accepting the dialog.
    OnModal<TFormPicEdit>([&](TFormPicEdit &editor) {
        EXPECT_EQ(editor.FileName(), mine);
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        written = editor.SavedFile();
        editor.reject();
    });
    DoubleClickLine(0);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(ReadBytes(mine), before) << "the user's file is byte for byte the same";
    EXPECT_EQ(Region().Items().GetItem(0).GetFullFileName(), written);
    EXPECT_EQ(QImage(written).size(), QSize(64, 32)) << "the region's LED size";
    EXPECT_EQ(Lines().front(), QStringLiteral("(图片) ") + QFileInfo(written).fileName());
    // A 32 x 32 picture in the 64 x 32 region fills the left 32 columns, so column 5 is green and
    // column 50 black.
    EXPECT_NE(qGreen(Region().ContentBitmap().pixel(5, 5)), 0);
    EXPECT_EQ(Region().ContentBitmap().pixel(50, 5) & 0xFFFFFF, 0u) << "原图 keeps the aspect: black beside it";

    // The table editor on a table item.
    AcceptTableEditor();
    ClickTool("ToolButtonAddGrid");
    // Set from inside the handler, so it proves that the double click opened the table editor. The
    // earlier handler was used up when the table was added.
    bool tableShown = false;
    AcceptTableEditor([&](TTableEditorDialog &) { tableShown = true; });
    DoubleClickLine(1);
    EXPECT_TRUE(tableShown);

    // A library picture has no file: nothing happens. A removed file is reported.
    Frame().AddLibraryPicture(QStringLiteral("符号_6_1"));
    const int boxes = BoxCount();
    DoubleClickLine(2);
    EXPECT_EQ(BoxCount(), boxes);
    // Removes the file the picture editor wrote, which item 0 now refers to. The item is kept in
    // the list although its file is gone.
    QFile::remove(written);
    DoubleClickLine(0);
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("文件不存在！"));
    EXPECT_EQ(Region().Items().Count(), 3) << "the item stays";
}

TEST_F(PictureFrameTest, APictureTooLargeForTheItemIsNamedSoByTheEditorInEitherLanguage)
{
    // 81 MB at four bytes a pixel, but 16 bits a channel: more than the reader takes, so
    // the item shows nothing; the editor, opened on it, says why instead of nothing.
    TMainForm &form = OpenWithPictureRegion(3);
    const QString deep = UserFile(QStringLiteral("deep.png"));
    // 4500 x 4500 at 16 bits for each of four channels is 162,000,000 bytes decoded, from a file
    // of less than 1 MiB.
    WriteBytes(deep, TestLargePng({4500, 4500}, 16, 0xFFFF0000, 0xFF0000FF));
    ASSERT_LT(QFileInfo(deep).size(), 1 << 20);
    m_dialogs->Push(deep);
    ClickTool("ToolButtonAddPicture");
    // The picture is added as an item even though it is too large to show, so there is a line to
    // double-click.
    ASSERT_EQ(Region().Items().Count(), 1);
    // Chinese comes first because the interface starts in it; the second round switches and
    // repeats the same double click.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh-CN");
        if (english) {
            for (QAction *action : form.findChild<QMenu *>(QStringLiteral("mnuLanguage"))->actions())
                if (action->text() == QLatin1String("English"))
                    action->trigger();
            QCoreApplication::processEvents();
        }
        // Should the editor come up all the same, it is closed and said so.
        bool opened = false;
        // A modal editor would hold DoubleClickLine until somebody closed it. The timer looks
        // every 5 ms and closes it, so an unexpected editor becomes a failed check rather than a
        // test that never ends.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&opened] {
            if (auto *editor = qobject_cast<TFormPicEdit *>(QApplication::activeModalWidget())) {
                opened = true;
                editor->reject();
            }
        });
        watch.start();
        const int boxes = BoxCount();
        // Measured over the double click alone. A decoded picture would need at least 81 MB, so
        // growth below 64 shows that the size was read without decoding the frame.
        const TPeakMemory peak;
        DoubleClickLine(0);
        if (peak.Available()) {
            EXPECT_LT(peak.GrowthMB(), 64) << "the picture was decoded";
        }
        EXPECT_FALSE(opened);
        ASSERT_EQ(BoxCount(), boxes + 1);
        const QString told = BoxTexts().back();
        EXPECT_TRUE(told.contains(english ? QStringLiteral("is too large") : QStringLiteral("太大"))) << told.toStdString();
        // The message has to give the size and the file name, so the user can tell which picture
        // is meant and why it was refused.
        EXPECT_TRUE(told.contains(QStringLiteral("4500"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QFileInfo(deep).fileName())) << told.toStdString();
        // A still picture has no frames to count.
        EXPECT_FALSE(told.contains(english ? QStringLiteral("frame") : QStringLiteral("帧"))) << told.toStdString();
    }
}

TEST_F(PictureFrameTest, OnlyFittingRegularFilesGoToTheDesktop)
{
    OpenWithPictureRegion();
    QStringList opened;
    // Takes the place of the desktop call: files are noted down and nothing is started. Returning
    // true reports success, so no message comes from a failed start.
    Frame().SetDesktopOpener([&](const QString &file) {
        opened << file;
        return true;
    });
    // This one lies outside the project folder too, but it came through the file dialog. The item
    // from elsewhere.gif below was named by the project alone and must not open.
    const QString picked = UserGif(QStringLiteral("picked.gif"));
    m_dialogs->Push(picked);
    ClickTool("ToolButtonAddPicture");

    // Items as a project may name them, in the project folder and outside it.
    const QString folder = ProjectFiles::ProjectFolder() + QLatin1Char('/');
    WriteBytes(folder + QStringLiteral("launcher.desktop"), QByteArrayLiteral("[Desktop Entry]\nExec=false\n"));
    WriteBytes(folder + QStringLiteral("script.gif"), QByteArrayLiteral("#!/bin/sh\nfalse\n"));
    // The name says GIF, but the file is a script its owner may execute.
    QFile::setPermissions(folder + QStringLiteral("script.gif"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A link with a fitting name whose target is the desktop entry, so the name alone cannot
    // decide.
    QFile::link(folder + QStringLiteral("launcher.desktop"), folder + QStringLiteral("link.gif"));
    WriteBytes(folder + QStringLiteral("inside.gif"), MakeAnimatedGif({Filled(QSize(4, 4), qRgb(9, 9, 9))}));
    WriteBytes(folder + QStringLiteral("letter.docx"), QByteArrayLiteral("PK not really a document"));
    const QString outside = UserGif(QStringLiteral("elsewhere.gif"));
    const struct
    {
        int Kind;
        QString Name;
        bool Opens;
    } cases[] = {
        {rtGif, QStringLiteral("launcher.desktop"), false},
        {rtGif, QStringLiteral("script.gif"), false},
        {rtGif, QStringLiteral("link.gif"), false},
        {rtGif, outside, false},
        {rtGif, QStringLiteral("letter.docx"), false},
        {rtGif, QStringLiteral("inside.gif"), true},
    };
    for (const auto &c : cases)
        Region().AddItem(c.Kind, c.Name, false, false);
    // The items were added behind the frame's back. Selecting the program and then the region
    // again makes the list show them: one picked file and six cases, seven lines.
    Select(Node(0, 0));
    Select(Node(0, 0, 0));
    ASSERT_EQ(List().count(), 7);

    DoubleClickLine(0);
    EXPECT_EQ(opened, QStringList{QFileInfo(picked).canonicalFilePath()}) << "picked in this run";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].Name.toStdString());
        opened.clear();
        const int boxes = BoxCount();
        DoubleClickLine(i + 1);
        EXPECT_EQ(opened.size(), cases[i].Opens ? 1 : 0);
        // A refused file gives exactly one message and one that opens gives none.
        EXPECT_EQ(BoxCount(), boxes + (cases[i].Opens ? 0 : 1));
    }
}

TEST_F(PictureFrameTest, WordDocumentOfAProjectOpensOnTheDesktop)
{
    SKIP_WITHOUT_SOFFICE();
    // The document is made from HTML by the office program itself, so the test needs no stored
    // file. The macro above skips the test where that program is not installed.
    const QString docx = OfficeFixtures::MakeWithOffice(m_user.path(), QStringLiteral("letter.html"),
                                                        OfficeFixtures::NumberedParagraphs(2),
                                                        QStringLiteral("docx:MS Word 2007 XML"),
                                                        QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    OpenWithPictureRegion();
    const QString inProject = ProjectFiles::ProjectFolder() + QStringLiteral("/letter.docx");
    // Copied into the project folder and added by its bare name, as a project refers to a file of
    // its own.
    ASSERT_TRUE(QFile::copy(docx, inProject));
    QStringList opened;
    Frame().SetDesktopOpener([&](const QString &file) {
        opened << file;
        return true;
    });
    Region().AddItem(rtWord, QStringLiteral("letter.docx"), false, false);
    Select(Node(0, 0));
    Select(Node(0, 0, 0));
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("(WORD) letter.docx")});
    DoubleClickLine(0);
    // Compared as canonical paths, so a link in the path of the test folder cannot make the same
    // file look different.
    EXPECT_EQ(opened, QStringList{QFileInfo(inProject).canonicalFilePath()});
}

TEST_F(PictureFrameTest, ExcelSheetBecomesAPrefilledTableAndItsTextFileGoes)
{
    SKIP_WITHOUT_SOFFICE();
    const QString xlsx = OfficeFixtures::MakeWithOffice(m_user.path(), QStringLiteral("sheet.csv"),
                                                        QStringLiteral("名称\t数量\n苹果\t3\n").toUtf8(),
                                                        QStringLiteral("xlsx:Calc Office Open XML"),
                                                        QStringLiteral("Text - txt - csv (StarCalc):9,34,76"));
    ASSERT_FALSE(xlsx.isEmpty());
    OpenWithPictureRegion();
    // The sheet passes through a text file in this folder. It must exist while the table editor is
    // open and be gone afterwards, whether the conversion succeeded or failed.
    const QDir temp(AppPaths::TempFolder());
    m_dialogs->Push(xlsx);
    QStringList cells;
    AcceptTableEditor([&](TTableEditorDialog &editor) {
        auto *table = editor.findChild<QTableWidget *>(QStringLiteral("tableCells"));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        EXPECT_TRUE(temp.entryList({QStringLiteral("*.txt")}, QDir::Files).size() == 1) << "the text is there meanwhile";
    });
    ClickTool("ToolButtonAddExcel");
    EXPECT_EQ(cells, (QStringList{QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("苹果"),
                                  QStringLiteral("3")}));
    ASSERT_EQ(Region().Items().Count(), 1);
    // The item is a table and not an Excel document: the sheet is only the source of its first
    // content.
    EXPECT_EQ(Region().Items().GetItem(0).GetRtfType(), rtGrid);
    EXPECT_TRUE(temp.entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
    EXPECT_EQ(m_dialogs->Requests().back().Filter,
              QStringLiteral("Excel文档(*.xls;*.xlsx) (*.xls *.XLS *.xlsx *.XLSX)"));

    // A conversion that fails adds nothing, says so, and leaves no text behind.
    Frame().SetExcelConverter([](const QString &, const QString &text) {
        WriteBytes(text, QByteArrayLiteral("half\twritten\n"));
        return false;
    });
    m_dialogs->Push(xlsx);
    ClickTool("ToolButtonAddExcel");
    // Still the one table from the first half: the failed sheet has added no item.
    EXPECT_EQ(Region().Items().Count(), 1);
    EXPECT_TRUE(BoxTexts().back().startsWith(QStringLiteral("Excel文档无法转换为表格："))) << BoxTexts().back().toStdString();
    EXPECT_TRUE(temp.entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
}

TEST_F(PictureFrameTest, CardPageLightsWhatTheCanvasShows)
{
    TMainForm &form = OpenWithPictureRegion(2);
    // Half red, half black, in a picture the region stretches.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // Even rows are red in their left ten columns, odd rows in their right ten. Half of the
    // picture is lit in a pattern that changes from row to row, so a shifted or mirrored copy
    // would not match.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x + (y % 2) * 10, y, qRgb(255, 0, 0));
    const QString file = UserFile(QStringLiteral("half.png"));
    ASSERT_TRUE(picture.save(file));
    m_dialogs->Push(file);
    ClickTool("ToolButtonAddPicture");

    TLedFactory &screen = *form.Screens()[0];
    // Gives the planes, area and context that a card upload of this screen is built from, and the
    // pages below are made with them.
    TCardScreen content = TCardSnapshot::ScreenOf(screen);
    TProgramInfo &program = *screen.Programs()[0];
    const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
        MatrixType::mtTeleText, TRegionSubject(Region(), program), content.PlaneCount(), content.Area(),
        content.Context);
    // Pick returns the base type, and the page words are in this derived one. pages points into
    // the object that built owns, so built has to outlive it.
    const auto *pages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
    ASSERT_NE(pages, nullptr);
    // A still picture makes a single page, so the first page is the whole content.
    ASSERT_EQ(pages->PageWords.size(), 1u);
    const QImage onCard = CardWordsPicture(pages->PageWords.front(), 64, 32, content.PlaneCount());
    const QImage shown = Region().ContentBitmap().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), onCard.size());
    int differing = 0;
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Each comparison adds 0 or 1 to its counter. Alpha is masked out, because just the
            // colours have to agree.
            differing += (shown.pixel(x, y) & 0xFFFFFF) != (onCard.pixel(x, y) & 0xFFFFFF);
            lit += (shown.pixel(x, y) & 0xFFFFFF) != 0;
        }
    EXPECT_EQ(differing, 0) << "the card shows the canvas";
    // Two black pictures would also differ nowhere. About half of the 2048 pixels should be lit,
    // so asking for more than 512 leaves room for the scaling and still rules out an empty page.
    EXPECT_GT(lit, 64 * 32 / 4);
}

TEST_F(PictureFrameTest, PicturesOfTheFrameTheEditorAndThePickerInChineseAndEnglish)
{
    TMainForm &form = OpenWithPictureRegion(3);
    // A fixed window size keeps the saved pictures alike from run to run.
    form.resize(1366, 768);
    m_dialogs->Push(UserPicture(QStringLiteral("sunrise.png"), QSize(64, 32), qRgb(255, 160, 0)));
    ClickTool("ToolButtonAddPicture");
    m_dialogs->Push(UserGif(QStringLiteral("banner.gif")));
    ClickTool("ToolButtonAddPicture");
    Frame().AddLibraryPicture(QStringLiteral("符号_6_2"));
    // The variable names a folder where the pictures are kept for looking at. Without it they go
    // to the home folder of the test.
    const QByteArray env = qgetenv("PAVIX_UI_PICTURES");
    const QString folder = env.isEmpty() ? m_home.path() : QString::fromLocal8Bit(env);
    QDir().mkpath(folder);
    const auto save = [&](QWidget &widget, const QString &name) {
        EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + name)) << name.toStdString();
    };
    for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        if (language == QLatin1String("en")) {
            for (QAction *action : form.findChild<QMenu *>(QStringLiteral("mnuLanguage"))->actions())
                if (action->text() == QLatin1String("English"))
                    action->trigger();
            QCoreApplication::processEvents();
            EXPECT_TRUE(Lines().front().startsWith(QStringLiteral("(Picture) "))) << Lines().front().toStdString();
        }
        QCoreApplication::processEvents();
        save(form, QStringLiteral("picture-frame-%1.png").arg(language));
        // Each handler is registered just before the click that opens its dialog, and both dialogs
        // are rejected, so the project is the same for the English round.
        OnModal<TFormPicEdit>([&](TFormPicEdit &editor) {
            save(editor, QStringLiteral("picture-editor-%1.png").arg(language));
            editor.reject();
        });
        DoubleClickLine(0);
        OnModal<TDlgSystemResources>([&](TDlgSystemResources &picker) {
            auto *list = picker.findChild<QListWidget *>(QStringLiteral("ListViewResources"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            // Item 1 is selected and the mouse rests on item 4, so the picture shows both the
            // selected and the hovered look.
            QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(4)).center());
            save(picker, QStringLiteral("picture-picker-%1.png").arg(language));
            picker.reject();
        });
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("treePictures"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnPictures")), Qt::LeftButton);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(1)->child(0)).center());
        // Returns from the library tree to the project tree and selects the region again, so the
        // next round starts where this one did.
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnProgramList")), Qt::LeftButton);
        Select(Node(0, 0, 0));
    }
}

TEST_F(PictureFrameTest, RtfItemsComeFromTheEditorAndOpenInIt)
{
    TMainForm &form = OpenWithPictureRegion();
    // A new picture region starts with the editor open.
    bool openedAtOnce = false;
    // The handler is set before the button is pressed, because creating the region opens the
    // editor at once. It notes that the document is new and leaves without typing.
    OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &editor) {
        openedAtOnce = editor.NewDocument();
        editor.reject();
    });
    // This is the main form's button, which adds a region. The frame has a button of the same name
    // that adds a picture file, and ClickTool presses that one.
    QTest::mouseClick(FormButton(form, QStringLiteral("ToolButtonAddPicture")), Qt::LeftButton);
    EXPECT_TRUE(openedAtOnce);
    EXPECT_TRUE(Lines().isEmpty()) << "closed untouched: no item";

    OnModal<TDlgRtfEditor>([](TDlgRtfEditor &editor) {
        // Typing comes before accept(): an untouched document gives no item, as the first part has
        // shown.
        QTest::keyClicks(editor.Editor(), QStringLiteral("Hello"));
        editor.accept();
    });
    ClickTool("ToolButtonNewRtf");
    ASSERT_EQ(Region().Items().Count(), 1);
    const TRtfRegion &item = Region().Items().GetItem(0);
    EXPECT_EQ(item.GetRtfType(), rtRtf);
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("(rtf) ") + item.FileName()});
    EXPECT_EQ(List().currentRow(), 0);
    // The text is plain Latin, so it stands in the RTF file letter for letter and can be found in
    // the raw bytes.
    EXPECT_TRUE(ReadBytes(item.GetFullFileName()).contains("Hello"));

    QString shown;
    // Opening an existing item must load its file, so the editor shows the typed word and does not
    // call the document new. Rejecting adds no second item.
    OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &editor) {
        shown = editor.Editor()->toPlainText();
        EXPECT_FALSE(editor.NewDocument());
        editor.reject();
    });
    DoubleClickLine(0);
    EXPECT_TRUE(shown.contains(QStringLiteral("Hello"))) << shown.toStdString();
    EXPECT_EQ(Region().Items().Count(), 1);
}

TEST_F(PictureFrameTest, WordDocumentBecomesAnRtfItemThroughTheEditor)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = OfficeFixtures::MakeWithOffice(
        m_user.path(), QStringLiteral("notice.html"),
        "<html><head><meta charset=\"utf-8\"></head><body><p>通知 Notice</p></body></html>",
        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    OpenWithPictureRegion();
    const QString converted = AddWordThroughTheEditor(docx);
    EXPECT_EQ(m_dialogs->Requests().back().Filter, QStringLiteral("Word文档(*.doc;*.docx) (*.doc *.DOC *.docx *.DOCX)"));
    EXPECT_TRUE(converted.contains(QStringLiteral("通知 Notice"))) << converted.toStdString();
    ASSERT_EQ(Region().Items().Count(), 1);
    // The item holds the converted text as RTF. The Word file is only read and does not become an
    // item itself.
    EXPECT_EQ(Region().Items().GetItem(0).GetRtfType(), rtRtf);
    EXPECT_EQ(Lines().size(), 1);
    // Just the Latin word is looked for, because RTF writes Chinese characters as escapes rather
    // than as plain text.
    EXPECT_TRUE(ReadBytes(Region().Items().GetItem(0).GetFullFileName()).contains("Notice"));
}

// 3000 random bytes named broken.docx, picked through the Word button as a new user would
// try it: the editor says the file is not what its name says, in the chosen language, and
// nothing is added to the project.
TEST_F(PictureFrameTest, AFileThatIsNoWordDocumentIsRefusedAndAddsNothing)
{
    SKIP_WITHOUT_SOFFICE();
    OpenWithPictureRegion();
    QByteArray random(3000, Qt::Uninitialized);
    // A fixed seed gives the same 3000 bytes in each run, so a failure can be repeated.
    QRandomGenerator generator(3000);
    for (char &b : random)
        b = static_cast<char>(generator.bounded(256));
    const QString broken = UserFile(QStringLiteral("broken.docx"));
    WriteBytes(broken, random);
    // Listed before the first attempt. The folder has to hold the same files after each language,
    // so a refused document leaves no half-made item file behind.
    const QStringList filesBefore = QDir(ProjectFiles::ProjectFolder()).entryList(QDir::Files);
    const struct
    {
        const char *Language;
        QString Says;
    } languages[] = {
        {"简体中文", QStringLiteral("无法转换 Office 文档“broken.docx”：它不是扩展名所表示的格式。“.docx”文件应是含有 Word 文档各部分的 ZIP 压缩包。")},
        {"English", QStringLiteral("it is not of the kind its extension says. A “.docx” file is a zip archive holding the "
                                   "parts of its kind (Word).")},
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.Language);
        SwitchLanguage(QString::fromUtf8(language.Language));
        const int boxes = BoxCount();
        // Starts with a text that is not empty. If the editor never came up, the check for an
        // empty editor below would fail instead of passing by accident.
        QString shown = QStringLiteral("(not shown)");
        m_dialogs->Push(broken);
        OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &editor) {
            // Waits for both the new message and the end of the conversion. Leaving earlier would
            // close the editor while it was still at work and read its text too soon.
            EXPECT_TRUE(WaitFor([&] { return BoxCount() > boxes && !editor.Converting(); }, 30000));
            shown = editor.Editor()->toPlainText();
            editor.reject();
        });
        ClickTool("ToolButtonAddWord");
        // One message for each attempt: the editor reports the file and the frame adds nothing of
        // its own after it.
        ASSERT_EQ(BoxCount(), boxes + 1);
        EXPECT_TRUE(BoxTexts().back().contains(language.Says)) << BoxTexts().back().toStdString();
        EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        EXPECT_EQ(Region().Items().Count(), 0);
        EXPECT_TRUE(Lines().isEmpty());
        EXPECT_EQ(QDir(ProjectFiles::ProjectFolder()).entryList(QDir::Files), filesBefore);
    }
    // The loop ends in English, so the interface is put back to Chinese.
    LanguageAction(QStringLiteral("简体中文"))->trigger();
}

// A Word 97 file whose picture links to a web server (as INCLUDEPICTURE "..." \d) reaches
// nothing, as a picture item of a project and when the editor makes an RTF item of it.
TEST_F(PictureFrameTest, ALinkedWord97DocumentReachesNothingAsAnItemOrThroughTheEditor)
{
    SKIP_WITHOUT_SOFFICE();
    if (!TNetworkFence().IsAvailable())
        GTEST_SKIP() << "this kernel lets no program run in a network namespace of its own, so Word 97 files are "
                        "refused here and their conversion behind the fence is NOT tested";
    // Every conversion runs LibreOffice: one answered from the shared cache would connect to nothing.
    const TUncachedOffice realRuns;
    // Counts the connections it receives. The document made below links its picture to this
    // server, so a conversion that follows the link raises the count.
    TCountingWebServer server;
    ASSERT_GT(server.Port(), 0);
    const QString doc = LinkedOfficeDocuments::Make(LinkedOfficeDocuments::BinaryKinds().front(), m_user.path(), server);
    ASSERT_FALSE(doc.isEmpty());
    OpenWithPictureRegion();
    ASSERT_TRUE(QFile::copy(doc, ProjectFiles::ProjectFolder() + QStringLiteral("/linked.doc")));
    Region().AddItem(rtWord, QStringLiteral("linked.doc"), false, false);
    // Selecting the program and then the region again makes the frame take up the item that was
    // added directly.
    Select(Node(0, 0));
    Select(Node(0, 0, 0));
    // First way: the item's content is made for the canvas. At least one page shows that the
    // document really was converted, without which zero connections would prove nothing.
    Region().UpdateContent();
    EXPECT_GE(Region().PageCount(), 1);
    EXPECT_EQ(server.Connections(), 0);

    // Second way: the same document goes through the Word button, and the editor converts it. Its
    // text is checked for the same reason.
    const QString converted = AddWordThroughTheEditor(doc);
    EXPECT_TRUE(converted.contains(QStringLiteral("Linked 图片"))) << converted.toStdString();
    EXPECT_EQ(server.Connections(), 0);
    // A connection made by the test itself raises the count from 0 to 1. It shows that the server
    // was listening and counting all along, so the zeros above mean that nobody called.
    ASSERT_TRUE(server.Knock());
    EXPECT_EQ(server.Connections(), 1);
}
