// Where a save goes and why a save or an open is refused: a project opened through a
// symbolic link, a folder on a read-only file system, a full disk, files cut short or
// emptied. Every refusal names its cause in the chosen language and changes no file.
#include "ProjectFixture.h"
#include "TestLanguage.h"

#include "uDm.h"
#include "uProjectHandler.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Names of this file stay apart from those of the files it is compiled with.
namespace ProjectPlacesTests {

namespace {

using TestFiles::Bytes;
using TestFiles::FilesIn;
using TestFiles::WriteBytes;

// The fixture's project saved to File by a writer of its own, closed again.
void SaveNewProject(const QString &file)
{
    TLedFactoryList project;
    fixture::MakeProject(project);
    Tdm writer;
    TProjectHandler::Instance().Save(writer, project, file);
}

int ScreensIn(const QString &file)
{
    Tdm reader;
    TLedFactoryList screens;
    TProjectHandler::Instance().Load(reader, screens, file);
    return screens.Count();
}

// A small file system of its own (tmpfs), mounted in a mount namespace of this thread
// alone, so nothing outside the test sees it. Where the kernel or the user's rights allow
// no namespace, Reason() says why and the test is skipped.
class TPrivateMount
{
public:
    explicit TPrivateMount(const char *size)
    {
        if (!EnterPrivateNamespace())
            return;
        const QByteArray options = QByteArrayLiteral("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_reason = QStringLiteral("tmpfs cannot be mounted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~TPrivateMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TPrivateMount(const TPrivateMount &) = delete;
    TPrivateMount &operator=(const TPrivateMount &) = delete;

    bool Mounted() const { return m_mounted; }
    const QString &Reason() const { return m_reason; }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QString Folder() const { return m_dir.path(); }
    bool SetReadOnly(bool readOnly) const
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags, nullptr) == 0;
    }

private:
    bool EnterPrivateNamespace()
    {
        static thread_local bool entered = false;
        if (entered)
            return true;
        if (::unshare(CLONE_NEWNS) != 0) {
            m_reason = QStringLiteral("no mount namespace of its own (unshare: %1)")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_reason = QStringLiteral("mounts cannot be made private: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        entered = true;
        return true;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};

#define SKIP_WITHOUT(mount) \
    if (!(mount).Mounted()) \
    GTEST_SKIP() << "SKIPPED LOUDLY: this test needs a private tmpfs: " << (mount).Reason().toStdString()

// A save that is refused in both languages with the failure and the cause.
void ExpectSaveRefused(Tdm &db, const TLedFactoryList &project, const QString &file, const char *zh, const char *en)
{
    for (const auto language : {TShippedLanguage::SimplifiedChinese, TShippedLanguage::English}) {
        const TShippedLanguage chosen(language);
        const bool english = language == TShippedLanguage::English;
        SCOPED_TRACE(english ? "en" : "zh-CN");
        try {
            TProjectHandler::Instance().Save(db, project, file);
            ADD_FAILURE() << "saved";
        } catch (const TModelError &e) {
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(english ? "The project could not be saved." : "保存工程失败！")))
                << e.what();
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(english ? en : zh))) << e.what();
            EXPECT_FALSE(e.Text().contains(QStringLiteral(".saving.lock"))) << e.what();
        }
    }
}

} // namespace

TEST(ProjectPlaces, ASaveThroughALinkReplacesTheFileItNamesAndTheLinkStays)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("real")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("work")));
    const QString real = root.filePath(QStringLiteral("real/p.qdp"));
    const QString link = root.filePath(QStringLiteral("work/p.qdp"));
    SaveNewProject(real);
    ASSERT_EQ(::symlink("../real/p.qdp", QFile::encodeName(link).constData()), 0);

    Tdm db;
    TLedFactoryList opened;
    TProjectHandler::Instance().Load(db, opened, link);
    ASSERT_EQ(opened.Count(), 3);
    const auto dropped = opened.ExtractAt(2);
    TProjectHandler::Instance().Save(db, opened, link);

    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(QFile::symLinkTarget(link), QFileInfo(real).absoluteFilePath());
    EXPECT_EQ(ScreensIn(real), 2) << "the file the link names holds the saved project";
    EXPECT_EQ(FilesIn(root.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("p.qdp")});
    EXPECT_EQ(FilesIn(root.filePath(QStringLiteral("work"))), QStringList{QStringLiteral("p.qdp")});

    // A link to a file that is not there yet: the save makes that file.
    const QString dangling = root.filePath(QStringLiteral("work/new.qdp"));
    ASSERT_EQ(::symlink("../real/new.qdp", QFile::encodeName(dangling).constData()), 0);
    TProjectHandler::Instance().Save(db, opened, dangling);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(ScreensIn(root.filePath(QStringLiteral("real/new.qdp"))), 2);
}

