// The PDF module: Poppler's pages as LED bitmaps, offered to the program as one table.
#include "office/pdf/uPdfEngine.h"

#include <poppler-qt6.h>

#include <QPainter>

namespace {

QImage RenderPage(const Poppler::Page &page, int width, int height)
{
    const QSizeF points = page.pageSizeF();
    // 96 DPI, as every LED bitmap of the program.
    QImage result = PdfWhitePage(width, height);
    if (points.width() <= 0 || points.height() <= 0)
        return result;
    const double xres = width * 72.0 / points.width();
    const double yres = height * 72.0 / points.height();
    const QImage drawn = page.renderToImage(xres, yres);
    if (drawn.isNull())
        return result;
    // Rounding can leave the rendering a pixel off either way: the page always has the
    // asked size, the rendering at its top left.
    QPainter painter(&result);
    painter.drawImage(0, 0, drawn);
    return result;
}

QList<QImage> Render(const QString &pdfFile, int width, int height, int maxPages)
{
    QList<QImage> pages;
    if (width <= 0 || height <= 0)
        return pages;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfFile);
    if (!document || document->isLocked())
        return pages;
    // LED pages are on or off: no smoothing that would blur strokes into grey.
    document->setRenderHint(Poppler::Document::Antialiasing, false);
    document->setRenderHint(Poppler::Document::TextAntialiasing, false);
    const int count = maxPages < 0 ? document->numPages() : qMin(maxPages, document->numPages());
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        pages << (page ? RenderPage(*page, width, height) : QImage());
    }
    return pages;
}

int PageCount(const QString &pdfFile)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfFile);
    return document && !document->isLocked() ? document->numPages() : 0;
}

const TPdfEngine engine{PdfEngineVersion, &Render, &PageCount};

} // namespace

extern "C" __attribute__((visibility("default"))) const TPdfEngine *PavixPdfEngine() { return &engine; }
