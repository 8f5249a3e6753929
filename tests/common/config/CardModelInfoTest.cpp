/*
 * Checks the binary card model table from single records up to lookups on a loaded file. Records
 * are built in memory, encoded under a key byte, written to a temporary folder and loaded through
 * TCardModelInfoHandler. The file starts with the key, a check byte and a four-byte count, and the
 * helpers patch these so that a damaged file fails for the intended reason. A load that fails
 * leaves an error text and no model names instead of stopping the caller.
 */
#include "config/uCardModelFile.h"
#include "config/uCardModelInfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <limits>

namespace {

// The default size keeps the pixel limit consistent: 512 * 64 = 32768. Tests override just the
// fields that matter to them.
TCardModelInfo Record(const QString &name, int colours, int grey, int width = 512,
                      int height = 64, int pixels = 32768)
{
    TCardModelInfo m;
    m.Name = name;
    m.ColorCount = colours;
    m.GreyMode = grey;
    m.MaxWidth = width;
    m.MaxHeight = height;
    m.MaxPixels = pixels;
    m.StorageKiB = 2048;
    m.MaxPrograms = 16;
    m.MaxRegions = 8;
    return m;
}

class CardModelFiles : public ::testing::Test
{
protected:
    // Each call replaces the same file, so the bytes of the previous call are gone. The QFile
    // closes on return, which flushes the data before a handler opens the path. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value.
    QString Write(const QByteArray &bytes)
    {
        QString path = m_dir.filePath(QStringLiteral("CardModels.dll"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

// A table file with a valid check byte over whatever bytes follow the header.
QByteArray WithCheck(QByteArray bytes)
{
    char check = 0;
    // The check is the XOR of everything from byte 2 on, so it covers the count and the records
    // but neither the key nor itself.
    for (qsizetype i = 2; i < bytes.size(); ++i)
        check = char(check ^ bytes[i]);
    bytes[1] = check;
    return bytes;
}

QByteArray WithCount(QByteArray bytes, uint32_t count)
{
    // The count is stored low byte first, each byte XORed with the key. With key 0x5A a count of 3
    // becomes 59 5A 5A 5A. The check byte has to be recomputed afterwards, or the file would be
    // refused for its check and not for its count.
    const char key = bytes[0];
    for (int i = 0; i < 4; ++i)
        bytes[2 + i] = char(((count >> (8 * i)) & 0xFF) ^ uint8_t(key));
    return WithCheck(bytes);
}

} // namespace

TEST(CardModelRecord, FieldsSitAtTheirOffsetsAndGreyLevelsMapBothWays)
{
    // The values have distinct bytes where order matters, so a swapped or shifted field cannot
    // pass unnoticed.
    TCardModelInfo m = Record(QStringLiteral("Ab"), 3, 2, 0x01020304, 0x11, 0x22);
    m.StorageKiB = 0x0102030405060708LL;
    m.MaxRegions = -2;
    m.AllowOverlap = true;
    m.BigEndianPixels = true;
    m.AllowFlashText = true;
    m.MaxFlashText = 5;
    m.MaxTemperature = 7;
    // The buffer starts uninitialised, so the zero bytes expected below must be written by Encode
    // itself.
    unsigned char r[TCardModelInfo::kRecordSize];
    m.Encode(r);
    EXPECT_EQ(r[0], 'A');
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 'b');
    EXPECT_EQ(r[4], 0); // name ends at the first NUL unit
    const unsigned char width[] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(r + 200, width, 4), 0);
    EXPECT_EQ(r[212], 3);
    // GreyMode 2 is stored as 256, which is 00 01 in the two low bytes.
    EXPECT_EQ(r[220], 0x00);
    EXPECT_EQ(r[221], 0x01); // 256 grey levels stored as the level count
    const unsigned char storage[] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(r + 228, storage, 8), 0);
    const unsigned char minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(r + 240, minusTwo, 4), 0);
    EXPECT_EQ(r[255], 1);
    EXPECT_EQ(r[256], 5);
    EXPECT_EQ(r[287], 7);
    EXPECT_EQ(r[296], 1);
    EXPECT_EQ(r[301], 1);
    EXPECT_EQ(TCardModelInfo::Decode(r), m);

