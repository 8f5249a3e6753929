#pragma once

#include "uPreviewBlock.h"
#include "files/uSefBody.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The wizard's working parameters, shared by the main window and every page: the images of
// the scan-parameter file (SEF, 548 bytes) and of the screen-parameter file (SCF, 78 bytes)
// that the pages change field by field, the preview block, and the working files
// "ALL.SEF" and "ALL.SCF" in the wizard's folder.
class TWizardImages
{
public:
    static constexpr qsizetype ScfSize = 78;
    static constexpr std::uint16_t ScfUserScanSetMark = 0x10;
    static constexpr std::uint16_t ScfDataInverted = 0x1000;

    // Offsets of the SCF fields the wizard sets.
    enum ScfOffset : int {
        ScfWidth = 26,
        ScfHeight = 28,
        ScfRowCount = 30,
        ScfScanType = 31,
        ScfColour = 34,
        ScfDecodedMode = 37,
        ScfBitControl = 38,
        ScfSetNumber = 76,
    };

    explicit TWizardImages(QString folder);

    QString Folder() const { return m_folder; }
    QString SefFile() const;
    QString ScfFile() const;

    // Reads both working files; a missing, short or malformed one is replaced by the
    // defaults of a new scan set (the SCF's from the SEF). Then sets the preview block
    // from the images. Nothing is written.
    void Load();
    // Sets both headers, the SCF's size to one module (W x 16) and its user-set mark, and
    // writes exactly 548 and 78 bytes. False with the reason when a file cannot be written;
    // a file that was written is whole.
    bool WriteWorkingFiles(QString *error = nullptr);

    TSefBody &Sef() { return m_sef; }
    const TSefBody &Sef() const { return m_sef; }
    const QByteArray &Scf() const { return m_scf; }
    PreviewBlock &Preview() { return m_preview; }
    const PreviewBlock &Preview() const { return m_preview; }

    int ScfByte(int at) const { return static_cast<std::uint8_t>(m_scf[at]); }
    void SetScfByte(int at, int value) { m_scf[at] = static_cast<char>(value & 0xFF); }
    std::uint16_t ScfWord(int at) const;
    void SetScfWord(int at, std::uint16_t value);
    // Colour count 1 to 3 in the low two bits of the colour byte; the grey bits stay.
    int ScfColours() const { return ScfByte(ScfColour) & 3; }
    void SetScfColours(int count) { SetScfByte(ScfColour, (ScfByte(ScfColour) & ~3) | (count & 3)); }
    // The scan type follows rows and wiring: R / Wr.
    void UpdateScanType();

    // Sets a SEF flag and keeps the flags that mirror it (SCF bit control, preview block).
    void SetSefFlag(std::uint16_t flag, bool on);

    static bool IsValidScf(const QByteArray &bytes);
    // What keeps the dot tracing from working on these parameters, empty when nothing.
    QString GeometryProblem() const;

private:
    void ResetPreview();

    QString m_folder;
    TSefBody m_sef;
    QByteArray m_scf;
    PreviewBlock m_preview;
};
