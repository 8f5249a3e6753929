/*
 * Checks the code that picks a layout for an Office file, rewrites flat OpenDocument XML before
 * printing, and reads ZIP packages, compound files and sheet text. Most tests run a table of
 * inputs and expected results through one static function. Documents are built in memory and
 * edited in place; the ZIP-based readers take a path, so their tests first write the bytes to a
 * temporary folder. Damaged input has to come back as false, -1, an empty result or no value,
 * depending on the function.
 */
#include "office/formats/uCompoundFile.h"
#include "office/uFileFilterConstants.h"
#include "office/formats/uFlatOdfEditor.h"
#include "office/uOfficeImport.h"
#include "office/formats/uSheetText.h"
#include "office/formats/uXlsxWorkbook.h"
#include "office/formats/uZipArchive.h"

#include "office/OfficeFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Word is the fallback: a name with no extension or an unlisted one gets the Word layout. Only the
// part after the last dot counts, so "book.xlsx.txt" is not a workbook.
TEST(OfficeFileKinds, ExtensionsDecideTheLayoutWithoutRegardToCase)
{
    const struct
    {
        const char *Name;
        TOfficeDocumentKind Kind;
    } cases[] = {
        {"plan.docx", TOfficeDocumentKind::Word},
        {"plan.DOC", TOfficeDocumentKind::Word},
        {"notes.rtf", TOfficeDocumentKind::Word},
        {"no-extension", TOfficeDocumentKind::Word},
        {"book.xlsx", TOfficeDocumentKind::Excel},
        {"BOOK.XLSX", TOfficeDocumentKind::Excel},
        {"old.Xls", TOfficeDocumentKind::Excel},
        {"page.htm", TOfficeDocumentKind::WebPage},
        {"PAGE.HTML", TOfficeDocumentKind::WebPage},
        {"saved.mht", TOfficeDocumentKind::WebPage},
        // A listed extension only counts whole: ".ls" is not ".xls".
        {"odd.ls", TOfficeDocumentKind::Word},
        {"book.xlsx.txt", TOfficeDocumentKind::Word},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfficeDocumentKindOf(QString::fromUtf8(c.Name)), c.Kind) << c.Name;
    // Entry 1 is the picture filter. Indexes 0 and 10 give an empty string, so a caller has to be
    // ready for an empty filter.
    EXPECT_EQ(FileFilterConstants::Entry(1), QStringLiteral("*.bmp;*.jpg;*.gif;*.png;"));
    EXPECT_TRUE(FileFilterConstants::Entry(0).isEmpty());
    EXPECT_TRUE(FileFilterConstants::Entry(10).isEmpty());
}

// The expected widths fit 1.5 times the region at 0.75 points a pixel, with the fraction cut after
// both steps: 33 gives 49.5, cut to 49, then 36.75, cut to 36. Cutting once would give 37. The
// height follows the finished width: 10 * 36 / 33 is 10.9, cut to 10, where scaling it alone would
// give 11. A region of one pixel or of no width therefore ends as a 0 by 0 page.
TEST(OfficeFileKinds, WordPagesAreOneAndAHalfRegionWidthsInPoints)
{
    const struct
    {
        int Width, Height;
        double PageWidth, PageHeight;
    } cases[] = {
        {128, 32, 144, 36},
        {64, 16, 72, 18},
        {100, 30, 112, 33},
        {33, 10, 36, 10},
        {256, 256, 288, 288},
        {1, 1, 0, 0},
        {0, 32, 0, 0},
    };
    for (const auto &c : cases) {
        const TFlatOdfEditor::TPageGeometry page = TOfficeImport::WordPageFor(c.Width, c.Height);
        // The sizes are doubles but are compared exactly, which works because the expected results
        // are whole points.
        EXPECT_EQ(page.WidthPt, c.PageWidth) << c.Width << "x" << c.Height;
        EXPECT_EQ(page.HeightPt, c.PageHeight) << c.Width << "x" << c.Height;
    }
}

