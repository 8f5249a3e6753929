// A project folder copied to another place, its own pictures and documents with it, and
// opened there with File → Open: items whose stored files are gone take the files of the same
// relative name from the opened project's folder and show them; an item whose file is nowhere
// is named when the project opens and marked on its region's node and in the item list.
#include "MainFormFixture.h"

#include "canvas/uRegionImage.h"
#include "frames/uFrameOptionPicture.h"
#include "regions/uPictureRegionInfo.h"
#include "tree/uProjectNode.h"

#include <QListWidget>

using namespace ui_fixture;

namespace MovedProjectTests {

class MovedProjectTest : public MainFormTest
{
protected:
    // A project in the Project folder whose picture region shows a picture and an RTF
    // document of that folder and a Word document that exists nowhere; the project folder
    // is then copied to Target and the originals are deleted. The copied project file.
    QString WriteAndMove(const QString &target)
    {
        const QString project = AppPaths::ProjectFolder();
        QDir().mkpath(project + QStringLiteral("/pics"));
        QDir().mkpath(project + QStringLiteral("/docs"));
        QImage red(16, 8, QImage::Format_ARGB32);
        red.fill(qRgb(255, 0, 0));
        EXPECT_TRUE(red.save(project + QStringLiteral("/pics/red.png"), "PNG"));
        WriteBytes(project + QStringLiteral("/docs/note.rtf"),
                   QByteArrayLiteral("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Hi\\par}"));
        TLedFactoryList screens;
        BuildProject(screens, {{{{1}}}});
        auto &region = static_cast<TPictureRegionInfo &>(*screens[0]->Programs()[0]->Regions()[0]);
        // The last item added is the one the region shows.
        region.AddItem(rtWord, m_missing, false, false);
        region.AddItem(rtRtf, project + QStringLiteral("/docs/note.rtf"), false, false);
        region.AddItem(rtPicture, project + QStringLiteral("/pics/red.png"), false, false);
        const QString file = project + QStringLiteral("/show.qdp");
        {
            Tdm db;
            TProjectHandler::Instance().Save(db, screens, file);
        }
        for (const char *name : {"show.qdp", "pics/red.png", "docs/note.rtf"}) {
            const QString from = project + QLatin1Char('/') + QLatin1String(name);
            const QString to = target + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(QFileInfo(to).absolutePath());
            EXPECT_TRUE(QFile::copy(from, to)) << name;
        }
        EXPECT_TRUE(QFile::remove(project + QStringLiteral("/pics/red.png")));
        EXPECT_TRUE(QFile::remove(project + QStringLiteral("/docs/note.rtf")));
        return target + QStringLiteral("/show.qdp");
    }
    void OpenWithMenu(const QString &file)
    {
        m_dialogs->Push(file);
        Trigger("ActionOpenProject");
        ASSERT_EQ(m_form->ProjectFileName(), file);
    }
    TPictureRegionInfo &Region() { return static_cast<TPictureRegionInfo &>(*m_form->Screens()[0]->Programs()[0]->Regions()[0]); }
    TFrameOptionPicture &Frame() { return *m_form->findChild<TFrameOptionPicture *>(QStringLiteral("frmOptionPicture")); }
    TRegionImage &Canvas() { return *dynamic_cast<TRegionImage *>(Region().Canvas()); }
    static int RedLeds(const QImage &leds)
    {
        int lit = 0;
        for (int y = 0; y < leds.height(); ++y)
            for (int x = 0; x < leds.width(); ++x)
                lit += (leds.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return lit;
    }

    const QString m_missing = QStringLiteral("/nowhere/on/this/machine/report.docx");
};

TEST_F(MovedProjectTest, ItsOwnFilesAreFoundWhereItWasCopiedAndAMissingOneIsNamed)
{
    const QString copied = WriteAndMove(m_home.path() + QStringLiteral("/elsewhere/show"));
    Form();
    OpenWithMenu(copied);

    // The picture and the document come from the copied folder.
    const QString folder = QFileInfo(copied).absolutePath();
    ASSERT_EQ(Region().Items().Count(), 3);
    EXPECT_EQ(Region().Items().GetItem(0).GetFullFileName(), m_missing);
    EXPECT_EQ(Region().Items().GetItem(1).GetFullFileName(), folder + QStringLiteral("/docs/note.rtf"));
    EXPECT_EQ(Region().Items().GetItem(2).GetFullFileName(), folder + QStringLiteral("/pics/red.png"));
    EXPECT_FALSE(m_form->Modified()) << "finding the files changes nothing the user made";

    // The one file that is nowhere is named, once.
    ASSERT_EQ(BoxCount(), 1);
    const QString box = BoxTexts().front();
    EXPECT_TRUE(box.startsWith(QStringLiteral("以下项目的文件不存在"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("显示屏1 / 节目1 / 区域1-1：") + m_missing)) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("red.png"))) << box.toStdString();

