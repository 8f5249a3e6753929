/*
 * Draws a table as a picture in a screen's colours. LayOut turns column widths, row heights and
 * borders into pixel positions, and PictureSize settles the bitmap's size or refuses it. Render
 * then paints the cells, lays the grid lines over them and, for colour modes below 2, reduces the
 * colours. Preview filters that result once more for viewing. RenderRequest, which Install
 * registers, does the same drawing for a grid file and passes the picture to a callback.
 */
#include "uGridRenderer.h"

#include "grid/uGridFile.h"
#include "uColorFilter.h"
#include "led/uLedFonts.h"
#include "led/uPictureBudget.h"
#include "services/uTableTexts.h"
#include "uLogHandler.h"
#include "uTextException.h"

#include <QPainter>

#include <algorithm>

namespace {

// The edge drawn on the vertical line left of Column in Row (the cell's own left edge
// wins over its neighbour's right edge).
const TGridBorder *VerticalEdge(const TGridTable &t, int row, int column)
{
    // A table of n columns has n + 1 vertical lines, so the first has no cell to its left and the
    // last none to its right. A border of width 0 counts as absent.
    if (column < t.ColumnCount() && t.Cell(row, column).Left.Width > 0)
        return &t.Cell(row, column).Left;
    if (column > 0 && t.Cell(row, column - 1).Right.Width > 0)
        return &t.Cell(row, column - 1).Right;
    return nullptr;
}

// The same rule for the line above a row: the top edge of the cell below it wins over the bottom
// edge of the cell above.
const TGridBorder *HorizontalEdge(const TGridTable &t, int row, int column)
{
    if (row < t.RowCount() && t.Cell(row, column).Top.Width > 0)
        return &t.Cell(row, column).Top;
    if (row > 0 && t.Cell(row - 1, column).Bottom.Width > 0)
        return &t.Cell(row - 1, column).Bottom;
    return nullptr;
}

// No wrap flag is set, so text breaks only at its own line breaks. What does not fit is cut off by
// the clip that Render sets to the cell.
int Flags(const TGridCell &cell)
{
    int flags = 0;
    switch (cell.HorzAlign) {
    case TGridAlign::Centre: flags |= Qt::AlignHCenter; break;
    case TGridAlign::End: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (cell.VertAlign) {
    case TGridAlign::Start: flags |= Qt::AlignTop; break;
    case TGridAlign::End: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignVCenter; break;
    }
    return flags;
}

[[noreturn]] void RaiseTooLarge(QSize size)
{
    throw TTextException(TableTexts::TooLarge.Text({size.width(), size.height()}));
}

// Modes outside 0..2 are taken as the nearest one: 7 counts as 2 and so passes 3 on, and -1 counts
// as 0 and passes 1.
TColorFilterOptions ScreenOptions(int colorMode)
{
    return TColorFilterOptions::ForScreen(std::clamp(colorMode, 0, 2) + 1, 0, 28);
}

} // namespace

QRect TGridRenderer::TLayout::CellRect(int row, int column) const
{
    // A cell needs the line after it as well as the one before, hence the + 1; a cell outside the
    // table gives a null rectangle.
    if (row < 0 || column < 0 || row + 1 >= LineY.size() || column + 1 >= LineX.size())
        return {};
    // The rectangle lies between the lines and covers neither. With a line at 0 of width 1 and the
    // next at 21, the cell starts at 1 and is 20 wide.
    const int x = LineX[column] + LineW[column];
    const int y = LineY[row] + LineH[row];
    return QRect(x, y, LineX[column + 1] - x, LineY[row + 1] - y);
}

// Each line is as thick as the thickest border touching it anywhere along its length, so that
// cells stay aligned. Columns of 20 and 30 with borders of 1 put the lines at 0, 21 and 52, and
// the table is 53 wide: both outer lines are part of the size.
TGridRenderer::TLayout TGridRenderer::LayOut(const TGridTable &t)
{
    TLayout layout;
    int x = 0;
    for (int j = 0; j <= t.ColumnCount(); ++j) {
        int width = 0;
        for (int r = 0; r < t.RowCount(); ++r) {
            if (j < t.ColumnCount())
                width = std::max(width, t.Cell(r, j).Left.Width);
            if (j > 0)
                width = std::max(width, t.Cell(r, j - 1).Right.Width);
        }
        layout.LineX << x;
        layout.LineW << width;
        x += width + (j < t.ColumnCount() ? t.ColumnWidth(j) : 0);
    }
    int y = 0;
    for (int i = 0; i <= t.RowCount(); ++i) {
        int height = 0;
        for (int c = 0; c < t.ColumnCount(); ++c) {
            if (i < t.RowCount())
                height = std::max(height, t.Cell(i, c).Top.Width);
            if (i > 0)
                height = std::max(height, t.Cell(i - 1, c).Bottom.Width);
        }
        layout.LineY << y;
        layout.LineH << height;
        y += height + (i < t.RowCount() ? t.RowHeight(i) : 0);
    }
    layout.Size = QSize(x, y);
    return layout;
}

// The width is cut to the region, but the height is kept, because a tall picture is cut into pages
// later: a 300 x 100 table in a 128 x 32 region gives 128 x 100. An empty region means the whole
// table, and neither side falls below 1.
QSize TGridRenderer::PictureSize(const TLayout &layout, QSize region)
{
    const QSize size(std::max(1, region.isEmpty() ? layout.Size.width() : std::min(layout.Size.width(), region.width())),
                     std::max(1, layout.Size.height()));
    // What is drawn must be read back as a picture, and cut into pages of the region.
    const bool readable = qint64(size.width()) * size.height() * 4
                          <= qint64(TPictureBudget::AllocationLimitMB) * 1024 * 1024;
    const bool paged = region.isEmpty() || TPictureBudget::StripsFit(TPictureShape::Drawn(size), region);
    // The message names the size of the whole table, not the one cut to the region.
    if (!readable || !paged)
        RaiseTooLarge(layout.Size);
    return size;
}

TLedBitmap TGridRenderer::Render(const TGridTable &t, int colorMode, QSize region)
{
    const TLayout layout = LayOut(t);
    const QSize size = PictureSize(layout, region);
    TLedBitmap image(size.width(), size.height());
    image.fill(TColorFilter::BackgroundColor().GetArgb());
    QPainter painter(&image);
    // Smoothing would mix text and background colours along the edges into shades that a screen of
    // few colours does not have.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    for (int r = 0; r < t.RowCount(); ++r)
        for (int c = 0; c < t.ColumnCount(); ++c) {
            const TGridCell &cell = t.Cell(r, c);
            const QRect rect = layout.CellRect(r, c);
            // Columns further right start further right still, so the rest of the row can be
            // skipped. A column that crosses the edge is still drawn, and the bitmap cuts it.
            if (rect.left() >= size.width())
                break; // cut off at the region's width
            painter.fillRect(rect, QColor(cell.Background));
            if (cell.Text.isEmpty())
                continue;
            QFont font(cell.FontName);
            font.setPointSize(cell.FontSize);
            font.setBold(cell.Bold);
            font.setItalic(cell.Italic);
            font.setUnderline(cell.Underline);
            painter.setFont(TLedFonts::ForLed(font));
            painter.setPen(QColor(cell.TextColor));
            painter.setClipRect(rect);
            painter.drawText(rect, Flags(cell), cell.Text);
            // The next cell lies outside this clip, and its background would not appear if the
            // clip stayed on.
            painter.setClipping(false);
        }
    // Grid lines: each cell's edge along it, then the crossings in the colour of a line
    // that meets them.
    for (int r = 0; r < t.RowCount(); ++r)
        for (int j = 0; j <= t.ColumnCount(); ++j)
            if (const TGridBorder *edge = VerticalEdge(t, r, j))
                painter.fillRect(layout.LineX[j], layout.LineY[r] + layout.LineH[r], layout.LineW[j], t.RowHeight(r),
                                 QColor(edge->Color));
    // A segment is only as long as its column is wide, which leaves the crossings with the
    // vertical lines to the next loop.
    for (int i = 0; i <= t.RowCount(); ++i)
        for (int c = 0; c < t.ColumnCount(); ++c)
            if (const TGridBorder *edge = HorizontalEdge(t, i, c))
                painter.fillRect(layout.LineX[c] + layout.LineW[c], layout.LineY[i], t.ColumnWidth(c), layout.LineH[i],
                                 QColor(edge->Color));
    for (int i = 0; i <= t.RowCount(); ++i)
        for (int j = 0; j <= t.ColumnCount(); ++j) {
            if (layout.LineW[j] == 0 || layout.LineH[i] == 0)
                continue;
            // The first edge found gives the colour, in the order right, below, left, above: a red
            // line to the right and a green one below make a red crossing. With no edge the
            // background fill stays.
            const TGridBorder *meeting = nullptr;
            for (const TGridBorder *edge : {HorizontalEdge(t, i, j), VerticalEdge(t, i, j),
                                            j > 0 ? HorizontalEdge(t, i, j - 1) : nullptr,
                                            i > 0 ? VerticalEdge(t, i - 1, j) : nullptr})
                if (edge && !meeting)
                    meeting = edge;
            if (meeting)
                painter.fillRect(layout.LineX[j], layout.LineY[i], layout.LineW[j], layout.LineH[i], QColor(meeting->Color));
        }
    // Painting ends before the picture is handed on, since copying an image under an active
    // painter duplicates its pixels.
    painter.end();
    if (colorMode >= 2)
        return image;
    TLedBitmap screen = TColorFilter::ApplyColorFilter(image, false, false, ScreenOptions(colorMode));
    // Yellow is kept as pure blue for the lower colour modes, the form which the text palette used
    // by Preview shows as yellow. The comparison includes the alpha, so only fully opaque yellow
    // is replaced.
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    for (int y = 0; y < screen.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if (line[x] == yellow)
                line[x] = blue;
    }
    return screen;
}

// A table that is too large raises TTextException to the caller here, whereas RenderRequest
// catches it.
TLedBitmap TGridRenderer::Preview(const TGridTable &table, int colorMode)
{
    return TColorFilter::ApplyColorFilter(Render(table, colorMode), true, false,
                                          ScreenOptions(colorMode).WithTextPalette());
}

// The result is 1 once the callback has had the picture. Edit requests are declined with 0 before
// the file is opened.
int TGridRenderer::RenderRequest(const TLattora::TRequest &request, const TLattora::TBitmapHandler &callback)
{
    if (request.Edit)
        return 0;
    // A table too large to draw ends as a log entry with the file's name and a 0, and the callback
    // is not called.
    try {
        const TLedBitmap image = Render(TGridFile::Load(request.GridFile), request.ColorMode, request.Region);
        callback(image, 0, 0, 0, 0);
        return 1;
    } catch (const TTextException &e) {
        TLogHandler::Log(request.GridFile + QStringLiteral(": ") + e.Text());
        return 0;
    }
}

void TGridRenderer::Install()
{
    // Nothing is started while TLattora reports itself loaded, so a handler in place by then is
    // not replaced.
    if (!TLattora::IsLoaded())
        TLattora::Start(RenderRequest);
}
