/*
 * Keeps a scan-parameter file as one 548-byte array and reads or changes its fields in place at
 * fixed offsets. Loaded bytes are checked for length, header and geometry, and defaults replace
 * the fields if a check fails. The same fields also seed the screen-parameter file of a new scan
 * set.
 */
#include "files/uSefBody.h"
#include "uCardFileTexts.h"

namespace {

const char kHeader[8] = {'S', 'E', 'F', 1, 0x24, 0x02, 0, 0};

std::uint8_t At(const QByteArray &bytes, qsizetype at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

} // namespace

TSefBody::TSefBody() : m_bytes(FileSize, '\0')
{
    WriteHeader();
    SetDefaults();
}

void TSefBody::WriteHeader()
{
    for (int i = 0; i < 8; ++i)
        m_bytes[i] = kHeader[i];
    m_bytes[8] = 0;
    m_bytes[9] = 0;
}

void TSefBody::SetDefaults()
{
    // Both tables start as the identity, entry k holding k. The geometry set below passes Problem:
    // 16 rows / 1 = 16 lines, and 32 dots of the 256.
    for (int k = 0; k < PointCount; ++k)
        SetPoint(k, static_cast<std::uint16_t>(k));
    for (int i = 0; i < LineCount; ++i)
        SetLineOrder(i, static_cast<std::uint8_t>(i));
    SetFlags(0);
    SetSetNumber(5);
    SetRows(16);
    SetWiring(1);
    SetByte(KeptOffset, 4);
    SetModuleWidth(32);
    SetEmptyDots(0);
}

QString TSefBody::Problem(const QByteArray &bytes)
{
    // Comes first because the reads below need the full length. Longer input passes, and Load
    // keeps its first 548 bytes.
    if (bytes.size() < FileSize)
        return CardFileTexts::SefShort.Text({qint64(bytes.size()), qint64(FileSize)});
    if (!bytes.startsWith(QByteArray(kHeader, 8)))
        return CardFileTexts::SefHeader.Text();
    const int r = At(bytes, RowsOffset), wr = At(bytes, WiringOffset);
    const int w = At(bytes, ModuleWidthOffset), e = At(bytes, EmptyDotsOffset);
    if (r < 1 || r > 32)
        return CardFileTexts::SefRows.Text({r});
    // Testing wr against 1 first also guards the division. 32 rows with wiring 1 would need 32
    // lines and are refused; with wiring 2 they need 16, which fit.
    if (wr < 1 || wr > r || r / wr > LineCount)
        return CardFileTexts::SefWiring.Text({wr, r});
    if (w < 1 || w > 64)
        return CardFileTexts::SefModuleWidth.Text({w});
    // Width 64 with wiring 4 uses all 256 points; a single empty dot makes it 260 and is refused.
    if ((w + e) * wr > PointCount)
        return CardFileTexts::SefRowDots.Text({w, e, wr, qint64(PointCount)});
    return {};
}

bool TSefBody::IsValid(const QByteArray &bytes)
{
    return Problem(bytes).isEmpty();
}

bool TSefBody::Load(const QByteArray &bytes)
{
    m_bytes = bytes.left(FileSize);
    // Padding keeps the fixed offsets inside the array. The check below still looks at the
    // original bytes, so a short file is not mistaken for a whole one.
    if (m_bytes.size() < FileSize)
        m_bytes.append(QByteArray(FileSize - m_bytes.size(), '\0'));
    if (IsValid(bytes))
        return true;
    SetDefaults();
    return false;
}

std::uint16_t TSefBody::Point(int k) const
{
    // Point entries are stored high byte first, unlike the words of GetUInt16. k must stay below
    // 256, as entry 256 would fall on the line-order table at 522.
    const qsizetype at = PointTableOffset + 2 * qsizetype{k};
    return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
}

void TSefBody::SetPoint(int k, std::uint16_t entry)
{
    const qsizetype at = PointTableOffset + 2 * qsizetype{k};
    SetByte(at, static_cast<std::uint8_t>(entry >> 8));
    SetByte(at + 1, static_cast<std::uint8_t>(entry));
}

std::uint8_t TSefBody::LineOrder(int i) const
{
    return Byte(LineOrderOffset + i);
}

void TSefBody::SetLineOrder(int i, std::uint8_t row)
{
    SetByte(LineOrderOffset + i, row);
}

std::uint16_t TSefBody::GetUInt16(qsizetype at) const
{
    return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
}

void TSefBody::SetUInt16(qsizetype at, std::uint16_t v)
{
    SetByte(at, static_cast<std::uint8_t>(v));
    SetByte(at + 1, static_cast<std::uint8_t>(v >> 8));
}

QByteArray TSefBody::NewScfImage() const
{
    QByteArray scf(78, '\0');
    const char header[10] = {'S', 'C', 'F', 1, 78, 0, 0, 0, 0, 0};
    scf.replace(0, 10, QByteArray(header, 10));
    scf.replace(10, 3, QByteArray("Xxx"));
    auto put16 = [&scf](qsizetype at, int v) {
        scf[at] = static_cast<char>(v & 0xFF);
        scf[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(26, 1024);
    put16(28, 128);
    scf[30] = static_cast<char>(Rows());
    scf[31] = static_cast<char>(Groups());
    scf[32] = 8;  // winding digit
    scf[34] = 2;  // colour byte of a new set
    scf[35] = 1;  // dot frequency
    scf[36] = 20; // line blanking
    scf[37] = (Flags() & NoRowDecoder) ? 1 : 0;
    // Only the two polarity flags are carried over: flags 0x9400 give 0x9000 here, without
    // EmptyScan, whose 0x0400 is the cluster bit in SCFBinaryFile's control word.
    put16(38, 0x8000 | (Flags() & (DataInverted | StrPositive)));
    put16(76, SetNumber());
    return scf;
}
