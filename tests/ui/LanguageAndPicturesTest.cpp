// The language switch, the canvas under the mouse, and pictures of the main window.
#include "MainFormFixture.h"

#include "config/uAppPaths.h"
#include "language/uLanguageHandler.h"
#include "mainform/uRegionParamsPanel.h"
#include "regions/uTextRegionInfo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include "uFileDialogs.h"
#include <QMessageBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include "controls/uEasySpinEdit.h"
#include <QTest>
#include <QToolButton>

using namespace ui_fixture;

// Drives a real main window through its language menu, project tree and canvas, and checks the
// texts, selection and visibility that result. Tests get their window from OpenSample, which
// writes a project into the temporary home and opens it as the start project; whatever must be in
// place at start is written before that call. Switching goes through the menu entries, so one
// trigger has to reach the window's captions, Qt's own dialogs and the message texts. Pictures are
// saved for viewing and compared with nothing; a test fails on them only where SavePicture cannot
// grab or write the image.
class LanguageAndPicturesTest : public MainFormTest
{
protected:
    // Screen 0 gets two programs, with region kinds 0, 1, 2 and kind 3; screen 1 gets one program
    // with kind 4. Node(0, 1, 0) is therefore the region of kind 3.
    TMainForm &OpenSample()
    {
        const QString file = ProjectPath(QStringLiteral("sample.qdp"));
        WriteProject(file, {{{{0, 1, 2}, {3}}, {{4}}}, QStringLiteral("Dravin"), 256, 64});
        // Has to come before Form(), which loads the configuration and waits for the start project
        // to open.
        SetLastProject(file);
        return Form();
    }
};

TEST_F(LanguageAndPicturesTest, LanguageMenuSwitchesEveryCaptionByObjectName)
{
    TMainForm &form = OpenSample();
    Select(Node(0, 0, 0));
    QAction *english = LanguageAction(QStringLiteral("English"));
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(LanguageAction(QStringLiteral("简体中文"))->isChecked());
    english->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(english->isChecked());
    // Only the caption in front is translated. The screen name is project data, so it stays
    // Chinese in the English title.
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Pavix LED Display Editor - 显示屏1 - ")));
    EXPECT_EQ(form.AppCaption(), QStringLiteral("Pavix LED Display Editor"));
    EXPECT_EQ(form.Action(QStringLiteral("ActionNewProject"))->text(), QStringLiteral("&New project"));
    EXPECT_EQ(form.findChild<QMenu *>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
    EXPECT_EQ(form.findChild<QToolButton *>(QStringLiteral("ToolButtonAddText"))->text(), QStringLiteral("Text"));
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->GroupBoxBaseInfo->title(), QStringLiteral("Region"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("LabelRegionPageInfos"))->text(), QStringLiteral("Page 1 of 1"));
    // Lists keep their choice while their items change.
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->cmbDisplayMode->itemText(3), QStringLiteral("Move in from right"));
    // Compared with the region's own mode index and not with a fixed number: refilling the list
    // must neither reset the choice nor write a different one into the region.
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->cmbDisplayMode->currentIndex(),
              form.Screens()[0]->Programs()[0]->Regions()[0]->DisplayInfo().GetModeIndex());
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->cmbSpeed->itemText(0), QStringLiteral("1(fastest)"));
    auto *library = form.findChild<QTreeWidget *>(QStringLiteral("treePictures"));
    EXPECT_EQ(library->topLevelItem(1)->text(0), QStringLiteral("Animations"));
    EXPECT_EQ(library->topLevelItem(0)->child(2)->text(0), QStringLiteral("Arrows"));
    // New names follow the language of the moment.
    Select(Node(0, 0));
    // The program already holds one region of kind 0, which the fixture named 区域0-1. The new one
    // is numbered 2 and takes the English word, while existing names are left alone.
    EXPECT_EQ(form.AddRegion(0, true)->Name(), QStringLiteral("Text2"));
    // And back.
    SwitchLanguage(QStringLiteral("简体中文"));
    EXPECT_EQ(form.Action(QStringLiteral("ActionNewProject"))->text(), QStringLiteral("新建工程(&N)"));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Pavix图文编辑软件")));
}

