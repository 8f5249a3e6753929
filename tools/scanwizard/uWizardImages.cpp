/*
 * Keeps the SEF image, the SCF image and the preview block in step while the pages edit them. Load
 * fills the images from the working files and derives the preview from them; SetSefFlag then
 * carries later flag changes into the copies. WriteWorkingFiles completes the headers and fixed
 * fields in memory before writing, so the images afterwards match what was stored.
 */
#include "uWizardImages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <utility>

namespace {

const char kScfHeader[8] = {'S', 'C', 'F', 1, 0x4E, 0, 0, 0};

// Reads at most size bytes, so anything beyond the expected length is ignored; a file that cannot
// be opened gives an empty array.
QByteArray ReadHead(const QString &path, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

bool WriteWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile replaces the target only on commit(), so a failed write leaves the previous file
    // as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

} // namespace

// m_scf is made from m_sef, which works because m_sef is declared first in the class.
TWizardImages::TWizardImages(QString folder) : m_folder(std::move(folder)), m_scf(m_sef.NewScfImage())
{
    ResetPreview();
}

QString TWizardImages::SefFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("ALL.SEF"));
}

QString TWizardImages::ScfFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("ALL.SCF"));
}

bool TWizardImages::IsValidScf(const QByteArray &bytes)
{
    // A colour count of 0 would leave the colour list without a choice.
    return bytes.size() >= ScfSize && bytes.startsWith(QByteArray(kScfHeader, 8)) && (bytes[ScfColour] & 3) != 0;
}

void TWizardImages::Load()
{
    // The SEF is loaded first because the replacement SCF is derived from it.
    m_sef.Load(ReadHead(SefFile(), TSefBody::FileSize));
    const QByteArray scf = ReadHead(ScfFile(), ScfSize);
    m_scf = IsValidScf(scf) ? scf : m_sef.NewScfImage();
    ResetPreview();
}

void TWizardImages::ResetPreview()
{
    // Starting from a fresh block also puts dot, command and group back to 0.
    m_preview = PreviewBlock();
    m_preview.SetMarker(PreviewBlock::Marker);
    m_preview.SetRows(std::uint8_t(m_sef.Rows()));
    m_preview.SetWiring(std::uint8_t(m_sef.Wiring()));
    m_preview.SetColours(std::uint8_t(ScfColours()));
    const std::uint16_t flags = m_sef.Flags();
    m_preview.SetFlag(PreviewBlock::NoRowDecoder, flags & TSefBody::NoRowDecoder);
    m_preview.SetFlag(PreviewBlock::SefPreviewFlag, flags & TSefBody::PreviewFlag);
    m_preview.SetFlag(PreviewBlock::DataInverted, flags & TSefBody::DataInverted);
    m_preview.SetFlag(PreviewBlock::StrPositive, flags & TSefBody::StrPositive);
}

std::uint16_t TWizardImages::ScfWord(int at) const
{
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    return std::uint16_t(ScfByte(at) | ScfByte(at + 1) << 8);
}

void TWizardImages::SetScfWord(int at, std::uint16_t value)
{
    SetScfByte(at, value);
    SetScfByte(at + 1, value >> 8);
}

void TWizardImages::UpdateScanType()
{
    // 16 rows with wiring 4 give scan type 4. Wiring 0 leaves the old value, avoiding a division
    // by zero. Call this after both rows and wiring have been set.
    if (m_sef.Wiring() != 0)
        SetScfByte(ScfScanType, ScfByte(ScfRowCount) / m_sef.Wiring());
}

void TWizardImages::SetSefFlag(std::uint16_t flag, bool on)
{
    const std::uint16_t flags = m_sef.Flags();
    m_sef.SetFlags(on ? std::uint16_t(flags | flag) : std::uint16_t(flags & ~flag));
    // Compares the whole value, so pass one flag per call: a combined mask would reach the SEF but
    // none of its copies.
    switch (flag) {
    case TSefBody::NoRowDecoder:
        SetScfByte(ScfDecodedMode, on ? 1 : 0);
        m_preview.SetFlag(PreviewBlock::NoRowDecoder, on);
        break;
    case TSefBody::DataInverted: {
        const std::uint16_t bits = ScfWord(ScfBitControl);
        SetScfWord(ScfBitControl, on ? std::uint16_t(bits | ScfDataInverted) : std::uint16_t(bits & ~ScfDataInverted));
        m_preview.SetFlag(PreviewBlock::DataInverted, on);
        break;
    }
    case TSefBody::StrPositive:
        m_preview.SetFlag(PreviewBlock::StrPositive, on);
        break;
    default:
        break;
    }
}

bool TWizardImages::WriteWorkingFiles(QString *error)
{
    m_sef.WriteHeader();
    m_scf.replace(0, 8, QByteArray(kScfHeader, 8));
    m_scf[8] = 0;
    m_scf[9] = 0;
    SetScfWord(ScfWidth, std::uint16_t(m_sef.ModuleWidth()));
    SetScfWord(ScfHeight, 16);
    // OR adds the mark and keeps the other control bits, such as the data inversion set by
    // SetSefFlag.
    SetScfWord(ScfBitControl, ScfWord(ScfBitControl) | ScfUserScanSetMark);
    QDir().mkpath(m_folder);
    // If the SEF cannot be written the SCF is not attempted; if the SCF fails, the new SEF is
    // already in place.
    return WriteWhole(SefFile(), m_sef.Bytes(), error) && WriteWhole(ScfFile(), m_scf, error);
}

QString TWizardImages::GeometryProblem() const
{
    const int r = m_sef.Rows(), wr = m_sef.Wiring();
    // 16 rows with wiring 3 leave a remainder of 1 and are reported here. The range test also
    // keeps 0 out of the modulo; such values go on to the general check.
    if (wr >= 1 && wr <= r && r % wr != 0)
        return QStringLiteral("每组数据带的行数 %1 不是绕线次数 %2 的整数倍。").arg(r).arg(wr);
    // Works on a copy, so asking for problems does not alter the header of the working image.
    TSefBody check = m_sef;
    check.WriteHeader();
    return TSefBody::Problem(check.Bytes());
}
