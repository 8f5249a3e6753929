// The program's entry pieces: one copy at a time, the splash, the about box and the guard
// that keeps an escaped error from ending the program.
#include "MainFormFixture.h"

#include "FormSplash.h"
#include "uDialogAbout.h"
#include "uModelBase.h"
#include "uPavixApplication.h"
#include "uProgramEntry.h"
#include "uSingleInstance.h"

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>

#include <stdexcept>

TEST(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    const QString name = QStringLiteral("pavix-test-%1").arg(QCoreApplication::applicationPid());
    {
        TSingleInstanceGuard first(name);
        ASSERT_TRUE(first.IsFirst());
        EXPECT_TRUE(first.LockPath().startsWith(TSingleInstanceGuard::RuntimeFolder()));
        TSingleInstanceGuard second(name);
        EXPECT_FALSE(second.IsFirst());
        EXPECT_TRUE(QFileInfo::exists(first.LockPath())) << "the refused copy leaves the lock alone";
    }
    TSingleInstanceGuard later(name);
    EXPECT_TRUE(later.IsFirst());
}

TEST(SingleInstanceTest, LockOfACopyThatDiedIsTakenOver)
{
    const QString name = QStringLiteral("pavix-stale-%1").arg(QCoreApplication::applicationPid());
    const QString path = QDir(TSingleInstanceGuard::RuntimeFolder()).filePath(name + QStringLiteral(".lock"));
    // A lock file naming a process that no longer runs.
    ui_fixture::WriteBytes(path, "999999\nPavix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    TSingleInstanceGuard guard(name);
    EXPECT_TRUE(guard.IsFirst());
    EXPECT_EQ(ui_fixture::ReadBytes(path), QByteArray::number(QCoreApplication::applicationPid()) + "\n\n"
                                               + QSysInfo::machineHostName().toUtf8() + "\n")
        << "the new holder's lines, nothing of the old";
}

TEST(SingleInstanceTest, ACopyThatWasKilledLeavesNoLockBehind)
{
    // Another process takes the lock as a running copy does, and is then killed: it
    // leaves the file, with no chance to clean up, and the next copy still starts.
    const QString name = QStringLiteral("pavix-killed-%1").arg(QCoreApplication::applicationPid());
    const QString path = QDir(TSingleInstanceGuard::RuntimeFolder()).filePath(name + QStringLiteral(".lock"));
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "SKIPPED: the flock program (util-linux) is not installed";
    QProcess holder;
    holder.start(flock, {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), path, QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("echo held; exec sleep 30")});
    // Both waits end at the event; a loaded machine can take seconds to start or reap a process.
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << "the holder did not take the lock";
    EXPECT_FALSE(TSingleInstanceGuard(name).IsFirst()) << "a running holder keeps the lock";
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(path));
    TSingleInstanceGuard guard(name);
    EXPECT_TRUE(guard.IsFirst());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()))
        << "the file names its holder";
}

TEST(SingleInstanceTest, ALockThatCannotBeMadeLetsTheCopyRun)
{
    const QString name = QStringLiteral("pavix-nolock-%1").arg(QCoreApplication::applicationPid());
    const QString path = QDir(TSingleInstanceGuard::RuntimeFolder()).filePath(name + QStringLiteral(".lock"));
    // A folder where the lock file should be: no lock can be taken, and no other copy is
    // known to run.
    ASSERT_TRUE(QDir().mkpath(path));
    TSingleInstanceGuard guard(name);
    EXPECT_TRUE(guard.IsFirst());
    QDir(path).removeRecursively();
}

