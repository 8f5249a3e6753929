// Word 97 documents written by LibreOffice, turned into RTF as the RTF editor gets them and
// laid out on LED pages: a space after Chinese text in the text's weight and size, lists
// with their bullets, and a table with a merged row whose edges stand one twip apart.
#include "office/uOfficeImport.h"
#include "rtf/uRtfMaker.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include "office/OfficeFixtures.h"

#include "RtfDocumentCompare.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfFromWordPagesTests {

using namespace OfficeFixtures;
using namespace RtfDocumentCompare;

namespace {

const TColorFilterOptions FullColour = TColorFilterOptions::ForScreen(3, 0, 28);

bool IsRed(QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsGreen(QRgb p) { return qGreen(p) > 150 && qRed(p) < 90 && qBlue(p) < 90; }
bool IsLit(QRgb p) { return (p & 0xFFFFFF) != 0; }

// The rows of a page that hold pixels Ink picks, as runs: one per line of text.
struct TBand
{
    int Top = 0, Bottom = 0; // inclusive
    int Height() const { return Bottom - Top + 1; }
};

template <class TInk>
std::vector<TBand> Bands(const QImage &page, TInk ink, int fromY = 0, int toY = -1)
{
    std::vector<TBand> bands;
    bool inBand = false;
    for (int y = fromY; y <= (toY < 0 ? page.height() - 1 : toY); ++y) {
        bool inked = false;
        for (int x = 0; x < page.width() && !inked; ++x)
            inked = ink(page.pixel(x, y));
        if (inked && !inBand)
            bands.push_back({y, y});
        if (inked)
            bands.back().Bottom = y;
        inBand = inked;
    }
    return bands;
}

class RtfFromWordPages : public TOfficeImportFixture
{
protected:
    // HTML written by LibreOffice as a Word 97 file, then converted to RTF as the RTF
    // editor converts a Word document for a region TextWidth wide.
    QByteArray WordRtf(const QString &name, const QByteArray &html, bool redBorders, int textWidth = 0)
    {
        const QString doc = MakeWithOffice(m_dir.path(), name + QStringLiteral(".html"), html,
                                           QStringLiteral("doc:MS Word 97"), QStringLiteral("HTML (StarWriter)"));
        EXPECT_FALSE(doc.isEmpty()) << "LibreOffice wrote no Word 97 file";
        if (doc.isEmpty())
            return {};
        const QString rtf = Path(name + QStringLiteral(".rtf"));
        const TOfficeResult made = Import().ConvertWordToRtf(doc, rtf, redBorders, textWidth);
        EXPECT_TRUE(made.Ok()) << made.Message.toStdString();
        QFile file(rtf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::vector<TLedBitmap> Pages(const QByteArray &rtf, int width, int height)
    {
        RtfMaker maker(false, true);
        maker.SetFilterOptions(FullColour);
        maker.SetRtfText(QString::fromLatin1(rtf), width, 0, height);
        return maker.RenderPages(0, 0);
    }
};

} // namespace

// LibreOffice writes the space after 粗体红字 in a group of its own that names only the
// double-byte formatting (\dbch\afs36\ab): it is shown in the Chinese text's size and
// weight, as LibreOffice shows it. A list's bullet in a symbol face shows as the bullet
// the face draws: Symbol's dot, Wingdings' squares and circles.
TEST_F(RtfFromWordPages, SpacesAfterChineseAndListBulletsAreShownAsTheAuthorSawThem)
{
    SKIP_WITHOUT_SOFFICE();
    const QByteArray rtf = WordRtf(QStringLiteral("lists"),
                                   "<html><head><meta charset=\"utf-8\"></head><body>"
                                   "<p><b><span style=\"color:#ff0000;font-size:18pt\">粗体红字 bold red</span></b></p>"
                                   "<ul><li><span style=\"color:#ff0000\">Disc 圆点</span></li></ul>"
                                   "<ul type=\"square\"><li><span style=\"color:#ff0000\">Square 方块</span></li></ul>"
                                   "<ul type=\"circle\"><li><span style=\"color:#ff0000\">Circle 圆圈</span></li></ul>"
                                   "</body></html>",
                                   false);
    ASSERT_FALSE(rtf.isEmpty());
    TRtfTextDocument document;
    TRtfReader::Read(rtf, document);
    const QString text = document.toPlainText();
    const qsizetype space = text.indexOf(QStringLiteral("粗体红字 ")) + 4;
    ASSERT_GE(space, 4) << text.toStdString();
    const QTextCharFormat spaceFormat = CharAt(document, static_cast<int>(space));
    EXPECT_EQ(spaceFormat.fontPointSize(), 18) << Describe(spaceFormat).toStdString();
    EXPECT_GE(spaceFormat.fontWeight(), QFont::Bold) << Describe(spaceFormat).toStdString();

    // The labels, as LibreOffice writes them: private-area glyph numbers of Symbol and
    // Wingdings.
    EXPECT_TRUE(rtf.contains("\\u61623") && rtf.contains("Wingdings")) << "LibreOffice wrote other bullets";
    QStringList labels;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(QLatin1Char('\t')))
            labels << block.text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(labels, QStringList({QStringLiteral("•"), QStringLiteral("❒"), QStringLiteral("❍")}))
        << text.toStdString();

    // On the board: every line at a size it shows.
    std::vector<TBand> lines;
    for (const TLedBitmap &page : Pages(rtf, 256, 128))
        for (const TBand &band : Bands(page, IsLit))
            lines.push_back(band);
    ASSERT_EQ(lines.size(), 4u);
    for (const TBand &line : lines)
        EXPECT_GE(line.Height(), 8) << "line at " << line.Top;
}

// LibreOffice writes the edge a merged row shares with the rows around it one twip apart
// from theirs, as a Word document's tables come (4534 and 4535). Closer than a pixel, they
// are one edge: the table stays three columns, its rules straight from top to bottom.
TEST_F(RtfFromWordPages, EdgesATwipApartAreOneAndTheRulesRunStraight)
{
    SKIP_WITHOUT_SOFFICE();
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><table width=\"240\" "
                      "style=\"border-collapse:collapse\">";
    for (const char *row : {"A1|B1|C1", "AB2 合并|C2", "A3|B3|C3", "A4|BC4 合并"}) {
        const QList<QByteArray> cells = QByteArray(row).split('|');
        html += "<tr>";
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const bool merged = cells.size() == 2 && cells[c].contains(' ');
            html += QByteArray(merged ? "<td colspan=\"2\"" : "<td width=\"80\"")
                    + " style=\"border:1px solid #000000;color:#00ff00\">" + cells[c] + "</td>";
        }
        html += "</tr>";
    }
    const QByteArray written = WordRtf(QStringLiteral("merged"), html + "</table></body></html>", true);
    ASSERT_FALSE(written.isEmpty());

    // The second row's inner edge as Word's own files have it: a twip to the right.
    const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
    QList<int> edges;
    for (const auto &m : cellx.globalMatch(QString::fromLatin1(written)))
        edges << m.captured(1).toInt();
    ASSERT_EQ(edges.size(), 3 + 2 + 3 + 2) << written.constData();
    ASSERT_EQ(edges[3], edges[1]) << "LibreOffice wrote the merged row on the grid";
    QByteArray rtf = written;
    const QByteArray shared = QByteArray("\\cellx") + QByteArray::number(edges[1]);
    const qsizetype second = rtf.indexOf(shared, rtf.indexOf("\\row"));
    rtf.replace(second, shared.size(), QByteArray(QByteArray("\\cellx") + QByteArray::number(edges[1] + 1)));

    TRtfTextDocument document;
    TRtfReader::Read(rtf, document);
    QTextTable *table = nullptr;
    for (auto it = document.rootFrame()->begin(); !it.atEnd() && !table; ++it)
        table = qobject_cast<QTextTable *>(it.currentFrame());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(3, 1).columnSpan(), 2);