    // The region's node says which file is missing; the other nodes say nothing.
    ClickNode(Node(0, 0, 0));
    QTreeWidgetItem *node = Node(0, 0, 0);
    EXPECT_EQ(node->toolTip(0), QStringLiteral("文件不存在：") + m_missing);
    EXPECT_EQ(node->foreground(0).color(), QColor(Qt::red));
    EXPECT_TRUE(Node(0, 0)->toolTip(0).isEmpty());
    // The item list marks the item, and the canvas shows the picture, not black.
    QListWidget &list = *Frame().ListBoxFiles();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("(图片) red.png"));
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("(WORD) report.docx （文件不存在）"));
    EXPECT_EQ(list.item(0)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(list.item(2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(RedLeds(Canvas().LedPicture()), 0) << "the missing document shows nothing";
    // The picture, chosen in the list, shows from where it was found.
    list.scrollToItem(list.item(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(Region().CurrentItemIndex(), 2);
    EXPECT_GT(RedLeds(Canvas().LedPicture()), 0) << "the moved picture shows";
    SavePicture(QStringLiteral("moved-project-zh.png"));

    // Saved where it now is and copied on once more, it finds its files again.
    Trigger("ActionSaveProject");
    QDir().mkpath(m_home.path() + QStringLiteral("/further/pics"));
    QDir().mkpath(m_home.path() + QStringLiteral("/further/docs"));
    for (const char *name : {"show.qdp", "pics/red.png", "docs/note.rtf"})
        ASSERT_TRUE(QFile::copy(folder + QLatin1Char('/') + QLatin1String(name),
                                m_home.path() + QStringLiteral("/further/") + QLatin1String(name)));
    ASSERT_TRUE(QDir(m_home.path() + QStringLiteral("/elsewhere")).removeRecursively());

    // In English this time.
    QAction *english = LanguageAction(QStringLiteral("English"));
    ASSERT_NE(english, nullptr);
    english->trigger();
    QCoreApplication::processEvents();
    OpenWithMenu(m_home.path() + QStringLiteral("/further/show.qdp"));
    EXPECT_EQ(Region().Items().GetItem(2).GetFullFileName(), m_home.path() + QStringLiteral("/further/pics/red.png"));
    ASSERT_EQ(BoxCount(), 2);
    EXPECT_TRUE(BoxTexts().back().startsWith(QStringLiteral("The files of these items do not exist")))
        << BoxTexts().back().toStdString();
    ClickNode(Node(0, 0, 0));
    EXPECT_EQ(Node(0, 0, 0)->toolTip(0), QStringLiteral("File missing: ") + m_missing);
    EXPECT_EQ(Frame().ListBoxFiles()->item(0)->text(), QStringLiteral("(Word) report.docx (file missing)"));
    SavePicture(QStringLiteral("moved-project-en.png"));
}

} // namespace MovedProjectTests
