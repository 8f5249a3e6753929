/*
 * Limits how many LibreOffice runs go on at once with file locks in a shared folder, and keeps one
 * line of text for each finished run. Take waits for a slot and returns an object whose
 * destruction gives the slot up, so the caller must keep it for the whole run. The lines sit in a
 * list guarded by a mutex; Mark gives its length and Since the lines added after that point.
 */
#include "office/OfficeSlots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds a slot's lock until it goes.
struct TSlotLock
{
    explicit TSlotLock(int descriptor) : Descriptor(descriptor) {}
    ~TSlotLock()
    {
        // The flock goes with the last close of its open file, so closing frees the slot; -1
        // stands for a turn without a lock.
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
    int Descriptor;
};

QString CurrentTestName()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))
                : QStringLiteral("(no test)");
}

} // namespace

int TOfficeSlots::Count()
{
    bool ok = false;
    const int configured = qEnvironmentVariableIntValue("PAVIX_SOFFICE_SLOTS", &ok);
    if (ok)
        return qMax(1, configured);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Two cores are assumed when the mask cannot be read. 8 allowed cores give 4 slots; a single
    // one gives 1 / 2 = 0, raised to 1.
    const int cores = ::sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? CPU_COUNT(&cpus) : 2;
    return qMax(1, cores / 2);
}

bool TOfficeSlots::GivenByCtest() { return !qEnvironmentVariableIsEmpty("CTEST_RESOURCE_GROUP_0_SOFFICE"); }

int TOfficeSlots::TakeSlot(const QString &folder, int slots, const std::function<bool()> &stop)
{
    for (;;) {
        for (int i = 0; i < slots; ++i) {
            const QByteArray path = QFile::encodeName(folder + QStringLiteral("/slot-%1").arg(i));
            // Without O_CLOEXEC a started program would inherit the descriptor and keep the slot
            // locked after this process closed it.
            const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (descriptor < 0)
                return -1;
            if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
                return descriptor;
            ::close(descriptor);
        }
        if (stop())
            return -1;
        // 200 to 599 ms, random so that waiting processes do not poll in step.
        QThread::msleep(200 + QRandomGenerator::global()->bounded(400));
    }
}

std::shared_ptr<void> TOfficeSlots::Take(const TOfficeCancel &cancel)
{
    const QString folder = qEnvironmentVariable("PAVIX_SOFFICE_QUEUE");
    // Non-null though no slot is held: null is kept for a cancelled wait.
    if (GivenByCtest() || folder.isEmpty() || folder == QLatin1String("off") || folder == QLatin1String("held"))
        return std::make_shared<TSlotLock>(-1);
    QDir().mkpath(folder);
    const int descriptor = TakeSlot(folder, Count(), [&cancel] { return cancel.Cancelled(); });
    if (descriptor < 0 && cancel.Cancelled())
        return nullptr;
    // A folder that cannot be written holds no queue.
    return std::make_shared<TSlotLock>(descriptor);
}

QStringList TOfficeSlots::Environment() const
{
    // The wrapper in front of soffice takes no slot of its own for a run that has one.
    return {QStringLiteral("PAVIX_SOFFICE_QUEUE=held")};
}

void TOfficeSlots::Ran(const TOfficeRunRecord &record)
{
    const QString line = CurrentTestName() + QStringLiteral(": ") + record.Text();
    std::fprintf(stderr, "LibreOffice run of %s\n", qUtf8Printable(line));
    // Held through the file write too, so threads do not mix their lines.
    std::lock_guard guard(m_lock);
    m_records << line;
    const QString all = qEnvironmentVariable("PAVIX_SOFFICE_RECORDS");
    if (all.isEmpty())
        return;
    QFile file(all);
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

int TOfficeSlots::Mark() const
{
    std::lock_guard guard(m_lock);
    return int(m_records.size());
}

QStringList TOfficeSlots::Since(int mark) const
{
    std::lock_guard guard(m_lock);
    return m_records.mid(mark);
}
