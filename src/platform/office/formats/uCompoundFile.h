#pragma once

#include <QByteArray>
#include <QString>

// Just enough of the compound file format (the container of .xls and .doc) to take one
// stream out of it. The file is outside input: every sector number and size is checked,
// chains are followed at most as far as the file has sectors.
class TCompoundFile
{
public:
    // The stream of that name (without regard to case) in the root storage; empty when the
    // file is no compound file, is damaged, has no such stream or it is larger than MaxSize.
    static QByteArray Stream(const QString &fileName, const QString &name, qint64 maxSize);
    static QByteArray Stream(const QByteArray &file, const QString &name, qint64 maxSize);
};
