/*
 * Builds buffers from hex text, compares them with a readable report, and reads unsigned
 * little-endian numbers out of them for the card file tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

// "53 43 46 01" -> bytes; blanks and line breaks are ignored.
inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('\n', ""));
}

// Whole buffers compared, size first, with the first differing offset on mismatch.
inline ::testing::AssertionResult SameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " vs " << expected.size() << ", first difference at "
           << at << "\n actual:   " << actual.mid(at, 16).toHex(' ').toStdString()
           << "\n expected: " << expected.mid(at, 16).toHex(' ').toStdString();
}

// Low byte first: bytes 34 12 read as 0x1234. The caller makes sure at + 1 is inside the buffer;
// the quint8 casts keep a byte of 0x80 or more from spreading its sign over the other half.
inline quint16 U16(const QByteArray &b, qsizetype at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

inline quint32 U32(const QByteArray &b, qsizetype at)
{
    return U16(b, at) | static_cast<quint32>(U16(b, at + 2)) << 16;
}
