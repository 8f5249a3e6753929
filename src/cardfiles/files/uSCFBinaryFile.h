#pragma once

#include "files/uBinaryFileBase.h"
#include "uScreenValues.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The scan set a screen refers to, as the configuration lists it.
struct TScfScanSet
{
    int RowCount = 0;
    int ScanType = 0;
    int WindingDigit = 0;
    int DecodedMode = 0;
    int BitControl = 0;
};

// What the screen-parameter file takes from one screen (size, colour and grey depth,
// timing values, addresses, scan-set index) and from the configuration's scan sets.
struct TScfSource : TScreenValues
{
    // Entry ScanSetIndex of the configuration's scan-set list; absent when outside it.
    std::optional<TScfScanSet> ScanSet;
    // The user set's SCF file.
    QString UserScfFile;
};

// A card's screen parameters read back ("ALL_R.SCF"), checked and ready to apply: of the
// screen's values, those the file holds (the rest keep their defaults).
struct TScfReadBack : TScreenValues
{
};

// The screen-parameter file "ALL.SCF" (78 bytes): board size, scan geometry, colour and
// grey depth, timing values, the card's addresses and the scan-set index. A file that
// cannot be made whole (no scan set, a bad address, a wizard file of another length)
// stops the build: a short file never reaches a card.
class SCFBinaryFile : public BinaryFileBase
{
public:
    static constexpr qsizetype FileSize = 78;

    SCFBinaryFile(const TScfSource &screen, bool clusterCard);
    // For reading a card's reply.
    SCFBinaryFile();

    // The colour byte: grey code x 8 + card colour mode.
    static std::uint8_t ColorByte(int colorMode, int colorGrayed);
    // Checks a card's reply whole before anything of it is used. userScanSetStart is the
    // index of the first user set (-1: none loaded), totalScanSets the length of the list.
    static TScfReadBack Parse(const QByteArray &bytes, int userScanSetStart, int totalScanSets);

    const std::optional<TScfReadBack> &ReadBack() const { return m_readBack; }
    void SetScanSetLimits(int userScanSetStart, int totalScanSets);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &buffer) override;

private:
    void WriteConfigForm(TCardFileBuffer &buffer) const;
    void WriteUserForm(TCardFileBuffer &buffer) const;
    void WriteScreenBytes(TCardFileBuffer &buffer) const;

    TScfSource m_screen;
    bool m_clusterCard = false;
    QByteArray m_userScf;
    int m_userScanSetStart = -1;
    int m_totalScanSets = 0;
    std::optional<TScfReadBack> m_readBack;
};
