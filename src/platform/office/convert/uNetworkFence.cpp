#include "office/convert/uNetworkFence.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <mutex>

namespace {

// What the kernel answered for each launcher: it does not change while the program runs.
std::mutex probeLock;
QHash<QString, bool> probed;

QStringList Options()
{
    // Root inside the user namespace is the caller outside it: files the program writes
    // belong to the caller.
    return {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"), QStringLiteral("--")};
}

} // namespace

TNetworkFence::TNetworkFence(const QString &unshare) : m_unshare(unshare.isEmpty() ? FindUnshare() : unshare) {}

QString TNetworkFence::FindUnshare()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("unshare"),
                                               {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return found;
}

bool TNetworkFence::Probe(const QString &unshare)
{
    const QFileInfo info(unshare);
    if (unshare.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    // The launcher itself is what runs inside: the answer needs no other program.
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(unshare, Options() << unshare << QStringLiteral("--version"));
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(3000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TNetworkFence::IsAvailable() const
{
    std::lock_guard guard(probeLock);
    const auto known = probed.constFind(m_unshare);
    if (known != probed.constEnd())
        return *known;
    const bool available = Probe(m_unshare);
    probed.insert(m_unshare, available);
    return available;
}

QStringList TNetworkFence::Arguments(const QString &program, const QStringList &arguments) const
{
    return Options() << program << arguments;
}
