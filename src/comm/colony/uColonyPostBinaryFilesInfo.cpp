/*
 * Lists the names and adds up the bytes of the content members; ScfData is in neither result.
 */
#include "uColonyPostBinaryFilesInfo.h"

QStringList TColonyPostBinaryFilesInfo::MemberNames() const
{
    QStringList names;
    for (const TContentFile &member : Members)
        names << member.Name;
    return names;
}

qint64 TColonyPostBinaryFilesInfo::ContentSize() const
{
    qint64 total = 0;
    for (const TContentFile &member : Members)
        total += member.Bytes.size();
    return total;
}
