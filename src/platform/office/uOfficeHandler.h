#pragma once

#include "uOfficeImport.h"
#include "uOfficePages.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

// The pages of the office document of one picture-region item (a Word document or an Excel
// workbook) at the item's region size. Pages come from the process-wide office import, so
// opening a document a second time (here or through another handler) reuses its pages
// unless the file, its modification time or the size changed. A handler serves one user at
// a time: a card build on a worker uses a handler of its own.
class TOfficeHandler : public IOfficePages
{
public:
    TOfficeHandler() = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The region size the next Open lays the pages out for.
    void SetPageSize(int width, int height) override;

    const QString &FileName() const { return m_fileName; }
    // The modification time of the file whose pages are held (invalid before any open).
    const QDateTime &FileTime() const { return m_fileTime; }
    int PageNumber() const { return m_pageNumber; }

    // Lays FileName out at the set size, PageNumber being the single page asked for (-1:
    // all). Returns when the pages are ready; the caller's events keep running meanwhile.
    void Open(const QString &fileName, int pageNumber = -1) override;
    // The pages (1 when a single page was asked for and the document has more).
    int GetPageCount() const override;
    // Page N counted from 1, exactly the region's size; a null image outside 1..count.
    QImage GetPage(int n) const override;
    // Why the last open gave no pages, with the text the user sees.
    TOfficeResult LastResult() const;
    // Forgets the pages (nothing is running once Open has returned).
    void StopThread();

    // The active sheet of a workbook as Unicode text, Target replaced; false on failure.
    static bool ConvertExcelToText(const QString &source, const QString &target);

private:
    int DocumentPageCount() const;

    int m_width = 0;
    int m_height = 0;
    QString m_fileName;
    QDateTime m_fileTime;
    int m_pageNumber = -1;
    std::shared_ptr<const TOfficePages> m_pages;
};
