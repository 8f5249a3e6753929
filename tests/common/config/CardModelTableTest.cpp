/*
 * Ties the readable card model source text to the binary table stored beside it, and checks the
 * rules of the text parser. The first test generates the binary from the source, compares it with
 * the stored file and decodes it back to the same records. The second loads the table through the
 * default handler and checks limits and lookups, and the third feeds small texts to Parse and
 * compares the start of its error message.
 */
#include "config/uCardModelFile.h"
#include "config/uCardModelInfo.h"
#include "config/uCardModelTable.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QFile>

// Names of this file stay apart from those of the files it is compiled with.
namespace CardModelTableTests {

namespace {

// The macro must expand to a string literal, because the path is formed by joining adjacent
// literals at compile time.
const QString kSource = QStringLiteral(PAVIX_SOURCE_DATA_DIR "/cardmodels/CardModels.txt");
const QString kStored = QStringLiteral(PAVIX_SOURCE_DATA_DIR "/config/CardModels.dll");

QByteArray ReadBytes(const QString &path)
{
    // A file that cannot be opened gives an empty array, which then shows up as a size mismatch in
    // the comparison.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CardModelTable, StoredTableIsWhatTheSourceGeneratesAndReadsBack)
{
    QByteArray generated;
    QString error;
    ASSERT_TRUE(TCardModelTable::Generate(kSource, generated, error)) << qPrintable(error);
    const QByteArray stored = ReadBytes(kStored);
    ASSERT_EQ(stored.size(), generated.size());
    // Comparing inside EXPECT_TRUE makes a failure print the rebuild hint without dumping both
    // arrays.
    EXPECT_TRUE(stored == generated) << "regenerate with: cmake --build build -t cardmodels";

    TCardModelTable::TTable table;
    ASSERT_TRUE(TCardModelTable::ReadFile(kSource, table, error));
    std::vector<TCardModelInfo> decoded;
    ASSERT_TRUE(TCardModelFile::Decode(stored, decoded, error)) << qPrintable(error);
    EXPECT_EQ(decoded, table.records);
    // The first byte of the file is the key. The cast is needed because char may be signed, and a
    // key of 0x80 or more would then compare as negative.
    EXPECT_EQ(uint8_t(stored[0]), table.key);
}

TEST(CardModelTable, ShippedModelsServeTheLookupsTheEditorMakes)
{
    const TCardModelInfoHandler models; // the home folder has none: the shipped table
    ASSERT_FALSE(models.ModelNames().isEmpty()) << qPrintable(models.LoadError());
    EXPECT_EQ(models.ModelNames().first(), QStringLiteral("Dravin"));
    EXPECT_TRUE(models.ModelNames().contains(QStringLiteral("Z7")));

    TCardModelInfo first;
    ASSERT_TRUE(models.GetModel(0, first));
    EXPECT_GE(first.MaxWidth, 1024);
    EXPECT_GE(first.MaxHeight, 128);
    EXPECT_GE(first.MaxPixels, 1024 * 128);

    for (const QString &name : models.ModelNames()) {
        TCardModelInfo mono;
        // FindModel falls back to the first record of the name when the variant is absent. The
        // colour and grey checks are therefore what prove that each offered model has a
        // single-colour variant without grey.
        models.FindModel(name, 1, 0, mono);
        EXPECT_EQ(mono.Name, name);
        EXPECT_EQ(mono.ColorCount, 1) << qPrintable(name);
        EXPECT_EQ(mono.GreyMode, 0) << qPrintable(name);
    }
    for (const TCardModelInfo &m : models.Models()) {
        EXPECT_TRUE(m.IsUsable()) << qPrintable(m.Name);
        // For a positive width this comes down to a height of at most 4096. The products are
        // formed in 64 bits so that large limits cannot overflow int.
        EXPECT_LE(int64_t(m.MaxWidth) * m.MaxHeight, int64_t(m.MaxWidth) * 4096);
        EXPECT_LE(m.MaxPixels, int64_t(m.MaxWidth) * m.MaxHeight) << qPrintable(m.Name);
        EXPECT_GT(m.StorageSize(), 0u) << qPrintable(m.Name);
        EXPECT_GT(m.MaxPrograms, 0) << qPrintable(m.Name);
        EXPECT_GT(m.MaxRegions, 0) << qPrintable(m.Name);
    }
}

TEST(CardModelTable, SourceErrorsNameTheirLine)
{
    // Header and row both have 24 fields in the same order. The cases below change one thing at a
    // time, so each has a single expected error.
    const QString header = QStringLiteral(
        "name colours grey width height pixels storageKiB programs regions animatedBackground "
        "flashText maxFlashText picture maxPicture text maxText watch maxWatch clock maxClock "
        "maxTiming maxTemperature overlap bigEndianPixels\n");
    const QString row = QStringLiteral("M 1 0 64 32 2048 512 8 4 0 1 1 1 1 1 1 0 0 1 1 1 1 0 0\n");
    const struct
    {
        QString text;
        const char *error;
    } cases[] = {
        {header + row, "no key line"},
        {QStringLiteral("key = 0x100\n") + header + row, "line 1: key"},
        {QStringLiteral("key = 7\n") + header, "no record"},
        {QStringLiteral("key = 7\nname colours\n") + row, "line 2: no column"},
        {QStringLiteral("key = 7\n# c\n") + header + QStringLiteral("M 1 0\n"), "line 4: 3 fields"},
        {QStringLiteral("key = 7\n") + header + QString(row).replace(QStringLiteral("M 1"), QStringLiteral("M 4")),
         "line 3: colours"},
        {QStringLiteral("key = 7\n") + header + QString(row).replace(QStringLiteral(" 64 "), QStringLiteral(" x ")),
         "line 3: width"},
        {QStringLiteral("key = 7\n") + header + QString(101, QLatin1Char('N')) + row.mid(1),
         "line 3: name longer"},
        // A column named twice, with rows of either length: never read past the fields.
        {QStringLiteral("key = 7\n") + QString(header).replace(QStringLiteral("overlap"), QStringLiteral("grey overlap")) + row,
         "line 2: repeated column \"grey\""},
        {QStringLiteral("key = 7\n") + QString(header).replace(QStringLiteral("overlap"), QStringLiteral("grey overlap"))
             + QString(row).replace(QStringLiteral(" 0 0\n"), QStringLiteral(" 0 0 0\n")),
         "line 2: repeated column \"grey\""},
    };
    for (const auto &c : cases) {
        TCardModelTable::TTable table;
        QString error;
        EXPECT_FALSE(TCardModelTable::Parse(c.text, table, error)) << c.error;
        // Matching just the start leaves the rest of the message free to change.
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << qPrintable(error);
    }
    TCardModelTable::TTable table;
    QString error;
    // The unchanged header and row must parse, otherwise the failures above could come from the
    // base text. A hexadecimal key is accepted, flashText 1 reads as true and watch 0 as false.
    ASSERT_TRUE(TCardModelTable::Parse(QStringLiteral("key = 0x21\n") + header + row, table, error))
        << qPrintable(error);
    EXPECT_EQ(table.key, 0x21);
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].MaxPixels, 2048);
    EXPECT_TRUE(table.records[0].AllowFlashText);
    EXPECT_FALSE(table.records[0].AllowWatch);
}

} // namespace CardModelTableTests
