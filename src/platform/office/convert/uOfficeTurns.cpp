/*
 * Holds the process's shared turn keeper behind a mutex, and puts the record of a run into one
 * line of text. Get returns a shared pointer of its own, so a keeper replaced through Set lives on
 * while a caller still holds it.
 */
#include "office/convert/uOfficeTurns.h"

#include <mutex>

namespace {

std::mutex turnsLock;
std::shared_ptr<IOfficeTurns> processTurns;

QString ClockText(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss.zzz")) : QStringLiteral("-");
}

} // namespace

QString TOfficeRunRecord::Text() const
{
    // If either time is invalid, as when soffice never started, the duration is 0.
    const qint64 ranMs = Started.isValid() && Ended.isValid() ? Started.msecsTo(Ended) : 0;
    return QStringLiteral("%1 -> %2 (attempt %3): asked %4, waited %5 s for a turn, soffice %6 to %7 (%8 s, CPU %9 s): %10")
        .arg(Document, Format)
        .arg(Attempt)
        .arg(ClockText(Queued))
        .arg(double(WaitedMs) / 1000, 0, 'f', 1)
        .arg(ClockText(Started), ClockText(Ended))
        .arg(double(ranMs) / 1000, 0, 'f', 1)
        .arg(double(CpuMs) / 1000, 0, 'f', 2)
        .arg(Outcome);
}

void OfficeTurns::Set(std::shared_ptr<IOfficeTurns> turns)
{
    std::lock_guard guard(turnsLock);
    processTurns = std::move(turns);
}

std::shared_ptr<IOfficeTurns> OfficeTurns::Get()
{
    std::lock_guard guard(turnsLock);
    return processTurns;
}
