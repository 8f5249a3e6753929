/*
 * Puts a scan-parameter file, read from disk or passed in as bytes, under a new header; its length
 * is checked at construction, before anything is written.
 */
#include "files/uSEFBinaryFile.h"

#include "uCardFileError.h"
#include "files/uSefBody.h"
#include "uCardFileTexts.h"

#include <QFile>

namespace {

QByteArray ReadSef(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ECardFileError(CardFileTexts::SefUnreadable.Text({path}));
    // The extra byte makes an overlong file fail the constructor's length check instead of being
    // cut to fit.
    return file.read(TSefBody::FileSize + 1);
}

} // namespace

SEFBinaryFile::SEFBinaryFile(const QString &sefPath) : SEFBinaryFile(ReadSef(sefPath))
{
}

SEFBinaryFile::SEFBinaryFile(const QByteArray &sefBytes)
    : BinaryFileBase("SEF", TSefBody::FileSize - HeaderSize), m_bytes(sefBytes)
{
    if (m_bytes.size() != TSefBody::FileSize)
        throw ECardFileError(CardFileTexts::SefSize.Text({qint64(m_bytes.size()), qint64(TSefBody::FileSize)}));
}

void SEFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    // Drops the old header, since the base class accounts for HeaderSize separately.
    buffer.PutBytes(m_bytes.mid(HeaderSize));
}
