/*
 * Resets the kernel's peak mark, notes the resident size, and later reports how far the peak has
 * risen above it.
 */
#include "PeakMemory.h"

#include "AddressSanitizer.h"

#include <QFile>

TPeakMemory::TPeakMemory()
{
#ifndef PAVIX_ADDRESS_SANITIZER
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    m_available = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    m_startKB = StatusKB("VmRSS:"); // NOLINT(cppcoreguidelines-prefer-member-initializer): once the peak is reset
    m_available = m_available && m_startKB > 0 && StatusKB("VmHWM:") > 0;
#endif
}

// Whole MiB, rounded towards zero: a growth of 1023 kB reads as 0.
qint64 TPeakMemory::GrowthMB() const { return (StatusKB("VmHWM:") - m_startKB) / 1024; }

qint64 TPeakMemory::StatusKB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field includes its colon; "VmRSS: 2048 kB" gives 2048.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
