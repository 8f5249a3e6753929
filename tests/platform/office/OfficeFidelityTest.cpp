// Web pages and workbooks shown as their authors left them: every line of the page, the
// sheet that was active, the cells from where the data begin.
#include "office/formats/uActiveSheet.h"
#include "office/uOfficeImport.h"
#include "office/formats/uZipArchive.h"

#include "office/OfficeFixtures.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace OfficeFidelityTests {

using namespace OfficeFixtures;

namespace {

bool HasColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
    return false;
}

// Two sheets; the second, whose data begin at B2, is the one shown when it was saved.
QByteArray TwoSheets(bool secondFromB2 = true)
{
    const QByteArray secondRows = secondFromB2 ? "<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/></table:table-row>"
                                                 "<table:table-row><table:table-cell/>"
                                               : "<table:table-row>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views"><config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">Second</config:config-item></config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings>
<office:body><office:spreadsheet>
<table:table table:name="First"><table:table-row><table:table-cell office:value-type="string"><text:p>one</text:p></table:table-cell></table:table-row></table:table>
<table:table table:name="Second">)"
           + secondRows + R"(<table:table-cell office:value-type="string"><text:p>两</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell></table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document>)";
}

QString Utf16Text(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// An .xls as LibreOffice writes it, its window record changed to name the second tab (as
// Excel saves a workbook left on its second sheet).
QByteArray WithSecondTabSelected(QByteArray xls)
{
    const QByteArray window = QByteArray::fromHex("3d001200");
    const qsizetype at = xls.indexOf(window);
    EXPECT_GE(at, 0);
    EXPECT_EQ(xls.indexOf(window, at + 1), -1);
    xls[at + 4 + 10] = 1;
    return xls;
}

// An .ods whose view settings name the second sheet.
QByteArray WithSecondSheetActive(const QString &ods)
{
    QList<QPair<QString, QByteArray>> members;
    for (const QString &name : TZipArchive::MemberNames(ods)) {
        QByteArray data = TZipArchive::ReadMember(ods, name, 1 << 24);
        if (name == QLatin1String("settings.xml"))
            data = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" office:version="1.3"><office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views"><config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">Second</config:config-item></config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>)";
        members.append({name, data});
    }
    return TZipArchive::WriteStored(members);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OfficeFidelity : public TOfficeImportFixture
{
};

} // namespace

namespace OfficeFidelityTest {

// The rows of a page that hold ink, as runs: one per line of text.
struct TInkBand
{
    int Top = 0, Bottom = 0; // inclusive
    int Height() const { return Bottom - Top + 1; }
};

std::vector<TInkBand> InkBands(const QImage &page)
{
    std::vector<TInkBand> bands;
    bool inBand = false;
    for (int y = 0; y < page.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.width() && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 128;
        if (ink && !inBand)
            bands.push_back({y, y});
        if (ink)
            bands.back().Bottom = y;
        inBand = ink;
    }
    return bands;
}

} // namespace OfficeFidelityTest

// A web page is laid out as a Word document for the region and paged at the region's
// height: shrunk to one page its lines would be a few pixels high, and one tall page would
// lose what falls below the region.
TEST_F(OfficeFidelity, AWebPageOfThreeScreensBecomesPagesOfReadableLines)
{
    SKIP_WITHOUT_SOFFICE();
    using namespace OfficeFidelityTest;
    constexpr int Lines = 16; // some three screens at a region height of 128
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>"
                      "<p style=\"color:#0000ff\">First 第一</p>";
    for (int i = 2; i < Lines; ++i)
        html += "<p>Line " + QByteArray::number(i) + " 段落</p>";
    html += "<p style=\"color:#ff0000\">Last 最后</p></body></html>";
    const QString page = WriteFile(QStringLiteral("long.html"), html);
    std::map<int, int> bandHeights; // region width -> tallest line
    for (const QSize region : {QSize(256, 128), QSize(1024, 128)}) {
        SCOPED_TRACE(region.width());
        const auto pages = Import().Pages(page, region.width(), region.height());
        ASSERT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
        ASSERT_GE(pages->Pages.size(), 3);
        int lines = 0;
        for (qsizetype n = 0; n < pages->Pages.size(); ++n) {
            const QImage &shown = pages->Pages[n];
            ASSERT_EQ(shown.size(), region) << "page " << n + 1;
            for (const TInkBand &band : InkBands(shown)) {
                ++lines;
                // Whole lines only: none cut by the page's edge.
                EXPECT_GT(band.Top, 0) << "page " << n + 1;
                EXPECT_LT(band.Bottom, region.height() - 1) << "page " << n + 1;
                // Measured on the page: glyphs a board can show.
                EXPECT_GE(band.Height(), 8) << "page " << n + 1 << " line at " << band.Top;
                bandHeights[region.width()] = std::max(bandHeights[region.width()], band.Height());
            }
        }
        EXPECT_EQ(lines, Lines) << "every line on some page, once";
        EXPECT_TRUE(HasColor(pages->Pages.first(), 0xFF0000FF)) << "the beginning";
        EXPECT_TRUE(HasColor(pages->Pages.last(), 0xFFFF0000)) << "the end";
    }
    // The same scale on either region: nothing is shrunk to fit.
    EXPECT_EQ(bandHeights[256], bandHeights[1024]);
}

TEST_F(OfficeFidelity, WorkbooksOfEveryKindShowTheirActiveSheetFromItsFirstUsedCell)
{
    SKIP_WITHOUT_SOFFICE();
    const QString xlsMade = MakeWithOffice(m_dir.path(), QStringLiteral("two.fods"), TwoSheets(), QStringLiteral("xls"));
    const QString odsMade = MakeWithOffice(m_dir.path(), QStringLiteral("two.fods"), TwoSheets(), QStringLiteral("ods"));
    ASSERT_FALSE(xlsMade.isEmpty());
    ASSERT_FALSE(odsMade.isEmpty());
    const QStringList workbooks{WriteFile(QStringLiteral("second.xls"), WithSecondTabSelected(ReadAll(xlsMade))),
                                WriteFile(QStringLiteral("second.ods"), WithSecondSheetActive(odsMade)),
                                WriteFile(QStringLiteral("second.fods"), TwoSheets())};
    const QString target = Path(QStringLiteral("sheet.txt"));
    for (const QString &workbook : workbooks) {
        SCOPED_TRACE(workbook.toStdString());
        EXPECT_EQ(TActiveSheet::Of(workbook).Name, QStringLiteral("Second"));
        ASSERT_THAT(Import().ConvertExcelToText(workbook, target), IsOk());
        EXPECT_EQ(Utf16Text(target), QStringLiteral("两\t5\r\n"));
    }

    // The page starts at B2 as well: it is the page of the same data put at A1.
    const auto fromB2 = Import().Pages(workbooks.last(), 128, 32);
    const auto fromA1 = Import().Pages(WriteFile(QStringLiteral("a1.fods"), TwoSheets(false)), 128, 32);
    ASSERT_TRUE(fromB2->Result.Ok()) << fromB2->Result.Message.toStdString();
    ASSERT_EQ(fromB2->Pages.size(), 1);
    ASSERT_EQ(fromA1->Pages.size(), 1);
    EXPECT_TRUE(HasDarkPixels(fromB2->Pages.first()));
    EXPECT_EQ(fromB2->Pages.first(), fromA1->Pages.first());
}

} // namespace OfficeFidelityTests
