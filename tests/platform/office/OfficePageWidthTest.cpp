// Tables wider than the page a region gives a document are narrowed to it, so no column
// falls off the board's edge.
#include "office/formats/uDocxTables.h"
#include "office/formats/uFlatOdfEditor.h"
#include "office/uOfficeImport.h"

#include "office/OfficeFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace OfficeFixtures;

namespace OfficePageWidthTest {

// A table of three columns of 200 pixels (3000 twips), as a page for paper holds it.
QByteArray WideTableHtml()
{
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><p>Table 表格</p>"
                      "<table width=\"600\" style=\"border-collapse:collapse\">";
    for (const char *row : {"Alpha|Beta|Gamma", "一|二|三"}) {
        html += "<tr>";
        for (const QByteArray &cell : QByteArray(row).split('|'))
            html += "<td width=\"200\" style=\"border:1px solid #000000\">" + cell + "</td>";
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

// The x of every vertical rule that crosses the table's first row from its top border to
// the next horizontal one, a rule of adjacent columns counted once.
QList<int> VerticalRules(const QImage &page)
{
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    QList<int> horizontal;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(x, y);
        if (count > page.width() / 2 && (horizontal.isEmpty() || horizontal.last() < y - 1))
            horizontal << y;
    }
    QList<int> rules;
    if (horizontal.size() < 2)
        return rules;
    for (int x = 0; x < page.width(); ++x) {
        bool rule = true;
        for (int y = horizontal[0] + 2; y < horizontal[1] - 1 && rule; ++y)
            rule = dark(x, y);
        if (rule && (rules.isEmpty() || rules.last() < x - 2))
            rules << x;
    }
    return rules;
}

// The twips of every element of a kind in a Word document's XML.
QList<int> Widths(const QByteArray &document, const QString &element)
{
    QList<int> widths;
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == element)
            widths << reader.attributes().value(QLatin1String("w:w")).toInt();
    return widths;
}

QByteArray WordBody(const QByteArray &body)
{
    return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body
           + "</w:body></w:document>";
}

QByteArray WordTable(const QByteArray &width, const QList<int> &columns, const QByteArray &inner = {})
{
    QByteArray table = "<w:tbl><w:tblPr>" + width + "<w:tblInd w:w=\"200\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>";
    for (const int c : columns)
        table += "<w:gridCol w:w=\"" + QByteArray::number(c) + "\"/>";
    table += "</w:tblGrid><w:tr><w:tblPrEx><w:tblW w:w=\"99999\" w:type=\"dxa\"/></w:tblPrEx>";
    for (const int c : columns)
        table += "<w:tc><w:tcPr><w:tcW w:w=\"" + QByteArray::number(c) + "\" w:type=\"dxa\"/></w:tcPr>" + inner
                 + "<w:p/></w:tc>";
    return table + "</w:tr></w:tbl>";
}

} // namespace OfficePageWidthTest

using namespace OfficePageWidthTest;

class OfficePageWidth : public TOfficeImportFixture
{
};

TEST_F(OfficePageWidth, AWordTableWiderThanThePageKeepsEveryColumnOnIt)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("wide.html"), WideTableHtml(),
                                        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    // 256 pixels give a page of 288 points: 5760 twips for a table of 9000.
    const auto pages = Import().Pages(docx, 256, 128);
    ASSERT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
    ASSERT_FALSE(pages->Pages.isEmpty());
    const QList<int> rules = VerticalRules(pages->Pages.first());
    ASSERT_EQ(rules.size(), 4) << "left edge, two between the columns, right edge";
    // The columns keep their shares.
    EXPECT_NEAR(rules[1] - rules[0], rules[2] - rules[1], 3);
    EXPECT_NEAR(rules[2] - rules[1], rules[3] - rules[2], 3);
}

