/*
 * The constructor settles whether the log works for the object's life: it opens the day's file and
 * takes the file lock, or leaves m_file closed. WriteLog tests that state under m_lock and appends
 * one stamped line. The static calls pass through the shared instance, and byte dumps become text
 * in HexText before they take the same path.
 */
#include "uLogHandler.h"

#include "config/uAppPaths.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <sys/file.h>

TLogHandler::TLogHandler(const QString &folder)
{
    QDir().mkpath(folder);
    // The name is settled here once, so a run that passes midnight goes on in the file of its
    // start day.
    m_path = QDir(folder).filePath(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                   + QStringLiteral(".log"));
    m_file.setFileName(m_path);
    // Append mode: a second start on the same day adds to the day's file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_file.setFileName(QString());
        return;
    }
    // One writer at a time, also across running programs: while another program writes
    // the day's file this one stays silent (readers are not shut out).
    if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0) {
        // m_path keeps its value, so FilePath still names the day's file while IsOpen gives false.
        m_file.close();
        m_file.setFileName(QString());
    }
}

TLogHandler::~TLogHandler()
{
    QMutexLocker lock(&m_lock);
    if (m_file.isOpen())
        m_file.close();
}

bool TLogHandler::IsOpen() const
{
    QMutexLocker lock(&m_lock);
    return m_file.isOpen();
}

void TLogHandler::WriteLog(const QString &text)
{
    QMutexLocker lock(&m_lock);
    if (!m_file.isOpen())
        return;
    const QString stamp = QDateTime::currentDateTime().toString(
        QStringLiteral("[yyyy-MM-dd HH:mm:ss.zzz]"));
    QByteArray line = (stamp + text).toUtf8();
    line.append("\r\n");
    m_file.write(line);
    // Hands the line to the system at once, so it isn't left in QFile's buffer if the program
    // crashes.
    m_file.flush();
}

QString TLogHandler::HexText(const void *bytes, std::size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    QString out;
    out.reserve(static_cast<qsizetype>(count) * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out.append(QLatin1Char(' '));
        out.append(QLatin1Char(digits[p[i] >> 4]));
        out.append(QLatin1Char(digits[p[i] & 0x0F]));
    }
    return out;
}

void TLogHandler::LogHex(const void *bytes, std::size_t count)
{
    WriteLog(HexText(bytes, count));
}

TLogHandler &TLogHandler::Instance()
{
    static TLogHandler instance(AppPaths::LogFolder());
    return instance;
}

void TLogHandler::Log(const QString &text) { Instance().WriteLog(text); }
void TLogHandler::Info(const QString &text) { Instance().WriteLog(text); }
void TLogHandler::LogBytes(const void *bytes, std::size_t count) { Instance().LogHex(bytes, count); }
