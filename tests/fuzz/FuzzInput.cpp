/*
 * Turns raw fuzz input into Qt bytes, or into a file under one temporary folder.
 */
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QByteArray FuzzBytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

QString FuzzFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

QString WriteFuzzFile(const QString &name, const QByteArray &bytes)
{
    QString path = FuzzFolder() + QLatin1Char('/') + name;
    // The name may include a folder, as in "Orvix/set.sef", and QFile creates none.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}
