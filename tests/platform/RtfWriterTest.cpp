/*
 * Checks RTF output mainly by round trip: a document is built in code or read from a fixture,
 * written to bytes, read into a fresh document and compared with its source. The comparison uses
 * the list of differences, or looks directly at table cells, pictures and character formats. Some
 * tests also inspect the written bytes, because a writer and a reader that share a
 * misunderstanding would still agree with each other. Each test owns its documents, so nothing
 * carries over between tests.
 */
#include "RtfDocumentCompare.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfWriterTests {

using namespace RtfDocumentCompare;

namespace {

QByteArray Fixture(const char *name)
{
    // The failed open is an EXPECT because gtest's ASSERT macros need a function returning void.
    // The test therefore goes on with an empty array after the failure is recorded.
    QFile file(QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

void ExpectSame(const QTextDocument &a, const QTextDocument &b)
{
    const QStringList differences = Differences(a, b);
    // The check covers the whole list, but the message stops at eight differences, as one early
    // shift can make everything after it differ.
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

QTextCharFormat Format(const char16_t *family, qreal points)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromUtf16(family)});
    f.setFontPointSize(points);
    return f;
}

QByteArray ImageFile(const char *format, QRgb color)
{
    // Six by three pixels leaves pixel (2, 2), read back later, inside the image. RGB32 has no
    // transparency, so pixels read back with an alpha of FF, as the colours passed in have.
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Everything an editor can set, run by run and paragraph by paragraph.
void FillEditorDocument(QTextDocument &document)
{
    // A new document already holds one empty block. setBlockFormat changes that block in place,
    // while the insertBlock calls further down start new ones.
    QTextCursor c(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLineHeight(20, QTextBlockFormat::FixedHeight);
    centred.setLeftMargin(10);
    // A negative indent makes a hanging first line: it starts at 10 - 4 = 6, the following lines
    // at 10.
    centred.setTextIndent(-4);
    c.setBlockFormat(centred);

    QTextCharFormat red = Format(u"宋体", 16);
    red.setForeground(QColor(255, 0, 0));
    red.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // About 2.67, and the later -20 / 15.0 is about -1.33, so spacing must survive both as a
    // fraction and below zero.
    red.setFontLetterSpacing(40 / 15.0);
    c.insertText(QStringLiteral("中文输入"), red);
    QTextCharFormat bold = Format(u"Arial", 9);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 255, 0));
    bold.setBackground(QColor(0, 0, 255));
    // Braces and the backslash are RTF syntax and have to be escaped, or they would open a group
    // or a control word on reading.
    c.insertText(QStringLiteral("Bold {x} \\ "), bold);
    // RTF counts font sizes in half points, so 10.5 is the whole number 21 there and comes back
    // exactly.
    QTextCharFormat marks = Format(u"黑体", 10.5);
    marks.setFontItalic(true);
    marks.setUnderlineStyle(QTextCharFormat::DotLine);
    marks.setFontStrikeOut(true);
    marks.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    marks.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    marks.setFontLetterSpacing(-20 / 15.0);
    // Mixes characters that need different treatment: a tab, a line break inside the paragraph
    // (U+2028), a no-break space, and an emoji that takes two UTF-16 units.
    c.insertText(QStringLiteral("a\tb") + QChar(0x2028) + QStringLiteral("c") + QChar(0xA0) + QStringLiteral("ỗ😀"), marks);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    right.setTopMargin(6);
    right.setBottomMargin(3);
    right.setRightMargin(8);
    right.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(90, QTextOption::RightTab)});
    c.insertBlock(right, Format(u"Arial", 12));
    QTextCharFormat caps = Format(u"Times New Roman", 12);
    caps.setFontCapitalization(QFont::SmallCaps);
    caps.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    caps.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("small caps"), caps);

    // An empty paragraph keeps its own size.
    QTextBlockFormat justify;
    justify.setAlignment(Qt::AlignJustify);
    justify.setLineHeight(18, QTextBlockFormat::MinimumHeight);
    // With no text in the paragraph, the block's character format passed here is the one place
    // that holds its 20 points.
    c.insertBlock(justify, Format(u"宋体", 20));
    c.insertBlock(QTextBlockFormat(), Format(u"Arial", 12));
    c.insertText(QStringLiteral("last"), Format(u"Arial", 12));
}

} // namespace

