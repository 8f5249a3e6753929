/*
 * Carries a finished scan-parameter file, read from a path or given as bytes, and writes its body
 * unchanged. Both ways end in the constructor that checks the exact length.
 */
#include "uSEFBinaryFile.h"

#include "uCardFileError.h"
#include "uSefBody.h"

#include <QFile>

namespace {

QByteArray ReadSef(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ECardFileError(QStringLiteral("无法读取扫描参数文件“%1”。").arg(path));
    // The extra byte lets that check notice a file that is too long.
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
        throw ECardFileError(QStringLiteral("扫描参数文件长 %1 字节，应为 %2 字节。")
                                 .arg(m_bytes.size())
                                 .arg(TSefBody::FileSize));
}

void SEFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    // The stored bytes include a header, which is no part of the body.
    buffer.PutBytes(m_bytes.mid(HeaderSize));
}
