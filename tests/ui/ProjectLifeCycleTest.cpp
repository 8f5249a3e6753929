// Start-up, new, open, save and the save-changes question of the main window.
#include "MainFormFixture.h"

#include "screen/uDialogMonitorSetting.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QTest>

using namespace ui_fixture;

namespace {

// The braces nest as screens, programs, regions: the first screen has two programs, holding
// regions 0, 1 and 2, and the second has one program holding region 3. Tests below rely on these
// counts, such as two screens and two programs on the first of them, so changing the shape changes
// their expected numbers.
TSampleProject TwoScreens()
{
    return {{{{0, 1}, {2}}, {{3}}}};
}

} // namespace

// What the default project holds and where it is recorded is the document's; the window
// opens on it without a word and names it in its title.
TEST_F(MainFormTest, FirstStartShowsTheSavedDefaultProject)
{
    TMainForm &form = Form();
    const QString file = TSystemConfigHandler::GetDefaultProjectFile();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(form.ProjectFileName(), file);
    ASSERT_EQ(form.Screens().Count(), 1);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pavix图文编辑软件 - 显示屏1 - ") + file);
}

// The last project is recorded before Form() is called, because the window chooses its project
// while it starts. Two screens tell this project from the default one, which has a single screen.
TEST_F(MainFormTest, StartOpensTheLastProjectAtItsFirstRegion)
{
    const QString file = ProjectPath(QStringLiteral("shop.qdp"));
    WriteProject(file, TwoScreens());
    SetLastProject(file);
    TMainForm &form = Form();
    EXPECT_EQ(form.ProjectFileName(), file);
    EXPECT_EQ(form.Screens().Count(), 2);
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 0));
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[0]);
    EXPECT_FALSE(form.Modified());
}

namespace {

// The names of a project's screens, programs and regions, one line each, indented by level.
QStringList Outline(const TLedFactoryList &screens)
{
    // Screens add no indent, programs two spaces and regions four, so a region that moved to
    // another program or level changes the list. TwoScreens has 2 screens, 3 programs and 4
    // regions, which makes 9 lines.
    QStringList lines;
    for (const auto &screen : screens.Items()) {
        lines << screen->MonitorInfo().Name();
        for (const auto &program : screen->Programs().Items()) {
            lines << QStringLiteral("  ") + program->Name();
            for (const auto &region : program->Regions().Items())
                lines << QStringLiteral("    ") + region->Name();
        }
    }
    return lines;
}

// Builds the same lines from the node texts, with the same indents as the overload for the project
// data. The two results can therefore be compared directly, and a difference means the tree and
// the data disagree in names, order or nesting. Keep the indents of both overloads equal.
QStringList Outline(const QTreeWidget &tree)
{
    QStringList lines;
    for (int s = 0; s < tree.topLevelItemCount(); ++s) {
        const QTreeWidgetItem *screen = tree.topLevelItem(s);
        lines << screen->text(0);
        for (int p = 0; p < screen->childCount(); ++p) {
            lines << QStringLiteral("  ") + screen->child(p)->text(0);
            for (int r = 0; r < screen->child(p)->childCount(); ++r)
                lines << QStringLiteral("    ") + screen->child(p)->child(r)->text(0);
        }
    }
    return lines;
}

// Notes what the window is at its first paint, and right after that paint (before anything
// queued behind it), where it also tries the project actions a user could reach.
class FirstPaintProbe : public QObject
{
public:
    // The filter has to be installed before the window is first shown, or the first paint goes by
    // unseen. The probe keeps a reference to the form, so the form must outlive it.
    explicit FirstPaintProbe(TMainForm &form) : m_form(form) { form.installEventFilter(this); }
    bool Painted = false;
    bool OpeningAtPaint = false;
    // Starts at -1 so that a count never taken can't pass for the expected 0.
    int ScreensAtPaint = -1;
    bool MenusOnAtPaint = true;
    QString StatusAtPaint;
    int ScreensAfterTries = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the window handles the event itself, so these values are the
        // state that the first paint draws. Painted limits the sampling to that one paint; later
        // repaints, when the project is already open, would overwrite the values.
        if (watched == &m_form && event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            OpeningAtPaint = m_form.ProjectOpening();
            ScreensAtPaint = m_form.Screens().Count();
            MenusOnAtPaint = m_form.menuBar()->isEnabled();
            StatusAtPaint = m_form.findChild<QLabel *>(QStringLiteral("StatusPanel"))->text();
            // The tries wait for a zero timer, so they run from the event loop and not inside the
            // paint. The form is the timer's context, but the lambda writes to the probe, which
            // must therefore still exist when the timer fires.
            QTimer::singleShot(0, &m_form, [this]() {
                QTest::keyClick(&m_form, Qt::Key_S, Qt::ControlModifier);
                m_form.Action(QStringLiteral("ActionAddMonitor"))->trigger();
                m_form.Action(QStringLiteral("ActionNewProject"))->trigger();
                // Both triggers would leave at least one screen if they took effect, so 0 here
                // shows that they were ignored. The key press can't be seen in this number; the
                // test checks it by comparing the file's bytes.
                ScreensAfterTries = m_form.Screens().Count();
            });
        }
        // Returning false passes the event on, so watching doesn't stop the window from painting.
        return false;
    }

private:
    TMainForm &m_form;
};

} // namespace

