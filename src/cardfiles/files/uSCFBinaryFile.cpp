/*
 * Writes a screen's parameters as a 78-byte file and reads a card's reply in the same layout back
 * into screen values. Writing has two forms behind a common start with the screen size: one built
 * from the configuration's scan set, the other taken from the wizard's file with three screen
 * bytes laid over it. The constructor settles which data is needed and refuses a screen that lacks
 * it. Reading needs the scan-set limits first, since Parse checks the index against them.
 */
#include "files/uSCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "uCardFileError.h"
#include "uCardFileTexts.h"

#include <QFile>
#include <QStringList>

namespace {

// Parse finds the width at 26 and the height at 28, two bytes each, so the scan bytes follow at
// 30.
constexpr qsizetype kScanBytes = 30; // where the scan-set part of the file begins

// "a.b.c.d" with four numbers 0..255 as six bytes (the last two zero).
QByteArray AddressField(const QString &text, const TMessageText &what)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    QByteArray field(6, '\0');
    bool good = parts.size() == 4;
    for (int i = 0; good && i < 4; ++i) {
        bool number = false;
        const int value = parts[i].toInt(&number);
        good = number && parts[i].size() <= 3 && value >= 0 && value <= 255;
        field[i] = static_cast<char>(value);
    }
    if (!good)
        throw ECardFileError(CardFileTexts::BadAddress.Text({what.Text(), text}));
    return field;
}

QString AddressText(const QByteArray &field)
{
    // The casts make each byte a number from 0 to 255; a plain char would be inserted as a
    // character. The field's last two bytes are not shown.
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
        throw ECardFileError(CardFileTexts::ScanFileUnreadable.Text({path}));
    // Asking for one byte too many exposes a longer file without reading it all; the message then
    // gives 79, whatever the real length.
    QByteArray bytes = file.read(SCFBinaryFile::FileSize + 1);
    if (bytes.size() != SCFBinaryFile::FileSize)
        throw ECardFileError(
            CardFileTexts::ScanFileSize.Text({path, qint64(bytes.size()), qint64(SCFBinaryFile::FileSize)}));
    return bytes;
}

} // namespace

SCFBinaryFile::SCFBinaryFile(const TScfSource &screen, bool clusterCard)
    : BinaryFileBase("SCF", FileSize - HeaderSize), m_screen(screen), m_clusterCard(clusterCard)
{
    // The wizard's file is read now, so a missing or wrongly sized one stops the build before any
    // writing.
    if (m_screen.UserScanSet && !m_screen.UserScfFile.isEmpty())
        m_userScf = ReadWizardScf(m_screen.UserScfFile);
    else if (m_screen.UserScanSet || !m_screen.ScanSet || m_screen.ScanSetIndex < 0)
        throw ECardFileError(CardFileTexts::NoScanSet.Text({m_screen.ScanSetIndex}));
}

SCFBinaryFile::SCFBinaryFile() : BinaryFileBase("SCF", FileSize - HeaderSize)
{
}

std::uint8_t SCFBinaryFile::ColorByte(int colorMode, int colorGrayed)
{
    const int greyCode = colorGrayed == 1   ? 5
                         : colorGrayed == 2 ? 8
                                            : 0;
    // The mode sits in the low three bits as 1 to 3, the grey code above it. Mode 1 with grey
    // depth 2 gives 8 * 8 + 1 + 1 = 66, which Parse splits back into 2 - 1 and 8.
    return static_cast<std::uint8_t>(greyCode * 8 + colorMode + 1);
}

void SCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutZeros(16);
    buffer.PutUInt16(CheckedUInt16(m_screen.Width, CardFileTexts::Field::ScreenWidth.Text()));
    buffer.PutUInt16(CheckedUInt16(m_screen.Height, CardFileTexts::Field::ScreenHeight.Text()));
    if (m_screen.UserScanSet)
        WriteUserForm(buffer);
    else
        WriteConfigForm(buffer);
}

void SCFBinaryFile::WriteScreenBytes(TCardFileBuffer &buffer) const
{
    buffer.PutByte(ColorByte(m_screen.ColorMode, m_screen.ColorGrayed));
    buffer.PutByte(CheckedByte(m_screen.DotFrequency, CardFileTexts::Field::DotFrequency.Text()));
    buffer.PutByte(CheckedByte(m_screen.LineBlanking, CardFileTexts::Field::LineBlanking.Text()));
}

