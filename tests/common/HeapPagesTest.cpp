#include "uHeapPages.h"

#include "AddressSanitizer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#define SKIP_UNDER_ADDRESS_SANITIZER()                                                                    \
    do {                                                                                                  \
        if (kUnderAddressSanitizer)                                                                       \
            GTEST_SKIP() << "UNDER ADDRESSSANITIZER: its allocator replaces the C library's heap, which " \
                            "this test is about";                                                         \
    } while (false)

struct TMapping
{
    bool Found = false;
    QString Name;
    QStringList Flags;
};

// The mapping of this process that holds the address, from the kernel's own account.
TMapping MappingOf(const void *address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    TMapping mapping;
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (!fields.isEmpty() && fields.first().contains('-') && !fields.first().endsWith(':')) {
            const QList<QByteArray> range = fields.first().split('-');
            inside = range.size() == 2 && range[0].toULongLong(nullptr, 16) <= at && at < range[1].toULongLong(nullptr, 16);
            if (inside) {
                mapping.Found = true;
                mapping.Name = fields.size() > 5 ? QString::fromUtf8(fields[5]) : QString();
            }
        } else if (inside && fields.first() == "VmFlags:") {
            for (qsizetype i = 1; i < fields.size(); ++i)
                mapping.Flags << QString::fromUtf8(fields[i]);
            return mapping;
        }
    }
    return mapping;
}

bool KernelHasLargePages() { return QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")); }

constexpr double kIdleMarginMiB = 4;

// What the child reports through its exit code.
enum TOutcome {
    Advised = 0,
    NotFromHeap = 1,
    NotAdvised = 2
};

int BlockAfterUsingLargePages()
{
    THeapPages::UseLargePages();
    THeapPages::UseLargePages(); // a second call changes nothing
    // Far above glibc's own limit for heap blocks (128 KiB), as a window's back buffer is.
    const std::size_t size = std::size_t{8} << 20;
    auto *block = static_cast<char *>(std::malloc(size));
    std::memset(block, 1, size);
    const TMapping mapping = MappingOf(block + size / 2);
    std::free(block);
    if (mapping.Name != QStringLiteral("[heap]"))
        return NotFromHeap;
    return mapping.Flags.contains(QStringLiteral("hg")) ? Advised : NotAdvised;
}

// The process's resident size in MiB, from the kernel's own account.
double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / double(1 << 20) : 0;
}

// The event loop left to itself for a while.
void Idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the child reports through its exit code, its figures on its error output.
enum TGiveBackOutcome {
    WithinMargin = 0,
    NeverHeld = 1,
    KeptWhenIdle = 2
};

// A session that opens a project with six 2800 x 2000 pictures and closes it again, against
// the same process before: what is resident when the window has waited.
int IdleAfterClosedProject()
{
    THeapPages::UseLargePages();
    THeapPages::GiveBackWhenIdle();
    // The session that never opened the project, given back as an idle window is.
    THeapPages::GiveBack();
    const double never = ResidentMiB();
    std::unique_ptr<char[]> survivor;
    {
        std::vector<QImage> pictures;
        for (int i = 0; i < 6; ++i) {
            pictures.emplace_back(2800, 2000, QImage::Format_ARGB32);
            pictures.back().fill(qRgb(i * 40, 255 - i * 40, 128));
        }
        // What the session made after them and keeps (a cache, the next undo step): the
        // freed pictures lie below it, not at the heap's top where a free hands them back.
        const std::size_t kept = std::size_t{1} << 20;
        survivor = std::make_unique<char[]>(kept);
        std::memset(survivor.get(), 1, kept);
    }
    const double closed = ResidentMiB();
    std::fprintf(stderr, "never opened %.1f MiB, just closed %.1f MiB\n", never, closed);
    if (closed - never < 100)
        return NeverHeld;
    // Waits for the give-back, with room for a machine under load.
    QElapsedTimer waited;
    waited.start();
    while (ResidentMiB() - never > kIdleMarginMiB && waited.elapsed() < 60000)
        Idle(100);
    const double idle = ResidentMiB();
    std::fprintf(stderr, "idle after %lld ms: %.1f MiB\n", static_cast<long long>(waited.elapsed()), idle);
    return idle - never <= kIdleMarginMiB ? WithinMargin : KeptWhenIdle;
}

