#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>

// How an office conversion ended.
enum class TOfficeStatus {
    Done,
    NotInstalled, // no office converter on this machine: office import is off
    TimedOut,     // stopped by its time limit
    Cancelled,
    Failed,  // the converter ran but gave no usable output
    Refused, // the document could reach the network and nothing here can stop it
    Stalled, // the office program made no progress, twice in a row
};

// What went wrong, as far as the import can tell the user.
enum class TOfficeReason {
    Unknown,          // the converter ran and gave nothing (its own output says why)
    Missing,          // no such document
    BadRegion,        // no pages fit a region without size
    Unreadable,       // the converter could not read what it was given
    SourceUnreadable, // the user's document cannot be read
    WorkFiles,        // the import's own working files cannot be written
    TargetUnwritable, // the file asked for cannot be written
    NoPdfReader,      // the PDF module is missing
};

// The outcome of one conversion step or of a whole document. A step's Message is detail
// for the log; the result handed to callers carries the text the user sees.
struct TOfficeResult
{
    TOfficeStatus Status = TOfficeStatus::Done;
    QString Message;
    TOfficeReason Reason = TOfficeReason::Unknown;
    // The office program made no progress once and was started again.
    bool Restarted = false;

    bool Ok() const { return Status == TOfficeStatus::Done; }
    static TOfficeResult Success() { return {}; }
    static TOfficeResult Error(TOfficeStatus status, const QString &message,
                               TOfficeReason reason = TOfficeReason::Unknown)
    {
        return {status, message, reason};
    }
};

// The stop signal of a running conversion: its deadline, or a stop asked for by the owner.
// Shared between the thread that waits and the thread that converts. The limit measures the
// conversion's own work: the converter stops the clock while a run waits for its turn at an
// office program shared with other programs, and gives back the time of a run it had to end
// because it made no progress.
class TOfficeCancel
{
public:
    explicit TOfficeCancel(std::chrono::milliseconds timeLimit) : m_deadline(timeLimit) {}
    // The limit counts again from now (called by the thread that converts, before it starts).
    void StartClock(std::chrono::milliseconds timeLimit);
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    bool Expired() const;
    bool ShouldStop() const { return Cancelled() || Expired(); }
    qint64 RemainingMs() const;
    // How long the limit is past (0 while it is not).
    qint64 OverdueMs() const;

    // The clock stands still from Pause to Resume (a converter holds the signal as const:
    // the clock is the one part of it the converter may change).
    void PauseClock() const;
    void ResumeClock() const;
    void GiveBack(std::chrono::milliseconds time) const;

private:
    mutable std::mutex m_lock;
    mutable QDeadlineTimer m_deadline;
    mutable qint64 m_pausedRemainingMs = -1; // the time left when the clock was paused
    std::atomic<bool> m_cancelled{false};
};

// One run of the office converter: Source (an absolute path) becomes a file of TargetFormat
// in OutputFolder, named after the source with the format's extension.
struct TOfficeRun
{
    QString Source;
    QString OutputFolder;
    // The extension of the output, optionally followed by ":" and an export filter with
    // its options ("pdf", "fodt", "txt:Text - txt - csv (StarCalc):9,34,76").
    QString TargetFormat;
    // The import filter when the type must not be guessed ("HTML (StarWriter)").
    QString InputFilter;
    // False only when Source can reach nothing outside itself (every outside reference
    // was taken out of it): it may then be converted where no network fence can be had.
    bool NeedsFence = true;
};

// The office program as the import sees it. LibreOffice is the real one; tests put stand-ins
// in its place (one that counts its runs, one that never ends).
class IOfficeConverter
{
public:
    virtual ~IOfficeConverter() = default;
    virtual bool IsAvailable() const = 0;
    // The output file on success. Must return soon after Cancel says stop.
    virtual TOfficeResult Run(const TOfficeRun &run, const TOfficeCancel &cancel, QString &outputFile) = 0;
};