TEST(RtfWriter, EverythingAnEditorSetsSurvivesWritingAndReading)
{
    TRtfTextDocument original;
    FillEditorDocument(original);
    TRtfTextDocument back;
    const TRtfReadReport report = TRtfReader::Read(TRtfWriter::Write(original), back);
    // A warning would mean that the reader met something it could not take in, even if the
    // documents happened to compare equal.
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char(';')).toStdString();
    ExpectSame(original, back);
}

TEST(RtfWriter, WritesStandardRtfInCodePage936WithUnicodeAndGbkFallbacks)
{
    TRtfTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("中a😀"), Format(u"宋体", 12));
    const QByteArray rtf = TRtfWriter::Write(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\uc2 \\u20013\\'d6\\'d0a")) << rtf.constData();
    // Outside GBK, and outside the 16-bit plane: two halves, each with a "?".
    EXPECT_TRUE(rtf.contains("\\uc1 \\u-10179?\\u-8704?")) << rtf.constData();
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    for (const char b : rtf)
        EXPECT_LT(static_cast<unsigned char>(b), 0x80);
}

TEST(RtfWriter, WhatTheReaderTakesFromFilesIsWrittenBackWhole)
{
    for (const char *name : {"richedit-gbk.rtf", "word-table.rtf"}) {
        SCOPED_TRACE(name);
        TRtfTextDocument first, second, third;
        TRtfReader::Read(Fixture(name), first);
        // Kept for the last check, which compares it with the bytes written after two more
        // readings.
        const QByteArray written = TRtfWriter::Write(first);
        TRtfReader::Read(written, second);
        ExpectSame(first, second);
        // Writing is stable: the same document writes the same bytes.
        TRtfReader::Read(TRtfWriter::Write(second), third);
        EXPECT_EQ(TRtfWriter::Write(third), written);
    }
}

TEST(RtfWriter, TablesKeepTheirSpansBordersAndShading)
{
    TRtfTextDocument first, second;
    TRtfReader::Read(Fixture("word-table.rtf"), first);
    TRtfReader::Read(TRtfWriter::Write(first), second);
    EXPECT_EQ(Text(second).toStdString(), Text(first).toStdString());
    // Walks the direct children of the root frame and returns the first table. For a plain block
    // currentFrame() is null, which qobject_cast passes on as null.
    const auto table = [](const QTextDocument &d) {
        for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it)
            if (auto *t = qobject_cast<QTextTable *>(it.currentFrame()))
                return t;
        return static_cast<QTextTable *>(nullptr);
    };
    QTextTable *a = table(first), *b = table(second);
    ASSERT_TRUE(a && b);
    // The loops take their bounds from the first table, so the sizes must agree before cells of
    // the second are looked up.
    ASSERT_EQ(b->rows(), a->rows());
    ASSERT_EQ(b->columns(), a->columns());
    for (int r = 0; r < a->rows(); ++r)
        for (int c = 0; c < a->columns(); ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            // cellAt gives a merged cell for every position it covers. With a cell spanning
            // columns 0 and 1, position (0, 1) answers with column 0, so comparing row and column
            // also compares where the merge starts.
            const QTextTableCell ca = a->cellAt(r, c), cb = b->cellAt(r, c);
            EXPECT_EQ(cb.row(), ca.row());
            EXPECT_EQ(cb.column(), ca.column());
            EXPECT_EQ(cb.rowSpan(), ca.rowSpan());
            EXPECT_EQ(cb.columnSpan(), ca.columnSpan());
            const QTextTableCellFormat fa = ca.format().toTableCellFormat(), fb = cb.format().toTableCellFormat();
            EXPECT_EQ(fb.background().color(), fa.background().color());
            EXPECT_EQ(fb.topBorder(), fa.topBorder());
            EXPECT_EQ(fb.topBorderBrush().color(), fa.topBorderBrush().color());
            EXPECT_EQ(fb.leftPadding(), fa.leftPadding());
            EXPECT_EQ(fb.verticalAlignment(), fa.verticalAlignment());
        }
    EXPECT_EQ(b->format().columnWidthConstraints(), a->format().columnWidthConstraints());
}

