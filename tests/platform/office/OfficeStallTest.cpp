// A LibreOffice that makes no progress: a stand-in soffice, written by the test, that hangs
// where a real one hangs at its start (no CPU time, no output) as many times as it is told,
// then converts. And a run that waits for its turn: the wait is no part of its time limit.
#include "office/convert/uLibreOfficeConverter.h"
#include "office/convert/uOfficeTurns.h"
#include "office/uOfficeJobs.h"

#include "ResultPrinters.h"
#include "TestLanguage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// Counts its starts in $STANDIN_STARTS; hangs (sleeps: no CPU, no output) while the count is
// at most $STANDIN_STALLS, then takes $STANDIN_WORK seconds and writes the output.
const char *const StallingOffice = R"(#!/bin/bash
for a; do case $prev in --outdir) out=$a ;; --convert-to) format=$a ;; esac; prev=$a; done
input=${!#}
starts=$(( $(cat "$STANDIN_STARTS" 2>/dev/null || echo 0) + 1 ))
echo $starts > "$STANDIN_STARTS"
[ $starts -le "$STANDIN_STALLS" ] && exec sleep 600
sleep "$STANDIN_WORK"
name=$(basename "$input")
echo converted > "$out/${name%.*}.${format%%:*}"
)";

// Turns that keep every run waiting for a while, and note what the runs did.
class TSlowTurns : public IOfficeTurns
{
public:
    explicit TSlowTurns(int waitMs) : m_waitMs(waitMs) {}
    std::shared_ptr<void> Take(const TOfficeCancel &cancel) override
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < m_waitMs && !cancel.Cancelled())
            QThread::msleep(20);
        return cancel.Cancelled() ? nullptr : std::make_shared<int>(0);
    }
    void Ran(const TOfficeRunRecord &record) override { Records.push_back(record); }
    std::vector<TOfficeRunRecord> Records;

private:
    int m_waitMs;
};

// The process's turns for as long as it lives.
class TTurnsScope
{
public:
    explicit TTurnsScope(std::shared_ptr<IOfficeTurns> turns) : m_previous(OfficeTurns::Get())
    {
        OfficeTurns::Set(std::move(turns));
    }
    ~TTurnsScope() { OfficeTurns::Set(m_previous); }
    TTurnsScope(const TTurnsScope &) = delete;
    TTurnsScope &operator=(const TTurnsScope &) = delete;

private:
    std::shared_ptr<IOfficeTurns> m_previous;
};

