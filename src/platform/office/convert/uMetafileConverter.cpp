/*
 * Turns a WMF or EMF picture into SVG by running an external command-line program on a temporary
 * file. ToSvg checks the input size, looks the picture up in a process-wide store, and otherwise
 * lets Run write the file, start the program under limits and read back what it drew. A failure
 * comes back as an empty array with a reason in words. Only non-empty drawings are stored, so a
 * picture that failed is tried again on the next call. The store has its own mutex, which is not
 * held while a program runs.
 */
#include "office/convert/uMetafileConverter.h"

#include "office/convert/uNetworkFence.h"
#include "office/convert/uProcessGroup.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mutex>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Drawings already made in this process, by the hash of their metafile: a document is read
// again and again as it is edited and shown. Held within a bound, emptied past it.
class TDrawings
{
public:
    static constexpr qint64 MaxBytes = qint64(32) << 20;

    bool Find(const QByteArray &key, QByteArray &svg)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_drawings.constFind(key);
        if (found == m_drawings.constEnd())
            return false;
        svg = *found;
        return true;
    }
    void Keep(const QByteArray &key, const QByteArray &svg)
    {
        const std::lock_guard lock(m_mutex);
        // Past the bound the whole store goes, not single entries: with 30 MB held, a drawing of 3
        // MB empties it and leaves 3 MB. One drawing fits by itself, since Run accepts no output
        // above the same 32 MB.
        if (m_bytes + svg.size() > MaxBytes) {
            m_drawings.clear();
            m_bytes = 0;
        }
        m_drawings.insert(key, svg);
        m_bytes += svg.size();
    }

private:
    std::mutex m_mutex;
    QHash<QByteArray, QByteArray> m_drawings;
    qint64 m_bytes = 0;
};

TDrawings &Drawings()
{
    static TDrawings drawings;
    return drawings;
}

QStringList ArgumentsFor(TMetafileConverter::TKind kind, const QString &input, const QString &output)
{
    if (kind == TMetafileConverter::TKind::Wmf)
        return {QStringLiteral("-o"), output, input};
    return {QStringLiteral("-i"), input, QStringLiteral("-o"), output};
}

QByteArray Run(TMetafileConverter::TKind kind, const QByteArray &metafile, QString &why)
{
    const QString program = TMetafileConverter::FindProgram(kind);
    if (program.isEmpty()) {
        why = kind == TMetafileConverter::TKind::Wmf ? QStringLiteral("wmf2svg (libwmf-bin) is not installed")
                                                     : QStringLiteral("emf2svg-conv (emf2svg) is not installed");
        return {};
    }
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("picture"));
    const QString output = folder.filePath(QStringLiteral("picture.svg"));
    QFile file(input);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(metafile) != metafile.size()) {
        why = QStringLiteral("the metafile could not be written for its converter");
        return {};
    }
    // Closing flushes QFile's buffer, so the bytes are in the file before the converter opens it.
    file.close();
    // Static, so the launcher is looked up once per process, on the first conversion that gets
    // this far.
    static const TNetworkFence fence;
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, to be killed whole; bounded memory and CPU time whatever it is fed.
    process.setChildProcessModifier([] {
        ::setsid();
        // This runs in the child before the program is exec'd, and the limits survive the exec.
        // Soft and hard limit are equal, so an unprivileged program cannot raise them.
        const rlimit memory{rlim_t(TMetafileConverter::MemoryLimitBytes), rlim_t(TMetafileConverter::MemoryLimitBytes)};
        ::setrlimit(RLIMIT_AS, &memory);
        // 10000 ms gives 10 seconds of CPU time. A program that merely sleeps uses none, so
        // waitForFinished below bounds the elapsed time as well.
        const rlim_t seconds = TMetafileConverter::TimeLimitMs / 1000;
        const rlimit cpu{seconds, seconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    const QStringList arguments = ArgumentsFor(kind, input, output);
    if (fence.IsAvailable())
        process.start(fence.Launcher(), fence.Arguments(program, arguments));
    else
        process.start(program, arguments); // it reaches no network of its own
    if (!process.waitForStarted(TMetafileConverter::TimeLimitMs)) {
        why = process.errorString();
        return {};
    }
    // setsid made the child the leader of its group, so its process id is also the group id that
    // Kill needs. The fence's launcher execs the program in place, which keeps this true behind
    // the fence.
    const qint64 group = process.processId();
    if (!process.waitForFinished(TMetafileConverter::TimeLimitMs)) {
        ProcessGroup::Kill(process, group);
        why = QStringLiteral("its converter ran past %1 seconds").arg(TMetafileConverter::TimeLimitMs / 1000);
        return {};
    }
    QFile drawing(output);
    // A program killed by a signal, for example at its CPU limit, fails the first test; one that
    // exits with 0 but wrote no file fails at the open.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !drawing.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("its converter could not draw it");
        return {};
    }
    // Checked before reading, so an oversized drawing is never loaded into memory.
    if (drawing.size() > TMetafileConverter::MaxOutputBytes) {
        why = QStringLiteral("its drawing is larger than %1 MB").arg(TMetafileConverter::MaxOutputBytes >> 20);
        return {};
    }
    return drawing.readAll();
}

} // namespace

QString TMetafileConverter::FindProgram(TKind kind)
{
    const QString name = kind == TKind::Wmf ? QStringLiteral("wmf2svg") : QStringLiteral("emf2svg-conv");
    QString found = QStandardPaths::findExecutable(name);
    // Covers a PATH that leaves out the system folders.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return found;
}

QByteArray TMetafileConverter::ToSvg(TKind kind, const QByteArray &metafile, QString *why)
{
    QString reason;
    QByteArray svg;
    if (metafile.size() > MaxInputBytes) {
        reason = QStringLiteral("it is larger than %1 MB").arg(MaxInputBytes >> 20);
    } else {
        // The kind is part of the key because it selects the converter: the same bytes passed as
        // Wmf and as Emf are two entries.
        const QByteArray key = QCryptographicHash::hash(metafile, QCryptographicHash::Sha256) + char(kind);
        if (Drawings().Find(key, svg))
            return svg;
        svg = Run(kind, metafile, reason);
        if (!svg.isEmpty())
            Drawings().Keep(key, svg);
    }
    if (why)
        *why = reason;
    return svg;
}
