#include "uHeapPages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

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

// What the child reports through its exit code.
enum TOutcome { Advised = 0, NotFromHeap = 1, NotAdvised = 2 };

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

} // namespace

// Runs in a child of its own: the heap settings are the process's for the rest of its life.
TEST(HeapPages, LargeBlocksComeFromTheHeapStretchAdvisedForLargePages)
{
    if (!KernelHasLargePages())
        GTEST_SKIP() << "THIS KERNEL HAS NO TRANSPARENT LARGE PAGES: the heap advice cannot be checked here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(BlockAfterUsingLargePages()), testing::ExitedWithCode(Advised), "");
}
