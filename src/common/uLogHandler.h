#pragma once

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>

#include <cstddef>
#include <cstdint>

// The daily log: one file per program start in logs/ of the home folder, named after the
// start day ("yyyymmdd.log"), one "[yyyy-mm-dd hh:mm:ss.zzz]text" line per entry.
// Safe from any thread: every write holds the instance's lock. The file has one writer at
// a time across running programs (a lock on the open file): a log that cannot be opened,
// or that another running program writes, stays silent for the run; logging never raises.
class TLogHandler
{
public:
    explicit TLogHandler(const QString &folder);
    ~TLogHandler();
    TLogHandler(const TLogHandler &) = delete;
    TLogHandler &operator=(const TLogHandler &) = delete;

    void WriteLog(const QString &text);
    void LogHex(const void *bytes, std::size_t count);
    QString FilePath() const { return m_path; }
    bool IsOpen() const;

    // The process-wide instance, made on first use in the home folder's logs/.
    static TLogHandler &Instance();
    static void Log(const QString &text);
    static void Info(const QString &text);
    static void LogBytes(const void *bytes, std::size_t count);

    // Upper-case hex pairs separated by one blank: 0A FF 00.
    static QString HexText(const void *bytes, std::size_t count);

private:
    QString m_path;
    QFile m_file;
    mutable QMutex m_lock;
};
