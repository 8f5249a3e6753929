// The project document's life cycle without a window: the modified state through edits,
// saves and opens, the save-changes question, a failed open or save, the start project.
#include "document/ProjectDocumentFixture.h"

#include "regions/uPictureRegionInfo.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using document_fixture::ShapeOf;
using document_fixture::TShape;

namespace ProjectLifeCycleTests {

using TestFiles::Bytes;
using TestFiles::WriteBytes;

class ProjectLifeCycle : public ProjectDocumentTest
{
protected:
    // A file-name question that must not come.
    static QString Unasked()
    {
        // Marks the test as failed but lets it run on, since GoogleTest's fatal macros need a
        // function returning void. The empty name returned then counts as a cancelled question.
        ADD_FAILURE() << "a file name was asked for";
        return QString();
    }
};

TEST_F(ProjectLifeCycle, ModifiedFollowsEditsSavesAndOpens)
{
    EXPECT_FALSE(Doc().Modified());
    ASSERT_TRUE(Doc().AddScreen(true).Done);
    EXPECT_TRUE(Doc().Modified());
    // The count matches whole lines, so "unmodified" is not included. Adding a screen must report
    // the change of state once, however many values it sets.
    EXPECT_EQ(m_log.count(u"modified"_qs), 1);

    // A save under a new name takes it and records it as the last project.
    const QString first = ProjectFile(u"first.qdp"_qs);
    ASSERT_TRUE(Doc().SaveTo(first, true).Done);
    EXPECT_FALSE(Doc().Modified());
    EXPECT_EQ(Doc().FileName(), first);
    // Compared as an absolute path, so the form in which the configuration keeps the name does not
    // matter.
    EXPECT_EQ(QFileInfo(m_config->GetLastProjectFileName()).absoluteFilePath(), first);
    EXPECT_TRUE(m_log.contains(u"fileNameChanged"_qs));

    // An edit of any object marks the project; Save writes the project's own file.
    Doc().Screens()[0]->MonitorInfo().SetWidth(320);
    // The width was written to the model object itself, not through a document method, so the
    // document has to learn of it from the object.
    EXPECT_TRUE(Doc().Modified());
    ASSERT_TRUE(Doc().Save(&ProjectLifeCycle::Unasked).Done);
    EXPECT_FALSE(Doc().Modified());

    // The open file again does nothing; another one replaces the project whole.
    m_log.clear();
    // Not done, because nothing was replaced; the empty log shows that the views were not
    // disturbed either.
    EXPECT_FALSE(Doc().Open(first).Done);
    EXPECT_TRUE(m_log.isEmpty());
    const QString second = ProjectFile(u"second.qdp"_qs);
    WriteProject(second, {{{0, 1}}, {{2}}});
    Doc().SetCurrentScreen(Doc().Screens()[0]);
    Doc().Screens()[0]->MonitorInfo().SetWidth(300);
    // The project has unsaved changes at this point and is replaced all the same. Asking about
    // them is a separate step, AskSaveChanges, which the caller has to take first.
    const TProjectOutcome opened = Doc().Open(second);
    ASSERT_TRUE(opened.Done);
    EXPECT_TRUE(opened.Problems.isEmpty());
    EXPECT_EQ(ShapeOf(Doc().Screens()), (TShape{{{0, 1}}, {{2}}}));
    EXPECT_EQ(opened.Select, Item(0, 0, 0));
    EXPECT_EQ(Doc().FileName(), second);
    EXPECT_EQ(Doc().CurrentScreen(), nullptr);
    EXPECT_FALSE(Doc().Modified());
    // Views must hear of the replacement before the current screen is dropped, then that the new
    // project is there, and last that it is unmodified. A missing line has index -1, so starting
    // from an index of at least 0 the chain of comparisons also proves that each line is present.
    const qsizetype replacing = m_log.indexOf(u"aboutToReplace"_qs);
    ASSERT_GE(replacing, 0);
    EXPECT_LT(replacing, m_log.indexOf(u"currentScreenChanged -"_qs));
    EXPECT_LT(m_log.indexOf(u"currentScreenChanged -"_qs), m_log.indexOf(u"replaced"_qs));
    EXPECT_LT(m_log.indexOf(u"replaced"_qs), m_log.lastIndexOf(u"unmodified"_qs));
}

TEST_F(ProjectLifeCycle, TheSaveChangesQuestion)
{
    // The answer is what the question returns and saves is what the save callback returns. The
    // first row holds Cancel as its answer but expects IDYES: with nothing changed the question is
    // never put and the caller may go on.
    const struct
    {
        const char *what;
        bool modified;
        int answer;
        bool saves;
        int result;
        bool modifiedAfter;
    } cases[] = {
        {"nothing changed: nothing asked", false, IDCANCEL, false, IDYES, false},
        {"No discards", true, IDNO, false, IDNO, false},
        {"Cancel keeps everything", true, IDCANCEL, true, IDCANCEL, true},
        {"Yes with a failed save is a Cancel", true, IDYES, false, IDCANCEL, true},
        {"Yes saves", true, IDYES, true, IDYES, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Doc().SetModified(c.modified);
        QStringList questions;
        int saves = 0;
        const int result = Doc().AskSaveChanges(
            [&](const QString &question) {
                questions << question;
                return c.answer;
            },
            [&]() {
                ++saves;
                return c.saves;
            });
        EXPECT_EQ(result, c.result);
        // The save callback only counts and returns its flag, so after a Yes it is AskSaveChanges
        // itself that clears the modified state.
        EXPECT_EQ(Doc().Modified(), c.modifiedAfter);
        EXPECT_EQ(questions, c.modified ? QStringList{u"工程内容也改变，保存吗？"_qs} : QStringList());
        // A Yes on a changed project calls the save exactly once, even when it fails; there is no
        // second try.
        EXPECT_EQ(saves, c.answer == IDYES && c.modified ? 1 : 0);
    }
}

TEST_F(ProjectLifeCycle, ANewProjectHasNoFileUntilItsFirstSave)
{
    WriteProject(ProjectFile(u"Quendra.qdp"_qs), {{{0}}});
    // Compared again after the cancelled save, to show that a project already in the folder was
    // not written over.
    const QByteArray before = Bytes(ProjectFile(u"Quendra.qdp"_qs));
    const TProjectOutcome created = Doc().New();
    ASSERT_TRUE(created.Done);
    EXPECT_EQ(created.Select, Item(0));
    // The single editor call is for the first screen. A new project has to have one, so the editor
    // is told that it cannot be cancelled.
    ASSERT_EQ(m_editorCalls.size(), 1u);
    EXPECT_FALSE(m_editorCalls[0].Cancellable);
    EXPECT_EQ(Doc().FileName(), u"(新工程)"_qs);
    EXPECT_FALSE(Doc().HasFile());
    // The screen just added does not count as a change, so leaving an untouched new project would
    // ask nothing.
    EXPECT_FALSE(Doc().Modified());

    // Its save asks where; cancelled, nothing is written and it stays without a file.
    int asked = 0;
    // An empty name from the callback means that the user cancelled. The save is then not done,
    // and the question is not repeated.
    EXPECT_FALSE(Doc().Save([&asked]() {
                          ++asked;
                          return QString();
                      })
                     .Done);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Bytes(ProjectFile(u"Quendra.qdp"_qs)), before);
    QString chosen = ProjectFile(u"chosen.qdp"_qs);
    ASSERT_TRUE(Doc().Save([&chosen]() { return chosen; }).Done);
    EXPECT_EQ(Doc().FileName(), chosen);

    // A switch of language renames a project without a file, and only that.
    Doc().New();
    m_language->SelectLanguage(3);
    // The name of a project without a file is a translated text, so (新工程) becomes (new project)
    // here.
    Doc().Retranslate();
    EXPECT_EQ(Doc().FileName(), u"(new project)"_qs);
    EXPECT_EQ(Doc().NewProjectName(), u"(new project)"_qs);

    // With no screens there is nothing to save, with a file or without.
    Doc().Clear();
    // The two calls differ on an empty project. SaveAs is not done, while Save counts as done, so
    // a caller that saves before going on is not held up. Both leave a note and neither asks for a
    // file name.
    const TProjectOutcome saveAs = Doc().SaveAs(&ProjectLifeCycle::Unasked);
    EXPECT_FALSE(saveAs.Done);
    EXPECT_EQ(saveAs.Notes, QStringList{u"There is nothing to save."_qs});
    const TProjectOutcome save = Doc().Save(&ProjectLifeCycle::Unasked);
    EXPECT_TRUE(save.Done);
    EXPECT_EQ(save.Notes.size(), 1);
}

TEST_F(ProjectLifeCycle, AFailedOpenOrSaveChangesNothing)
{
    const QString open = ProjectFile(u"open.qdp"_qs);
    WriteProject(open, {{{0}}});
    ASSERT_TRUE(Doc().Open(open).Done);
    // Kept to show below that the very same screen object survives each failure, not an equal one
    // read again.
    TLedFactory *screen = Doc().Screens()[0];
    Doc().SetCurrentScreen(screen);
    // Leaves the project modified, so the cases also show that a failure does not clear that
    // state.
    Doc().Screens()[0]->MonitorInfo().SetWidth(320);
    const QString garbage = ProjectFile(u"garbage.qdp"_qs);
    WriteBytes(garbage, QByteArray(4096, 'x'));
    const QString missing = ProjectFile(u"missing.qdp"_qs);
    // open.qdp is a file, so no folder can be made beneath it and the save has to fail.
    const QString blocked = ProjectFile(u"open.qdp/inside/a.qdp"_qs);
    const struct
    {
        const char *what;
        std::function<TProjectOutcome()> act;
        QString problem; // empty: any text
    } cases[] = {
        {"a missing file", [&]() { return Doc().Open(missing); },
         u"工程文件不存在："_qs + QDir::toNativeSeparators(missing)},
        {"a file that is no project", [&]() { return Doc().Open(garbage); }, QString()},
        {"a save into a folder that cannot be made", [&]() { return Doc().SaveTo(blocked, true); }, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        const TProjectOutcome outcome = c.act();
        EXPECT_FALSE(outcome.Done);
        ASSERT_EQ(outcome.Problems.size(), 1);
        if (!c.problem.isEmpty()) {
            EXPECT_EQ(outcome.Problems[0], c.problem);
        }
        // Not even aboutToReplace may be sent, so a file must prove readable before the document
        // announces or drops anything.
        EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u", "_qs).toStdString();
        EXPECT_EQ(Doc().Screens().Count(), 1);
        EXPECT_EQ(Doc().Screens()[0], screen);
        EXPECT_EQ(Doc().CurrentScreen(), screen);
        EXPECT_EQ(Doc().FileName(), open);
        EXPECT_TRUE(Doc().Modified());
    }
    EXPECT_EQ(Bytes(garbage), QByteArray(4096, 'x'));
}

TEST_F(ProjectLifeCycle, TheStartProject)
{
    const QString defaultFile = TSystemConfigHandler::GetDefaultProjectFile();
    const QString last = ProjectFile(u"last.qdp"_qs);
    const QString broken = ProjectFile(u"broken.qdp"_qs);
    // A start file comes before the last project, and the default file is used when there is
    // neither. If the chosen one fails, the next is not tried: the third row has a good last
    // project and still ends in a new project without a file.
    const struct
    {
        const char *what;
        QString startFile;   // as from the command line
        QString lastProject; // recorded in the configuration
        QString fileName;    // the document's afterwards
        TShape shape;
        int selectLevel;
        bool problems;
        // Only the last row sets this; the others leave it out and get false.
        bool brokenDefault = false; // the default file is there, and no project
    } cases[] = {
        // clang-format off
        {"the first start makes the default project", QString(), QString(), defaultFile, {{}}, 1, false},
        {"the last project opens at its first region", QString(), last, last, {{{1, 0}}, {{2}}}, 3, false},
        {"a file that fails is never written over", broken, last, u"(新工程)"_qs, {{}}, 1, true},
        {"a last project that fails is never written over", QString(), broken, u"(新工程)"_qs, {{}}, 1, true},
        {"a default project that fails is never written over", QString(), QString(), u"(新工程)"_qs, {{}}, 1, true,
         true},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its files and the recorded project set afresh, because a start can
        // change them: the first case creates the default file.
        QFile::remove(defaultFile);
        if (c.brokenDefault)
            WriteBytes(defaultFile, "no project");
        WriteProject(last, {{{1, 0}}, {{2}}});
        WriteBytes(broken, "no project");
        m_config->SetLastProjectFileName(c.lastProject);
        // A new document for each case, as at a program start. The editor and log from SetUp
        // belong to the old one, so here the first screen comes without the scripted editor.
        m_doc = std::make_unique<TProjectDocument>(TProjectServices{m_language.get(), m_config.get(), m_models.get()});
        m_doc->SetDatabase(&m_db);
        const TProjectOutcome outcome = Doc().OpenStart(c.startFile, &ProjectLifeCycle::Unasked);
        EXPECT_EQ(Doc().FileName(), c.fileName);
        EXPECT_EQ(ShapeOf(Doc().Screens()), c.shape);
        EXPECT_EQ(outcome.Select.Level(), c.selectLevel);
        EXPECT_EQ(outcome.Problems.isEmpty(), !c.problems);
        EXPECT_FALSE(Doc().Modified());
        // A project that had to get its screen was saved, unless its file failed.
        if (c.brokenDefault) {
            EXPECT_EQ(Bytes(defaultFile), QByteArray("no project"));
        } else {
            // The default file is written only when no last project is recorded. In the third and
            // fourth rows one is recorded but a file fails, so the new project stays in memory and
            // no default file appears.
            EXPECT_EQ(QFileInfo::exists(defaultFile), c.lastProject.isEmpty());
        }
        EXPECT_EQ(Bytes(broken), QByteArray("no project"));
    }
    // The default project's screen is as large as the first card model allows, up to
    // 1024 x 128, and it is the last project now.
    m_doc = std::make_unique<TProjectDocument>(TProjectServices{m_language.get(), m_config.get(), m_models.get()});
    m_doc->SetDatabase(&m_db);
    // Back to the state of a first start, since the last case left a broken default file behind.
    QFile::remove(defaultFile);
    m_config->SetLastProjectFileName(QString());
    Doc().OpenStart(QString(), &ProjectLifeCycle::Unasked);
    // Read back into a list of its own, so the size checked is the one in the file and not the one
    // the document holds.
    TLedFactoryList saved;
    Tdm db;
    TProjectHandler::Instance().Load(db, saved, defaultFile);
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved[0]->MonitorInfo().Width(), 1024);
    EXPECT_EQ(saved[0]->MonitorInfo().Height(), 128);
    EXPECT_EQ(QFileInfo(m_config->GetLastProjectFileName()).absoluteFilePath(), defaultFile);
}

