/*
 * Writes the screen-parameter file and reads it back from a card. The constructor settles where
 * the scan data comes from, a user file or a configured scan set, so WriteBody can rely on it.
 * Both forms share the zero bytes and the screen size at the start; after that WriteConfigForm
 * writes field by field, while WriteUserForm copies the user file and overlays three screen bytes.
 * Parse reads at the same positions, so a change in the layout has to be made on both sides.
 * ReadBody uses the limits given by SetScanSetLimits, which therefore come first.
 */
#include "uSCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "uCardFileError.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr qsizetype kScanBytes = 30; // where the scan-set part of the file begins

// "a.b.c.d" with four numbers 0..255 as six bytes (the last two zero).
QByteArray AddressField(const QString &text, const char *what)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    QByteArray field(6, '\0');
    bool good = parts.size() == 4;
    for (int i = 0; good && i < 4; ++i) {
        bool number = false;
        const int value = parts[i].toInt(&number);
        // The length limit turns away padded parts such as "0001", which toInt would read as 1.
        // The first bad part ends the loop, and the half-filled field is dropped by the exception
        // below.
        good = number && parts[i].size() <= 3 && value >= 0 && value <= 255;
        field[i] = static_cast<char>(value);
    }
    if (!good)
        throw ECardFileError(QStringLiteral("%1“%2”不是有效的 IPv4 地址。")
                                 .arg(QString::fromUtf8(what), text));
    return field;
}

QString AddressText(const QByteArray &field)
{
    // The casts give numbers from 0 to 255; a plain char could be negative or be inserted as a
    // character. The last two of the six bytes are not shown.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(static_cast<std::uint8_t>(field[0]))
        .arg(static_cast<std::uint8_t>(field[1]))
        .arg(static_cast<std::uint8_t>(field[2]))
        .arg(static_cast<std::uint8_t>(field[3]));
}

QByteArray ReadWizardScf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ECardFileError(QStringLiteral("无法读取扫描方式文件“%1”。").arg(path));
    // Asking for one byte more than the file may have makes a longer file fail the size check
    // instead of being cut silently.
    const QByteArray bytes = file.read(SCFBinaryFile::FileSize + 1);
    if (bytes.size() != SCFBinaryFile::FileSize)
        throw ECardFileError(QStringLiteral("扫描方式文件“%1”长 %2 字节，应为 %3 字节。")
                                 .arg(path)
                                 .arg(bytes.size())
                                 .arg(SCFBinaryFile::FileSize));
    return bytes;
}

} // namespace

// A user scan set takes precedence and needs no ScanSet. Without one, ScanSet must be present,
// because WriteConfigForm dereferences it unchecked.
SCFBinaryFile::SCFBinaryFile(const TScfSource &screen, bool clusterCard)
    : BinaryFileBase("SCF", FileSize - HeaderSize), m_screen(screen), m_clusterCard(clusterCard)
{
    if (m_screen.UserScanSet)
        m_userScf = ReadWizardScf(m_screen.UserScfFile);
    else if (!m_screen.ScanSet)
        throw ECardFileError(
            QStringLiteral("屏幕的扫描方式 %1 不存在，无法生成屏参文件。").arg(m_screen.ScanSetIndex));
}

SCFBinaryFile::SCFBinaryFile() : BinaryFileBase("SCF", FileSize - HeaderSize)
{
}

std::uint8_t SCFBinaryFile::ColorByte(int colorMode, int colorGrayed)
{
    // The low three bits hold the mode plus 1, the bits above them the grey code. Mode 2 with grey
    // setting 1 gives 5 * 8 + 2 + 1 = 43, and Parse gets back 43 & 7 = 3, so mode 2, and 43 >> 3 =
    // 5, so setting 1.
    const int greyCode = colorGrayed == 1 ? 5 : colorGrayed == 2 ? 8 : 0;
    return static_cast<std::uint8_t>(greyCode * 8 + colorMode + 1);
}

void SCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    // These zeros put the width at byte 26 of the file, where Parse starts, and the scan-set part
    // at byte 30.
    buffer.PutZeros(16);
    buffer.PutUInt16(CheckedUInt16(m_screen.Width, QStringLiteral("屏幕宽度")));
    buffer.PutUInt16(CheckedUInt16(m_screen.Height, QStringLiteral("屏幕高度")));
    if (m_screen.UserScanSet)
        WriteUserForm(buffer);
    else
        WriteConfigForm(buffer);
}

void SCFBinaryFile::WriteScreenBytes(TCardFileBuffer &buffer) const
{
    buffer.PutByte(ColorByte(m_screen.ColorMode, m_screen.ColorGrayed));
    buffer.PutByte(CheckedByte(m_screen.DotFrequency, QStringLiteral("点频")));
    buffer.PutByte(CheckedByte(m_screen.LineBlanking, QStringLiteral("行消隐")));
}

