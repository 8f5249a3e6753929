// The LibreOffice the test programs share: a stand-in soffice that notes every run shows
// what the wrapper in front of it runs, keeps and makes wait.
#include "office/OfficeQueue.h"
#include "office/OfficeSlots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Writes "<input's bytes> as <format>" to <name>.<extension> in the output folder, after a
// moment in which it counts how many of it run at once. A document saying "fail" ends with
// status 3 and writes nothing; one saying "nothing" ends well and writes nothing.
const char *const StandIn = R"(#!/bin/bash
for a; do case $prev in --outdir) out=$a ;; --convert-to) format=$a ;; esac; prev=$a; done
input=${!#}
echo run >> "$STANDIN_LOG"
touch "$STANDIN_ACTIVE/$$"
ls "$STANDIN_ACTIVE" | wc -l >> "$STANDIN_AT_ONCE"
sleep 0.3
rm -f "$STANDIN_ACTIVE/$$"
grep -q fail "$input" && exit 3
grep -q nothing "$input" && exit 0
name=$(basename "$input")
{ cat "$input"; echo " as $format"; } > "$out/${name%.*}.${format%%:*}"
)";

class OfficeQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *folder : {"fake", "active", "in", "one", "two", "cache", "queue"})
            ASSERT_TRUE(QDir().mkpath(Path(QString::fromLatin1(folder))));
        QFile fake(Path(QStringLiteral("fake/soffice")));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly) && fake.write(StandIn) > 0);
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::exists(TOfficeQueue::Wrapper())) << TOfficeQueue::Wrapper().toStdString();
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("PATH"), Path(QStringLiteral("fake")) + QLatin1Char(':')
                                                         + m_environment.value(QStringLiteral("PATH")));
        const struct
        {
            const char *Name, *File;
        } files[] = {{"STANDIN_LOG", "runs"},
                     {"STANDIN_ACTIVE", "active"},
                     {"STANDIN_AT_ONCE", "at-once"},
                     {"PAVIX_SOFFICE_CACHE", "cache"},
                     {"PAVIX_SOFFICE_QUEUE", "queue"}};
        for (const auto &f : files)
            m_environment.insert(QString::fromLatin1(f.Name), Path(QString::fromLatin1(f.File)));
        m_environment.insert(QStringLiteral("PAVIX_SOFFICE_SLOTS"), QStringLiteral("1"));
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QString Write(const QString &name, const QByteArray &content) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << name.toStdString();
        return file.fileName();
    }

    std::unique_ptr<QProcess> Start(const QString &input, const QString &format, const QString &outputFolder,
                                    const QString &log = {})
    {
        QDir().mkpath(outputFolder);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_environment);
        if (!log.isEmpty())
            process->setStandardErrorFile(log);
        // A fresh profile each time, as every test's converter has one of its own.
        process->start(TOfficeQueue::Wrapper(),
                       {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("-env:UserInstallation=file://") + outputFolder + QStringLiteral("/profile"),
                        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outputFolder, input});
        return process;
    }

    // The exit status of one conversion into OutputFolder (what it says written to Log).
    int Convert(const QString &input, const QString &format, const QString &outputFolder, const QString &log = {})
    {
        const auto process = Start(input, format, outputFolder, log);
        EXPECT_TRUE(process->waitForFinished(120000)) << process->errorString().toStdString();
        return process->exitCode();
    }

    QByteArray Read(const QString &file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    int Runs() const { return int(Read(Path(QStringLiteral("runs"))).count("run")); }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

} // namespace

TEST_F(OfficeQueue, AConversionSeenBeforeIsAnsweredFromTheCacheAndAnythingThatDecidesItsOutputRunsAgain)
{
    QString input = Write(QStringLiteral("in/notice.html"), "Notice 通知");
    ASSERT_EQ(Convert(input, QStringLiteral("pdf"), Path(QStringLiteral("out1"))), 0);
    EXPECT_EQ(Read(Path(QStringLiteral("out1/notice.pdf"))), "Notice 通知 as pdf\n");
    EXPECT_EQ(Runs(), 1);

    // Another test's folders and profile: the same output, and no run.
    ASSERT_EQ(Convert(input, QStringLiteral("pdf"), Path(QStringLiteral("out2"))), 0);
    EXPECT_EQ(Read(Path(QStringLiteral("out2/notice.pdf"))), "Notice 通知 as pdf\n");
    EXPECT_EQ(Runs(), 1);

    struct Case
    {
        const char *What;
        std::function<QString()> Input; // made just before the conversion
        const char *Format;
    };
    const Case cases[] = {
        {"another format", [&] { return input; }, "rtf"},
        {"other bytes", [&] { return Write(QStringLiteral("in/notice.html"), "Notice 告示"); }, "pdf"},
        {"a file beside it changed", [&] { Write(QStringLiteral("in/picture.png"), "png"); return input; }, "pdf"},
    };
    int runs = Runs();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString document = c.Input();
        const QString out = Path(QStringLiteral("out-") + QString::fromLatin1(c.What).replace(u' ', u'-'));
        ASSERT_EQ(Convert(document, QString::fromLatin1(c.Format), out), 0);
        EXPECT_EQ(Runs(), ++runs);
        EXPECT_EQ(Read(out + QLatin1Char('/') + QFileInfo(document).completeBaseName() + QLatin1Char('.')
                       + QString::fromLatin1(c.Format)),
                  Read(document) + " as " + c.Format + "\n");
    }

    // The output is named after the input: the same bytes under another name are made again.
    ASSERT_EQ(Convert(Write(QStringLiteral("one/first.html"), "same"), QStringLiteral("pdf"), Path(QStringLiteral("o1"))), 0);
    ASSERT_EQ(Convert(Write(QStringLiteral("two/second.html"), "same"), QStringLiteral("pdf"), Path(QStringLiteral("o2"))), 0);
    EXPECT_EQ(Read(Path(QStringLiteral("o2/second.pdf"))), "same as pdf\n");
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("o2/first.pdf"))));
    runs += 2;
    EXPECT_EQ(Runs(), runs);

    // Switched off: it runs every time.
    m_environment.insert(QStringLiteral("PAVIX_SOFFICE_CACHE"), QStringLiteral("off"));
    ASSERT_EQ(Convert(input, QStringLiteral("pdf"), Path(QStringLiteral("out3"))), 0);
    EXPECT_EQ(Runs(), runs + 1);
}