TEST_F(LanguageAndPicturesTest, QtsOwnButtonsFollowTheLanguageMenu)
{
    OpenSample();
    // Builds a new button box on each call, so the text is the one Qt gives a standard button now,
    // not one kept from an earlier language. The mnemonic mark is removed because it may differ
    // between translations.
    const auto cancelText = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        return buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(cancelText(), QStringLiteral("取消")) << "is qt6-translations-l10n installed?";
    const struct
    {
        const char16_t *Language;
        const char16_t *Cancel;
    } cases[] = {{u"English", u"Cancel"}, {u"繁體中文", u"取消"}, {u"简体中文", u"取消"}};
    // The window starts in Chinese, so English comes first to force a change, and the next case
    // has to change the word back.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        SwitchLanguage(QString::fromUtf16(c.Language));
        EXPECT_EQ(cancelText(), QString::fromUtf16(c.Cancel));
        // Pictures of Qt's own boxes in that language, for a look by eye.
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
        QMessageBox box(QMessageBox::Question, m_form->AppCaption(), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_form.get());
        box.show();
        QCoreApplication::processEvents();
        // c refers to the array element itself, so &c - cases is its index: English is written to
        // qt-box-0.png, simplified Chinese to qt-box-2.png.
        box.grab().save(dir + QStringLiteral("/qt-box-%1.png").arg(&c - cases));
        QFileDialog files(m_form.get());
        // Set before show(), so that Qt draws the dialog with its own widgets. A native dialog
        // would take its texts from the platform and could not be grabbed.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.show();
        QCoreApplication::processEvents();
        files.grab().save(dir + QStringLiteral("/qt-files-%1.png").arg(&c - cases));
    }
}

// The open dialog in each language: a folder is called so in that language (Qt's own
// catalogue lacks the word in Chinese), and no column of the details is cut.
TEST_F(LanguageAndPicturesTest, TheFileDialogNamesFoldersInTheLanguageAndCutsNoColumn)
{
    OpenSample();
    const QString folder = m_home.filePath(QStringLiteral("dialog"));
    // One folder and one file make the two rows the handler waits for. The 5000 bytes give the
    // size column a value to measure.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/一个文件夹")));
    WriteBytes(folder + QStringLiteral("/sample.qdp"), QByteArray(5000, 'x'));
    const struct
    {
        const char16_t *Language;
        const char16_t *Folder;
        const char *Picture;
    } cases[] = {{u"简体中文", u"文件夹", "file-dialog-zh.png"},
                 {u"繁體中文", u"資料夾", "file-dialog-zh_TW.png"},
                 {u"English", u"Folder", "file-dialog-en.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        SwitchLanguage(QString::fromUtf16(c.Language));
        bool seen = false;
        // Registered before Ask is called below, because Ask does not return while the dialog is
        // open. The handler does its checks in that time, and its reject() lets Ask return.
        OnModal<QFileDialog>([&](QFileDialog &dialog) {
            auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
            ASSERT_NE(tree, nullptr);
            // The details view, as a user switches to it.
            if (auto *details = dialog.findChild<QToolButton *>(QStringLiteral("detailModeButton")))
                QTest::mouseClick(details, Qt::LeftButton);
            const auto rows = [&] { return tree->model()->rowCount(tree->rootIndex()); };
            // Qt's file system model reads the folder in the background, so the rows may not be
            // there when the dialog appears.
            EXPECT_TRUE(WaitFor([&] { return rows() == 2; }, 10000)) << rows();
            QString kinds;
            // Column 2 holds the type of each entry. All rows are joined on every try, since the
            // order of folder and file does not matter here and the texts may arrive later than
            // the rows.
            EXPECT_TRUE(WaitFor(
                [&] {
                    kinds.clear();
                    for (int row = 0; row < rows(); ++row)
                        kinds += tree->model()->index(row, 2, tree->rootIndex()).data().toString() + u'|';
                    return kinds.contains(QString::fromUtf16(c.Folder));
                },
                10000))
                << kinds.toStdString();
            ui_wait::Settle();
            QHeaderView *header = tree->header();
            // Column 0 is left out because long names may be shortened there; below, it only has
            // to be wide enough for its title.
            for (int column = 1; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                SCOPED_TRACE(column);
                for (int row = 0; row < rows(); ++row) {
                    const QString value = tree->model()->index(row, column, tree->rootIndex()).data().toString();
                    // Strictly greater, since a cell exactly as wide as its text would leave no
                    // room for margins.
                    EXPECT_GT(header->sectionSize(column), tree->fontMetrics().horizontalAdvance(value))
                        << "cut: " << value.toStdString();
                }
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "its title is cut";
            }
            EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0)) << "the names are squeezed out";
            dialog.grab().save(m_home.filePath(QLatin1String(c.Picture)));
            if (const QByteArray pictures = qgetenv("PAVIX_UI_PICTURES"); !pictures.isEmpty())
                dialog.grab().save(QString::fromLocal8Bit(pictures) + QLatin1Char('/') + QLatin1String(c.Picture));
            seen = true;
            dialog.reject();
        });
        TQtFileDialogs dialogs;
        TFileDialogRequest request;
        request.Title = QStringLiteral("?");
        request.Filter = QtFileFilter(QStringLiteral("Quendra"), QStringLiteral("*.qdp"));
        request.Folder = folder;
        EXPECT_TRUE(dialogs.Ask(m_form.get(), request).isEmpty());
        // Without this, a handler that never ran would let the case pass with none of its checks
        // made.
        EXPECT_TRUE(seen);
    }
}

