#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The fuzz input as bytes, and as a file for the readers that take a path: written into
// a folder of the process's own that lives as long as the process.
QByteArray FuzzBytes(const std::uint8_t *data, std::size_t size);
QString FuzzFolder();
QString WriteFuzzFile(const QString &name, const QByteArray &bytes);