void SCFBinaryFile::WriteConfigForm(TCardFileBuffer &buffer) const
{
    // For an object made from a screen, the constructor has refused a missing scan set, so the
    // optional holds a value here.
    const TScfScanSet &scan = *m_screen.ScanSet;
    buffer.PutByte(CheckedByte(scan.RowCount, CardFileTexts::Field::ScanRows.Text()));
    buffer.PutByte(CheckedByte(scan.ScanType, CardFileTexts::Field::ScanType.Text()));
    buffer.PutByte(CheckedByte(scan.WindingDigit, CardFileTexts::Field::WindingDigit.Text()));
    buffer.PutByte(CheckedByte(m_screen.InterlaceControl, CardFileTexts::Field::InterlaceControl.Text()));
    WriteScreenBytes(buffer);
    buffer.PutByte(CheckedByte(scan.DecodedMode, CardFileTexts::Field::DecodedMode.Text()));
    const int bits = CheckedUInt16(scan.BitControl, CardFileTexts::Field::BitControl.Text());
    // The cluster bit is added to the scan set's own bits, which stay as configured.
    buffer.PutUInt16(static_cast<std::uint16_t>(m_clusterCard ? bits | 0x400 : bits));
    buffer.PutBytes(AddressField(m_screen.Ip, CardFileTexts::Field::IpAddress));
    buffer.PutBytes(AddressField(m_screen.SubnetMask, CardFileTexts::Field::SubnetMask));
    buffer.PutBytes(AddressField(m_screen.Gateway, CardFileTexts::Field::Gateway));
    buffer.PutUInt16(CheckedUInt16(m_screen.Port, CardFileTexts::Field::Port.Text()));
    buffer.PutZeros(16);
    buffer.PutUInt16(CheckedUInt16(m_screen.ScanSetIndex, CardFileTexts::Field::ScanSetIndex.Text()));
}

void SCFBinaryFile::WriteUserForm(TCardFileBuffer &buffer) const
{
    const qsizetype start = buffer.Position();
    buffer.PutBytes(m_userScf.mid(kScanBytes));
    const qsizetype end = buffer.Position();
    // Goes back to file byte 34, 4 bytes into the copied part, so that the screen's own colour,
    // dot frequency and blanking replace the wizard's. The position then returns to the end, or
    // later output would overwrite the copy.
    buffer.SetPosition(start + (34 - kScanBytes));
    WriteScreenBytes(buffer);
    buffer.SetPosition(end);
}

// Call this before reading a reply: with the initial total of 0, Parse refuses every index.
void SCFBinaryFile::SetScanSetLimits(int userScanSetStart, int totalScanSets)
{
    m_userScanSetStart = userScanSetStart;
    m_totalScanSets = totalScanSets;
}

void SCFBinaryFile::ReadBody(TCardFileBuffer &buffer)
{
    // Parse counts from the start of the file, header included, so the whole buffer is handed
    // over. If it throws, m_readBack keeps its former value.
    buffer.SetPosition(0);
    m_readBack = Parse(buffer.GetBytes(buffer.Size()), m_userScanSetStart, m_totalScanSets);
}

TScfReadBack SCFBinaryFile::Parse(const QByteArray &bytes, int userScanSetStart, int totalScanSets)
{
    if (bytes.size() < FileSize)
        throw ECardFileError(CardFileTexts::ReadBackShort.Text({qint64(bytes.size()), qint64(FileSize)}));
    TCardFileBuffer in = TCardFileBuffer::FromBytes(bytes);
    in.SetPosition(26);
    TScfReadBack r;
    r.Width = in.GetUInt16();
    r.Height = in.GetUInt16();
    // Skips row count, scan type and winding digit. Each read moves the position, so skipped
    // fields must still be consumed in file order.
    in.GetBytes(3);
    r.InterlaceControl = in.GetByte();
    const int colour = in.GetByte();
    // Low bits of 0 give -1 and are refused, as is anything above mode 2.
    r.ColorMode = (colour & 7) - 1;
    if (r.ColorMode < 0 || r.ColorMode > 2)
        throw ECardFileError(CardFileTexts::ReadBackColour.Text({colour}));
    const int greyCode = colour >> 3;
    r.ColorGrayed = greyCode == 5   ? 1
                    : greyCode == 8 ? 2
                                    : 0;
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
    const bool user = bitControl & 0x10;
    if (user && userScanSetStart < 0)
        throw ECardFileError(CardFileTexts::ReadBackUserScanSet.Text({number}));
    // A user set's number counts from the first user set: number 2 with a start of 40 is index 42,
    // which needs a list of at least 43 entries.
    r.ScanSetIndex = user ? number + userScanSetStart : number;
    if (r.ScanSetIndex >= totalScanSets)
        throw ECardFileError(CardFileTexts::ReadBackScanSet.Text({r.ScanSetIndex}));
    return r;
}
