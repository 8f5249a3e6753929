/*
 * Open takes a shared page set for the size given beforehand; the getters read it, showing a
 * single requested page as page 1.
 */
#include "uOfficeHandler.h"

#include <QFileInfo>

void TOfficeHandler::SetPageSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void TOfficeHandler::Open(const QString &fileName, int pageNumber)
{
    m_pageNumber = pageNumber;
    m_fileName = fileName;
    // Read before the conversion, so a file saved meanwhile has a newer time than the one held.
    m_fileTime = QFileInfo(fileName).lastModified();
    m_pages = TOfficeImport::Instance().Pages(fileName, m_width, m_height);
}

int TOfficeHandler::DocumentPageCount() const { return m_pages ? static_cast<int>(m_pages->Pages.size()) : 0; }

int TOfficeHandler::GetPageCount() const
{
    const int count = DocumentPageCount();
    return m_pageNumber > 0 && count >= 2 ? 1 : count;
}

QImage TOfficeHandler::GetPage(int n) const
{
    // Also guards the dereference below: without pages the count is 0.
    if (n <= 0 || n > GetPageCount())
        return {};
    // With a single page asked for, that page is the one page shown.
    const int index = m_pageNumber > 0 && DocumentPageCount() >= 2 ? qMin(m_pageNumber, DocumentPageCount()) : n;
    // Asking for page 9 of 4 shows the last, at index 3.
    return m_pages->Pages[index - 1];
}

// Success also before any Open and after StopThread.
TOfficeResult TOfficeHandler::LastResult() const { return m_pages ? m_pages->Result : TOfficeResult::Success(); }

void TOfficeHandler::StopThread() { m_pages.reset(); }

bool TOfficeHandler::ConvertExcelToText(const QString &source, const QString &target)
{
    return TOfficeImport::Instance().ConvertExcelToText(source, target).Ok();
}
