/*
 * Reads single members out of a zip archive with zlib alone, and uses that to find a workbook's
 * active sheet. The central directory at the end of the file is read first; its entries give the
 * sizes, method and position with which a member is then fetched and inflated. Offsets and lengths
 * from the file are checked against its real size before data is read by them, and a failure comes
 * back as an empty result or -1.
 */
#include "uXlsxWorkbook.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr quint32 EndOfDirectory = 0x06054b50;
constexpr quint32 DirectoryEntry = 0x02014b50;
constexpr quint32 LocalHeader = 0x04034b50;

// Zip numbers are little-endian: the bytes 50 4B give 0x4B50. Reading outside the data gives 0,
// which matches none of the signatures above, so a truncated record fails its signature test.
quint32 U16(const QByteArray &data, qint64 at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 U32(const QByteArray &data, qint64 at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return U16(data, at) | U16(data, at + 2) << 16;
}

QByteArray Inflate(const QByteArray &compressed, qint64 expected)
{
    // The whole declared size is allocated up front, so the caller must have limited it first.
    QByteArray out(static_cast<qsizetype>(expected), Qt::Uninitialized);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select raw deflate: zip members carry no zlib header or checksum, and a
    // positive value would make inflate reject them.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const qint64 written = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    // The stream must end exactly at the declared size. Shorter output would leave uninitialized
    // bytes at the end of the buffer.
    if (status != Z_STREAM_END || written != expected)
        return {};
    return out;
}

} // namespace

namespace {

struct TZipEntry
{
    QByteArray Name;
    quint32 Method = 0;
    qint64 Packed = 0;
    qint64 Unpacked = 0;
    qint64 LocalAt = 0;
};

// The central directory of an archive; false when the file is not a zip archive.
bool ReadDirectory(QFile &file, QList<TZipEntry> &entries)
{
    const qint64 size = file.size();
    // The directory's end record sits in the last 22 bytes plus at most a 64 KiB comment.
    const qint64 tailStart = qMax<qint64>(0, size - 22 - 0xFFFF);
    file.seek(tailStart);
    const QByteArray tail = file.read(size - tailStart);
    qint64 end = -1;
    // Searches backwards, so the match nearest the end of the file wins. A file under 22 bytes
    // starts with a negative index and skips the loop.
    for (qint64 i = tail.size() - 22; i >= 0; --i)
        if (U32(tail, i) == EndOfDirectory) {
            end = i;
            break;
        }
    if (end < 0)
        return false;
    const quint32 count = U16(tail, end + 10);
    const qint64 directorySize = U32(tail, end + 12);
    const qint64 directoryAt = U32(tail, end + 16);
    if (directoryAt + directorySize > size)
        return false;
    file.seek(directoryAt);
    const QByteArray directory = file.read(directorySize);
    qint64 at = 0;
    // A wrong signature ends the list early, and the entries read so far still count as success.
    for (quint32 n = 0; n < count && U32(directory, at) == DirectoryEntry; ++n) {
        const qint64 nameLength = U16(directory, at + 28);
        TZipEntry entry;
        entry.Method = U16(directory, at + 10);
        entry.Packed = U32(directory, at + 20);
        entry.Unpacked = U32(directory, at + 24);
        entry.LocalAt = U32(directory, at + 42);
        entry.Name = directory.mid(at + 46, nameLength);
        entries << entry;
        // The fixed part is 46 bytes, followed by name, extra field and comment. With the 15-byte
        // name "xl/workbook.xml" and nothing else, the next entry starts 61 bytes on.
        at += 46 + nameLength + U16(directory, at + 30) + U16(directory, at + 32);
    }
    return true;
}

} // namespace

QStringList TXlsxWorkbook::ZipMemberNames(const QString &archive)
{
    QFile file(archive);
    QList<TZipEntry> entries;
    QStringList names;
    if (file.open(QIODevice::ReadOnly) && ReadDirectory(file, entries))
        for (const TZipEntry &entry : entries)
            names << QString::fromUtf8(entry.Name);
    return names;
}

QByteArray TXlsxWorkbook::ReadZipMember(const QString &archive, const QString &member, qint64 maxSize)
{
    QFile file(archive);
    QList<TZipEntry> entries;
    if (!file.open(QIODevice::ReadOnly) || !ReadDirectory(file, entries))
        return {};
    const qint64 size = file.size();
    const QByteArray wanted = member.toUtf8();
    for (const TZipEntry &entry : entries) {
        if (entry.Name != wanted)
            continue;
        // Tested before anything is read or allocated for the member, since the unpacked size is
        // only the archive's claim.
        if (entry.Unpacked > maxSize || entry.LocalAt + 30 > size)
            return {};
        file.seek(entry.LocalAt);
        const QByteArray local = file.read(30);
        if (U32(local, 0) != LocalHeader)
            return {};
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's, so the data's start is computed from here. A header at 0 with a 15-byte
        // name and no extra puts the data at 45.
        const qint64 dataAt = entry.LocalAt + 30 + U16(local, 26) + U16(local, 28);
        if (dataAt + entry.Packed > size)
            return {};
        file.seek(dataAt);
        const QByteArray data = file.read(entry.Packed);
        // Method 0 is stored data, whose two sizes must agree; 8 is deflate, and other methods
        // give an empty result.
        if (entry.Method == 0)
            return entry.Unpacked == entry.Packed ? data : QByteArray();
        return entry.Method == 8 ? Inflate(data, entry.Unpacked) : QByteArray();
    }
    return {};
}

int TXlsxWorkbook::ActiveSheet(const QString &fileName)
{
    const QByteArray workbook = ReadZipMember(fileName, QStringLiteral("xl/workbook.xml"), 16 << 20);
    if (workbook.isEmpty())
        return -1;
    QXmlStreamReader reader(workbook);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("workbookView")) {
            bool ok = false;
            const int tab = reader.attributes().value(QLatin1String("activeTab")).toInt(&ok);
            // A missing, malformed or negative activeTab means the first sheet.
            return ok && tab >= 0 ? tab : 0;
        }
    }
    // Well-formed XML without a workbookView also means the first sheet; only a parse error gives
    // -1.
    return reader.hasError() ? -1 : 0;
}
