#pragma once

#include "grid/uGridTable.h"
#include "services/uLattora.h"
#include "led/uLedBitmap.h"

#include <QList>
#include <QRect>

// Draws a table item's table as the board shows it: cells at their pixel sizes with
// grid lines of their own pixels between them, text without smoothing, every colour
// mapped to the screen's palette.
class TGridRenderer
{
public:
    // Where each cell and grid line lies.
    struct TLayout
    {
        QList<int> LineX; // left of vertical line j (columns + 1 lines)
        QList<int> LineW; // its width (0 when no cell draws an edge on it)
        QList<int> LineY; // top of horizontal line i (rows + 1 lines)
        QList<int> LineH;
        QSize Size;
        QRect CellRect(int row, int column) const;
    };
    static TLayout LayOut(const TGridTable &table);

    // The table's picture in the screen's colour mode (ColorMode: 0 single, 1 double, 2
    // full colour) as table renderings are stored: on one- and two-colour screens the
    // colours are the screen's, with yellow written as blue, the way pages are read back
    // through the text palette.
    // Region: the page size of the region it is for; the picture is cut to its width.
    // A picture larger than a picture reader takes back, or than pages of the region
    // hold, raises TTextException before anything is drawn.
    static TLedBitmap Render(const TGridTable &table, int colorMode, QSize region = {});
    // The size Render draws at (raising as it does).
    static QSize PictureSize(const TLayout &layout, QSize region);
    // What the board shows of it.
    static TLedBitmap Preview(const TGridTable &table, int colorMode);

    // The table editor's rendering of a request: the grid file rendered and handed to
    // Callback (nothing to keep cut off). 0 when the file cannot be read; editing is not
    // offered here (the interface layer's editor does it).
    static int RenderRequest(const TLattora::TRequest &request, const TLattora::TBitmapHandler &callback);
    // Installs the rendering-only table editor, unless one is installed already.
    static void Install();
};
