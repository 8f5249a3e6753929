#pragma once

// Plain loops the benchmarks of small building blocks compare with: the same output from
// the same input, written the obvious way and left to the compiler to vectorise (built
// with -O3 on their own whatever the build type, in clones for the widest vectors).
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of count 64-bit words, each word's high byte first.
void WordsHighByteFirst(const std::uint64_t *words, std::size_t count, std::uint8_t *bytes);

// Three levels per pixel (red, green, blue) through a 256-entry table, row by row: by
// 64-lane byte permutes over the table's four quarters where the processor has them (AVX-512
// VBMI), else one lookup per channel.
void MapChannels(const QImage &image, const std::uint8_t *table, std::uint8_t *levels);
// Whether MapChannels looks up by byte permutes on this processor.
bool MapChannelsByPermutes();

// The little-endian 16-bit words 0, 1, 2, ... (modulo 65536), count of them.
void CountingWordsLittleEndian(std::size_t count, std::uint8_t *bytes);

// The control words of RTF text (a backslash not itself escaped, then a lower-case letter),
// counted 64 or 32 bytes at a time.
int CountControlWords(const char *text, std::size_t size);

// A new 32-bit image of columns x rows pixels, pixel (x, y) the source's at (Columns[x],
// Rows[y]): a nearest-neighbour stretch by picks made beforehand.
QImage GatherPixels(const QImage &source, const std::vector<int> &columns, const std::vector<int> &rows);

// The same stretch with every pixel's colour then looked up in a table of every colour's
// answer: Answers[Codes[rgb]] for the 24 colour bits of the picked pixel; a 32-bit ARGB
// image.
QImage GatherMappedPixels(const QImage &source, const std::vector<int> &columns, const std::vector<int> &rows,
                          const std::uint8_t *codes, const QRgb *answers);
