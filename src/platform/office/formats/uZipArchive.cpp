/*
 * Reads zip archives by way of their central directory and builds new ones whose members are
 * stored uncompressed. For reading, ReadDirectory finds the end record and lists the entries,
 * ReadEntry follows one entry to its local header and data, and Inflate unpacks deflated data.
 * Sizes are taken from the directory, and callers compare them with their limit before a member is
 * read. For writing, WriteStored appends members to one buffer while it collects the directory in
 * a second, which goes behind them.
 */
#include "office/formats/uZipArchive.h"

#include <QFile>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr quint32 EndOfDirectory = 0x06054b50;
constexpr quint32 DirectoryEntry = 0x02014b50;
constexpr quint32 LocalHeader = 0x04034b50;

// Zip numbers are little-endian: the bytes 50 4B read as 0x4B50. A position outside the data gives
// 0.
quint32 U16(const QByteArray &data, qint64 at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8;
}

// The 0 for a position outside the data equals none of the three signatures, so a cut-off record
// is not taken for a valid one.
quint32 U32(const QByteArray &data, qint64 at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return U16(data, at) | U16(data, at + 2) << 16;
}

// The output buffer is allocated in full from the expected size, so a caller must have checked
// that size against its limit first.
QByteArray Inflate(const QByteArray &compressed, qint64 expected)
{
    // One byte more than expected, so that an empty member still has room to end in and a
    // member longer than its directory entry says is caught.
    QByteArray out(static_cast<qsizetype>(expected + 1), Qt::Uninitialized);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select raw deflate data, the form zip uses, without zlib's header and
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // All input and output space is at hand, so one call has to reach the end of the stream. Any
    // other status means the data is broken, cut short or too long for the buffer.
    const int status = inflate(&stream, Z_FINISH);
    const qint64 written = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || written != expected)
        return {};
    out.truncate(static_cast<qsizetype>(expected));
    return out;
}

} // namespace

namespace {

// Packed and Unpacked are byte counts and LocalAt is an offset from the start of the file. They
// are 32-bit in the archive but held in 64 bits here, so that sums of them do not wrap in the
// range checks.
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
    // Searches backwards, so the signature nearest the end of the file wins. The start leaves room
    // for a whole 22-byte record; a shorter file never enters the loop and is refused.
    for (qint64 i = tail.size() - 22; i >= 0; --i)
        if (U32(tail, i) == EndOfDirectory) {
            end = i;
            break;
        }
    if (end < 0)
        return false;
    // The end record holds the number of entries at offset 10, the directory's size at 12 and its
    // place in the file at 16.
    const quint32 count = U16(tail, end + 10);
    const qint64 directorySize = U32(tail, end + 12);
    const qint64 directoryAt = U32(tail, end + 16);
    if (directoryAt + directorySize > size)
        return false;
    file.seek(directoryAt);
    const QByteArray directory = file.read(directorySize);
    qint64 at = 0;
    // Stops at the stated count or at the first record without the signature, whichever comes
    // first; the entries read until then are kept.
    for (quint32 n = 0; n < count && U32(directory, at) == DirectoryEntry; ++n) {
        const qint64 nameLength = U16(directory, at + 28);
        TZipEntry entry;
        entry.Method = U16(directory, at + 10);
        entry.Packed = U32(directory, at + 20);
        entry.Unpacked = U32(directory, at + 24);
        entry.LocalAt = U32(directory, at + 42);
        entry.Name = directory.mid(at + 46, nameLength);
        entries << entry;
        // A record is 46 fixed bytes, then name, extra field and comment. For "xl/workbook.xml"
        // (15 bytes) without the other two, the next record starts 61 bytes on.
        at += 46 + nameLength + U16(directory, at + 30) + U16(directory, at + 32);
    }
    return true;
}

} // namespace

QStringList TZipArchive::MemberNames(const QString &archive)
{
    QFile file(archive);
    QList<TZipEntry> entries;
    QStringList names;
    if (file.open(QIODevice::ReadOnly) && ReadDirectory(file, entries))
        for (const TZipEntry &entry : entries)
            names << QString::fromUtf8(entry.Name);
    return names;
}

