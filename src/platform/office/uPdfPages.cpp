/*
 * Forwards PDF page work to the engine that TPdfModule supplies. Without an engine the calls
 * return a null image, an empty list or 0, so callers need no check of their own beforehand.
 */
#include "uPdfPages.h"

#include "office/uPdfModule.h"

// Does not ask for the engine here, unlike the calls below.
QImage TPdfPages::WhitePage(int width, int height) { return PdfWhitePage(width, height); }

QImage TPdfPages::RenderWhole(const QString &pdfFile, int width, int height)
{
    const TPdfEngine *engine = TPdfModule::Instance().Engine();
    return engine ? engine->renderWhole(pdfFile, width, height) : QImage();
}

QList<QImage> TPdfPages::Render(const QString &pdfFile, int width, int height, int maxPages)
{
    const TPdfEngine *engine = TPdfModule::Instance().Engine();
    return engine ? engine->render(pdfFile, width, height, maxPages) : QList<QImage>();
}

int TPdfPages::PageCount(const QString &pdfFile)
{
    const TPdfEngine *engine = TPdfModule::Instance().Engine();
    return engine ? engine->pageCount(pdfFile) : 0;
}