// Form(false) leaves showing and opening to ShowAndOpen, which gives the probe its place between
// the two. The file's bytes are taken before the window exists, so a save at any moment of the
// start would show up in the later comparison.
TEST_F(MainFormTest, WindowPaintsBeforeTheStartProjectOpensAndThenHoldsItAsBefore)
{
    const QString file = ProjectPath(QStringLiteral("shop.qdp"));
    WriteProject(file, TwoScreens());
    const QByteArray bytes = ReadBytes(file);
    SetLastProject(file);
    TMainForm &form = Form(false);
    FirstPaintProbe probe(form);
    ShowAndOpen(form);
    ASSERT_TRUE(probe.Painted);
    EXPECT_TRUE(probe.OpeningAtPaint);
    EXPECT_EQ(probe.ScreensAtPaint, 0) << "the window paints before the project opens";
    EXPECT_FALSE(probe.MenusOnAtPaint);
    EXPECT_EQ(probe.StatusAtPaint, QStringLiteral("正在打开工程，请稍候..."));
    EXPECT_EQ(probe.ScreensAfterTries, 0) << "no project action acts on the half-open project";
    EXPECT_EQ(BoxCount(), 0);

    // Open, the window holds the start project as a direct open does.
    Tdm db;
    // A second, independent load of the same file is the reference: both the tree and the window's
    // own data are compared with it, not with names written into the test.
    TLedFactoryList read;
    TProjectHandler::Instance().Load(db, read, file);
    EXPECT_EQ(Outline(Tree()), Outline(read));
    EXPECT_EQ(Outline(form.Screens()), Outline(read));
    EXPECT_EQ(form.ProjectFileName(), file);
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 0));
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[0]);
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pavix图文编辑软件 - 显示屏1 - ") + file);
    EXPECT_TRUE(form.menuBar()->isEnabled());
    EXPECT_TRUE(form.Action(QStringLiteral("ActionSaveProject"))->isEnabled());
    EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("StatusPanel"))->text().isEmpty());
    // This comparison has to come before the next action, as adding a screen is meant to change
    // the project.
    EXPECT_EQ(ReadBytes(file), bytes) << "nothing was saved while the project opened";
    // The actions work again.
    Trigger("ActionAddMonitor");
    EXPECT_EQ(form.Screens().Count(), 3);
}

