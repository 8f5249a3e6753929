// The PDF module: Poppler's pages as LED bitmaps, offered to the program as one table.
#include "office/uPdfEngine.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int InkFactor = 4;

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

// How far down the page ink reaches, in points: found on a coarse rendering (smoothed, so
// that thin strokes still leave grey), one coarse pixel to spare.
double InkBottom(const Poppler::Page &page)
{
    const QSizeF points = page.pageSizeF();
    const double dpi = std::min({72.0, 72.0 * 1024 / points.width(), 72.0 * 8192 / points.height()});
    const QImage coarse = page.renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    for (int y = coarse.height() - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(coarse.constScanLine(y));
        for (int x = 0; x < coarse.width(); ++x)
            if (qGray(row[x]) < 250)
                return std::min(points.height(), (y + 2) * 72.0 / dpi);
    }
    return 0;
}

// Each Factor x Factor block becomes its darkest pixel.
QImage DarkestOfBlocks(const QImage &fine, int factor)
{
    QImage out = PdfWhitePage(fine.width() / factor, fine.height() / factor);
    const QImage source = fine.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb darkest = 0xFFFFFFFF;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y * factor + dy)) + x * factor;
                for (int dx = 0; dx < factor; ++dx)
                    darkest = qGray(in[dx]) < qGray(darkest) ? in[dx] : darkest;
            }
            row[x] = darkest;
        }
    }
    return out;
}

QImage RenderWhole(const QString &pdfFile, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfFile);
    if (!document || document->isLocked() || document->numPages() <= 0)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    std::vector<std::unique_ptr<Poppler::Page>> pages;
    double pageWidth = 0, length = 0;
    for (int i = 0; i < document->numPages(); ++i) {
        pages.push_back(document->page(i));
        if (!pages.back() || pages.back()->pageSizeF().width() <= 0)
            return {};
        pageWidth = std::max(pageWidth, pages.back()->pageSizeF().width());
        length += i + 1 < document->numPages() ? pages.back()->pageSizeF().height() : InkBottom(*pages.back());
    }
    // A short document shows as a page of the region's shape would, at the same scale.
    length = std::max(length, pageWidth * height / width);
    const double scale = std::min(width / pageWidth, height / length); // pixels per point
    // Shrunk below the layout's own scale, strokes would fall between the pixels: drawn
    // finer, each pixel then takes the darkest of those it covers.
    const int fine = scale < width / pageWidth ? InkFactor : 1;
    document->setRenderHint(Poppler::Document::Antialiasing, false);
    document->setRenderHint(Poppler::Document::TextAntialiasing, false);
    QImage whole = PdfWhitePage(width * fine, height * fine);
    QPainter painter(&whole);
    double top = 0;
    for (const std::unique_ptr<Poppler::Page> &page : pages) {
        const int y = static_cast<int>(std::lround(top * scale * fine));
        if (y >= whole.height())
            break;
        painter.drawImage(0, y, page->renderToImage(72 * scale * fine, 72 * scale * fine, 0, 0, whole.width(), whole.height() - y));
        top += page->pageSizeF().height();
    }
    painter.end();
    return fine == 1 ? whole : DarkestOfBlocks(whole, fine);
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

const TPdfEngine engine{PdfEngineVersion, &Render, &PageCount, &RenderWhole};

} // namespace

extern "C" __attribute__((visibility("default"))) const TPdfEngine *PavixPdfEngine() { return &engine; }