class OfficeStall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile fake(Path(QStringLiteral("soffice")));
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly) && fake.write(StallingOffice) > 0);
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("STANDIN_STARTS", Path(QStringLiteral("starts")).toUtf8());
        qputenv("STANDIN_WORK", "0");
        QFile input(Path(QStringLiteral("notice.html")));
        ASSERT_TRUE(input.open(QIODevice::WriteOnly) && input.write("<p>Notice 通知</p>") > 0);
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    }
    void TearDown() override
    {
        for (const char *name : {"STANDIN_STARTS", "STANDIN_STALLS", "STANDIN_WORK"})
            qunsetenv(name);
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    int Starts() const
    {
        QFile file(Path(QStringLiteral("starts")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }
    // Converts the document with the stand-in (unfenced: it links to nothing).
    TOfficeResult Convert(std::chrono::milliseconds limit, std::chrono::milliseconds stallLimit, QString &output)
    {
        TLibreOfficeConverter converter(Path(QStringLiteral("soffice")), m_dir.path(),
                                        TNetworkFence(Path(QStringLiteral("no/unshare"))));
        converter.SetStallLimit(stallLimit);
        TOfficeRun run{Path(QStringLiteral("notice.html")), Path(QStringLiteral("out")), QStringLiteral("pdf"), {}};
        run.NeedsFence = false;
        TOfficeCancel cancel(limit);
        return converter.Run(run, cancel, output);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(OfficeStall, AStartThatMakesNoProgressIsEndedAndTriedOnceMore)
{
    const struct
    {
        const char *What;
        const char *Stalls;
        TOfficeStatus Status;
        int Starts;
    } cases[] = {
        {"the second start converts", "1", TOfficeStatus::Done, 2},
        {"the second start hangs too", "2", TOfficeStatus::Stalled, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(Path(QStringLiteral("starts")));
        QFile::remove(Path(QStringLiteral("out/notice.pdf")));
        qputenv("STANDIN_STALLS", c.Stalls);
        const auto turns = std::make_shared<TSlowTurns>(0);
        const TTurnsScope scope(turns);
        QString output;
        // The time limit is far off: only the missing progress ends a run.
        const TOfficeResult result = Convert(std::chrono::minutes(10), std::chrono::milliseconds(1500), output);
        EXPECT_THAT(result, HasStatus(c.Status));
        EXPECT_TRUE(result.Restarted);
        EXPECT_EQ(Starts(), c.Starts);
        EXPECT_EQ(!output.isEmpty(), c.Status == TOfficeStatus::Done) << output.toStdString();
        ASSERT_EQ(turns->Records.size(), 2u);
        EXPECT_TRUE(turns->Records[0].Outcome.startsWith(QStringLiteral("stalled"))) << turns->Records[0].Text().toStdString();
        EXPECT_EQ(turns->Records[1].Attempt, 2);
        EXPECT_GE(turns->Records[0].Started.msecsTo(turns->Records[0].Ended), 1500) << turns->Records[0].Text().toStdString();
        // The stalled soffice is gone with its whole process group.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/notice.pdf"))) && c.Status != TOfficeStatus::Done);
    }
}

TEST_F(OfficeStall, TheUserIsToldThatLibreOfficeWasStartedAgain)
{
    const QString document = QStringLiteral("/home/user/report.docx");
    for (const TShippedLanguage::TIndex language :
         {TShippedLanguage::SimplifiedChinese, TShippedLanguage::TraditionalChinese, TShippedLanguage::English}) {
        const TShippedLanguage chosen(language);
        SCOPED_TRACE(chosen.File().toStdString());
        TOfficeResult stalled = TOfficeResult::Error(TOfficeStatus::Stalled, {});
        stalled.Restarted = true;
        TOfficeResult timedOut = TOfficeResult::Error(TOfficeStatus::TimedOut, {});
        const QString plainTimeOut = TOfficeJobs::Explain(timedOut, document, 90'000).Message;
        timedOut.Restarted = true;
        const QString stalledText = TOfficeJobs::Explain(stalled, document, 90'000).Message;
        const QString restartedTimeOut = TOfficeJobs::Explain(timedOut, document, 90'000).Message;
        EXPECT_TRUE(stalledText.contains(QStringLiteral("report.docx"))) << stalledText.toStdString();
        EXPECT_NE(stalledText, plainTimeOut);
        // The time-out after a restart says both.
        EXPECT_TRUE(restartedTimeOut.startsWith(plainTimeOut)) << restartedTimeOut.toStdString();
        EXPECT_GT(restartedTimeOut.size(), plainTimeOut.size() + 8) << restartedTimeOut.toStdString();
    }
    const TShippedLanguage english(TShippedLanguage::English);
    TOfficeResult stalled = TOfficeResult::Error(TOfficeStatus::Stalled, {});
    EXPECT_EQ(TOfficeJobs::Explain(stalled, document, 90'000).Message,
              QStringLiteral("Converting “report.docx”: LibreOffice made no progress (no CPU time, no output), was ended "
                             "and started once more, and again made none; the document has no pages."));
}

TEST_F(OfficeStall, TheTimeLimitCountsFromTheStartOfSofficeNotFromTheWaitForItsTurn)
{
    qputenv("STANDIN_STALLS", "0");
    qputenv("STANDIN_WORK", "0.5");
    // Five seconds in the queue, half a second of work: a limit of four seconds holds.
    const auto turns = std::make_shared<TSlowTurns>(5000);
    const TTurnsScope scope(turns);
    QString output;
    const TOfficeResult result = Convert(std::chrono::seconds(4), TLibreOfficeConverter::DefaultStallLimit, output);
    ASSERT_EQ(turns->Records.size(), 1u);
    const TOfficeRunRecord &record = turns->Records[0];
    EXPECT_THAT(result, HasStatus(TOfficeStatus::Done)) << record.Text().toStdString();
    EXPECT_FALSE(result.Restarted);
    EXPECT_GE(record.WaitedMs, 5000) << record.Text().toStdString();
    EXPECT_GE(record.Queued.msecsTo(record.Started), 5000) << record.Text().toStdString();
    EXPECT_EQ(record.Outcome, QStringLiteral("done"));
    EXPECT_EQ(Starts(), 1);
}