// No last project is recorded here, so the start falls to the default file, which already exists.
// Two screens and unchanged bytes show that it was read and not created afresh.
TEST_F(MainFormTest, StartOpensAnExistingDefaultProjectInsteadOfReplacingIt)
{
    const QString file = TSystemConfigHandler::GetDefaultProjectFile();
    WriteProject(file, TwoScreens());
    const QByteArray before = ReadBytes(file);
    TMainForm &form = Form();
    EXPECT_EQ(form.Screens().Count(), 2);
    EXPECT_EQ(form.ProjectFileName(), file);
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(MainFormTest, DamagedStartProjectIsNeverWrittenOver)
{
    // Both ways a start project is chosen: the recorded last project and the default file.
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "last project" : "default file");
        const QString file = recorded ? ProjectPath(QStringLiteral("broken.qdp"))
                                      : TSystemConfigHandler::GetDefaultProjectFile();
        const QByteArray damaged("this is no project database, just bytes");
        WriteBytes(file, damaged);
        // Only the first round records its file. In the second nothing is recorded, which is what
        // leads the start to the default file.
        if (recorded)
            SetLastProject(file);
        TMainForm &form = Form();
        EXPECT_EQ(BoxCount(), 1) << "the failed open is reported";
        EXPECT_EQ(form.ProjectFileName(), form.NewProjectName());
        EXPECT_EQ(form.Screens().Count(), 1) << "an empty project to work in";
        EXPECT_FALSE(form.Modified());
        EXPECT_EQ(ReadBytes(file), damaged);
        // Saving asks where; cancelling writes nothing.
        Trigger("ActionSaveProject");
        // No file name was queued for the dialog, so it ends as cancelled. The one request proves
        // that saving did not go straight to the damaged file.
        ASSERT_EQ(m_dialogs->Requests().size(), 1u);
        EXPECT_EQ(m_dialogs->Requests()[0].Kind, TFileDialogRequest::Save);
        EXPECT_EQ(m_dialogs->Requests()[0].ProposedName, QStringLiteral("Quendra.qdp"));
        EXPECT_EQ(ReadBytes(file), damaged);
        // Running the fixture's steps by hand gives the next round a new window and fresh counts;
        // the expected single box and single request depend on that. SetUp also follows the last
        // round, because the test framework calls TearDown once more after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(MainFormTest, FailedOpenKeepsTheOpenProjectItsNameAndState)
{
    const QString good = ProjectPath(QStringLiteral("good.qdp"));
    const QString bad = ProjectPath(QStringLiteral("bad.qdp"));
    WriteProject(good, TwoScreens());
    WriteBytes(bad, QByteArray(4096, 'x'));
    SetLastProject(good);
    TMainForm &form = Form();
    form.AddProgram(false); // an unsaved change
    ASSERT_TRUE(form.Modified());
    m_answers->Push(IDNO); // do not save before opening
    m_dialogs->Push(bad);
    Trigger("ActionOpenProject");
    EXPECT_EQ(form.ProjectFileName(), good);
    EXPECT_EQ(form.Screens().Count(), 2);
    EXPECT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pavix图文编辑软件 - 显示屏1 - ") + good);
    // The bad file is never adopted: the next save goes to the good file, unasked.
    Trigger("ActionSaveProject");
    // The one request is the open dialog from before. A save that asked for a name would make it
    // 2, and the unmodified state that follows shows that the save did take place.
    EXPECT_EQ(m_dialogs->Requests().size(), 1u) << "a file name was asked for";
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(ReadBytes(bad), QByteArray(4096, 'x'));
}

TEST_F(MainFormTest, OpenReplacesTheProjectAndRecordsIt)
{
    const QString other = ProjectPath(QStringLiteral("other.qdp"));
    WriteProject(other, TwoScreens());
    TMainForm &form = Form();
    m_dialogs->Push(other);
    Trigger("ActionOpenProject");
    EXPECT_EQ(form.ProjectFileName(), other);
    EXPECT_EQ(form.Screens().Count(), 2);
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(m_dialogs->Requests()[0].Title, QStringLiteral("打开工程..."));
    EXPECT_EQ(m_dialogs->Requests()[0].Filter, QStringLiteral("Quendra工程文件(*.qdp)"));
    // Opening the file that is open does nothing.
    form.AddProgram(false);
    // The answer is queued in case the question about changes comes up. The count is the real
    // check: two programs from the file plus the unsaved one make 3, while a reload would bring it
    // back to 2.
    m_answers->Push(IDNO);
    m_dialogs->Push(other);
    Trigger("ActionOpenProject");
    EXPECT_EQ(form.Screens()[0]->Programs().Count(), 3);
}

TEST_F(MainFormTest, SaveChangesQuestionLosesNothingUnlessTheUserSaysNo)
{
    // Each row gives the answer to the question and what must hold afterwards. The unsaved change
    // is one program added to a default project that has none, so the file holds 1 program if it
    // was saved and 0 if not.
    struct TCase
    {
        const char *name;
        int answer;
        bool saveFails;
        bool newProjectLeft; // New went ahead
        bool fileHasChange;
    } cases[] = {
        {"cancel", IDCANCEL, false, false, false},
        {"no", IDNO, false, true, false},
        {"yes", IDYES, false, true, true},
        {"yes but the save fails", IDYES, true, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = Form();
        const QString file = form.ProjectFileName();
        form.AddProgram(false);
        ASSERT_TRUE(form.Modified());
        if (c.saveFails) {
            // A folder now stands where the file was: the save cannot replace it.
            QFile::remove(file);
            // The file has to be removed first, since a folder can't be created at a path where a
            // file stands.
            QDir().mkpath(file);
        }
        m_answers->Push(c.answer);
        Trigger("ActionNewProject");
        EXPECT_EQ(form.ProjectFileName() == form.NewProjectName(), c.newProjectLeft);
        // When New goes ahead the fresh project is unmodified; when it is held back, by cancel or
        // by a failed save, the change is still there and still counts as unsaved.
        EXPECT_EQ(form.Modified(), !c.newProjectLeft);
        // With a failed save the path is a folder, so there is no project to load back.
        if (!c.saveFails) {
            TLedFactoryList saved;
            Tdm db;
            TProjectHandler::Instance().Load(db, saved, file);
            EXPECT_EQ(saved[0]->Programs().Count(), c.fileHasChange ? 1 : 0);
        }
        TearDown();
        SetUp();
    }
}

// The default file's bytes are compared twice, after New and again after the first save, because
// either step could write to the file of the project that was open before. Nothing has been
// changed when New is triggered, so no answer is queued.
TEST_F(MainFormTest, NewProjectHasNoFileUntilItsFirstSave)
{
    TMainForm &form = Form();
    const QString defaultFile = form.ProjectFileName();
    const QByteArray before = ReadBytes(defaultFile);
    Trigger("ActionNewProject");
    EXPECT_EQ(form.ProjectFileName(), form.NewProjectName());
    EXPECT_EQ(form.Screens().Count(), 1);
    EXPECT_TRUE(form.Document().CopySource().IsNull());
    EXPECT_EQ(ReadBytes(defaultFile), before);
    const QString chosen = ProjectPath(QStringLiteral("fresh.qdp"));
    m_dialogs->Push(chosen);
    Trigger("ActionSaveProject");
    EXPECT_EQ(form.ProjectFileName(), chosen);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(ReadBytes(defaultFile), before);
    EXPECT_FALSE(form.Modified());
}

TEST_F(MainFormTest, ControlSSavesAndOtherControlKeysDoNot)
{
    TMainForm &form = Form();
    form.AddProgram(false);
    // The other key is tried first, while there is still an unsaved change. After Ctrl+S the
    // project would be unmodified anyway, and the check would prove nothing.
    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(form.Modified());
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.Modified());
}

TEST_F(MainFormTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    TMainForm &form = Form();
    form.AddProgram(false);
    m_answers->Push(IDCANCEL);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("工程内容也改变，保存吗？"));
    // The cancelled close kept the change, so the second close needs an answer of its own.
    m_answers->Push(IDNO);
    EXPECT_TRUE(form.close());
}

