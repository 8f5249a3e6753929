#pragma once

#include "office/convert/uOfficeConverter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

// How one run of the office program went: how long it waited for its turn, when its soffice
// started and ended, and what it did meanwhile.
struct TOfficeRunRecord
{
    QString Document; // the file given to the office program
    QString Format;
    QDateTime Queued; // when the run asked for its turn
    qint64 WaitedMs = 0;
    QDateTime Started; // invalid when soffice never started
    QDateTime Ended;
    qint64 CpuMs = 0; // the CPU time of the run's processes, as last seen
    int Attempt = 1;
    QString Outcome;

    // One line: "document.docx -> pdf: waited 0.0 s for a turn, soffice 12:00:01.250 to ..."
    QString Text() const;
};

// Programs that share one machine may take turns at the office program, so that none is
// starved into its time limits by the others (the test programs of a build do). A run waits
// for its turn before its soffice starts; the wait is no part of its time limit. Without
// turns (as the product runs), soffice starts at once.
class IOfficeTurns
{
public:
    virtual ~IOfficeTurns() = default;
    // Waits for a turn until Cancel is cancelled; the turn is held as long as the returned
    // object lives; null when cancelled first.
    virtual std::shared_ptr<void> Take(const TOfficeCancel &cancel) = 0;
    // What the soffice of a turn finds in its environment ("NAME=value").
    virtual QStringList Environment() const { return {}; }
    // Told of every run once it ended.
    virtual void Ran(const TOfficeRunRecord &record) = 0;
};

// The turns every office converter of this process takes: none until set.
namespace OfficeTurns {
void Set(std::shared_ptr<IOfficeTurns> turns);
std::shared_ptr<IOfficeTurns> Get();
} // namespace OfficeTurns
