#pragma once

#include "matrices/uBinaryMatrixInfo.h"
#include "files/uCardFileBuffer.h"
#include "uCardFileOptions.h"
#include "bitplanes/uWordList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Base of every file handed to a controller card: a 10-byte common header ("XYZ", 1,
// UINT32 total length, UINT16 0) followed by the kind's body. A build allocates exactly
// the announced length and refuses to hand out a file whose written length differs.
class BinaryFileBase
{
public:
    static constexpr qsizetype HeaderSize = 10;
    static constexpr std::int64_t MaxFileSize = 51200000;

    virtual ~BinaryFileBase() = default;
    BinaryFileBase(const BinaryFileBase &) = delete;
    BinaryFileBase &operator=(const BinaryFileBase &) = delete;

    // Builds the whole file; its position and used length are both the end of the data.
    TCardFileBuffer ToBuffer(const TCardFileOptions &options = {});
    QByteArray ToBytes(const TCardFileOptions &options = {});
    void LoadFromBuffer(TCardFileBuffer &buffer);
    void LoadFromBytes(const QByteArray &bytes);

    std::int64_t BodyLength() const { return m_bodyLength; }
    const QByteArray &Magic() const { return m_magic; }

protected:
    explicit BinaryFileBase(const char *magic, std::int64_t bodyLength = 0);

    void SetBodyLength(std::int64_t bodyLength) { m_bodyLength = bodyLength; }
    virtual void WriteBody(TCardFileBuffer &buffer) = 0;
    virtual void ReadBody(TCardFileBuffer &buffer) = 0;

    // The byte order of pixel words for the build in progress.
    bool SwapPixelWords() const { return m_swapPixelWords; }

    static void SkipHeader(TCardFileBuffer &buffer) { buffer.SetPosition(HeaderSize); }
    // Stores the current position at the placeholder; position and length stay at the end.
    static void PatchOffset(TCardFileBuffer &buffer, qsizetype placeholder);
    // Writes a UINT32 placeholder and returns where it stands.
    static qsizetype ReserveOffset(TCardFileBuffer &buffer);

    void WriteWordList(TCardFileBuffer &buffer, const TWordList &words) const;
    void WriteWordLists(TCardFileBuffer &buffer, const TWordLists &lists) const;
    // For list i: patch placeholder i, its words, then its 8-byte extension record when given.
    void WriteWordListsWithOffsets(TCardFileBuffer &buffer,
                                   const std::vector<qsizetype> &placeholders,
                                   const std::vector<SHOWPARAEXDCB> *extensions,
                                   const TWordLists &lists) const;

    // The element, image and locus sections of a dynamic effect and its image words,
    // patching the two placeholders that point at the element and image records.
    void WriteDynamicSections(TCardFileBuffer &buffer, const DynamicBinaryMatrixInfo &info,
                              qsizetype elementsPlaceholder, qsizetype iconsPlaceholder) const;

    static void ThrowNotImplemented(const char *text);

private:
    void WriteHeader(TCardFileBuffer &buffer) const;

    QByteArray m_magic;
    std::int64_t m_bodyLength = 0;
    bool m_swapPixelWords = false;
};