TEST_F(ProjectLifeCycle, AProjectOpenedWhereItWasCopiedTakesItsFilesFromThereAndNamesTheMissing)
{
    // A picture region showing a file of the project's folder and one that is nowhere; the
    // folder is copied elsewhere and the original file removed.
    const QString own = AppPaths::ProjectFolder() + QStringLiteral("/pics/red.png");
    const QString nowhere = QStringLiteral("/nowhere/on/this/machine/report.docx");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(own).absolutePath()));
    WriteBytes(own, QByteArrayLiteral("not read here"));
    TLedFactoryList screens;
    document_fixture::Build(screens, {{{1}}}, QStringLiteral("Dravin"));
    // Kind 1 creates a picture region, which this unchecked cast relies on.
    auto &region = static_cast<TPictureRegionInfo &>(*screens[0]->Programs()[0]->Regions()[0]);
    // The missing file comes first on purpose: it must not keep the next item from being found.
    // The checks below use this order as indexes 0 and 1.
    region.AddItem(rtWord, nowhere, false, false);
    region.AddItem(rtPicture, own, false, false);
    const QString saved = ProjectFile(u"show.qdp"_qs);
    TProjectHandler::Instance().Save(m_db, screens, saved);
    const QString folder = m_home.filePath(u"elsewhere"_qs);
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/pics")));
    ASSERT_TRUE(QFile::copy(saved, folder + QStringLiteral("/show.qdp")));
    ASSERT_TRUE(QFile::copy(own, folder + QStringLiteral("/pics/red.png")));
    // With the original gone, the picture can be found only beside the copied project, at the same
    // place relative to it: pics/red.png.
    ASSERT_TRUE(QFile::remove(own));

    const TProjectOutcome opened = Doc().Open(folder + QStringLiteral("/show.qdp"));
    ASSERT_TRUE(opened.Done) << opened.Problems.join(u'\n').toStdString();
    const auto &items = static_cast<TPictureRegionInfo &>(*Item(0, 0, 0).Region).Items();
    ASSERT_EQ(items.Count(), 2);
    // A file that is not found keeps the path it was saved with, and is reported together with its
    // region so that the user can be told where it is used.
    EXPECT_EQ(items.GetItem(0).GetFullFileName(), nowhere);
    EXPECT_EQ(items.GetItem(1).GetFullFileName(), folder + QStringLiteral("/pics/red.png"));
    ASSERT_EQ(opened.Missing.size(), 1u);
    EXPECT_EQ(opened.Missing[0].Region, Item(0, 0, 0).Region);
    EXPECT_EQ(opened.Missing[0].FileName, nowhere);
    EXPECT_FALSE(Doc().Modified()) << "finding the files changes nothing the user made";
}

} // namespace ProjectLifeCycleTests
