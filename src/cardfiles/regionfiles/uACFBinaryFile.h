#pragma once

#include "files/uBinaryFileBase.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uMessageText.h"

// Base of the region files: type code and region rectangle, then the kind's layout.
// Each kind keeps the matrix-info record it was made from (owned by the caller) and takes
// its BodySize as the body length.
class ACFBinaryFile : public BinaryFileBase
{
protected:
    explicit ACFBinaryFile(const BinaryMatrixInfo &info);

    void WriteBody(TCardFileBuffer &) override {}
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("NotImplemented"); }

    void WriteStart(TCardFileBuffer &buffer, std::uint16_t typeCode) const;
    // Patches the border offset and writes the border frames, the last data of each kind.
    void WriteBorder(TCardFileBuffer &buffer, qsizetype borderPlaceholder) const;
    // A count or value that must fit a 16-bit field of the region file.
    std::uint16_t Field16(std::int64_t value, const TMessageText &what) const;
    std::uint8_t Field8(std::int64_t value, const TMessageText &what) const;
    // The glyph box twice, the digits' place, and a placeholder for their words.
    static qsizetype WriteDigitHead(TCardFileBuffer &buffer, const DigitalsInfo &digits);
    void WriteDigitWords(TCardFileBuffer &buffer, const DigitalsInfo &digits) const;
    // The tail of timing and temperature files: image, unit image, glyphs, border frames,
    // each block where its placeholder points.
    struct TDigitBlocks
    {
        qsizetype ImageAt, UnitAt, DigitsAt, BorderAt;
    };
    void WriteDigitBlocks(TCardFileBuffer &buffer, const TDigitBlocks &at, const TWordList &image,
                          const TWordList &unit, const DigitalsInfo &digits) const;
    // The bytes of that tail.
    static std::int64_t DigitBlocksSize(const TWordList &image, const TWordList &unit, const DigitalsInfo &digits,
                                        const TWordLists &border);

    const BinaryMatrixInfo &m_info;
};

// Type 1: the pages of a text or picture region.
class TeleTextACFBinaryFile : public ACFBinaryFile
{
public:
    explicit TeleTextACFBinaryFile(const BinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const HyperTextMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const HyperTextMatrixInfo &m_pages;
};

// Type 7: flash text, moving elements with their images and paths.
class DynamicTextACFBinaryFile : public ACFBinaryFile
{
public:
    explicit DynamicTextACFBinaryFile(const DynamicBinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const DynamicBinaryMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const DynamicBinaryMatrixInfo &m_dynamic;
};