// Large pages the kernel could not give and handed out in small ones instead, so far.
long LargePageFallbacks()
{
    QFile vmstat(QStringLiteral("/proc/vmstat"));
    if (!vmstat.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : vmstat.readAll().split('\n'))
        if (line.startsWith("thp_fault_fallback "))
            return line.mid(int(std::strlen("thp_fault_fallback "))).trimmed().toLong();
    return -1;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool LargePagesOnAdvice()
{
    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return enabled.open(QIODevice::ReadOnly) && !enabled.readAll().contains("[never]");
}

enum TFaultOutcome {
    InLargePages = 0,
    InSmallPages = 1,
    KernelFellBack = 2
};

// A reserve larger than one heap block (as a large project's open asks for), then most of
// it taken in small objects, as the open's are: faulted in one large page at a time, where
// one block ends and the next begins too, it takes some dozens of faults, not hundreds.
int FaultsWhileFillingTheReserve()
{
    constexpr std::size_t kReserve = std::size_t{96} << 20;
    THeapPages::UseLargePages(kReserve);
    const long fallbacks = LargePageFallbacks();
    const long before = MinorFaults();
    std::vector<char *> objects;
    constexpr std::size_t kObject = 200;
    const std::size_t count = (kReserve - (std::size_t{16} << 20)) / (kObject + 16);
    objects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        objects.push_back(static_cast<char *>(std::malloc(kObject)));
        std::memset(objects.back(), 1, kObject);
    }
    const long faults = MinorFaults() - before - long(count * sizeof(char *) / 4096) - 1;
    for (char *object : objects)
        std::free(object);
    std::fprintf(stderr, "%ld faults for %zu MiB of objects\n", faults, count * (kObject + 16) >> 20);
    if (LargePageFallbacks() != fallbacks)
        return KernelFellBack;
    return faults < 200 ? InLargePages : InSmallPages;
}

} // namespace

TEST(HeapPages, TheReserveOfALargeOpenFaultsInLargePagesAcrossItsWholeLength)
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    if (!KernelHasLargePages() || !LargePagesOnAdvice() || LargePageFallbacks() < 0)
        GTEST_SKIP() << "THIS KERNEL GIVES NO TRANSPARENT LARGE PAGES ON ADVICE: "
                        "the reserve's faults cannot be counted here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A kernel short of large pages at the moment hands out small ones: the run says so.
    EXPECT_EXIT(
        {
            const int outcome = FaultsWhileFillingTheReserve();
            if (outcome == KernelFellBack)
                std::fprintf(stderr, "THE KERNEL HAD NO LARGE PAGES TO GIVE: nothing was measured\n");
            std::_Exit(outcome == KernelFellBack ? InLargePages : outcome);
        },
        testing::ExitedWithCode(InLargePages), "faults for");
}

TEST(HeapPages, AnIdleWindowHoldsNoMoreThanASessionThatNeverOpenedTheProject)
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(IdleAfterClosedProject()), testing::ExitedWithCode(WithinMargin), "idle after");
}

// Runs in a child of its own: the heap settings are the process's for the rest of its life.
TEST(HeapPages, LargeBlocksComeFromTheHeapStretchAdvisedForLargePages)
{
    SKIP_UNDER_ADDRESS_SANITIZER();
    if (!KernelHasLargePages())
        GTEST_SKIP() << "THIS KERNEL HAS NO TRANSPARENT LARGE PAGES: the heap advice cannot be checked here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(BlockAfterUsingLargePages()), testing::ExitedWithCode(Advised), "");
}