    // Stored grey values other than 32 and 256 mean no grey.
    const struct
    {
        uint32_t stored;
        int mode;
    } greys[] = {{32, 1}, {256, 2}, {1, 0}, {2, 0}, {64, 0}};
    for (const auto &g : greys) {
        for (int i = 0; i < 4; ++i)
            r[220 + i] = (g.stored >> (8 * i)) & 0xFF;
        EXPECT_EQ(TCardModelInfo::Decode(r).GreyMode, g.mode) << g.stored;
    }
}

TEST(CardModelRecord, StorageSizeHoldsAtTheTopOfThirtyTwoBits)
{
    // StorageBytes multiplies by 1024 and StorageSize caps that at 32 bits. 4194303 KiB gives 2^32
    // - 1024 and still fits, while 4194304 KiB gives exactly 2^32 and is held at 0xFFFFFFFF. A
    // negative size counts as 0, and a product too large for 64 bits stays at the maximum instead
    // of wrapping.
    const struct
    {
        int64_t kib;
        uint64_t bytes;
        uint32_t size;
    } cases[] = {
        {8192, 8388608u, 8388608u},
        {4194303, 4294966272ull, 4294966272u},
        {4194304, 4294967296ull, 0xFFFFFFFFu},
        {-5, 0, 0},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max(), 0xFFFFFFFFu},
    };
    for (const auto &c : cases) {
        TCardModelInfo m;
        m.StorageKiB = c.kib;
        EXPECT_EQ(m.StorageBytes(), c.bytes) << c.kib;
        EXPECT_EQ(m.StorageSize(), c.size) << c.kib;
    }
}