TEST_F(MainFormTest, SaveAsWritesTheCopyAndAdoptsItsName)
{
    TMainForm &form = Form();
    const QString copy = ProjectPath(QStringLiteral("copy.qdp"));
    m_dialogs->Push(copy);
    Trigger("ActionSaveAsProject");
    EXPECT_EQ(m_dialogs->Requests()[0].Title, QStringLiteral("另存工程为..."));
    EXPECT_EQ(form.ProjectFileName(), copy);
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(form.windowTitle().endsWith(copy));
}

TEST_F(MainFormTest, ProjectNamedOnTheCommandLineOpensInPlaceOfTheLastOne)
{
    const QString last = ProjectPath(QStringLiteral("last.qdp"));
    const QString named = ProjectPath(QStringLiteral("named.qdp"));
    WriteProject(last, TwoScreens());
    WriteProject(named, {{{{0}}}});
    SetLastProject(last);
    TMainForm &form = Form(false);
    // The start file is set after the window is made but before it opens a project. The named
    // project has one screen and the last one two, so the count also tells which was opened.
    form.SetStartFile(named);
    ShowAndOpen(form);
    EXPECT_EQ(form.ProjectFileName(), named);
    EXPECT_EQ(form.Screens().Count(), 1);
    // A name that is no file is reported, and the window stays on a project without a file.
    TearDown();
    SetUp();
    TMainForm &second = Form(false);
    second.SetStartFile(ProjectPath(QStringLiteral("missing.qdp")));
    ShowAndOpen(second);
    EXPECT_EQ(BoxTexts().front(), QStringLiteral("工程文件不存在：") + QDir::toNativeSeparators(ProjectPath(QStringLiteral("missing.qdp"))));
    EXPECT_EQ(second.ProjectFileName(), second.NewProjectName());
    EXPECT_FALSE(QFileInfo::exists(ProjectPath(QStringLiteral("missing.qdp"))));
}

