// Whether a run of the office program is taken for hung: a run that sleeps is, a run that a
// busy processor keeps waiting is not, however little CPU time it is given.

#include "office/convert/uOfficeProgress.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process on one processor that sleeps, spins, or spins at the scheduler's idle
// priority (a processor only when nothing else wants it); killed when it goes.
class TProgressChild
{
public:
    enum class TDoes {
        Sleep,
        Spin,
        SpinWhenIdle
    };

    TProgressChild(int cpu, TDoes does) : m_pid(::fork())
    {
        if (m_pid > 0)
            ::setpgid(m_pid, m_pid); // as the child does: whichever runs first
        if (m_pid != 0)
            return;
        ::setpgid(0, 0);
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        ::sched_setaffinity(0, sizeof set, &set);
        if (does == TDoes::Sleep) {
            ::pause();
            ::_exit(0);
        }
        if (does == TDoes::SpinWhenIdle) {
            const sched_param none{};
            ::sched_setscheduler(0, SCHED_IDLE, &none);
        }
        for (;;)
            asm volatile("" ::
                             : "memory");
    }
    ~TProgressChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    TProgressChild(const TProgressChild &) = delete;
    TProgressChild &operator=(const TProgressChild &) = delete;

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid;
};

// Looks at the group as the converter does, a few times a second, for SpanMs; true as soon
// as a look finds it stalled for StallMs.
bool StalledWithinSpan(pid_t group, qint64 stallMs, qint64 spanMs, const QString &folder)
{
    TOfficeProgress progress(group, {folder}, folder + QStringLiteral("/log"));
    QElapsedTimer span;
    span.start();
    while (span.elapsed() < spanMs) {
        QThread::msleep(250);
        if (progress.StalledFor(stallMs))
            return true;
    }
    return false;
}

} // namespace

TEST(OfficeProgress, ASleepingRunIsHungAndARunKeptWaitingForAProcessorIsNot)
{
    if (!QFile::exists(QStringLiteral("/proc/self/schedstat")))
        GTEST_SKIP() << "THIS KERNEL KEEPS NO SCHEDULER COUNTS (/proc/self/schedstat): a run kept waiting for a "
                        "processor cannot be told from a hung one here";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int cpu = std::max(0, ::sched_getcpu());
    {
        const TProgressChild sleeper(cpu, TProgressChild::TDoes::Sleep);
        ASSERT_GT(sleeper.Pid(), 0);
        EXPECT_TRUE(StalledWithinSpan(sleeper.Pid(), 1000, 20000, folder.path())) << "a sleeping run was never taken for hung";
    }
    // The idle child is always ready to run and all but never runs: for seconds no clock tick
    // of CPU time reaches it, as a busy machine does to a starting office program.
    const TProgressChild spinner(cpu, TProgressChild::TDoes::Spin);
    const TProgressChild waiting(cpu, TProgressChild::TDoes::SpinWhenIdle);
    ASSERT_GT(spinner.Pid(), 0);
    ASSERT_GT(waiting.Pid(), 0);
    EXPECT_FALSE(StalledWithinSpan(waiting.Pid(), 1000, 4000, folder.path()))
        << "a run that waited for a processor all along was taken for hung";
}