namespace {

// The member's bytes; nullopt when its headers or data are damaged.
std::optional<QByteArray> ReadEntry(QFile &file, const TZipEntry &entry)
{
    const qint64 size = file.size();
    if (entry.LocalAt + 30 > size)
        return std::nullopt;
    file.seek(entry.LocalAt);
    const QByteArray local = file.read(30);
    if (U32(local, 0) != LocalHeader)
        return std::nullopt;
    // The local header's own name and extra lengths count here, since its extra field may differ
    // from the directory's. With a 15-byte name and a 28-byte extra field the data starts 73 bytes
    // after LocalAt.
    const qint64 dataAt = entry.LocalAt + 30 + U16(local, 26) + U16(local, 28);
    if (dataAt + entry.Packed > size)
        return std::nullopt;
    file.seek(dataAt);
    const QByteArray data = file.read(entry.Packed);
    if (data.size() != entry.Packed)
        return std::nullopt;
    // Method 0 is stored and needs equal sizes, 8 is deflate; members packed in another way are
    // refused.
    if (entry.Method == 0 && entry.Unpacked == entry.Packed)
        return data;
    if (entry.Method == 8) {
        QByteArray out = Inflate(data, entry.Unpacked);
        if (out.size() == entry.Unpacked)
            return out;
    }
    return std::nullopt;
}

} // namespace

QByteArray TZipArchive::ReadMember(const QString &archive, const QString &member, qint64 maxSize)
{
    QFile file(archive);
    QList<TZipEntry> entries;
    if (!file.open(QIODevice::ReadOnly) || !ReadDirectory(file, entries))
        return {};
    const QByteArray wanted = member.toUtf8();
    // The first entry of that name decides. Its size is checked before ReadEntry, so an oversized
    // member is neither read nor inflated.
    for (const TZipEntry &entry : entries)
        if (entry.Name == wanted)
            return entry.Unpacked > maxSize ? QByteArray() : ReadEntry(file, entry).value_or(QByteArray());
    return {};
}

std::optional<QList<QPair<QString, QByteArray>>> TZipArchive::ReadAll(const QString &archive, qint64 maxTotal)
{
    QFile file(archive);
    QList<TZipEntry> entries;
    if (!file.open(QIODevice::ReadOnly) || !ReadDirectory(file, entries))
        return std::nullopt;
    QList<QPair<QString, QByteArray>> members;
    qint64 total = 0;
    for (const TZipEntry &entry : entries) {
        // Adds up the directory's sizes before the member is unpacked. ReadEntry does not return
        // more bytes than the entry states, so this sum also bounds the real total.
        total += entry.Unpacked;
        if (total > maxTotal)
            return std::nullopt;
        std::optional<QByteArray> data = ReadEntry(file, entry);
        if (!data)
            return std::nullopt;
        members.append({QString::fromUtf8(entry.Name), std::move(*data)});
    }
    return members;
}

namespace {

// Low byte first, the counterpart of U16.
void Put16(QByteArray &out, quint32 v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(QByteArray &out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The fields a local header and a directory entry share: version, flags, method, time,
// CRC and sizes.
void PutEntryFields(QByteArray &out, quint32 crc, quint32 size, quint32 nameLength)
{
    Put16(out, 20);
    Put16(out, 0x0800); // names are UTF-8
    Put16(out, 0);      // stored
    Put32(out, 0);
    Put32(out, crc);
    // Packed and unpacked size are the same because the data is stored.
    Put32(out, size);
    Put32(out, size);
    Put16(out, nameLength);
    Put16(out, 0);
}

} // namespace

QByteArray TZipArchive::WriteStored(const QList<QPair<QString, QByteArray>> &members)
{
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, data] : members) {
        const QByteArray utf8 = name.toUtf8();
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef *>(data.constData()), static_cast<uInt>(data.size())));
        // Taken before the local header is appended, because the directory entry must point at
        // that header. After a first member with a 5-byte name and 10 bytes of data, the second
        // starts at 30 + 5 + 10 = 45.
        const quint32 offset = static_cast<quint32>(out.size());
        Put32(out, LocalHeader);
        PutEntryFields(out, crc, static_cast<quint32>(data.size()), static_cast<quint32>(utf8.size()));
        out += utf8 + data;
        Put32(directory, DirectoryEntry);
        Put16(directory, 20); // made by
        PutEntryFields(directory, crc, static_cast<quint32>(data.size()), static_cast<quint32>(utf8.size()));
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, offset);
        directory += utf8;
    }
    // Must be taken before the directory is appended, as the end record gives the place where the
    // directory begins.
    const quint32 directoryAt = static_cast<quint32>(out.size());
    out += directory;
    Put32(out, EndOfDirectory);
    Put16(out, 0);
    Put16(out, 0);
    // The count is written twice: the entries on this disk and those in the whole archive, equal
    // for a single-file archive.
    Put16(out, static_cast<quint32>(members.size()));
    Put16(out, static_cast<quint32>(members.size()));
    Put32(out, static_cast<quint32>(directory.size()));
    Put32(out, directoryAt);
    Put16(out, 0);
    return out;
}