TEST(ProjectPlaces, AReadOnlyFolderIsNamedAsTheCauseAndTheFileStays)
{
    const TPrivateMount mount("1m");
    SKIP_WITHOUT(mount);
    const QString file = mount.Path("p.qdp");
    SaveNewProject(file);
    const QByteArray before = Bytes(file);
    ASSERT_TRUE(mount.SetReadOnly(true)) << std::strerror(errno);

    // Opened from the read-only stick, then saved there.
    Tdm db;
    TLedFactoryList opened;
    TProjectHandler::Instance().Load(db, opened, file);
    ASSERT_EQ(opened.Count(), 3);
    ExpectSaveRefused(db, opened, file, "只读", "read-only");
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(FilesIn(mount.Folder()), QStringList{QStringLiteral("p.qdp")});
    // The project stays open and opens again from the read-only folder.
    TLedFactoryList again;
    TProjectHandler::Instance().Load(db, again, file);
    EXPECT_EQ(again.Count(), 3);
    db.Close();

    ASSERT_TRUE(mount.SetReadOnly(false));
    TProjectHandler::Instance().Save(db, opened, file);
    EXPECT_EQ(ScreensIn(file), 3);
    db.Close();
}

TEST(ProjectPlaces, AFullDiskIsNamedAsTheCauseAndNothingIsChanged)
{
    const TPrivateMount mount("2m");
    SKIP_WITHOUT(mount);
    const QString file = mount.Path("p.qdp");
    TLedFactoryList project;
    fixture::MakeProject(project);
    Tdm db;
    TProjectHandler::Instance().Save(db, project, file);
    const QByteArray before = Bytes(file);
    ASSERT_FALSE(before.isEmpty());

    // Whatever room is left goes to a filler, to the last block.
    {
        QFile filler(mount.Path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    fixture::MakeProject(project); // three screens more: the save needs room
    ExpectSaveRefused(db, project, file, "磁盘已满", "The disk is full");
    EXPECT_EQ(Bytes(file), before) << "the former file was changed";
    EXPECT_EQ(FilesIn(mount.Folder()), (QStringList{QStringLiteral("filler"), QStringLiteral("p.qdp")}))
        << "a draft or lock was left";
    EXPECT_EQ(db.DatabaseFile(), QFileInfo(file).absoluteFilePath());

    ASSERT_TRUE(QFile::remove(mount.Path("filler")));
    TProjectHandler::Instance().Save(db, project, file);
    EXPECT_EQ(ScreensIn(file), 6);
}

TEST(ProjectPlaces, FilesCutShortOrEmptiedAreRefusedSayingSo)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.qdp"));
    SaveNewProject(whole);
    const QByteArray saved = Bytes(whole);
    ASSERT_GT(saved.size(), 3 * 4096);

    struct TCase
    {
        const char *name;
        qsizetype keep; // bytes kept from the start; -2: half of them and a few more
        const char *zh;
        const char *en;
    };
    const TCase cases[] = {
        {"empty", 0, "空的", "empty"},
        {"cut at 100", 100, "截断", "cut short"},
        {"cut at 20000", 20000, "截断", "cut short"},
        {"cut in half", -2, "截断", "cut short"},
        {"cut at a page", 8192, "损坏", "damaged"},
    };
    Tdm db;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype keep = c.keep < 0 ? saved.size() / 2 + 100 : c.keep;
        const QString file = dir.filePath(QStringLiteral("cut.qdp"));
        WriteBytes(file, saved.left(keep));
        for (const auto language : {TShippedLanguage::SimplifiedChinese, TShippedLanguage::English}) {
            const TShippedLanguage chosen(language);
            const bool english = language == TShippedLanguage::English;
            SCOPED_TRACE(english ? "en" : "zh-CN");
            TLedFactoryList screens;
            try {
                TProjectHandler::Instance().Load(db, screens, file);
                ADD_FAILURE() << "opened with " << screens.Count() << " screens";
            } catch (const TModelError &e) {
                const QString failed = QString::fromUtf8(english ? "The project could not be opened." : "打开工程失败！");
                EXPECT_TRUE(e.Text().startsWith(failed)) << e.what();
                EXPECT_NE(e.Text(), failed) << "no cause named";
                EXPECT_TRUE(e.Text().contains(QString::fromUtf8(english ? c.en : c.zh))) << e.what();
            }
            EXPECT_TRUE(screens.IsEmpty());
        }
        EXPECT_EQ(Bytes(file), saved.left(keep)) << "a refused file was written";
    }
}

} // namespace ProjectPlacesTests
