/*
 * Writes lines through TLogHandler objects and then judges the log by the bytes left in the file.
 * Most tests put the handler in a fresh temporary folder and read the result back with ReadLines,
 * which splits on the CR LF ending. The lifetime of a handler matters throughout: the file is
 * locked while one is alive, so a second one on the same folder opens only after the first is
 * destroyed. A handler that could not open accepts every write and drops it.
 */
#include "uLogHandler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// The final line ending leaves one empty piece behind it, which is dropped: "a\r\nb\r\n" gives two
// lines. An empty line in the middle stays and is counted. If the file cannot be opened, the test
// is marked failed and the result is an empty list.
QStringList ReadLines(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Anchored at the start only, so any text may follow. What it matches is 25 characters long: ten
// for the date, one blank, twelve for the time and two brackets.
const QRegularExpression kStamp(
    QStringLiteral("^\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\]"));

} // namespace

TEST(LogHandler, LinesCarryStampAndAppendAcrossStarts)
{
    QTemporaryDir dir;
    QString path;
    {
        // The subfolder does not exist yet in the new temporary directory, so the handler has to
        // create it before it can open its file.
        TLogHandler log(dir.path() + QStringLiteral("/logs"));
        ASSERT_TRUE(log.IsOpen());
        path = log.FilePath();
        log.WriteLog(QStringLiteral("first"));
        // A null string still makes a line of its own, which is why three lines are expected below
        // and not two.
        log.WriteLog(QString());
    }
    {
        // The inner scope above has ended the first handler. Without it this one would find the
        // file locked and stay silent.
        TLogHandler again(dir.path() + QStringLiteral("/logs"));
        EXPECT_EQ(again.FilePath(), path);
        again.WriteLog(QStringLiteral("温度 second"));
    }
    const QStringList lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3);
    for (const QString &l : lines)
        EXPECT_TRUE(kStamp.match(l).hasMatch()) << l.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("]first")));
    EXPECT_EQ(lines[1].size(), 25); // the stamp alone
    // The text follows the bracket with no blank between, and ReadLines decodes UTF-8, so the log
    // must be written in UTF-8 for this to match.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("]温度 second")));
    EXPECT_TRUE(path.endsWith(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
}

TEST(LogHandler, OneWriterAtATimeAcrossPrograms)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/logs");
    // Held by pointer so that the test can end this writer halfway through with reset().
    auto first = std::make_unique<TLogHandler>(folder);
    ASSERT_TRUE(first->IsOpen());
    {
        // Another start while the first writes: silent, its lines go nowhere.
        TLogHandler second(folder);
        EXPECT_FALSE(second.IsOpen());
        second.WriteLog(QStringLiteral("from the second"));
    }
    first->WriteLog(QStringLiteral("from the first"));
    // Another program sees the file locked while the first writes.
    if (!QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty()) {
        // With -n the tool does not wait: it exits with 1 when the lock is taken. Had it got the
        // lock, it would have run "true" and returned 0.
        const int locked = QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), first->FilePath(), QStringLiteral("true")});
        EXPECT_EQ(locked, 1) << "another program could take the log's lock";
    }
    // The path is copied out because the handler that knows it is destroyed on the next line.
    const QString path = first->FilePath();
    first.reset();
    TLogHandler later(folder);
    EXPECT_TRUE(later.IsOpen()) << "the lock ends with its writer";
    later.WriteLog(QStringLiteral("from a later start"));
    const QStringList lines = ReadLines(path);
    // Two lines show both that the second handler's text went nowhere and that the later start
    // appended instead of truncating.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("]from the first")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("]from a later start")));
}

TEST(LogHandler, HexText)
{
    // Digits are upper case, two per byte, with blanks between bytes only, so a length of zero
    // gives an empty string.
    const unsigned char bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(TLogHandler::HexText(bytes, 3), QStringLiteral("0A FF 00"));
    EXPECT_EQ(TLogHandler::HexText(bytes, 0), QString());
}

TEST(LogHandler, UnopenableFolderIsSilent)
{
    // No folder can be created under /proc, not even by root, so opening fails whoever runs the
    // test.
    TLogHandler log(QStringLiteral("/proc/nonexistent/logs"));
    EXPECT_FALSE(log.IsOpen());
    log.WriteLog(QStringLiteral("dropped"));
    log.LogHex("x", 1);
}

TEST(LogHandler, ConcurrentWritersNeverInterleave)
{
    QTemporaryDir dir;
    TLogHandler log(dir.path());
    std::vector<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop counter is captured by value because it changes while the threads run. The
        // handler is captured by reference and has to outlive them.
        threads.push_back(QThread::create([&log, t] {
            for (int i = 0; i < 200; ++i)
                log.WriteLog(QStringLiteral("thread%1-line%2-").arg(t).arg(i) + QString(40, QLatin1Char('x')));
        }));
        threads.back()->start();
    }
    for (QThread *th : threads) {
        // A QThread must have finished before it is deleted, and the file is complete only when
        // all four have been waited for.
        th->wait();
        delete th;
    }
    // The handler is still open here, so lines have to reach the file without its destructor.
    const QStringList lines = ReadLines(log.FilePath());
    ASSERT_EQ(lines.size(), 800);
    // Both ends are anchored and exactly 40 x are asked for, so a line torn or mixed with another
    // fails. Four threads of 200 lines give the 800.
    const QRegularExpression whole(QStringLiteral("^\\[[^\\]]+\\]thread\\d-line\\d+-x{40}$"));
    for (const QString &l : lines)
        ASSERT_TRUE(whole.match(l).hasMatch()) << l.toStdString();
}