// Each attribute is here for a test to change or keep: the general margin beside a left margin of
// its own, portrait orientation, two coloured borders and one that is "none". The body holds a
// span with nothing but a space, escaped characters and a repeated space, which a careless XML
// rewrite would lose.
const QByteArray TextDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">
<office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in" fo:margin="1in" fo:margin-left="0.5in" style:print-orientation="portrait"/></style:page-layout>
<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:border-left="0.5pt solid #000000" fo:border-right="none" fo:border="0.06pt solid #3465a4"/></style:style></office:automatic-styles>
<office:body><office:text><text:p>A<text:span> </text:span>B &amp; &lt;c&gt;<text:s text:c="3"/>d</text:p></office:text></office:body></office:document>
)";

TEST(FlatOdfEditor, TextPagesGetTheSizeAndNoMarginsWhileTheTextStays)
{
    // The editor changes the array it is given. The copy detaches on the first write, so the
    // constant stays as it was for the other tests.
    QByteArray document = TextDocument;
    ASSERT_TRUE(TFlatOdfEditor::SetTextPages(document, {144, 36}));
    const QString out = QString::fromUtf8(document);
    EXPECT_TRUE(out.contains(QStringLiteral("fo:page-width=\"144.00pt\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("fo:page-height=\"36.00pt\"")));
    // The orientation follows the new size: 144 by 36 is wider than high, so portrait has to
    // become landscape.
    EXPECT_TRUE(out.contains(QStringLiteral("style:print-orientation=\"landscape\"")));
    for (const char *side : {"top", "bottom", "left", "right"})
        EXPECT_TRUE(out.contains(QStringLiteral("fo:margin-%1=\"0pt\"").arg(QLatin1String(side)))) << side;
    // The general margin has to go, not just be joined by the four sides. The equals sign in the
    // search text keeps it from matching "fo:margin-left" and the others.
    EXPECT_FALSE(out.contains(QStringLiteral("fo:margin=\"")));
    // A space that is a text node of its own, escapes and namespaces survive.
    EXPECT_TRUE(out.contains(QStringLiteral("<text:p>A<text:span> </text:span>B &amp; &lt;c&gt;<text:s text:c=\"3\"/>d</text:p>")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"")));
}

// Only the colour is replaced; the width and line style stay. A border of "none" must stay "none",
// or lines would appear where the document has none.
TEST(FlatOdfEditor, TableBordersTurnRedWhereTheyAreDrawn)
{
    QByteArray document = TextDocument;
    ASSERT_TRUE(TFlatOdfEditor::MakeTableBordersRed(document));
    const QString out = QString::fromUtf8(document);
    EXPECT_TRUE(out.contains(QStringLiteral("fo:border-left=\"0.5pt solid #ff0000\"")));
    EXPECT_TRUE(out.contains(QStringLiteral("fo:border=\"0.06pt solid #ff0000\"")));
    EXPECT_TRUE(out.contains(QStringLiteral("fo:border-right=\"none\"")));
}

// Builds three sheets, the second already marked as not printing, so the tests can see that mark
// both added and removed. A null name leaves out the view settings altogether, which differs from
// settings that name a sheet that isn't there.
QByteArray Workbook(const char *activeTable)
{
    QByteArray settings;
    if (activeTable)
        settings = QByteArray(R"(<office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views"><config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">)")
                   + activeTable + "</config:config-item></config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
           + settings
           + R"(<office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="8.5in" style:scale-to="100%" style:print="charts drawings"/></style:page-layout></office:automatic-styles>
<office:master-styles><style:master-page style:name="Default"><style:header><text:p>Head</text:p></style:header><style:footer-left style:display="false"/></style:master-page></office:master-styles>
<office:body><office:spreadsheet><table:table table:name="First"/><table:table table:name="Second" table:print="false"/><table:table table:name="Third"/></office:spreadsheet></office:body></office:document>)";
}

