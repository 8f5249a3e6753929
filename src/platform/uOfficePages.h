#pragma once

#include <QImage>
#include <QString>

// The pages of a Word or Excel document at a region's size, as the RTF maker takes them
// for document items. The office import implements it; the maker never owns it.
class IOfficePages
{
public:
    virtual ~IOfficePages() = default;

    // The region size the pages are made for; set before each Open.
    virtual void SetPageSize(int width, int height) = 0;
    // Makes the pages of FileName (PageNumber -1: all of them) and returns when they are
    // ready; an unchanged file keeps its pages.
    virtual void Open(const QString &fileName, int pageNumber) = 0;
    virtual int GetPageCount() const = 0;
    // Page N (1-based); a null image outside 1..GetPageCount() or when the page is missing.
    virtual QImage GetPage(int pageNumber) const = 0;
};
