/*
 * Passes rendering and page counting on to the PDF module's function table, loading the module on
 * the first call that needs it. Without a module, Render gives an empty list and PageCount gives
 * 0.
 */
#include "office/pdf/uPdfPages.h"

#include "office/pdf/uPdfModule.h"

QImage TPdfPages::WhitePage(int width, int height) { return PdfWhitePage(width, height); }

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

bool TPdfPages::Available() { return TPdfModule::Instance().Engine() != nullptr; }

QString TPdfPages::Problem() { return TPdfModule::Instance().Problem(); }