TEST(FlatOdfEditor, OnlyTheActiveSheetPrintsAtItsOwnSize)
{
    const struct
    {
        const char *ActiveTable;
        int Named; // the sheet the view settings name
        // Asked is the sheet index the caller wants, -1 for no wish; Shown is the one that ends up
        // printing. A valid wish beats the view settings: asked 2 with "Second" active shows 2.
        // With no wish the named sheet is taken. When neither gives a sheet, as with index 7 of
        // three sheets, the first one prints.
        int Asked, Shown;
    } cases[] = {
        {nullptr, -1, -1, 0},
        {"Second", 1, -1, 1},
        {"Third", 2, -1, 2},
        {"Missing", -1, -1, 0},
        {"Second", 1, 2, 2},
        {nullptr, -1, 7, 0},
    };
    for (const auto &c : cases) {
        QByteArray document = Workbook(c.ActiveTable);
        // Read before the edit, from the document as built. A name that matches no sheet gives -1,
        // the same as no settings at all.
        EXPECT_EQ(TFlatOdfEditor::ActiveSheetOf(document), c.Named);
        ASSERT_EQ(TFlatOdfEditor::SetSheetPage(document, {144, 36}, c.Asked), c.Shown) << (c.ActiveTable ? c.ActiveTable : "-");
        const QString out = QString::fromUtf8(document);
        const QStringList names{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        for (int i = 0; i < 3; ++i) {
            // The whole tag is compared, so the shown sheet must have lost any print mark, and a
            // sheet with no cells must not gain a print range.
            const QString printed = QStringLiteral("<table:table table:name=\"%1\"/>").arg(names[i]);
            const QString hidden = QStringLiteral("<table:table table:name=\"%1\" table:print=\"false\"/>").arg(names[i]);
            EXPECT_TRUE(out.contains(i == c.Shown ? printed : hidden)) << names[i].toStdString() << "\n"
                                                                       << out.toStdString();
        }
        // Neither fitted to pages nor scaled: the sheet takes the pages it needs.
        EXPECT_FALSE(out.contains(QStringLiteral("style:scale-to")));
        // "grid" joins the existing list rather than replacing it, so charts and drawings still
        // print.
        EXPECT_TRUE(out.contains(QStringLiteral("style:print=\"grid charts drawings\"")));
        // The header in the fixture has no display attribute, so the editor has to add one to
        // switch it off.
        EXPECT_TRUE(out.contains(QStringLiteral("<style:header style:display=\"false\">")));
    }
}

// The body element is closed by the wrong end tag, so the XML can't be parsed to its end. Both
// editors must report this and leave the bytes as they were, with no half-made edit in the
// caller's array.
TEST(FlatOdfEditor, DamagedDocumentsAreRefusedUnchanged)
{
    QByteArray document = "<office:document><office:body></office:document>";
    const QByteArray before = document;
    EXPECT_FALSE(TFlatOdfEditor::SetTextPages(document, {144, 36}));
    EXPECT_EQ(TFlatOdfEditor::SetSheetPage(document, {144, 36}, -1), -1);
    EXPECT_EQ(document, before);
}

QByteArray WorkbookXml(const char *view)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><bookViews>)")
           + view + "</bookViews><sheets/></workbook>";
}