// The office import converts a copy in a job folder of its own into a folder beside the copy,
// which holds the log of the run: another job with the same document is answered from the
// cache, and one whose output folder holds anything else is not.
TEST_F(OfficeQueue, AnOutputFolderBesideTheDocumentHoldingOnlyTheLogIsNoPartOfTheKey)
{
    const struct
    {
        const char *Job;
        const char *Beside; // a file put into the output folder before the run
        int Runs;
    } jobs[] = {{"job1", nullptr, 1}, {"job2", nullptr, 1}, {"job3", "earlier.txt", 2}};
    for (const auto &job : jobs) {
        SCOPED_TRACE(job.Job);
        const QString folder = QString::fromLatin1(job.Job);
        const QString flat = Path(folder + QStringLiteral("/flat"));
        ASSERT_TRUE(QDir().mkpath(flat));
        const QString input = Write(folder + QStringLiteral("/document.docx"), "Word 文档");
        if (job.Beside)
            Write(folder + QStringLiteral("/flat/") + QString::fromLatin1(job.Beside), "x");
        ASSERT_EQ(Convert(input, QStringLiteral("fodt"), flat, flat + QStringLiteral("/soffice.log")), 0);
        EXPECT_EQ(Read(flat + QStringLiteral("/document.fodt")), "Word 文档 as fodt\n");
        EXPECT_EQ(Runs(), job.Runs);
    }
}

TEST_F(OfficeQueue, FailedOrEmptyRunsAreNeverKeptAndTheirStatusIsTheOfficeProgramsOwn)
{
    const QString failing = Write(QStringLiteral("in/broken.docx"), "fail");
    const QString empty = Write(QStringLiteral("in/empty.docx"), "nothing");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(Convert(failing, QStringLiteral("pdf"), Path(QStringLiteral("out"))), 3);
        EXPECT_EQ(Convert(empty, QStringLiteral("pdf"), Path(QStringLiteral("out"))), 0);
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/broken.pdf"))));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/empty.pdf"))));
        EXPECT_EQ(Runs(), 2 * attempt);
    }
}

TEST_F(OfficeQueue, NoMoreRunAtOnceThanThereAreSlots)
{
    for (const int slots : {1, 2}) {
        SCOPED_TRACE(slots);
        QFile::remove(Path(QStringLiteral("at-once")));
        m_environment.insert(QStringLiteral("PAVIX_SOFFICE_SLOTS"), QString::number(slots));
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("in/doc%1-%2.html").arg(slots).arg(i);
            running.push_back(Start(Write(name, QByteArray::number(i)), QStringLiteral("pdf"),
                                    Path(QStringLiteral("out%1-%2").arg(slots).arg(i))));
        }
        for (const auto &process : running) {
            EXPECT_TRUE(process->waitForFinished(120000));
            EXPECT_EQ(process->exitCode(), 0);
        }
        const QList<QByteArray> counts = Read(Path(QStringLiteral("at-once"))).trimmed().split('\n');
        EXPECT_EQ(counts.size(), 5);
        for (const QByteArray &count : counts)
            EXPECT_LE(count.trimmed().toInt(), slots) << Read(Path(QStringLiteral("at-once"))).constData();
    }
}

// A test program run by hand, beside others, takes its turn at one of the machine's slots;
// under ctest the test holds one of ctest's office slots already and takes its turn at once.
TEST_F(OfficeQueue, ATestProgramRunByHandWaitsForAFreeSlotOfTheMachine)
{
    const QString queue = Path(QStringLiteral("queue"));
    const TScopedEnvironment folder("PAVIX_SOFFICE_QUEUE", queue.toUtf8());
    const TScopedEnvironment one("PAVIX_SOFFICE_SLOTS", "1");
    const TScopedEnvironment byHand("CTEST_RESOURCE_GROUP_0_SOFFICE", "");
    const auto once = [] { return true; };
    // Another program holds the one slot for three seconds.
    const int held = TOfficeSlots::TakeSlot(queue, 1, once);
    ASSERT_GE(held, 0);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::close(held);
    });
    TOfficeSlots slots;
    const TOfficeCancel cancel(std::chrono::seconds(1));
    QElapsedTimer waited;
    waited.start();
    std::shared_ptr<void> turn = slots.Take(cancel);
    release.join();
    EXPECT_TRUE(turn);
    EXPECT_GE(waited.elapsed(), 2900);
    // Held by this run now; and a wait that is cancelled gives up.
    EXPECT_LT(TOfficeSlots::TakeSlot(queue, 1, once), 0);
    TOfficeCancel cancelled(std::chrono::minutes(1));
    cancelled.Cancel();
    EXPECT_FALSE(slots.Take(cancelled));
    // ctest queued the test: no wait at all.
    const TScopedEnvironment given("CTEST_RESOURCE_GROUP_0_SOFFICE", "id:0,slots:1");
    EXPECT_TRUE(slots.Take(cancelled));
    turn.reset();
    const int free = TOfficeSlots::TakeSlot(queue, 1, once);
    EXPECT_GE(free, 0);
    ::close(free);
}
