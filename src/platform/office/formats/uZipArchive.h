#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Just enough of the zip format for the office files that are zip archives (.xlsx,
// .docx): the member names, one member inflated, and a new archive of stored members.
class TZipArchive
{
public:
    // In directory order; empty when the file is not a zip archive.
    static QStringList MemberNames(const QString &archive);
    // One member inflated; empty when missing, damaged or larger than MaxSize.
    static QByteArray ReadMember(const QString &archive, const QString &member, qint64 maxSize);
    // Every member in directory order; nullopt when the file is not a sound zip archive or
    // its members inflate to more than MaxTotal bytes.
    static std::optional<QList<QPair<QString, QByteArray>>> ReadAll(const QString &archive, qint64 maxTotal);
    // An archive of the members as they are, stored without compression.
    static QByteArray WriteStored(const QList<QPair<QString, QByteArray>> &members);
};