TEST_F(OfficePageWidth, AFlatDocumentsTableIsNarrowedToThePage)
{
    SKIP_WITHOUT_SOFFICE();
    const QString fodt = MakeWithOffice(m_dir.path(), QStringLiteral("wide.html"), WideTableHtml(), QStringLiteral("fodt"),
                                        QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(fodt.isEmpty());
    QFile file(fodt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    static const QRegularExpression width(QStringLiteral("<style:table-properties[^>]*style:width=\"([^\"]+)\""));
    const auto widthOf = [&](const QByteArray &document) { return width.match(QString::fromUtf8(document)).captured(1); };
    ASSERT_FALSE(widthOf(original).isEmpty()) << "LibreOffice wrote the table's width";

    // 256 pixels give a page of 288 points.
    QByteArray narrow = original;
    ASSERT_TRUE(TFlatOdfEditor::SetTextPages(narrow, TOfficeImport::WordPageFor(256, 128)));
    QString points = widthOf(narrow);
    ASSERT_TRUE(points.endsWith(QLatin1String("pt"))) << points.toStdString();
    points.chop(2);
    EXPECT_LE(points.toDouble(), 288.0 - 3);
    EXPECT_GT(points.toDouble(), 280.0);

    // On the page of a region of 1024 pixels (1152 points) the table fits as it is.
    QByteArray wide = original;
    ASSERT_TRUE(TFlatOdfEditor::SetTextPages(wide, TOfficeImport::WordPageFor(1024, 128)));
    EXPECT_EQ(widthOf(wide), widthOf(original));
}

// The RTF editor shows a Word document's text at its own size in the region's width: a
// table wider than that is narrowed to it by the rule the pages follow, its columns
// keeping their shares.
TEST_F(OfficePageWidth, TheRtfOfAWordDocumentHasItsWideTablesNarrowedToTheText)
{
    SKIP_WITHOUT_SOFFICE();
    // A table of 600 pixels, and one as wide as the paper's text.
    QByteArray relative = WideTableHtml();
    relative.replace("width=\"600\"", "width=\"100%\"");
    for (const QByteArray &html : {WideTableHtml(), relative}) {
        SCOPED_TRACE(html.constData());
        const QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("wide.html"), html,
                                            QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
        ASSERT_FALSE(docx.isEmpty());
        const auto edges = [&](int textWidth) {
            const QString rtf = Path(QStringLiteral("wide-%1.rtf").arg(textWidth));
            EXPECT_TRUE(Import().ConvertWordToRtf(docx, rtf, false, textWidth).Ok());
            QFile file(rtf);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            static const QRegularExpression cellx(QStringLiteral("\\\\cellx(-?\\d+)"));
            QList<int> twips;
            for (const auto &m : cellx.globalMatch(QString::fromLatin1(file.readAll())))
                twips << m.captured(1).toInt();
            return twips.mid(0, 3); // the first row
        };
        const QList<int> kept = edges(0);
        ASSERT_EQ(kept.size(), 3);
        EXPECT_GT(kept.last(), 256 * 15) << "the table as the document has it";
        // 256 pixels are 3840 twips.
        const QList<int> narrowed = edges(256);
        ASSERT_EQ(narrowed.size(), 3);
        EXPECT_LE(narrowed.last(), 3840);
        EXPECT_GT(narrowed.last(), 3840 * 9 / 10);
        EXPECT_NEAR(narrowed[1] - narrowed[0], narrowed[0], 30);
        EXPECT_NEAR(narrowed[2] - narrowed[1], narrowed[0], 30);
    }
}

TEST(DocxTables, OnlyTablesWiderThanThePageShrinkAndAsAWhole)
{
    struct Case
    {
        const char *Name;
        QByteArray Body;
        QList<int> Grid, Cells, Indents; // after fitting into 5000 twips
    };
    const QByteArray fixed = "<w:tblW w:w=\"9800\" w:type=\"dxa\"/>";
    // clang-format off
    const Case cases[] = {
        // 9800 of columns and 200 of indent in 5000 less the border's 60: 0.494.
        {"a table of paper's width", WordBody(WordTable(fixed, {4900, 4900})), {2420, 2420}, {2420, 2420}, {98}},
        {"a table that fits", WordBody(WordTable("<w:tblW w:w=\"4000\" w:type=\"dxa\"/>", {2000, 2000})),
         {2000, 2000}, {2000, 2000}, {200}},
        {"a share of the page sizes itself", WordBody(WordTable("<w:tblW w:w=\"5000\" w:type=\"pct\"/>", {4900, 4900})),
         {4900, 4900}, {4900, 4900}, {200}},
        {"no width: its grid", WordBody(WordTable({}, {4900, 4900})), {2420, 2420}, {2420, 2420}, {98}},
        {"a table inside shrinks with its cell",
         WordBody(WordTable(fixed, {4900, 4900}, WordTable("<w:tblW w:w=\"4000\" w:type=\"dxa\"/>", {4000}))),
         {2420, 2420, 1976, 1976}, {2420, 1976, 2420, 1976}, {98, 98, 98}},
        {"two tables, each by its own width",
         WordBody(WordTable(fixed, {4900, 4900}) + "<w:p/>" + WordTable("<w:tblW w:w=\"1000\" w:type=\"dxa\"/>", {1000})),
         {2420, 2420, 1000}, {2420, 2420, 1000}, {98, 200}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray document = c.Body;
        ASSERT_TRUE(TDocxTables::FitToWidth(document, 5000));
        EXPECT_EQ(Widths(document, QStringLiteral("w:gridCol")), c.Grid) << document.constData();
        EXPECT_EQ(Widths(document, QStringLiteral("w:tcW")), c.Cells) << document.constData();
        EXPECT_EQ(Widths(document, QStringLiteral("w:tblInd")), c.Indents) << document.constData();
    }
    QByteArray broken = "<w:document><w:tbl>";
    EXPECT_FALSE(TDocxTables::FitToWidth(broken, 5000));
    EXPECT_EQ(broken, QByteArray("<w:document><w:tbl>"));
}
