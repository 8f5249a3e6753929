/*
 * Extracts one named stream from a compound file, the container of .xls, held in memory. Stream
 * checks the header, loads the sector table through ReadFat, reads the directory as a chain and
 * searches it for the name, then collects the data from full sectors or from the 64-byte ones. The
 * order matters: Sector relies on m_sectorSize and m_sectors, and Chain also on m_fat. Failures
 * give an empty array, so a caller cannot tell a missing stream from a broken or empty one.
 */
#include "office/formats/uCompoundFile.h"

#include <QFile>

#include <vector>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFEu;
constexpr qint64 MaxFileSize = qint64(512) << 20;
constexpr int HeaderFatEntries = 109;

quint32 U32(const QByteArray &b, qint64 at)
{
    // A read out of range counts as the end of a chain, so a link that lies outside its table is
    // not followed.
    if (at < 0 || at + 4 > b.size())
        return EndOfChain;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 U16(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

class TReader
{
public:
    explicit TReader(const QByteArray &file) : m_file(file) {}

    QByteArray Stream(const QString &name, qint64 maxSize)
    {
        if (!m_file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")) || m_file.size() < 512)
            return {};
        // The sizes are powers of two: 9 means 512 bytes and 12 means 4096. The small sectors must
        // be 6, which is 64 bytes, because Mini has that size built in.
        const int shift = U16(m_file, 0x1E), miniShift = U16(m_file, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return {};
        m_sectorSize = qint64(1) << shift;
        // The header takes the room of one sector, so a file of 5120 bytes with 512-byte sectors
        // has 9, not 10.
        m_sectors = (m_file.size() - m_sectorSize) / m_sectorSize;
        if (m_sectors <= 0 || !ReadFat())
            return {};
        const QByteArray directory = Chain(U32(m_file, 0x30), m_sectors * m_sectorSize);
        if (directory.isEmpty())
            return {};
        quint32 rootStart = EndOfChain;
        qint64 rootSize = 0;
        for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
            const int type = static_cast<uchar>(directory[at + 0x42]);
            const qint64 size = U32(directory, at + 0x78);
            // The root entry says where the small sectors live. The format puts it first in the
            // directory, so it is known by the time a small stream is found.
            if (type == 5) {
                rootStart = U32(directory, at + 0x74);
                rootSize = size;
            }
            if (type != 2 || EntryName(directory, at).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (size > maxSize)
                return {};
            const quint32 start = U32(directory, at + 0x74);
            // Chain returns whole sectors and Exact trims them: 5000 bytes in 512-byte sectors
            // come as 10 sectors, 5120 bytes, and are cut back to 5000.
            if (size >= U32(m_file, 0x38)) // past the cut-off: in sectors of its own
                return Exact(Chain(start, size), size);
            return Exact(Mini(rootStart, rootSize, start, size), size);
        }
        return {};
    }

private:
    static QString EntryName(const QByteArray &directory, qint64 at)
    {
        const int bytes = std::min<int>(U16(directory, at + 0x40), 64);
        // The stored byte count includes the terminator: "Workbook" has 18 bytes, and 18 / 2 - 1
        // gives 8 characters. The cap of 64 keeps the read inside the entry's name field.
        const int units = std::max(bytes / 2 - 1, 0); // without the terminating zero
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), units);
    }

    static QByteArray Exact(const QByteArray &data, qint64 size)
    {
        // A chain that ended early gives nothing rather than a truncated stream.
        return data.size() >= size ? data.left(size) : QByteArray();
    }

    QByteArray Sector(quint32 n) const
    {
        // Sector 0 follows the header, hence the 1 added: with 512-byte sectors, sector 2 starts
        // at 1536.
        const qint64 at = (qint64(n) + 1) * m_sectorSize;
        if (n >= m_sectors || at + m_sectorSize > m_file.size())
            return {};
        return m_file.mid(at, m_sectorSize);
    }

    bool ReadFat()
    {
        const qint64 fatSectors = U32(m_file, 0x2C);
        // Bounds the list built below by what the file can hold, whatever number the header
        // claims.
        if (fatSectors > m_sectors)
            return false;
        std::vector<quint32> fatSectorList;
        for (int i = 0; i < HeaderFatEntries && qint64(fatSectorList.size()) < fatSectors; ++i)
            fatSectorList.push_back(U32(m_file, 0x4C + 4 * i));
        // The rest of the list lives in its own chain of sectors, each ending with the next.
        quint32 next = U32(m_file, 0x44);
        for (qint64 hops = 0; qint64(fatSectorList.size()) < fatSectors; ++hops) {
            const QByteArray list = Sector(next);
            if (list.isEmpty() || hops > m_sectors)
                return false;
            // The last slot of a list sector is the link to the next one, so 512 bytes hold 127
            // entries and a link.
            const qint64 perSector = m_sectorSize / 4 - 1;
            for (qint64 i = 0; i < perSector && qint64(fatSectorList.size()) < fatSectors; ++i)
                fatSectorList.push_back(U32(list, 4 * i));
            next = U32(list, 4 * perSector);
        }
        for (const quint32 s : fatSectorList) {
            const QByteArray sector = Sector(s);
            if (sector.isEmpty())
                return false;
            // Position in m_fat is the sector number, so the table sectors must be appended in
            // list order. With 512-byte sectors, the second one describes sectors 128 to 255.
            for (qint64 i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(U32(sector, 4 * i));
        }
        return true;
    }

    // The sectors of a chain, at most Limit bytes; empty when the chain is broken.
    QByteArray Chain(quint32 start, qint64 limit) const
    {
        QByteArray out;
        std::vector<bool> seen(static_cast<size_t>(m_sectors));
        for (quint32 n = start; n != EndOfChain && out.size() < limit;) {
            const QByteArray sector = Sector(n);
            // The tests stand in this order for a reason: a non-empty Sector proves n is below
            // m_sectors, which makes seen[n] a valid index. A sector met twice means a loop, and
            // the chain is given up.
            if (sector.isEmpty() || n >= m_fat.size() || seen[n])
                return {};
            seen[n] = true;
            out += sector;
            n = m_fat[n];
        }
        return out;
    }

    // A small stream, in 64-byte sectors of the root's own stream.
    QByteArray Mini(quint32 rootStart, qint64 rootSize, quint32 start, qint64 size) const
    {
        // The small sectors have a table of their own, itself stored in full sectors; the header
        // gives its start and its length in sectors.
        const QByteArray miniFat = Chain(U32(m_file, 0x3C), qint64(U32(m_file, 0x40)) * m_sectorSize);
        const QByteArray miniStream = Chain(rootStart, rootSize);
        QByteArray out;
        const qint64 miniSectors = miniFat.size() / 4;
        std::vector<bool> seen(static_cast<size_t>(miniSectors));
        for (quint32 n = start; n != EndOfChain && out.size() < size;) {
            // An offset into the root's stream, not into the file: small sector 10 starts at byte
            // 640 of it.
            const qint64 at = qint64(n) * 64;
            if (n >= miniSectors || at + 64 > miniStream.size() || seen[n])
                return {};
            seen[n] = true;
            out += miniStream.mid(at, 64);
            n = U32(miniFat, 4 * qint64(n));
        }
        return out;
    }

    // A reference, not a copy: the array must outlive the reader. The callers below use the reader
    // within a single expression.
    const QByteArray &m_file;
    qint64 m_sectorSize = 512;
    qint64 m_sectors = 0;
    std::vector<quint32> m_fat;
};

} // namespace

QByteArray TCompoundFile::Stream(const QByteArray &file, const QString &name, qint64 maxSize)
{
    return TReader(file).Stream(name, maxSize);
}

QByteArray TCompoundFile::Stream(const QString &fileName, const QString &name, qint64 maxSize)
{
    QFile file(fileName);
    // The size is tested before readAll, so a file above 512 MB is not loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return {};
    return Stream(file.readAll(), name, maxSize);
}
