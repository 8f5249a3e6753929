/*
 * Writes or reads a whole file in one call; a write succeeds only if every byte was accepted and
 * flushed, and an unopened or oversized file reads as empty.
 */
#include "uOfficeFiles.h"

#include <QFile>

namespace TOfficeFiles {

bool Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size()
           && file.flush();
}

QByteArray Read(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize)
        return {};
    return file.readAll();
}

} // namespace TOfficeFiles