// The index counts from 0. A workbook view without an activeTab attribute means the first sheet,
// 0, while -1 means no answer: no workbook part, a damaged or empty file, or no file at all.
// Callers must keep the two apart.
TEST(XlsxWorkbook, ActiveSheetIsReadFromTheWorkbookView)
{
    QTemporaryDir dir;
    const struct
    {
        QByteArray Content;
        int Active;
    } cases[] = {
        {TZipArchive::WriteStored({{QStringLiteral("xl/workbook.xml"), WorkbookXml(R"(<workbookView activeTab="2"/>)")}}), 2},
        {TZipArchive::WriteStored({{QStringLiteral("docProps/app.xml"), "x"},
                                   {QStringLiteral("xl/workbook.xml"), WorkbookXml(R"(<workbookView xWindow="0"/>)")}}),
         0},
        {TZipArchive::WriteStored({{QStringLiteral("xl/other.xml"), "x"}}), -1},
        {"PK\x03\x04 damaged", -1},
        {QByteArray(), -1},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets a file of its own. The counter moves on here, so the number in a failure
        // message is one higher than the one in the file name.
        const QString path = dir.filePath(QStringLiteral("book%1.xlsx").arg(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        file.close();
        EXPECT_EQ(TXlsxWorkbook::ActiveSheet(path), c.Active) << n;
    }
    EXPECT_EQ(TXlsxWorkbook::ActiveSheet(dir.filePath(QStringLiteral("missing.xlsx"))), -1);
}

TEST(ZipArchive, MembersComeBackWholeOrNotAtAll)
{
    QTemporaryDir dir;
    // The members cover an empty content, a name outside ASCII and a content longer than 65535
    // bytes, which a 16-bit length could not hold.
    const QList<QPair<QString, QByteArray>> members = {
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
        {QStringLiteral("word/empty.xml"), QByteArray()},
        {QStringLiteral("word/文档.xml"), QByteArray(70000, 'x')},
    };
    const QByteArray archive = TZipArchive::WriteStored(members);
    const auto write = [&](const QString &name, const QByteArray &content) {
        QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    const QString sound = write(QStringLiteral("sound.zip"), archive);
    // Names, contents and order must all match. The ASSERT stops the test here, since the checks
    // below rest on this archive being readable.
    ASSERT_EQ(TZipArchive::ReadAll(sound, 1 << 20), members);
    EXPECT_EQ(TZipArchive::MemberNames(sound),
              QStringList({members[0].first, members[1].first, members[2].first}));
    EXPECT_EQ(TZipArchive::ReadMember(sound, members[2].first, 1 << 20), members[2].second);
    // Larger than allowed: refused, not cut.
    EXPECT_FALSE(TZipArchive::ReadAll(sound, 70000).has_value());
    // One byte below the member's size is enough to refuse it. ReadMember answers with an empty
    // array, so a caller can't tell a refusal from a member that is really empty, such as the
    // second one.
    EXPECT_TRUE(TZipArchive::ReadMember(sound, members[2].first, 69999).isEmpty());

    // The third member's local header damaged: the whole archive is refused, the members
    // before it still read one by one.
    QByteArray damaged = archive;
    // The search starts at the second member's name in its local header. That member has no
    // content, so the next signature found belongs to the third. This works because the members
    // are stored uncompressed and the directory comes after them.
    const qsizetype third = damaged.indexOf("PK\x03\x04", damaged.indexOf("word/empty.xml"));
    ASSERT_GT(third, 0);
    damaged[third + 2] = 'X';
    const QString broken = write(QStringLiteral("broken.zip"), damaged);
    EXPECT_FALSE(TZipArchive::ReadAll(broken, 1 << 20).has_value());
    EXPECT_EQ(TZipArchive::ReadMember(broken, members[0].first, 1 << 20), members[0].second);
    EXPECT_TRUE(TZipArchive::ReadMember(broken, members[2].first, 1 << 20).isEmpty());

    // Cut before its directory: not an archive.
    const QString cut = write(QStringLiteral("cut.zip"), archive.left(archive.size() / 2));
    EXPECT_FALSE(TZipArchive::ReadAll(cut, 1 << 20).has_value());
    EXPECT_TRUE(TZipArchive::MemberNames(cut).isEmpty());
}

} // namespace

// A cell counts as used when it has text, a value type or a drawing, even if it is covered by a
// merged one. Repeat counts must be multiplied out: a row repeated 4 times with a drawing after 2
// empty cells gives rows 0 to 3, column 2. Empty cells don't count however often they repeat, so a
// sheet filled with them has no range.
TEST(FlatOdfEditor, TheUsedRangeIsWhereCellsHoldSomething)
{
    // The sheet under test is the second. The first has a used cell at its top left, so reading
    // the wrong sheet would give 0, 0, 0, 0 and fail.
    const auto sheet = [](const char *rows) -> QByteArray {
        return QByteArray(R"(<office:document xmlns:office="o" xmlns:table="t" xmlns:text="x" xmlns:draw="d"><office:body><office:spreadsheet>)"
                          R"(<table:table table:name="Other"><table:table-row><table:table-cell office:value-type="float"/></table:table-row></table:table>)"
                          R"(<table:table table:name="My 'Sheet'">)")
               + rows + "</table:table></office:spreadsheet></office:body></office:document>";
    };
    // clang-format off
    const struct
    {
        const char *Rows;
        // Rows and columns count from 0 and the last ones are included; all four are -1 when
        // nothing is used.
        qint64 FirstRow, FirstColumn, LastRow, LastColumn;
    } cases[] = {
        {"", -1, -1, -1, -1},
        {"<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>", -1, -1, -1, -1},
        {"<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/></table:table-row>"
         "<table:table-row><table:table-cell/><table:table-cell><text:p>B2</text:p></table:table-cell>"
         "<table:table-cell office:value-type=\"float\" office:value=\"1\"/></table:table-row>", 1, 1, 1, 2},
        {"<table:table-row table:number-rows-repeated=\"4\"><table:table-cell table:number-columns-repeated=\"2\"/>"
         "<table:table-cell><draw:frame/></table:table-cell></table:table-row>", 0, 2, 3, 2},
        {"<table:table-header-rows><table:table-row><table:covered-table-cell><text:p>x</text:p></table:covered-table-cell></table:table-row></table:table-header-rows>"
         "<table:table-row><table:table-cell table:number-columns-repeated=\"5\"><text:p>y</text:p></table:table-cell></table:table-row>", 0, 0, 1, 4},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rows);
        const TFlatOdfEditor::TRange r = TFlatOdfEditor::UsedRange(sheet(c.Rows), 1);
        EXPECT_EQ(r.FirstRow, c.FirstRow);
        EXPECT_EQ(r.FirstColumn, c.FirstColumn);
        EXPECT_EQ(r.LastRow, c.LastRow);
        EXPECT_EQ(r.LastColumn, c.LastColumn);
    }
    // The sheet prints that range only, its name quoted as cell addresses quote names.
    QByteArray document = sheet(cases[2].Rows);
    // Case 2 covers row 1, columns 1 to 2, which is B2 to C2 in cell addresses. The name is put in
    // quotes and each quote inside it is doubled.
    ASSERT_EQ(TFlatOdfEditor::SetSheetPage(document, {144, 36}, 1), 1);
    EXPECT_TRUE(document.contains("table:print-ranges=\"'My ''Sheet'''.B2:'My ''Sheet'''.C2\"")) << document.constData();
}

// The given number of rows is dropped from the top, then that number of fields from the start of
// each remaining row. Quoted fields must be read as a whole: a tab or line break inside quotes
// ends neither field nor row. Otherwise the second line of "two\nlines" would count as a row and
// lose its first field.
TEST(SheetText, StartsAtTheFirstUsedCell)
{
    const struct
    {
        const char16_t *Text;
        int Rows, Columns;
        const char16_t *Expected;
    } cases[] = {
        {u"a\tb\r\nc\td\r\n", 0, 0, u"a\tb\r\nc\td\r\n"},
        {u"\t\t\r\n\t两\t5\r\n", 1, 1, u"两\t5\r\n"},
        {u"\r\n\t\"say \"\"hi\"\"\tthere\"\tx\r\n", 1, 1, u"\"say \"\"hi\"\"\tthere\"\tx\r\n"},
        {u"\t\"two\nlines\"\r\n\tnext\r\n", 0, 1, u"\"two\nlines\"\r\nnext\r\n"},
        {u"\r\n", 1, 0, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSheetText::From(QString::fromUtf16(c.Text), c.Rows, c.Columns), QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(CompoundFile, DamagedFilesGiveNothingAndNeverHang)
{
    // A minimal file: header, one FAT sector, one directory sector, one stream sector.
    QByteArray file(qsizetype{512} * 4, '\0');
    // Numbers in a compound file are stored lowest byte first.
    const auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(v >> (8 * i));
    };
    file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    // Sector sizes are powers of two: 2^9 is 512 bytes for ordinary sectors and 2^6 is 64 for the
    // small ones. The header fills the first 512 bytes, so sector n starts at 512 * (n + 1).
    file[0x1E] = 9;
    file[0x20] = 6;
    put32(0x2C, 1);          // one FAT sector
    put32(0x30, 1);          // directory in sector 1
    put32(0x38, 16);         // streams of 16 bytes and more have sectors of their own
    put32(0x3C, 0xFFFFFFFE); // no mini FAT
    put32(0x44, 0xFFFFFFFE);
    put32(0x4C, 0); // the FAT is sector 0
    // The header has room for 109 FAT sector numbers. The first is set above and the other 108 are
    // marked free, since a zero would name sector 0 again.
    for (int i = 0; i < 109 - 1; ++i)
        put32(0x50 + 4 * i, 0xFFFFFFFF);
    const int fat = 512, directory = 1024, stream = 1536;
    // One entry for each sector: the FAT's own mark for sector 0, then an end of chain for the
    // directory and for the stream, each one sector long.
    put32(fat + 0, 0xFFFFFFFD);
    put32(fat + 4, 0xFFFFFFFE);
    put32(fat + 8, 0xFFFFFFFE);
    const QString name = QStringLiteral("Workbook");
    for (int i = 0; i < name.size(); ++i)
        file[directory + 2 * i] = name[i].toLatin1();
    // The name length is in bytes of UTF-16 and includes the closing null: 2 * (8 + 1) is 18.
    file[directory + 0x40] = static_cast<char>(2 * (name.size() + 1));
    file[directory + 0x42] = 2; // a stream
    // The stream starts in sector 2 and has 20 bytes. That is above the limit of 16 set in the
    // header, so it is read from ordinary sectors and needs no mini FAT.
    put32(directory + 0x74, 2);
    put32(directory + 0x78, 20);
    file.replace(stream, 20, "twenty bytes of data");
    // The entry is stored as "Workbook", so this also shows that names are found without regard to
    // case. It proves the file sound before it is damaged below.
    EXPECT_EQ(TCompoundFile::Stream(file, QStringLiteral("workbook"), 1 << 20), QByteArray("twenty bytes of data"));
    EXPECT_TRUE(TCompoundFile::Stream(file, QStringLiteral("workbook"), 10).isEmpty()) << "larger than asked";

    QByteArray loop = file;
    for (int i = 0; i < 4; ++i) {
        loop[fat + 8 + i] = static_cast<char>(i == 0 ? 2 : 0); // the stream's sector leads to itself
        // The size is raised to 0x07D0 because 20 bytes fit in one sector; 2000 bytes need four,
        // which makes the reader follow the chain that never ends.
        loop[directory + 0x78 + i] = static_cast<char>(i == 0   ? 0xD0
                                                       : i == 1 ? 0x07
                                                                : 0); // 2000 bytes
    }
    QByteArray pastEnd = file;
    // The start sector becomes 0x7F7F7F7F, far beyond a file of four sectors.
    for (int i = 0; i < 4; ++i)
        pastEnd[directory + 0x74 + i] = static_cast<char>(0x7F);
    QByteArray huge = file;
    for (int i = 0; i < 4; ++i)
        huge[0x2C + i] = static_cast<char>(0xFF); // claims four billion FAT sectors
    // Both cuts fall inside the FAT sector, so the directory and the stream are gone. The size
    // limit is well above the streams' sizes, so it can't be what makes these results empty.
    for (const QByteArray &damaged : {loop, pastEnd, huge, file.left(1000), file.left(600), QByteArray("not a compound file")})
        EXPECT_TRUE(TCompoundFile::Stream(damaged, QStringLiteral("Workbook"), 1 << 20).isEmpty());
}