    const std::vector<TLedBitmap> pages = Pages(rtf, 256, 128);
    ASSERT_EQ(pages.size(), 1u);
    const QImage &page = pages.front();
    // The horizontal rules, then in each row the x of every vertical rule.
    std::vector<int> horizontal;
    for (int y = 0; y < page.height(); ++y) {
        int red = 0;
        for (int x = 0; x < page.width(); ++x)
            red += IsRed(page.pixel(x, y));
        if (red > 100 && (horizontal.empty() || horizontal.back() < y - 1))
            horizontal.push_back(y);
    }
    ASSERT_EQ(horizontal.size(), 5u) << "a rule above, between and below the four rows";
    std::vector<QList<int>> rules;
    for (size_t r = 0; r + 1 < horizontal.size(); ++r) {
        QList<int> xs;
        for (int x = 0; x < page.width(); ++x) {
            bool rule = true;
            for (int y = horizontal[r] + 2; y < horizontal[r + 1] - 1 && rule; ++y)
                rule = IsRed(page.pixel(x, y));
            if (rule && (xs.isEmpty() || xs.last() < x - 1))
                xs << x;
        }
        rules.push_back(xs);
        // Each row's cells at a size the board shows.
        for (const TBand &band : Bands(page, IsGreen, horizontal[r] + 1, horizontal[r + 1] - 1))
            EXPECT_GE(band.Height(), 8) << "row " << r + 1;
    }
    ASSERT_EQ(rules[0].size(), 4) << "left edge, two inner rules, right edge";
    EXPECT_EQ(rules[2], rules[0]);
    EXPECT_EQ(rules[1], QList<int>({rules[0][0], rules[0][2], rules[0][3]})) << "the merged row's rule in line";
    EXPECT_EQ(rules[3], QList<int>({rules[0][0], rules[0][1], rules[0][3]}));
}

} // namespace RtfFromWordPagesTests
