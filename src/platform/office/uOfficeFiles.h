#pragma once

#include <QByteArray>
#include <QString>

// Whole files as the office import reads and writes them.
namespace TOfficeFiles {

// False when the file could not be written whole.
bool Write(const QString &path, const QByteArray &content);
// Empty when the file cannot be read or is larger than MaxSize.
QByteArray Read(const QString &path, qint64 maxSize = qint64(256) << 20);

} // namespace TOfficeFiles
