/*
 * Pins the byte layout of the 548-byte body TSefBody keeps, the checks behind Load, and the
 * 78-byte image NewScfImage derives from it. Values go in through the setters and are compared as
 * raw bytes at fixed offsets. The body is a 10-byte head, 256 two-byte points, 16 line-order bytes
 * and 10 parameter bytes.
 */
#include "files/uSefBody.h"

#include <gtest/gtest.h>

namespace {

TEST(SefBody, NewFileHoldsTheDefaults)
{
    const TSefBody sef;
    const QByteArray &b = sef.Bytes();
    ASSERT_EQ(b.size(), 548);
    // The length stands low byte first: 0x0224 = 548. The explicit count of 10 keeps the zero
    // bytes, at which a plain literal would end.
    EXPECT_EQ(b.left(10), QByteArray("SEF\x01\x24\x02\x00\x00\x00\x00", 10));
    for (int k : {0, 1, 31, 255})
        EXPECT_EQ(sef.Point(k), k);
    EXPECT_EQ(b.mid(10 + 2 * 200, 2), QByteArray("\x00\xC8", 2)); // high byte first
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sef.LineOrder(i), i);
    EXPECT_EQ(b.mid(538), QByteArray("\x00\x00\x05\x00\x10\x01\x04\x20\x00\x00", 10));
    EXPECT_EQ(sef.Groups(), 16);
    EXPECT_EQ(sef.DotsPerLine(), 32);
}

TEST(SefBody, LoadKeepsAGoodFileAndReplacesABadOne)
{
    TSefBody good;
    good.SetPoint(3, 0x1005);
    good.SetFlags(TSefBody::NoRowDecoder | TSefBody::StrPositive);
    good.SetSetNumber(9);
    // These values must agree with each other to load: 8 / 2 gives 4 groups, and (64 + 4) x 2 =
    // 136 points fit in the table of 256.
    good.SetRows(8);
    good.SetWiring(2);
    good.SetModuleWidth(64);
    good.SetEmptyDots(4);
    TSefBody loaded;
    EXPECT_TRUE(loaded.Load(good.Bytes()));
    EXPECT_EQ(loaded.Bytes(), good.Bytes());

    struct Case
    {
        const char *what;
        qsizetype at;
        char value;
    };
    const Case bad[] = {
        {"length field not 548", 4, 0x25},
        {"magic", 0, 'X'},
        {"no rows", 542, 0},
        {"rows above 32", 542, 33},
        {"wiring above rows", 543, 9},
        {"more than 16 groups", 543, 0}, // no wiring at all
        {"module wider than 64", 545, 65},
        {"line longer than the point table", 546, 70}, // (64 + 70) x 2 > 256
    };
    for (const Case &c : bad) {
        QByteArray bytes = good.Bytes();
        bytes[c.at] = c.value;
        TSefBody sef;
        EXPECT_FALSE(sef.Load(bytes)) << c.what;
        EXPECT_FALSE(TSefBody::Problem(bytes).isEmpty()) << c.what;
        // The defaults, not the 8, 64 and 0x1005 of the good file: a refused load leaves nothing
        // of it behind.
        EXPECT_EQ(sef.Rows(), 16) << c.what;
        EXPECT_EQ(sef.ModuleWidth(), 32) << c.what;
        EXPECT_EQ(sef.Point(3), 3) << c.what;
    }
    TSefBody shortFile;
    EXPECT_FALSE(shortFile.Load(good.Bytes().left(547)));
    EXPECT_EQ(shortFile.Bytes().size(), 548);
    EXPECT_EQ(shortFile.SetNumber(), 5);
}

TEST(SefBody, NewScanSetScreenParameters)
{
    TSefBody sef;
    const QByteArray fresh = sef.NewScfImage();
    ASSERT_EQ(fresh.size(), 78);
    EXPECT_EQ(fresh.left(13), QByteArray("SCF\x01\x4e\x00\x00\x00\x00\x00Xxx", 13));
    EXPECT_EQ(fresh.mid(26, 14), QByteArray("\x00\x04\x80\x00\x10\x10\x08\x00\x02\x01\x14\x00\x00\x80", 14));
    EXPECT_EQ(fresh.mid(76), QByteArray("\x05\x00", 2));
    EXPECT_EQ(fresh.mid(40, 36), QByteArray(36, '\0'));

    sef.SetFlags(TSefBody::NoRowDecoder | TSefBody::DataInverted | TSefBody::StrPositive | TSefBody::EmptyScan);
    sef.SetRows(8);
    sef.SetWiring(2);
    const QByteArray set = sef.NewScfImage();
    // 8 rows, and 8 / 2 = 4 groups.
    EXPECT_EQ(set.mid(30, 2), QByteArray("\x08\x04", 2)); // scan type R / Wr
    EXPECT_EQ(set.at(37), 1);
    EXPECT_EQ(set.mid(38, 2), QByteArray("\x00\x98", 2)); // 0x8000 | 0x1000 | 0x0800
}

} // namespace
