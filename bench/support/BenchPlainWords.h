#pragma once

// Card words made plainly, for the benchmarks whose work ends in them: the words
// of a screen without grey levels in the standard byte order, one plane after another,
// each row padded to 16 pixels, sixteen pixels to a word (pixel 0 in bit 7, pixel 8 in
// bit 15).
#include <QImage>

#include <cstdint>
#include <vector>

// A 32-bit picture (ARGB32 or RGB32) on a screen of Planes planes (1 to 3). Background
// pixels light nothing; on one plane every other pixel lights; on two or three planes an
// opaque pixel whose components are each 0 or 255 lights its colours, on two planes only
// when it has no blue.
std::vector<std::uint16_t> PlainPaletteWords(const QImage &image, QRgb background, int planes);

// The same words appended to Out (so a file of many pictures fills one list).
void AppendPlainPaletteWords(const QImage &image, QRgb background, int planes, std::vector<std::uint16_t> &out);
