// A letter with a header and a footer, shown on a board's page: the header on the top
// edge, the footer on the bottom edge, the body between them with no bands of nothing
// from the distances its word processor kept for paper. Word's own format, Word 97 (read
// through a flat copy), the flat copy itself and a web page follow the one rule.
#include "office/OfficeFixtures.h"
#include "office/convert/uNetworkFence.h"
#include "office/formats/uOfficeFileKind.h"
#include "office/uOfficeImport.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <vector>

namespace OfficeHeaderFooterTests {

using namespace OfficeFixtures;

namespace {

// An A4 letter: a bold blue header 1.5 cm from the top, a footer, eight paragraphs.
QByteArray Letter()
{
    QByteArray body;
    for (int i = 1; i <= 8; ++i)
        body += "<text:p>Paragraph " + QByteArray::number(i) + " of the letter.</text:p>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles><style:style style:name="Standard" style:family="paragraph"><style:text-properties fo:font-size="12pt"/></style:style>
<style:style style:name="Head" style:family="paragraph"><style:text-properties fo:font-size="12pt" fo:font-weight="bold" fo:color="#0000ff"/></style:style></office:styles>
<office:automatic-styles><style:page-layout style:name="pm1">
<style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
<style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="1cm"/></style:header-style>
<style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="1cm"/></style:footer-style>
</style:page-layout></office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">
<style:header><text:p text:style-name="Head">ACME Signs Ltd</text:p></style:header>
<style:footer><text:p text:style-name="Standard">Footer of the letter</text:p></style:footer>
</style:master-page></office:master-styles>
<office:body><office:text>)"
           + body + "</office:text></office:body></office:document>";
}

// The rows of a page that hold ink.
std::vector<bool> InkRows(const QImage &page)
{
    std::vector<bool> rows(static_cast<std::size_t>(page.height()), false);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width() && !rows[static_cast<std::size_t>(y)]; ++x)
            rows[static_cast<std::size_t>(y)] = qGray(page.pixel(x, y)) < 128;
    return rows;
}

int FirstInk(const std::vector<bool> &rows)
{
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y])
            return static_cast<int>(y);
    return -1;
}

int LastInk(const std::vector<bool> &rows)
{
    for (std::size_t y = rows.size(); y-- > 0;)
        if (rows[y])
            return static_cast<int>(y);
    return -1;
}

// The longest run of rows without ink between the first and the last inked row.
int WidestGap(const std::vector<bool> &rows)
{
    int widest = 0, run = 0;
    for (int y = FirstInk(rows); y >= 0 && y <= LastInk(rows); ++y) {
        run = rows[static_cast<std::size_t>(y)] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

bool BlueIn(const QImage &page, int rows)
{
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qBlue(p) > 180 && qRed(p) < 100 && qGreen(p) < 100)
                return true;
        }
    return false;
}

class OfficeHeaderFooter : public TOfficeImportFixture
{
};

} // namespace

