#pragma once

// What the PDF module offers the program: one table of functions found under a C name.
// The module is built apart and loaded when a PDF is first read, so that a start does not
// load Poppler and the many libraries it brings.
#include <QImage>
#include <QList>
#include <QString>

struct TPdfEngine
{
    int version;
    QList<QImage> (*render)(const QString &pdfFile, int width, int height, int maxPages);
    int (*pageCount)(const QString &pdfFile);
};

// Raised whenever the table changes, so that a module of another build is refused.
inline constexpr int PdfEngineVersion = 2;
inline constexpr const char *PdfEngineEntry = "PavixPdfEngine";
using TPdfEngineEntry = const TPdfEngine *(*)();

// A blank page: white, 96 DPI as every LED bitmap of the program.
inline QImage PdfWhitePage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}
