#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>

// The packer's rows on processors with AVX2 but not the wide rows: 32 pixels at a time.
// Chosen at run time; the packer's own rows are the baseline. Word c of stream s (a plane,
// or grey bit x planes + plane) goes to words[s * streamStride + c], two at a time: the
// word past a row of an odd number of words is written too.
namespace BitPlaneAvx2Rows {

// The processor has them and the packer may use them.
bool Available();

// Planes 1 to 3 of on/off pixels of the palette; Natural is the "Z7" word order.
void PackPaletteRow(const QRgb *row, int width, int planes, bool natural, QRgb background, int rowWords,
                    std::uint16_t *words, std::size_t streamStride);

// Planes 1 to 3 of grey levels, Blocks (5 or 8) bits each, least significant first, levels
// the level of every component value; Keep when the background's own levels are not all 0
// and it must be told apart.
void PackGreyRow(const QRgb *row, int width, int planes, int blocks, const std::uint8_t *levels, bool keep,
                 QRgb background, int rowWords, std::uint16_t *words, std::size_t streamStride);

} // namespace BitPlaneAvx2Rows