TEST_F(OfficeHeaderFooter, TheHeaderAndFooterStandOnThePagesEdgesOnEveryPath)
{
    SKIP_WITHOUT_SOFFICE();
    constexpr int Width = 256, Height = 128;
    const QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("letter.fodt"), Letter(),
                                        QStringLiteral("docx:MS Word 2007 XML"));
    ASSERT_FALSE(docx.isEmpty());
    // Word writes its distances in every section, as LibreOffice does for this letter.
    EXPECT_TRUE(TOfficeFileKind::Fits(docx));
    struct Made
    {
        QString Name, File;
    };
    std::vector<Made> documents{{QStringLiteral("Word"), docx},
                                {QStringLiteral("flat OpenDocument"), WriteFile(QStringLiteral("letter.fodt"), Letter())}};
    if (TNetworkFence().IsAvailable()) {
        const QString doc = MakeWithOffice(m_dir.path(), QStringLiteral("letter.fodt"), Letter(), QStringLiteral("doc:MS Word 97"));
        ASSERT_FALSE(doc.isEmpty());
        EXPECT_TRUE(TOfficeFileKind::Fits(doc));
        documents.push_back({QStringLiteral("Word 97"), doc});
    } else {
        std::fprintf(stderr, "NOT TESTED: this kernel lets no program run in a network namespace of its own, so the "
                             "Word 97 letter is refused here and its pages are NOT compared\n");
    }
    std::vector<std::vector<bool>> firstPages;
    qsizetype pageCount = -1;
    for (const Made &made : documents) {
        SCOPED_TRACE(made.Name.toStdString());
        const auto pages = Import().Pages(made.File, Width, Height);
        ASSERT_THAT(pages->Result, IsOk());
        ASSERT_FALSE(pages->Pages.isEmpty());
        // The whole letter fits one page of the region once no paper distances take room.
        EXPECT_EQ(pages->Pages.size(), 1);
        if (pageCount < 0)
            pageCount = pages->Pages.size();
        EXPECT_EQ(pages->Pages.size(), pageCount) << "as many pages on every path";
        const QImage &page = pages->Pages.first();
        const std::vector<bool> rows = InkRows(page);
        EXPECT_LE(FirstInk(rows), 4) << "the header on the top edge";
        EXPECT_TRUE(BlueIn(page, 16)) << "the blue header is the top line";
        EXPECT_GE(LastInk(rows), Height - 5) << "the footer on the bottom edge";
        // Between lines of text, at most a few rows of leading.
        EXPECT_LE(WidestGap(rows), 8);
        firstPages.push_back(rows);
    }
    // Word's own format and Word 97 give the same lines from the top.
    if (firstPages.size() == 3) {
        EXPECT_EQ(firstPages[0], firstPages[2]);
    }
}

// The RTF the editor gets of a Word letter keeps the header and footer, on the edges.
TEST_F(OfficeHeaderFooter, TheRtfOfALetterKeepsItsHeaderAndFooterOnTheEdges)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("letter.fodt"), Letter(),
                                        QStringLiteral("docx:MS Word 2007 XML"));
    ASSERT_FALSE(docx.isEmpty());
    const QString rtf = Path(QStringLiteral("letter.rtf"));
    ASSERT_THAT(Import().ConvertWordToRtf(docx, rtf, false, 256), IsOk());
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("ACME Signs Ltd"));
    EXPECT_TRUE(text.contains("Footer of the letter"));
    EXPECT_TRUE(text.contains("\\headery0")) << "the header on the top edge";
    EXPECT_TRUE(text.contains("\\footery0")) << "the footer on the bottom edge";
    EXPECT_TRUE(text.contains("Paragraph 8 of the letter."));
}

// A web page's header and footer (as LibreOffice writes and reads them) follow the rule too.
TEST_F(OfficeHeaderFooter, AWebPagesHeaderAndFooterStandOnThePagesEdges)
{
    SKIP_WITHOUT_SOFFICE();
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>"
                      "<div title=\"header\"><p style=\"color:#0000ff\"><b>ACME Signs Ltd</b></p></div>";
    for (int i = 1; i <= 4; ++i)
        html += "<p>Paragraph " + QByteArray::number(i) + "</p>";
    html += "<div title=\"footer\"><p>Footer of the page</p></div></body></html>";
    const auto pages = Import().Pages(WriteFile(QStringLiteral("letter.html"), html), 256, 128);
    ASSERT_THAT(pages->Result, IsOk());
    ASSERT_FALSE(pages->Pages.isEmpty());
    const std::vector<bool> rows = InkRows(pages->Pages.first());
    EXPECT_LE(FirstInk(rows), 4);
    EXPECT_TRUE(BlueIn(pages->Pages.first(), 16));
    EXPECT_GE(LastInk(rows), 128 - 5);
}

} // namespace OfficeHeaderFooterTests