TEST_F(LanguageAndPicturesTest, ALanguageFileHidesToolButtonsWithVZero)
{
    // The user's own list of languages, with an English file that hides two buttons.
    const auto shipped = [](const char *name) {
        // The first folder with a readable file of that name wins. An empty result means none had
        // it, which the assertion on en.xml reports.
        for (const QString &folder : TLanguageSettings::Defaults().shippedFolders) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
        return QByteArray();
    };
    QByteArray english = shipped("en.xml");
    ASSERT_FALSE(english.isEmpty()) << "the shipped en.xml";
    for (const char *name : {"ToolButtonAddClock", "ToolButtonPreview"}) {
        const QByteArray open = '<' + QByteArray(name) + '>';
        ASSERT_TRUE(english.contains(open)) << name;
        // Turns <ToolButtonPreview> into <ToolButtonPreview V="0">. The closing tag has a slash
        // after its bracket, so it does not match and the element stays well formed.
        english.replace(open, QByteArray('<' + QByteArray(name) + " V=\"0\">"));
    }
    const QString folder = AppPaths::LanguageFolder();
    WriteBytes(folder + QStringLiteral("/en.xml"), english);
    WriteBytes(folder + QStringLiteral("/zh-CN.xml"), shipped("zh-CN.xml"));
    // Replaces the Languages.ini written by SetUp. All three files must be in place before
    // OpenSample creates the window.
    WriteBytes(folder + QStringLiteral("/Languages.ini"),
               QByteArrayLiteral("[Defines]\n\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87=zh-CN.xml\n"
                                 "English=en.xml\n[Selected]\nIndex=1\n"));

    TMainForm &form = OpenSample();
    // isVisibleTo looks at the button and its parents up to the form, so the form's own state on
    // screen does not matter. A button that is not found counts as not shown, hence the check that
    // both are shown before the switch.
    const auto shown = [&](const char *name) {
        QToolButton *button = FormButton(form, QLatin1String(name));
        return button && button->isVisibleTo(&form);
    };
    ASSERT_TRUE(shown("ToolButtonAddClock") && shown("ToolButtonPreview"));
    SwitchLanguage(QStringLiteral("English"));
    EXPECT_FALSE(shown("ToolButtonAddClock"));
    EXPECT_FALSE(shown("ToolButtonPreview"));
    EXPECT_TRUE(shown("ToolButtonAddWatch")) << "the buttons around them stay";
    EXPECT_TRUE(shown("ToolButtonAddText"));
    EXPECT_EQ(FormButton(form, QStringLiteral("ToolButtonAddWatch"))->text(), QStringLiteral("Dial"));
}

