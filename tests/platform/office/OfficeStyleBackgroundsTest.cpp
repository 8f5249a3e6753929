// A web page's shading given by its style sheet (th { background: #ffcc00 }) shows on the
// region's pages as it does when LibreOffice prints the page itself.
#include "office/OfficeFixtures.h"
#include "office/formats/uHtmlStyleBackgrounds.h"
#include "office/uOfficeImport.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

namespace OfficeStyleBackgroundsTests {

using namespace OfficeFixtures;

// Compares bytes in and bytes out only, so unlike the page test below it has no need of soffice.
TEST(HtmlStyleBackgrounds, TheSheetsBackgroundsGoOntoTheElementsTheyName)
{
    // The media rule and the descendant selector would both match a plain td, so the "<td>1</td>"
    // case fails if either is carried. The colour in the second rule must stay behind: only
    // background declarations are copied.
    const QByteArray sheet = "<html><head><style>\n/* shading */ th { background: #ffcc00 }\n"
                             "td.total, .note { background-color: #00ccff; color: red }\n"
                             "@media print { td { background: #000000 } }\n"
                             "table td { background: #111111 }\n"
                             "td.total { background: #ff0000 }\n</style></head><body>";
    const struct
    {
        const char *Name;
        // Both leave out the sheet, which is put in front at the comparison. Carried declarations
        // come before the element's own, because in CSS the later of two equal declarations wins.
        // For class "big total" that gives #00ccff first and then #ff0000, so the cell ends up
        // red.
        QByteArray Body, Carried;
    } cases[] = {
        {"by the element's name, in any case", "<TH>a</TH>", "<TH style=\"background: #ffcc00;\">a</TH>"},
        {"attributes stay", "<th colspan=2 class='x'>a</th>", "<th style=\"background: #ffcc00;\" colspan=2 class='x'>a</th>"},
        {"the element's own style wins", "<th style=\"color:blue\">a</th>",
         "<th style=\"background: #ffcc00; color:blue\">a</th>"},
        {"an own style without quotes gets some", "<th style=color:blue>a</th>",
         "<th style=\"background: #ffcc00; color:blue\">a</th>"},
        {"by class, the later and more specific rule last", "<td class=\"big total\">1</td>",
         "<td style=\"background-color: #00ccff; background: #ff0000;\" class=\"big total\">1</td>"},
        {"a class on any element", "<p class=note>n</p>", "<p style=\"background-color: #00ccff;\" class=note>n</p>"},
        {"other selectors are left to the office program", "<td>1</td>", "<td>1</td>"},
        {"nor inside comments or scripts", "<!-- <th> --><script>x = '<th>';</script>",
         "<!-- <th> --><script>x = '<th>';</script>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The sheet stands on both sides, so a change to the style text itself fails the case too.
        EXPECT_EQ(THtmlStyleBackgrounds::Carried(sheet + c.Body), sheet + c.Carried);
    }
    // A page whose sheets shade nothing is left as it is.
    const QByteArray plain = "<html><head><style>p { color: red }</style></head><body><p>x</p></body></html>";
    EXPECT_EQ(THtmlStyleBackgrounds::Carried(plain), plain);
    // Nothing that fetches is carried.
    const QByteArray fetching = "<style>th { background: url(http://127.0.0.1/x.png) }</style><th>a</th>";
    // The th rule matches here, yet its url() value must not reach the element, so the page comes
    // back unchanged.
    EXPECT_EQ(THtmlStyleBackgrounds::Carried(fetching), fetching);
}

namespace {

// Pixels near the colour, as the PDF's anti-aliasing leaves most of a shaded cell.
int PixelsNear(const QImage &page, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Adds 1 when all three channels are less than 24 away. For #ffcc00 that means red 232
            // to 255, green 181 to 227 and blue 0 to 23, so no pixel can count for both #ffcc00
            // and #00ccff.
            count += std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24
                     && std::abs(qBlue(p) - qBlue(colour)) < 24;
        }
    return count;
}

class OfficeStyleBackgrounds : public TOfficeImportFixture
{
};

} // namespace

TEST_F(OfficeStyleBackgrounds, ShadingByElementAndClassShowsOnTheRegionsPages)
{
    SKIP_WITHOUT_SOFFICE();
    // The data cells and the body have no shading, so the two colours can only come from the th
    // and p.note rules.
    const QByteArray html = "<html><head><meta charset=\"utf-8\"><style>th { background: #ffcc00 }\n"
                            "p.note { background-color: #00ccff }</style></head><body>"
                            "<table border=\"1\"><tr><th>Price 价格</th><th>Item</th></tr>"
                            "<tr><td>10</td><td>Sign</td></tr></table><p class=\"note\">Note 注意</p></body></html>";
    const auto pages = Import().Pages(WriteFile(QStringLiteral("prices.html"), html), 256, 128);
    ASSERT_THAT(pages->Result, IsOk());
    // Stops the test here, as first() below needs a page to exist.
    ASSERT_FALSE(pages->Pages.isEmpty());
    // Only the first page is searched, so the table and the note must both land on it; 100 is a
    // small part of its 256 x 128 = 32768 pixels.
    EXPECT_GT(PixelsNear(pages->Pages.first(), qRgb(0xff, 0xcc, 0x00)), 100) << "the heading cells";
    EXPECT_GT(PixelsNear(pages->Pages.first(), qRgb(0x00, 0xcc, 0xff)), 100) << "the note";
}

} // namespace OfficeStyleBackgroundsTests
