#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Pages of a PDF file rendered by Poppler, each at exactly Width x Height pixels: the page
// is scaled to fill that size (its aspect is the caller's concern) on white paper. Poppler
// is reached through the PDF module; without the module no file can be read.
class TPdfPages
{
public:
    // Every page, at most MaxPages (all when negative). Empty when the file cannot be read.
    static QList<QImage> Render(const QString &pdfFile, int width, int height, int maxPages = -1);
    static int PageCount(const QString &pdfFile);
    // Whether PDF files can be read at all, and why not.
    static bool Available();
    static QString Problem();
    // A blank page: white, 96 DPI as every LED bitmap of the program.
    static QImage WhitePage(int width, int height);
};
