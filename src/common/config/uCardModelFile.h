#pragma once

#include "config/uCardModelInfo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The stored form of the card-model table: a key byte, a check byte (the XOR of every
// stored byte after it), the record count as a little-endian Int32 and the 309-byte
// records, everything after the first two bytes XOR the key.
class TCardModelFile
{
public:
    static constexpr int kHeaderSize = 6;

    // False with a reason when the bytes are not a whole table; the output is then empty.
    // The count is checked against the length before anything is sized from it.
    static bool Decode(const QByteArray &bytes, std::vector<TCardModelInfo> &records,
                       QString &error);
    static QByteArray Encode(const std::vector<TCardModelInfo> &records, uint8_t key);
};
