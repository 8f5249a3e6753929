/*
 * Checks what TRtfReader makes of RTF, from small bodies written in the tests and from fixture
 * files. The tests read into a TRtfTextDocument and then look at its text, formats, tables and
 * pictures and at the warnings of the returned report. Most bodies are wrapped in one common
 * header, whose font and colour numbers they rely on. Text is compared in the notation of the
 * shared Text helper, which shows line breaks and table structure as plain characters. Lengths in
 * RTF are twips and those in the document pixels, 15 twips to a pixel.
 */
#include "RtfDocumentCompare.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include "PeakMemory.h"
#include "TestDataPaths.h"
#include "TestGif.h"
#include "TestPng.h"
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfReaderTests {

using namespace RtfDocumentCompare;

namespace {

// A fixture that can't be opened is reported here and read as empty, so the caller goes on and
// fails on its own checks too. ASSERT_TRUE can't be used in a function that returns a value.
QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Wraps a body in a header with code page 936, font 0 as 宋体 with the GBK character set, font 1 as
// Arial with the Western one, and red as colour 1; the empty entry before it is colour 0. Bodies
// that use \f1 or \cf1 depend on this order.
QByteArray Rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
           "{\\f1\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
           + body + "}";
}

// The document lives only during the call, so tests that look at formats or blocks read into one
// of their own.
QString ReadText(const QByteArray &rtf, TRtfReadReport *report = nullptr)
{
    TRtfTextDocument document;
    const TRtfReadReport r = TRtfReader::Read(rtf, document);
    if (report)
        *report = r;
    return Text(document);
}

// An unset family property gives an empty list, which becomes an empty name instead of an access
// past its end.
QString Family(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Walks only the direct children of the root frame, so a table nested in a cell is never returned.
// For a plain block currentFrame() is null, and the cast passes that on.
QTextTable *FirstTable(const QTextDocument &document)
{
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            return table;
    return nullptr;
}

// Format_RGB32 has no alpha, so the picture is opaque whatever alpha the colour carries.
QByteArray PngBytes(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The CRC of a PNG chunk (type and data).
quint32 Crc32(const QByteArray &bytes)
{
    // The register starts with all bits set and is inverted at the end, and bits are taken lowest
    // first, as PNG prescribes.
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes) {
        // Without the cast a byte above 0x7F could be sign-extended where char is signed and would
        // flip the upper 24 bits of the register.
        crc ^= static_cast<quint8>(b);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace

TEST(RtfReader, ReadsRichEditTextWithGbkEscapesFontsColoursAndSpacing)
{
    TRtfTextDocument document;
    const TRtfReadReport report = TRtfReader::Read(Fixture("richedit-gbk.rtf"), document);
    EXPECT_TRUE(report.IsRtf);
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char(';')).toStdString();
    // 中文 is split into \'xx pairs over a line break; 丂 has an ASCII trail byte ("\'81@").
    EXPECT_EQ(Text(document).toStdString(), "中文ABCxyzus\n输丂\tx|y");

    struct Case
    {
        int Position;
        QString Family;
        qreal Points;
        bool Bold, Italic, Underline, Strike;
        QRgb Color;
        int SpacingTwips;
    };
    // Positions count characters of the document: 中文 is 0 and 1, ABC 2 to 4, xyz 5 to 7, u 8, s 9,
    // the paragraph break 10, so 11 is the first character of the second paragraph.
    const Case cases[] = {
        {0, QStringLiteral("宋体"), 16, false, false, false, false, 0xFFFF0000, 40},
        {2, QStringLiteral("Arial"), 16, true, false, false, false, 0xFFFFFF00, 40},
        {5, QStringLiteral("Arial"), 16, false, true, false, false, 0xFFFFFF00, 40},
        {8, QStringLiteral("Arial"), 16, false, false, true, false, 0xFFFFFF00, 40},
        {9, QStringLiteral("Arial"), 16, false, false, false, true, 0xFFFFFF00, 40},
        {11, QStringLiteral("黑体"), 12, false, false, false, false, 0xFF00FF00, 0},
    };
    for (const Case &c : cases) {
        const QTextCharFormat f = CharAt(document, c.Position);
        SCOPED_TRACE(c.Position);
        EXPECT_EQ(Family(f), c.Family);
        EXPECT_EQ(f.fontPointSize(), c.Points);
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, c.Bold);
        EXPECT_EQ(f.fontItalic(), c.Italic);
        EXPECT_EQ(f.fontUnderline(), c.Underline);
        EXPECT_EQ(f.fontStrikeOut(), c.Strike);
        EXPECT_EQ(f.foreground().color().rgba(), c.Color);
        // Letter spacing is kept in pixels: 40 twips become 2.67, and times 15 and rounded give 40
        // again, so the comparison doesn't hang on the fraction.
        EXPECT_EQ(std::lround(f.fontLetterSpacing() * 15), c.SpacingTwips);
    }
    const QTextBlockFormat first = document.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(first.lineHeight(), 20.0); // 300 twips at 96 DPI
    const QTextBlockFormat second = document.begin().next().blockFormat();
    // The margin of 20 pixels stands for 300 twips and the indent of -10 for -150: the first line
    // hangs out to the left of the others.
    EXPECT_DOUBLE_EQ(second.leftMargin(), 20.0);
    EXPECT_DOUBLE_EQ(second.textIndent(), -10.0);
    EXPECT_EQ(document.blockCount(), 2) << "the last \\par closes the last paragraph";
}

TEST(RtfReader, UnicodeEscapesSkipTheirFallbacks)
{
    struct Case
    {
        const char *Body;
        const char16_t *Text;
    };
    const Case cases[] = {
        {"\\u20013?x", u"中x"},
        {"\\u-28781?x", u"输x"},                             // signed form of U+8F93
        {"\\uc2\\u20013\\'d6\\'d0x", u"中x"},                // a two-byte GBK fallback
        {"\\uc0\\u20013\\'d6\\'d0", u"中中"},                // no fallback: the bytes are text
        {"\\uc2\\u20013?", u"中"},                           // a short fallback ends with the text
        {"{\\uc2\\u20013\\'d6}\\'ce\\'c4", u"中文"},         // the group end stops the skipping
        {"\\u20013\\tab x", u"中x"},                         // a control word counts as one
        {"\\u-10179?\\u-8704?", u"\U0001F600"},              // surrogate halves join
        {"\\f1 \\'e9t\\'e9", u"été"},                        // a Western font decodes cp1252
        {"ab\\u20013?\\'d6\\'d0cd\\u25991?", u"ab中中cd文"}, // escapes, bytes and text in order
        {"\\u20013?\\~\\u25991?\\tab\\u23383?", u"中\u00A0文\t字"},
    };
    // Comparing UTF-8 strings makes a failure print readable characters.
    for (const Case &c : cases)
        EXPECT_EQ(ReadText(Rtf(c.Body)).toStdString(), QString::fromUtf16(c.Text).toStdString()) << c.Body;
}

// Each escape must take the format in force where it stands, not the one in force when the run is
// finished. 文 and 字 are bold inside the group, the group's end drops bold before 何, and \cf1
// colours only 一.
TEST(RtfReader, UnicodeEscapesTakeTheFormatWhereTheyStand)
{
    TRtfTextDocument document;
    TRtfReader::Read(Rtf("\\f0\\fs24 \\u20013?{\\b \\u25991?\\u23383?}\\u20309?\\cf1\\u19968?\\par"), document);
    QString bold, red;
    // A fragment is a run of one character format, and a run may be split, so the pieces are
    // joined before they are compared.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontWeight() == QFont::Bold)
            bold += fragment.text();
        if (fragment.charFormat().foreground().color() == QColor(255, 0, 0))
            red += fragment.text();
    }
    EXPECT_EQ(document.toPlainText(), QStringLiteral("中文字何一"));
    EXPECT_EQ(bold, QStringLiteral("文字"));
    EXPECT_EQ(red, QStringLiteral("一"));
}

TEST(RtfReader, ParagraphMarksMakeBlocksAndTheLastOneClosesTheText)
{
    struct Case
    {
        const char *Body;
        const char *Text;
        int Blocks;
    };
    // A final \par ends the paragraph it stands in and opens no empty block, even with formatting
    // words after it; a second \par does leave one. \line stays within its block, while \sect and
    // \page start new ones. A backslash before a line break counts as \par, and the blank after it
    // is text, because only control words swallow a blank.
    const Case cases[] = {
        {"", "", 1},
        {"abc", "abc", 1},
        {"abc\\par", "abc", 1},
        {"abc\\par\\pard\\plain ", "abc", 1},
        {"abc\\par\\par", "abc\n", 2},
        {"a\\par b\\par", "a\nb", 2},
        {"a\\line b\\sect c\\page d", "a|b\nc\nd", 3},
        {"a\\\n b", "a\n b", 2},
    };
    for (const Case &c : cases) {
        TRtfTextDocument document;
        TRtfReader::Read(Rtf(c.Body), document);
        EXPECT_EQ(Text(document).toStdString(), c.Text) << c.Body;
        EXPECT_EQ(document.blockCount(), c.Blocks) << c.Body;
    }
}

TEST(RtfReader, ShowsResultsAndSkipsWhatIsNoText)
{
    struct Case
    {
        const char *Body;
        const char *Text;
    };
    const Case cases[] = {
        {"{\\field{\\*\\fldinst HYPERLINK \"http://127.0.0.1/\"}{\\fldrslt link}}", "link"},
        // A linked picture or included file shows the result it was saved with; nothing is read.
        {"{\\field{\\*\\fldinst INCLUDEPICTURE \"/etc/passwd\" \\\\d}{\\fldrslt shown}}", "shown"},
        {"{\\field{\\fldinst INCLUDETEXT \"/etc/hostname\"}{\\fldrslt kept}}", "kept"},
        {"{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result result}}", "result"},
        {"{\\shp{\\*\\shpinst{\\sp{\\sn name}{\\sv value}}}{\\shprslt fallback}}", "fallback"},
        {"{\\upr{ansi}{\\*\\ud{unicode}}}", "unicode"},
        {"{\\*\\unknowndestination hidden}shown", "shown"},
        {"{\\stylesheet{\\s1 heading;}}{\\info{\\title t}}{\\header h}text", "text"},
        {"a{\\v hidden}b\\v c\\v0 d", "abd"},
        {"{\\listtext\\f1 1.\\tab}item", "1.\titem"},
        {"{\\*\\bkmkstart x}mark{\\*\\bkmkend x}", "mark"},
        {"\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~", "\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0"},
        {"a\\{b\\}c\\\\", "a{b}c\\"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadText(Rtf(c.Body)).toStdString(), c.Text) << c.Body;
}

TEST(RtfReader, DamagedInputGivesTheReadableTextAndAWarning)
{
    // Opens 100000 groups and closes none. A reader that called itself once per group could run
    // out of stack here; the text before the groups must still come through, with a warning.
    QByteArray deep = "{\\rtf1 start";
    for (int i = 0; i < 100000; ++i)
        deep += '{';
    deep += "lost";
    struct Case
    {
        QByteArray Rtf;
        QString Text;
        bool Warns;
    };
    // Not every oddity warns: a bad \'zz leaves its letters as text, a lone lead byte becomes
    // U+FFFD, and what follows the closing brace is dropped. In the last case the number is out of
    // range, so no character appears for it, yet x is still skipped as its fallback and y stays.
    const Case cases[] = {
        {"{\\rtf1 unclosed {\\b group", QStringLiteral("unclosed group"), true},
        {deep, QStringLiteral("start"), true},
        {"{\\rtf1 a{\\pict\\pngblip\\bin999999999 xx}b}", QStringLiteral("a"), true},
        {"{\\rtf1 a{\\pict\\pngblip 89504e47zz0d0a}b}", QStringLiteral("ab"), true},
        {"{\\rtf1 a\\'zzb}", QStringLiteral("azzb"), false},
        {"{\\rtf1 kept}after the end", QStringLiteral("kept"), false},
        {"{\\rtf1 a}}}}b", QStringLiteral("a"), false},
        {"{\\rtf1\\ansicpg936 \\'d6}", QString(QChar(0xFFFD)), false},
        {"{\\rtf1 \\fs99999999999999999999 big\\u99999999999999 xy}", QStringLiteral("bigy"), false},
    };
    for (const Case &c : cases) {
        TRtfReadReport report;
        const QString text = ReadText(c.Rtf, &report);
        // Only the beginning is compared: a case names the text that must survive and leaves open
        // what may follow it.
        EXPECT_TRUE(text.startsWith(c.Text)) << c.Rtf.left(60).toStdString() << " -> " << text.left(60).toStdString();
        // Checked both ways, so a case that should not warn fails when it does.
        EXPECT_EQ(!report.Warnings.isEmpty(), c.Warns) << c.Rtf.left(60).toStdString();
    }
}

TEST(RtfReader, TabStopsCountFromWhereTheFirstLineStarts)
{
    // A list paragraph: hanging indent of 340 twips at 680, the text after the tab at 680;
    // a right tab at 2880. Qt measures tab stops from the first line's start (340).
    TRtfTextDocument document;
    TRtfReader::Read(Rtf("\\deftab360\\pard\\li680\\fi-340\\tx680\\tqr\\tx2880 \\bullet\\tab item\\tab 1"), document);
    const QList<QTextOption::Tab> tabs = document.begin().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    // The first line starts at 680 - 340 = 340 twips, so the stop at 680 lies 340 twips from there
    // and the one at 2880 lies 2540.
    EXPECT_DOUBLE_EQ(tabs[0].position, 340 / 15.0);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 2540 / 15.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    // \deftab360 is 360 / 15 = 24 pixels.
    EXPECT_DOUBLE_EQ(document.defaultTextOption().tabStopDistance(), 24.0);
    // In a list paragraph without a stop the hanging indent is one, as word processors
    // have it.
    TRtfTextDocument list;
    TRtfReader::Read(Rtf("\\pard\\li720\\fi-360 {\\listtext\\bullet\\tab}item"), list);
    ASSERT_EQ(list.begin().blockFormat().tabPositions().size(), 1);
    // The first line starts at 720 - 360 = 360 twips and the text hangs at 720, so the added stop
    // is 360 twips, or 24 pixels, further on.
    EXPECT_DOUBLE_EQ(list.begin().blockFormat().tabPositions()[0].position, 24.0);
    // Without \deftab the RTF default of 720 twips holds, 48 pixels.
    EXPECT_DOUBLE_EQ(list.defaultTextOption().tabStopDistance(), 48.0);
}

// Input without the RTF signature is taken as plain GBK text. The carriage return and line feed
// make one break, not two, and IsRtf tells the caller which way was taken.
TEST(RtfReader, TextThatIsNotRtfIsReadAsGbkLines)
{
    TRtfReadReport report;
    EXPECT_EQ(ReadText(QByteArray("\xd6\xd0\xce\xc4\r\nline"), &report).toStdString(), "中文\nline");
    EXPECT_FALSE(report.IsRtf);
}

// Covers both encodings of picture data, hex digits and \bin. After \bin the count must be exact,
// because the raw bytes may hold braces and backslashes. The \nonshppict copy repeats the picture
// for older readers and must be passed over, or its two stray bytes would bring a warning.
TEST(RtfReader, PicturesBecomeResourcesOfTheirShownSize)
{
    const QByteArray png = PngBytes(4, 2, 0xFF00FF00);
    TRtfTextDocument document;
    // clang-format off
    const TRtfReadReport report = TRtfReader::Read(
        Rtf("a{\\pict\\pngblip\\picw4\\pich2\\picwgoal900\\pichgoal300 " + png.toHex() + "}b"
            "{\\*\\shppict{\\pict\\pngblip\\picscalex50\\picscaley200\\bin" + QByteArray::number(png.size()) + " " + png + "}}"
            "{\\nonshppict{\\pict\\wmetafile8 0102}}"),
        document);
    // clang-format on
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char(';')).toStdString();
    QList<QTextImageFormat> images;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            images << it.fragment().charFormat().toImageFormat();
    ASSERT_EQ(images.size(), 2);
    EXPECT_DOUBLE_EQ(images[0].width(), 60.0); // 900 twips
    EXPECT_DOUBLE_EQ(images[0].height(), 20.0);
    // There is no goal size here, so the 4 x 2 pixels of the file are scaled by 50 and 200
    // percent, giving 2 x 4.
    EXPECT_DOUBLE_EQ(images[1].width(), 2.0); // 4 pixels at half width
    EXPECT_DOUBLE_EQ(images[1].height(), 4.0);
    EXPECT_EQ(TRtfTextDocument::Image(document, images[0].name()).pixel(1, 1), 0xFF00FF00);
    // The document keeps the picture's file as it came, not a newly encoded copy.
    EXPECT_EQ(TRtfTextDocument::ImageBytes(document, images[0].name()), png);
}

TEST(RtfReader, PicturesLargerThanTheLimitAreLeftOut)
{
    // A PNG header that claims 100000 x 100000 pixels.
    QByteArray png = PngBytes(1, 1, 0xFFFFFFFF);
    // Width and height stand at offsets 16 and 20 of a PNG, highest byte first: 100000 is
    // 0x000186A0, written as 00 01 86 A0.
    const quint32 side = 100000;
    for (int at : {16, 20})
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((side >> (24 - 8 * i)) & 0xFF);
    // The checksum covers the chunk's type and its 13 bytes of data, 17 bytes from offset 12, and
    // is stored behind them at 29. It must be worked out after the sizes are changed; with the old
    // one the picture could be refused for its checksum and the limit would go untested.
    const quint32 crc = Crc32(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    TRtfReadReport report;
    EXPECT_EQ(ReadText(Rtf("a{\\pict\\pngblip " + png.toHex() + "}b"), &report).toStdString(), "ab");
    EXPECT_FALSE(report.Warnings.isEmpty());
}

// Pictures of few bytes that decode to hundreds of megabytes, each kept in the document:
// what a picture declares is what its reader decodes, and the pictures of one read stay
// within their bound together.
TEST(RtfReader, PicturesThatDecodeLargeAreLeftOutBeforeTheyAreDecoded)
{
    const auto picture = [](const QByteArray &bytes) -> QByteArray {
        return "{\\pict\\pngblip " + bytes.toHex() + "}";
    };
    const QByteArray gif = picture(MakeSparseGif({5792, 5792}, 1));
    // Decoded at four bytes a pixel this takes 3000 x 3000 x 4 = 36 MB. At 16 bits a channel the
    // same area takes 72 MB, which is why that case keeps nothing while this picture alone is
    // accepted.
    const QByteArray photo = picture(TestLargePng({3000, 3000}, 8, 0xFFFF0000, 0xFF0000FF));
    struct Case
    {
        const char *What;
        QByteArray Body;
        int Kept;
    };
    // Of the five photos three are kept, 108 MB together; a fourth would make 144 MB and go past
    // the common bound.
    const Case cases[] = {
        // Qt's GIF reader tells the size of the first frame and decodes the whole screen.
        {"three GIFs of 5792 x 5792 as PNG pictures, 475 bytes", gif + gif + gif, 0},
        {"a PNG of 8000 x 8000", picture(TestLargePng({8000, 8000}, 8, 0xFFFF0000, 0xFF0000FF)), 0},
        {"a PNG of 3000 x 3000 at 16 bits a channel", picture(TestLargePng({3000, 3000}, 16, 0xFFFF0000, 0xFF0000FF)),
         0},
        {"five PNGs of 3000 x 3000, 36 MB each", photo + photo + photo + photo + photo, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QByteArray rtf = Rtf("a" + c.Body + "b");
        // Keeps the input below 1 MiB, so that large memory growth can come only from decoding.
        ASSERT_LT(rtf.size(), 1 << 20);
        // Created after the input is built and before the document, so that building the pictures
        // is over when measuring starts.
        const TPeakMemory peak;
        TRtfTextDocument document;
        const TRtfReadReport report = TRtfReader::Read(rtf, document);
        int kept = 0;
        for (auto it = document.begin().begin(); !it.atEnd(); ++it)
            kept += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        EXPECT_EQ(kept, c.Kept);
        EXPECT_FALSE(report.Warnings.isEmpty());
        // Only the first letter is compared, since what comes after it depends on how many
        // pictures were kept.
        EXPECT_EQ(Text(document).left(1), QStringLiteral("a"));
        if (peak.Available()) {
            // Three kept photos need 108 MB, which leaves room below 192. Where nothing may be
            // kept, the 40 MB are less than any of those pictures takes once decoded, so decoding
            // one and then dropping it fails as well.
            EXPECT_LT(peak.GrowthMB(), c.Kept ? 192 : 40);
        }
    }
}

// In the expected text square brackets enclose a table, a semicolon ends a cell, # ends a row and
// / parts the blocks within a cell. The nested table therefore stands between two slashes, after
// the empty first block and before the block with "after".
TEST(RtfReader, TablesWithMergedShadedAndNestedCells)
{
    // Word's way: row definitions before the cells, nested rows with their definitions
    // at the row's end. Row 1: a cell spanning two columns (clmgf/clmrg) and a cell that
    // starts a vertical merge; row 2: two cells and the continuation.
    const QByteArray rtf = Fixture("word-table.rtf");
    TRtfTextDocument document;
    const TRtfReadReport report = TRtfReader::Read(rtf, document);
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char(';')).toStdString();
    // A table in a cell follows the cell's own first block, which stays empty.
    EXPECT_EQ(Text(document).toStdString(), "[wide;tall;#one;/[in1;in2;#]/after;#]\nafter table");
    QTextTable *table = FirstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    // The first row shows two cells, but the first covers two columns. The continuation of the
    // vertical merge in row 2 is no cell of its own in the text either; it belongs to the cell at
    // row 0, column 2.
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    const QTextTableCellFormat wide = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(wide.background().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(wide.topBorder(), 2.0);
    EXPECT_EQ(wide.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(wide.leftPadding(), 4.0);
    EXPECT_EQ(table->cellAt(0, 2).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // rawValue() gives the number whatever kind of length it is, so this checks the width but not
    // whether it is fixed or a percentage.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
}

} // namespace RtfReaderTests
