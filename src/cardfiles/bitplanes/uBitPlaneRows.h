#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>

// The packer's rows on processors with 512-bit byte permutes (AVX-512 BW and VBMI, and
// GFNI): 64 pixels at a time, grey levels looked up 64 at once, every bit of a grey level
// taken from all 64 cells in one instruction; grey rows store the words of 512 pixels of
// every stream as whole cache lines. Chosen at run time; the packer's own rows are the
// baseline. Word c of a stream (grey bit x planes + plane) goes to
// words[stream * streamStride + c], four at a time: the words past the row's end up to a
// multiple of four are written too.
namespace BitPlaneRows {

// The widest rows the packer may use: all the processor has, unless tests step down to
// check the narrower rows on the same machine.
enum class TRowWidth {
    Baseline,
    Avx2,
    Widest
};
void SetWidestAllowed(TRowWidth width);
TRowWidth WidestAllowed();

// The processor has these rows and the packer may use them.
bool WideAvailable();

// Planes 1 to 3 of on/off pixels of the palette; Natural is the "Z7" word order.
void PackPaletteRow(const QRgb *row, int width, int planes, bool natural, QRgb background, int rowWords,
                    std::uint16_t *words, std::size_t streamStride);
// Planes 1 to 3 of grey levels, Blocks bits each, least significant first; Keep when the
// background's own levels are not all 0 and it must be told apart.
void PackGreyRow(const QRgb *row, int width, int planes, int blocks, const std::uint8_t *levels, bool keep,
                 QRgb background, int rowWords, std::uint16_t *words, std::size_t streamStride);

} // namespace BitPlaneRows