TEST_F(CardModelFiles, LookupsFollowNameColoursAndGreyMode)
{
    // A pixel limit of 0 makes the record unusable: it is left out of ModelNames but stays in
    // Models and can be found by name.
    TCardModelInfo zeroPixels = Record(QStringLiteral("Hidden"), 1, 0);
    zeroPixels.MaxPixels = 0;
    const std::vector<TCardModelInfo> records{
        Record(QStringLiteral("Alpha"), 1, 0),
        Record(QStringLiteral("ALPHA"), 2, 2, 256),
        zeroPixels,
        Record(QStringLiteral("Beta"), 3, 1),
    };
    const TCardModelInfoHandler models(Write(TCardModelFile::Encode(records, 0x3C)));
    ASSERT_TRUE(models.LoadError().isEmpty()) << qPrintable(models.LoadError());
    // Alpha and ALPHA count as one name, listed once in the spelling of the first record.
    EXPECT_EQ(models.ModelNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_EQ(models.Models(), records);

    TCardModelInfo found;
    models.FindModel(QStringLiteral("alpha"), 2, 2, found);
    EXPECT_EQ(found, records[1]);
    models.FindModel(QStringLiteral("Alpha"), 2, 256, found); // the stored level count is no mode
    EXPECT_EQ(found, records[0]);
    models.FindModel(QStringLiteral("Alpha"), 3, 0, found); // no such variant: first of the name
    EXPECT_EQ(found, records[0]);
    models.FindModel(QStringLiteral("Alpha"), -1, -1, found);
    EXPECT_EQ(found, records[0]);
    models.FindModel(QStringLiteral("hidden"), 1, 0, found); // kept, though not offered
    EXPECT_EQ(found, records[2]);
    // found still holds the Hidden record here, so the result shows that an unknown name resets it
    // to a default record.
    models.FindModel(QStringLiteral("Gamma"), 1, 0, found);
    EXPECT_EQ(found, TCardModelInfo());

    // Unlike FindModel, these two calls report failure by returning false and leave the output
    // argument as it was. Four records make 3 the last valid index.
    TCardModelInfo untouched = records[3];
    EXPECT_FALSE(models.FindModelByName(QStringLiteral("Gamma"), untouched));
    EXPECT_FALSE(models.GetModel(4, untouched));
    EXPECT_FALSE(models.GetModel(-1, untouched));
    EXPECT_EQ(untouched, records[3]);
    EXPECT_TRUE(models.GetModel(1, untouched));
    EXPECT_EQ(untouched, records[1]);

    QStringList modes;
    // The single Beta record with ColorCount 3 yields three modes, so the list runs up to the
    // colour count and does not count records. For alpha the second variant raises the result to
    // 2.
    EXPECT_EQ(models.GetColorModes(QStringLiteral("alpha"), modes), 2);
    EXPECT_EQ(modes, (QStringList{QStringLiteral("单基色"), QStringLiteral("双基色")}));
    EXPECT_EQ(models.GetColorModes(QStringLiteral("Beta"), modes), 3);
    EXPECT_EQ(modes.size(), 3);
    // An unknown name returns 0 but keeps the old list, so callers must go by the return value and
    // not by the list size.
    EXPECT_EQ(models.GetColorModes(QStringLiteral("Gamma"), modes), 0);
    EXPECT_EQ(modes.size(), 3);
    EXPECT_EQ(models.GetColorModeName(1), QStringLiteral("双基色"));
    EXPECT_TRUE(models.GetColorModeName(3).isEmpty());
}

TEST_F(CardModelFiles, DamagedFilesGiveAnEmptyTable)
{
    const QByteArray good = TCardModelFile::Encode({Record(QStringLiteral("Alpha"), 1, 0),
                                                    Record(QStringLiteral("Beta"), 1, 0)},
                                                   0x5A);
    QByteArray flipped = good;
    // Byte 100 lies in the first record, and the check byte is left as it was. Changing one bit
    // there changes the XOR, so the mismatch is certain.
    flipped[100] = char(flipped[100] ^ 0x10);
    QByteArray noUsable = TCardModelFile::Encode({Record(QStringLiteral("Zero"), 1, 0, 0)}, 1);
    // Apart from the changed byte, the non-empty cases carry a matching check, so they reach the
    // tests on size and count. The wrapping count matters because its total size, worked out in 32
    // bits, would look small enough for this file.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"key and check only", QByteArray("\x00\x00", 2)},
        {"short header", WithCheck(QByteArray("\x00\x00\x01\x00\x00", 5))},
        {"changed byte", flipped},
        {"count one past the records", WithCount(good, 3)},
        {"negative count", WithCount(good, 0xFFFFFFFFu)},
        {"count whose size wraps to 149 in 32 bits", WithCount(good, 0x00D41733u)},
        {"largest count", WithCount(good, 0x7FFFFFFFu)},
        {"truncated record", WithCheck(good.left(good.size() - 1))},
        {"no usable record", noUsable},
    };
    for (const auto &c : cases) {
        const TCardModelInfoHandler models(Write(c.bytes));
        EXPECT_TRUE(models.ModelNames().isEmpty()) << c.what;
        EXPECT_FALSE(models.LoadError().isEmpty()) << c.what;
        // This file is well formed and its record decodes, so Models may hold it even though no
        // name is offered.
        if (QByteArray(c.what) != "no usable record") {
            EXPECT_TRUE(models.Models().empty()) << c.what;
        }
    }
    const TCardModelInfoHandler missing(m_dir.filePath(QStringLiteral("none.dll")));
    EXPECT_TRUE(missing.ModelNames().isEmpty());

    // A tail after the last record is ignored; fewer records than bytes allow are read.
    const TCardModelInfoHandler tail(Write(WithCheck(good + QByteArray(5, '\x11'))));
    EXPECT_EQ(tail.ModelNames().size(), 2);
    // The count decides how many records are read: with 1 in the header, Beta is still in the
    // bytes but is not loaded.
    const TCardModelInfoHandler fewer(Write(WithCount(good, 1)));
    EXPECT_EQ(fewer.ModelNames(), QStringList{QStringLiteral("Alpha")});
}
