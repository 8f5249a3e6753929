// Sheets at their own size: one larger than the region goes on as many pages of the
// region's size as it needs, every cell on some page at a size a board shows, and a sheet
// that names no page gets the region's page.
#include "office/uOfficeImport.h"

#include "office/OfficeFixtures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace OfficeSheetPagesTests {

using namespace OfficeFixtures;

namespace {

// The corners of the sheet are marked by the colour of their text; every other cell is red.
enum TInk {
    Red,
    Green,
    Blue,
    Magenta,
    Cyan,
    Inks
};
const char *const InkColors[Inks] = {"#ff0000", "#00c000", "#0000ff", "#ff00ff", "#00c0c0"};

TInk InkOf(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const bool R = r > 150, G = g > 120, B = b > 150;
    const bool r0 = r < 90, g0 = g < 90, b0 = b < 90;
    if (R && g0 && b0)
        return Red;
    if (r0 && G && b0)
        return Green;
    if (r0 && g0 && B)
        return Blue;
    if (R && g0 && B)
        return Magenta;
    if (r0 && G && B)
        return Cyan;
    return Inks;
}

// A sheet of Rows x Columns cells of text, "r1c1 单元" ..., its corners in their colours,
// with or without the page layout and view settings LibreOffice writes.
QByteArray Sheet(int rows, int columns, bool withPageStyle)
{
    QByteArray styles;
    for (int ink = 0; ink < Inks; ++ink)
        styles += "<style:style style:name=\"ce" + QByteArray::number(ink)
                  + "\" style:family=\"table-cell\"><style:text-properties fo:color=\"" + InkColors[ink]
                  + "\"/></style:style>";
    if (withPageStyle)
        styles += "<style:page-layout style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"21cm\" "
                  "fo:page-height=\"29.7cm\" style:scale-to=\"100%\"/></style:page-layout>";
    QByteArray master = withPageStyle ? "<office:master-styles><style:master-page style:name=\"Default\" "
                                        "style:page-layout-name=\"pm1\"/></office:master-styles>"
                                      : "";
    QByteArray body;
    for (int r = 0; r < rows; ++r) {
        body += "<table:table-row>";
        for (int c = 0; c < columns; ++c) {
            const bool top = r == 0, bottom = r == rows - 1, left = c == 0, right = c == columns - 1;
            const int ink = top && left       ? Green
                            : bottom && right ? Blue
                            : top && right    ? Magenta
                            : bottom && left  ? Cyan
                                              : Red;
            body += "<table:table-cell table:style-name=\"ce" + QByteArray::number(ink)
                    + "\" office:value-type=\"string\"><text:p>r" + QByteArray::number(r + 1) + "c"
                    + QByteArray::number(c + 1) + " 单元</text:p></table:table-cell>";
        }
        body += "</table:table-row>";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>)"
           + styles + "</office:automatic-styles>" + master
           + "<office:body><office:spreadsheet><table:table table:name=\"Data\">" + body
           + "</table:table></office:spreadsheet></office:body></office:document>";
}

// The rows of a page that hold the text of cells (not the grid), as runs: one per row of
// cells; and which inks the page shows.
struct TPageInk
{
    std::vector<int> BandHeights;
    bool Shows[Inks] = {};
};

TPageInk InkOfPage(const QImage &page)
{
    TPageInk ink;
    int band = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool text = false;
        for (int x = 0; x < page.width(); ++x) {
            const TInk i = InkOf(page.pixel(x, y));
            if (i != Inks) {
                ink.Shows[i] = true;
                text = true;
            }
        }
        if (text)
            ++band;
        if ((!text || y == page.height() - 1) && band > 0) {
            ink.BandHeights.push_back(band);
            band = 0;
        }
    }
    return ink;
}

class OfficeSheetPages : public TOfficeImportFixture
{
};

} // namespace

TEST_F(OfficeSheetPages, ASheetLargerThanTheRegionGoesOnPagesOfItsOwnSize)
{
    SKIP_WITHOUT_SOFFICE();
    constexpr int Rows = 16, Columns = 9; // some 15 cm by 7 cm
    const QString xlsx = MakeWithOffice(m_dir.path(), QStringLiteral("large.fods"), Sheet(Rows, Columns, true),
                                        QStringLiteral("xlsx:Calc Office Open XML"));
    const QString small = MakeWithOffice(m_dir.path(), QStringLiteral("small.fods"), Sheet(2, 2, true),
                                         QStringLiteral("xlsx:Calc Office Open XML"));
    ASSERT_FALSE(xlsx.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    // A flat sheet of no page style, as other programs write one.
    const QString bare = WriteFile(QStringLiteral("bare.fods"), Sheet(Rows, Columns, false));

    const auto one = Import().Pages(small, 256, 128);
    ASSERT_TRUE(one->Result.Ok()) << one->Result.Message.toStdString();
    ASSERT_EQ(one->Pages.size(), 1) << "a sheet that fits is one page";
    const std::vector<int> smallBands = InkOfPage(one->Pages.first()).BandHeights;
    ASSERT_EQ(smallBands.size(), 2u);
    const int rowHeight = *std::max_element(smallBands.begin(), smallBands.end());
    EXPECT_GE(rowHeight, 8) << "a cell's text at a size a board shows";

    for (const QString &sheet : {xlsx, bare}) {
        SCOPED_TRACE(sheet.toStdString());
        const auto pages = Import().Pages(sheet, 256, 128);
        ASSERT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
        ASSERT_GE(pages->Pages.size(), 4) << "wider and taller than the region";
        bool shown[Inks] = {};
        int bands = 0;
        for (qsizetype n = 0; n < pages->Pages.size(); ++n) {
            const QImage &page = pages->Pages[n];
            ASSERT_EQ(page.size(), QSize(256, 128)) << "page " << n + 1;
            const TPageInk ink = InkOfPage(page);
            for (const int height : ink.BandHeights) {
                // Every row of cells as high as on the page of the small sheet: nothing is
                // shrunk to fit, whatever page the sheet named (or none).
                EXPECT_GE(height, rowHeight - 1) << "page " << n + 1;
                EXPECT_LE(height, rowHeight + 1) << "page " << n + 1;
            }
            bands += static_cast<int>(ink.BandHeights.size());
            for (int i = 0; i < Inks; ++i)
                shown[i] = shown[i] || ink.Shows[i];
        }
        for (int i = Green; i < Inks; ++i)
            EXPECT_TRUE(shown[i]) << "the corner in " << InkColors[i] << " is on some page";
        // Each row of cells once in every strip of columns (a row cut by a page's edge
        // counts on both pages).
        EXPECT_GE(bands, Rows * 2);
    }
}

} // namespace OfficeSheetPagesTests
