// Windows metafile pictures in RTF (WMF as older editors write them, EMF as Word does) are
// drawn through the system's converters and shown at the size the document gives them;
// what no converter draws is named in the read's report.
#include "RtfDocumentCompare.h"
#include "office/convert/uMetafileConverter.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>

namespace RtfMetafileTests {

namespace {

// Appends the low 16 bits of the value, low byte first on any host, since both metafile formats
// are little-endian.
void Put16(QByteArray &out, int value)
{
    const quint16 v = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char *>(&v), 2);
}

// The 64-bit parameter lets container sizes be passed as they are; the low 32 bits are written,
// low byte first.
void Put32(QByteArray &out, qint64 value)
{
    const quint32 v = qToLittleEndian(quint32(value));
    out.append(reinterpret_cast<const char *>(&v), 4);
}

// A WMF without the placeable header (as RTF carries it) of a red 200 x 100 rectangle.
QByteArray RedWmf()
{
    QByteArray records;
    // Appends one WMF record. Its size field counts 16-bit words, itself included: two words of
    // size and one of function make the 3, so the window origin with two parameters says 5.
    const auto record = [&records](int function, std::initializer_list<int> parameters) {
        Put32(records, 3 + qint64(parameters.size()));
        Put16(records, function);
        for (const int p : parameters)
            Put16(records, p);
    };
    record(0x020B, {0, 0});                 // window origin
    // WMF parameters stand in reverse order, vertical before horizontal: 100 is the height and 200
    // the width. The rectangle below likewise gives bottom, right, top, left.
    record(0x020C, {100, 200});             // window extent
    record(0x02FC, {0, 0x00FF, 0x0000, 0}); // a solid red brush
    // Objects are numbered in the order they are created, so the only brush gets index 0, which is
    // what this record selects.
    record(0x012D, {0});                    // selected
    record(0x041B, {100, 200, 0, 0});       // rectangle
    record(0x0000, {});                     // end
    QByteArray wmf;
    Put16(wmf, 1);
    Put16(wmf, 9);
    Put16(wmf, 0x0300);
    // The file size is in words too and includes the 18-byte header: the records take 31 words,
    // the header 9, so 40 is written. The records are therefore built first.
    Put32(wmf, (18 + records.size()) / 2);
    Put16(wmf, 1);
    // The longest record in words: the brush and the rectangle have four parameters each, 3 + 4 =
    // 7. It must follow any change to the records.
    Put32(wmf, 7);
    Put16(wmf, 0);
    return wmf + records;
}

// An EMF of a red 200 x 100 rectangle.
QByteArray RedEmf()
{
    // EMF records start with their type and their size in bytes, so each list has a quarter as
    // many numbers as its second one says: six numbers for 24.
    QByteArray records;
    for (const int v : {39, 24, 1, 0, 0x000000FF, 0}) // a solid red brush
        Put32(records, v);
    for (const int v : {37, 12, 1}) // selected
        Put32(records, v);
    for (const int v : {43, 24, 0, 0, 199, 99}) // rectangle
        Put32(records, v);
    for (const int v : {14, 20, 0, 16, 20}) // end
        Put32(records, v);
    QByteArray emf;
    // The header is 88 bytes long and gives the length of the whole file, here 88 + 80 = 168, and
    // the number of records, 5 with the header itself.
    for (const int v : {1, 88, 0, 0, 199, 99, 0, 0, 5292, 2620, 0x464D4520, 0x10000, int(88 + records.size()), 5})
        Put32(emf, v);
    Put16(emf, 2);
    Put16(emf, 0);
    for (const int v : {0, 0, 0, 1024, 768, 271, 203})
        Put32(emf, v);
    return emf + records;
}

// Embeds the metafile as hex digits between the texts a and b. The blank after \pichgoal750 ends
// the number; without it the first hex digits would be read as part of the height.
QByteArray RtfWith(const QByteArray &kind, const QByteArray &metafile)
{
    return "{\\rtf1\\ansi a{\\pict\\" + kind + "\\picwgoal1500\\pichgoal750 " + metafile.toHex() + "}b}";
}

} // namespace

TEST(RtfMetafiles, AreDrawnAtTheSizeTheDocumentGives)
{
    const struct
    {
        const char *What;
        TMetafileConverter::TKind Kind;
        QByteArray Rtf;
    } cases[] = {
        {"WMF", TMetafileConverter::TKind::Wmf, RtfWith("wmetafile8", RedWmf())},
        {"EMF", TMetafileConverter::TKind::Emf, RtfWith("emfblip", RedEmf())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // A missing converter fails the test instead of skipping it, and the loop goes on so that
        // the other kind is still tested.
        if (TMetafileConverter::FindProgram(c.Kind).isEmpty()) {
            ADD_FAILURE() << "the converter of " << c.What
                          << " pictures is not installed (scripts/install-deps.sh): they are NOT tested";
            continue;
        }
        TRtfTextDocument document;
        const TRtfReadReport report = TRtfReader::Read(c.Rtf, document);
        EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char('\n')).toStdString();
        const QList<QTextImageFormat> pictures = RtfDocumentCompare::Images(document);
        ASSERT_EQ(pictures.size(), 1);
        const QTextImageFormat &picture = pictures.front();
        // The goal sizes are in twips, 15 to a pixel at 96 DPI: 1500 gives 100 and 750 gives 50.
        EXPECT_DOUBLE_EQ(picture.width(), 100.0);
        EXPECT_DOUBLE_EQ(picture.height(), 50.0);
        const QImage image = TRtfTextDocument::Image(document, picture.name());
        ASSERT_FALSE(image.isNull());
        // The drawn image may have any resolution, so the middle is taken from its own size.
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), 0xFFFF0000u)
            << std::hex << image.pixel(image.width() / 2, image.height() / 2);
    }
}

// The first picture is a WMF of two bytes, less than a header; the second is of a kind that is no
// Windows metafile. Each must give a warning of its own, and the text around them must close up
// without a placeholder.
TEST(RtfMetafiles, WhatNoConverterDrawsIsNamedInTheReport)
{
    const QByteArray rtf = "{\\rtf1\\ansi a{\\pict\\wmetafile8 0100}b{\\pict\\macpict 0011}c}";
    TRtfTextDocument document;
    const TRtfReadReport report = TRtfReader::Read(rtf, document);
    ASSERT_EQ(report.Warnings.size(), 2) << report.Warnings.join(QLatin1Char('\n')).toStdString();
    for (const QString &warning : report.Warnings)
        EXPECT_TRUE(warning.startsWith(QLatin1String("a metafile picture is not shown"))) << warning.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("abc"));
}

} // namespace RtfMetafileTests