TEST_F(LanguageAndPicturesTest, TheShippedFilesHoldTheTextsOfTheCardAndTheGprsErrors)
{
    OpenSample();
    const TLanguageHandler &language = *TLanguageHandler::Global();
    for (const char16_t *name : {u"简体中文", u"繁體中文", u"English"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        SwitchLanguage(QString::fromUtf16(name));
        // The default passed is empty, so a key absent from the language file comes back empty and
        // fails here.
        for (const char *key : {"Comm.GprsConnectError", "Comm.GprsValidateError", "Comm.UnknownCardModel",
                                "Comm.UnauthorizedAccessReplyPacket"})
            EXPECT_FALSE(language.GetMessage(QLatin1String(key), QString()).isEmpty()) << key;
    }
    SwitchLanguage(QStringLiteral("繁體中文"));
    EXPECT_EQ(language.GetMessage(QStringLiteral("Comm.DefaultFontName"), QString()), QStringLiteral("宋体"));
}

TEST_F(LanguageAndPicturesTest, ClickOnTheCanvasSelectsTheRegionNode)
{
    TMainForm &form = OpenSample();
    form.resize(1200, 800);
    Select(Node(0, 0, 0));
    TRegionInfo &clock = *form.Screens()[0]->Programs()[0]->Regions()[2];
    // The fixture puts every 32 by 32 region at 0, 0. Moving this one to 100 keeps the others from
    // covering it, so the click in its centre reaches its own canvas.
    clock.BaseInfo().SetX(100);
    QWidget *canvas = form.MonitorFrame()->CanvasOf(&clock);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isVisibleTo(&form));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() / 2, canvas->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 2));
    EXPECT_TRUE(clock.Selected());
    EXPECT_FALSE(form.Screens()[0]->Programs()[0]->Regions()[0]->Selected());
    EXPECT_EQ(form.PropertyPanel().RegionParamsPanel()->edtRegionX->Value(), 100);
    // The canvas of the other program is hidden until its node is chosen.
    TRegionInfo &dial = *form.Screens()[0]->Programs()[1]->Regions()[0];
    // A region has no canvas until its program has been shown, so the pointer must be asked for
    // again after the selection. The first program's canvas survives the change and is only
    // hidden.
    EXPECT_EQ(form.MonitorFrame()->CanvasOf(&dial), nullptr);
    Select(Node(0, 1, 0));
    ASSERT_NE(form.MonitorFrame()->CanvasOf(&dial), nullptr);
    EXPECT_TRUE(form.MonitorFrame()->CanvasOf(&dial)->isVisibleTo(&form));
    EXPECT_FALSE(canvas->isVisibleTo(&form));
}

TEST_F(LanguageAndPicturesTest, PicturesOfTheMainWindowInChineseAndEnglish)
{
    TMainForm &form = OpenSample();
    form.resize(1280, 820);
    // The cast relies on the sample: region 0 of the first program is of kind 0, the text region.
    TTextRegionInfo &text = static_cast<TTextRegionInfo &>(*form.Screens()[0]->Programs()[0]->Regions()[0]);
    text.BaseInfo().SetWidth(120);
    text.SetRtf(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 SimSun;}}{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\cf1\\f0\\fs24 LED \\u27426?\\u36814? Welcome}"));
    text.UpdateContent();
    // Spreads the regions so none hides another in the picture: the text covers 0 to 119, the next
    // 130 to 161, the last 180 to 211, all within the screen width of 256.
    form.Screens()[0]->Programs()[0]->Regions()[1]->BaseInfo().SetX(130);
    form.Screens()[0]->Programs()[0]->Regions()[2]->BaseInfo().SetX(180);
    Tree().expandAll();
    Select(Node(0, 0, 0));
    QCoreApplication::processEvents();
    SavePicture(QStringLiteral("main-window-zh.png"));
    Select(Node(0));
    SavePicture(QStringLiteral("main-window-screen-zh.png"));
    LanguageAction(QStringLiteral("English"))->trigger();
    // The screen node was selected for the picture before, so the text region is chosen again to
    // make the English picture match the first Chinese one.
    Select(Node(0, 0, 0));
    QCoreApplication::processEvents();
    SavePicture(QStringLiteral("main-window-en.png"));
}