TEST(RtfWriter, PicturesKeepTheFileTheyCameAs)
{
    const QByteArray png = ImageFile("PNG", 0xFF00FF00);
    const QByteArray jpeg = ImageFile("JPEG", 0xFFFF0000);
    TRtfTextDocument document;
    QTextCursor c(&document);
    // The empty array stands for a picture without a file of its own: its pixels are decoded from
    // the PNG, but no bytes are handed over.
    for (const QByteArray &bytes : {png, jpeg, QByteArray()}) {
        QTextImageFormat image;
        image.setName(TRtfTextDocument::AddImage(document, QImage::fromData(bytes.isEmpty() ? png : bytes), bytes));
        // Twice the pixel size of 6 by 3, so output that used the pixel size in place of the set
        // size would fail the checks below.
        image.setWidth(12);
        image.setHeight(6);
        c.insertImage(image);
    }
    const QByteArray rtf = TRtfWriter::Write(document);
    // One is the PNG handed over, the other is made for the picture that came without bytes.
    EXPECT_EQ(rtf.count("\\pngblip"), 2);
    EXPECT_EQ(rtf.count("\\jpegblip"), 1);
    TRtfTextDocument back;
    TRtfReader::Read(rtf, back);
    const QList<QTextImageFormat> images = Images(back);
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(TRtfTextDocument::ImageBytes(back, images[0].name()), png);
    EXPECT_EQ(TRtfTextDocument::ImageBytes(back, images[1].name()), jpeg);
    // No original bytes exist to compare here, so a pixel is checked; PNG is lossless and the
    // colour must match exactly.
    EXPECT_EQ(TRtfTextDocument::Image(back, images[2].name()).pixel(2, 2), 0xFF00FF00);
    for (const QTextImageFormat &image : images) {
        EXPECT_DOUBLE_EQ(image.width(), 12.0);
        EXPECT_DOUBLE_EQ(image.height(), 6.0);
    }
}

TEST(RtfWriter, ASelectionIsWrittenAsADocumentOfItsOwn)
{
    TRtfTextDocument document;
    QTextCursor c(&document);
    c.insertText(QStringLiteral("before "), Format(u"Arial", 12));
    QTextImageFormat image;
    image.setName(TRtfTextDocument::AddImage(document, QImage::fromData(ImageFile("PNG", 0xFF0000FF))));
    c.insertImage(image);
    c.insertText(QStringLiteral(" 选中"), Format(u"宋体", 14));
    c.insertText(QStringLiteral(" after"), Format(u"Arial", 12));
    QTextCursor selection(&document);
    // "before " fills positions 0 to 6, the picture takes position 7, and the space with two
    // characters takes 8 to 10. Selecting 7 to 11 thus covers the picture and the middle run
    // alone.
    selection.setPosition(7);
    selection.setPosition(11, QTextCursor::KeepAnchor);
    TRtfTextDocument back;
    TRtfReader::Read(TRtfWriter::WriteSelection(selection), back);
    // EF BF BC is U+FFFC in UTF-8, the character Qt puts in the text where an object such as a
    // picture stands.
    EXPECT_EQ(Text(back).toStdString(), "\xEF\xBF\xBC 选中");
    ASSERT_EQ(Images(back).size(), 1);
    EXPECT_EQ(TRtfTextDocument::Image(back, Images(back)[0].name()).pixel(0, 0), 0xFF0000FF);
    EXPECT_EQ(CharAt(back, 3).fontPointSize(), 14);
}

} // namespace RtfWriterTests