TEST_F(MainFormTest, AScreenKeepsItsNumberAcrossSaveAndOpen)
{
    TMainForm &form = Form();
    // The screen dialog of every screen, as F3 opens it, captioned with the screen's number.
    const auto captions = [&] {
        QStringList seen;
        for (int i = 0; i < m_form->Screens().Count(); ++i) {
            Select(Node(i));
            // The handler is set up before the trigger, as a modal dialog holds up the trigger
            // until it is closed. Rejecting it leaves the screen's settings as they were, so
            // reading the captions changes nothing.
            OnModal<TdlgMonitorSetting>([&](TdlgMonitorSetting &dialog) {
                seen << dialog.windowTitle();
                dialog.reject();
            });
            Trigger("ActionModifyMonitorParams");
        }
        return seen.join(QStringLiteral(" | "));
    };
    // Builds the expected text in the form captions() returns: {1, 2} gives two captions, ending
    // in 1 and 2, joined by the same separator.
    const auto numbered = [](std::initializer_list<int> numbers) {
        QStringList texts;
        for (const int n : numbers)
            texts << QStringLiteral("屏幕参数 - 显示屏%1").arg(n);
        return texts.join(QStringLiteral(" | "));
    };
    Trigger("ActionNewProject");
    Trigger("ActionAddMonitor");
    Trigger("ActionAddMonitor");
    ASSERT_EQ(form.Screens().Count(), 3);
    EXPECT_EQ(captions(), numbered({1, 2, 3})) << "new screens";

    // The first goes: the others move up a place.
    Select(Node(0));
    m_answers->Push(IDYES);
    Trigger("ActionDeleteNode");
    ASSERT_EQ(form.Screens().Count(), 2);
    const QString before = captions();
    EXPECT_EQ(before, numbered({1, 2}));

    const QString file = ProjectPath(QStringLiteral("numbers.qdp"));
    m_dialogs->Push(file);
    Trigger("ActionSaveProject");
    ASSERT_EQ(form.ProjectFileName(), file);
    EXPECT_EQ(captions(), before) << "saved";
    // The first window is destroyed and pending events are run before the next one starts, so the
    // captions can come only from the file. From here on the local form reference is dead. No last
    // project is set by hand: the save recorded it, as the next file name check confirms.
    m_form.reset();
    QCoreApplication::processEvents();
    Form();
    ASSERT_EQ(m_form->ProjectFileName(), file);
    EXPECT_EQ(captions(), before) << "opened again";
}
