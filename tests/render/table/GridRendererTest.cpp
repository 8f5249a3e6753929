#include "grid/uGridFile.h"
#include "table/uGridRenderer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace GridRendererTests {

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Yellow = qRgb(255, 255, 0);

// Two rows of three 10 x 6 cells.
TGridTable Plain()
{
    TGridTable table(2, 3);
    for (int c = 0; c < 3; ++c)
        table.SetColumnWidth(c, 10);
    for (int r = 0; r < 2; ++r)
        table.SetRowHeight(r, 6);
    return table;
}

TEST(GridRenderer, GridLinesTakePixelsOfTheirOwn)
{
    TGridTable table = Plain();
    EXPECT_EQ(TGridRenderer::LayOut(table).Size, QSize(30, 12));

    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TGridCell *cell = table.CellAt(r, c);
            cell->Left = cell->Top = cell->Right = cell->Bottom = TGridBorder{1, Green};
        }
    table.CellAt(0, 1)->Right = TGridBorder{2, Yellow};
    const TGridRenderer::TLayout layout = TGridRenderer::LayOut(table);
    EXPECT_EQ(layout.LineW, (QList<int>{1, 1, 2, 1}));
    EXPECT_EQ(layout.LineH, (QList<int>{1, 1, 1}));
    EXPECT_EQ(layout.Size, QSize(30 + 5, 12 + 3));
    EXPECT_EQ(layout.CellRect(0, 2), QRect(24, 1, 10, 6));
    EXPECT_EQ(layout.CellRect(1, 0), QRect(1, 8, 10, 6));

    const TLedBitmap image = TGridRenderer::Render(table, 2);
    ASSERT_EQ(image.size(), QSize(35, 15));
    EXPECT_EQ(image.pixel(0, 3), Green); // left edge
    EXPECT_EQ(image.pixel(5, 0), Green); // top edge
    EXPECT_EQ(image.pixel(0, 0), Green); // corner
    EXPECT_EQ(image.pixel(5, 3), Black); // inside a cell
    // The wider line between columns 1 and 2: the left cell's edge there is yellow, but
    // the right cell's own (green) left edge wins where it is drawn.
    EXPECT_EQ(image.pixel(22, 3), Green);
    EXPECT_EQ(image.pixel(23, 3), Green);
}

TEST(GridRenderer, CellsShowTheirBackgroundTextAndScreenColours)
{
    TGridTable table = Plain();
    table.SetColumnWidth(0, 40);
    table.SetRowHeight(0, 20);
    TGridCell *cell = table.CellAt(0, 0);
    cell->Text = QStringLiteral("8");
    cell->FontSize = 12;
    cell->TextColor = Yellow;
    cell->Background = qRgb(0, 0, 255);
    const auto colours = [](const QImage &image, const QRect &rect) {
        QSet<QRgb> found;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    };
    const QRect first(0, 0, 40, 20);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(colours(TGridRenderer::Render(table, 2), first), (QSet<QRgb>{Yellow, blue}));
    EXPECT_EQ(colours(TGridRenderer::Preview(table, 2), first), (QSet<QRgb>{Yellow, blue}));
    // A double-colour screen has no blue: the background goes dark. The yellow text is
    // stored as blue, which the board's text palette shows as its yellow.
    EXPECT_EQ(colours(TGridRenderer::Render(table, 1), first), (QSet<QRgb>{blue, Black}));
    EXPECT_EQ(colours(TGridRenderer::Preview(table, 1), first), (QSet<QRgb>{Yellow, Black}));
    EXPECT_GT(colours(TGridRenderer::Preview(table, 0), first).size(), 1);
    // Text stays inside its cell.
    EXPECT_EQ(colours(TGridRenderer::Render(table, 2), QRect(40, 0, 20, 20)), (QSet<QRgb>{Black}));
}

TEST(GridRenderer, TheRenderingEditorRendersTheGridFileOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.cgr"));
    TGridFile::Save(Plain(), file);
    QList<QSize> sizes;
    const TLattora::TBitmapHandler callback = [&](const QImage &bitmap, int left, int top, int, int) {
        EXPECT_EQ(left, 0);
        EXPECT_EQ(top, 0);
        sizes << bitmap.size();
    };
    TLattora::TRequest request;
    request.GridFile = file;
    EXPECT_EQ(TGridRenderer::RenderRequest(request, callback), 1);
    EXPECT_EQ(sizes, (QList<QSize>{QSize(30, 12)}));
    request.Edit = true;
    EXPECT_EQ(TGridRenderer::RenderRequest(request, callback), 0);
    request.Edit = false;
    request.GridFile = dir.filePath(QStringLiteral("missing.cgr"));
    EXPECT_EQ(TGridRenderer::RenderRequest(request, callback), 0);
    EXPECT_EQ(sizes.size(), 1);
}

} // namespace

} // namespace GridRendererTests