void SCFBinaryFile::WriteConfigForm(TCardFileBuffer &buffer) const
{
    const TScfScanSet &scan = *m_screen.ScanSet;
    buffer.PutByte(CheckedByte(scan.RowCount, QStringLiteral("扫描行数")));
    buffer.PutByte(CheckedByte(scan.ScanType, QStringLiteral("扫描方式")));
    buffer.PutByte(CheckedByte(scan.WindingDigit, QStringLiteral("折行方式")));
    buffer.PutByte(CheckedByte(m_screen.InterlaceControl, QStringLiteral("隔行控制")));
    WriteScreenBytes(buffer);
    buffer.PutByte(CheckedByte(scan.DecodedMode, QStringLiteral("译码方式")));
    const int bits = CheckedUInt16(scan.BitControl, QStringLiteral("控制位"));
    // The range check comes before the cluster bit is added; the OR keeps the other bits and still
    // fits 16 bits.
    buffer.PutUInt16(static_cast<std::uint16_t>(m_clusterCard ? bits | 0x400 : bits));
    buffer.PutBytes(AddressField(m_screen.Ip, "IP 地址"));
    buffer.PutBytes(AddressField(m_screen.SubnetMask, "子网掩码"));
    buffer.PutBytes(AddressField(m_screen.Gateway, "网关"));
    buffer.PutUInt16(CheckedUInt16(m_screen.Port, QStringLiteral("端口")));
    buffer.PutZeros(16);
    buffer.PutUInt16(CheckedUInt16(m_screen.ScanSetIndex, QStringLiteral("扫描方式序号")));
}

void SCFBinaryFile::WriteUserForm(TCardFileBuffer &buffer) const
{
    const qsizetype start = buffer.Position();
    // The user file's bytes from 30 on are taken as they are, its own header and screen size being
    // left out.
    buffer.PutBytes(m_userScf.mid(kScanBytes));
    const qsizetype end = buffer.Position();
    // Bytes 34 to 36 of the file belong to the screen, not to the scan set, so colour, dot
    // frequency and line blanking replace what the user file holds there. Setting the position
    // back to the end afterwards lets later writes follow the copied bytes.
    buffer.SetPosition(start + (34 - kScanBytes));
    WriteScreenBytes(buffer);
    buffer.SetPosition(end);
}

void SCFBinaryFile::SetScanSetLimits(int userScanSetStart, int totalScanSets)
{
    m_userScanSetStart = userScanSetStart;
    m_totalScanSets = totalScanSets;
}

void SCFBinaryFile::ReadBody(TCardFileBuffer &buffer)
{
    // Parse counts from the start of the file, header included, so the buffer is rewound first.
    buffer.SetPosition(0);
    m_readBack = Parse(buffer.GetBytes(buffer.Size()), m_userScanSetStart, m_totalScanSets);
}

TScfReadBack SCFBinaryFile::Parse(const QByteArray &bytes, int userScanSetStart, int totalScanSets)
{
    // Only a short answer is refused; bytes beyond FileSize are ignored.
    if (bytes.size() < FileSize)
        throw ECardFileError(QStringLiteral("卡返回的屏参只有 %1 字节，应为 %2 字节。")
                                 .arg(bytes.size())
                                 .arg(FileSize));
    TCardFileBuffer in = TCardFileBuffer::FromBytes(bytes);
    in.SetPosition(26);
    TScfReadBack r;
    r.Width = in.GetUInt16();
    r.Height = in.GetUInt16();
    // Skips row count, scan type and winding digit, which are not reported back.
    in.GetBytes(3);
    r.InterlaceControl = in.GetByte();
    const int colour = in.GetByte();
    // Zero in the low bits gives -1 and is refused, as for a colour byte of 40; an unknown grey
    // code is not refused but read as 0.
    r.ColorMode = (colour & 7) - 1;
    if (r.ColorMode < 0 || r.ColorMode > 2)
        throw ECardFileError(QStringLiteral("卡返回的屏参颜色值 %1 无效。").arg(colour));
    const int greyCode = colour >> 3;
    r.ColorGrayed = greyCode == 5 ? 1 : greyCode == 8 ? 2 : 0;
    r.DotFrequency = in.GetByte();
    r.LineBlanking = in.GetByte();
    in.GetByte();
    const int bitControl = in.GetUInt16();
    r.Ip = AddressText(in.GetBytes(6));
    r.SubnetMask = AddressText(in.GetBytes(6));
    r.Gateway = AddressText(in.GetBytes(6));
    r.Port = in.GetUInt16();
    in.GetBytes(16);
    const int number = in.GetUInt16();
    // Bit 0x10 says that the number counts within the user scan sets. With those starting at index
    // 100, number 3 becomes index 103, which needs a list of at least 104. A negative start means
    // that no user sets are loaded.
    const bool user = bitControl & 0x10;
    if (user && userScanSetStart < 0)
        throw ECardFileError(QStringLiteral("卡使用用户扫描方式 %1，但没有载入用户扫描方式。").arg(number));
    r.ScanSetIndex = user ? number + userScanSetStart : number;
    if (r.ScanSetIndex >= totalScanSets)
        throw ECardFileError(QStringLiteral("卡返回的扫描方式序号 %1 不在扫描方式列表中。")
                                 .arg(r.ScanSetIndex));
    return r;
}