TEST_F(MainFormTest, SplashShowsItsPictureStretchedAndAPictureOfTheConfigFolder)
{
    {
        TFormSpalsh splash;
        EXPECT_EQ(splash.size(), QSize(560, 280));
        EXPECT_EQ(splash.Image1()->geometry(), QRect(0, 0, 560, 280));
        EXPECT_FALSE(splash.LabelVersion()->isVisibleTo(&splash));
        EXPECT_EQ(splash.LabelVersion()->geometry().right() + 1, 476);
    }
    // A picture of another size in the configuration folder is shown stretched.
    QImage own(100, 50, QImage::Format_ARGB32);
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(TSystemConfigHandler::GetConfigFolder() + QStringLiteral("qdhm.qdz"), "PNG"));
    TFormSpalsh splash;
    const QImage shown = splash.Image1()->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(100, 50));
    EXPECT_TRUE(splash.Image1()->hasScaledContents());
    EXPECT_EQ(splash.grab().toImage().pixel(500, 250), QColor(Qt::green).rgb());
    // A damaged file leaves the built-in picture.
    ui_fixture::WriteBytes(TSystemConfigHandler::GetConfigFolder() + QStringLiteral("qdhm.qdz"), "not a picture");
    TFormSpalsh fallback;
    EXPECT_EQ(fallback.Image1()->pixmap().size(), QSize(560, 280));
}

TEST_F(MainFormTest, AboutBoxShowsTheVersionLineAndIsIgnoredWhilePreviewing)
{
    TMainForm &form = Form();
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    {
        TDlgAbout about(&form);
        EXPECT_EQ(about.size(), QSize(453, 281));
        EXPECT_EQ(about.windowTitle(), QStringLiteral("关于..."));
        EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("LabelAppVersion"))->text(), QStringLiteral("版本："));
        EXPECT_TRUE(about.findChild<QPushButton *>(QStringLiteral("btnOK"))->isDefault());
    }
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1"));
    int shown = 0;
    QTimer::singleShot(0, &form, [&]() {
        if (auto *about = form.findChild<TDlgAbout *>()) {
            ++shown;
            EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("LabelAppVersion"))->text(), QStringLiteral("版本：2.5.1"));
            about->accept();
        }
    });
    Trigger("ActionShowDialogAbout");
    EXPECT_EQ(shown, 1);
    QCoreApplication::setApplicationVersion(version);
}

TEST_F(MainFormTest, AnErrorThatEscapesAHandlerIsShownAndTheProgramGoesOn)
{
    const struct
    {
        std::function<void()> work;
        const char16_t *text;
    } cases[] = {
        {[] { throw TModelError(QStringLiteral("复制失败")); }, u"复制失败"},
        {[] { throw std::out_of_range("Argument out of range"); }, u"Argument out of range"},
        {[] {}, nullptr},
    };
    for (const auto &c : cases) {
        const int boxes = BoxCount();
        EXPECT_EQ(TExceptionGuard::Run(c.work), c.text == nullptr);
        EXPECT_EQ(BoxCount(), boxes + (c.text ? 1 : 0));
        if (c.text) {
            EXPECT_EQ(BoxTexts().back(), QString::fromUtf16(c.text));
            EXPECT_EQ(m_answers->Requests().back().Icon(), static_cast<uint32_t>(MB_ICONWARNING));
        }
    }
}

TEST_F(MainFormTest, AStartThatCannotReadTheCardModelsEndsWithAFailureStatus)
{
    // A damaged table in the home folder is found before the shipped one.
    ui_fixture::WriteBytes(TSystemConfigHandler::GetConfigFolder() + QStringLiteral("CardModels.dll"), "not a table");
    // Should the start go on after all, its window closes at once rather than wait for a user.
    QObject guard;
    QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(0); });
    auto splash = std::make_unique<TFormSpalsh>();
    QPointer<TFormSpalsh> shown = splash.get();
    const int boxes = BoxCount();
    EXPECT_EQ(RunEditor({QStringLiteral("Pavix")}, std::move(splash)), kStartFailed);
    ASSERT_EQ(BoxCount(), boxes + 1) << "the failed start says why";
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("加载系统配置失败！"));
    EXPECT_TRUE(shown.isNull()) << "the splash goes with the start";
}
