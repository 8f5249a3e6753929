// Web pages and workbooks shown as their authors left them: the whole page, the sheet that
// was active, the cells from where the data begin.
#include "office/uActiveSheet.h"
#include "office/uOfficeImport.h"
#include "office/uZipArchive.h"

#include "office/OfficeFixtures.h"

#include <gtest/gtest.h>

#include <QFile>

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

TEST_F(OfficeFidelity, AWebPageOfThreeScreensIsOnePageWithItsEnd)
{
    SKIP_WITHOUT_SOFFICE();
    // At 200 x 100 a screen holds some seven lines of this text.
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>"
                      "<p style=\"background-color:#0000ff\">First 第一</p>";
    for (int i = 1; i <= 20; ++i)
        html += "<p>Line " + QByteArray::number(i) + " 段落</p>";
    html += "<p style=\"background-color:#ff0000\">Last 最后</p></body></html>";
    const auto pages = Import().Pages(WriteFile(QStringLiteral("long.html"), html), 200, 100);
    ASSERT_TRUE(pages->Result.Ok()) << pages->Result.Message.toStdString();
    ASSERT_EQ(pages->Pages.size(), 1);
    const QImage &page = pages->Pages.first();
    EXPECT_EQ(page.size(), QSize(200, 100));
    EXPECT_TRUE(HasColor(page, 0xFF0000FF)) << "the beginning";
    EXPECT_TRUE(HasColor(page, 0xFFFF0000)) << "the end";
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
        ASSERT_TRUE(Import().ConvertExcelToText(workbook, target).Ok());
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
