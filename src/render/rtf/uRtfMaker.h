#pragma once

#include "uColorFilter.h"
#include "led/uLedBitmap.h"
#include "uRichTextBoxConveter.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class IOfficePages;
class TRtfTextDocument;

// Lays RTF out for a region and draws its LED pages through the colour filter's text
// mode: page mode for documents (RTF items, Word and Excel pages from an office source),
// single-line mode for running text. Owns its document and converter and holds no
// window, so a maker may be made and used on any thread (one thread at a time).
class RtfMaker
{
public:
    RtfMaker(bool singleLine, bool measureExtras);
    ~RtfMaker();
    RtfMaker(const RtfMaker &) = delete;
    RtfMaker &operator=(const RtfMaker &) = delete;

    // The screen's colours the pages are filtered for: true colours until set, never the
    // screen the editor happens to show.
    void SetFilterOptions(const TColorFilterOptions &options) { m_filter = options; }
    const TColorFilterOptions &FilterOptions() const { return m_filter; }
    // The fill of single-line strips.
    void SetBackColor(QRgb color) { m_converter.SetBackgroundColor(color); }

    // Loads RTF text and lays it out; the page count. On a screen of one or two colours
    // yellow becomes pure blue, which the text palette shows as the screen's yellow.
    int SetRtfText(const QString &rtf, int width, int continuous, int height);
    // Loads an RTF file (again only when it changed) or, in page mode with an office
    // source, takes the document's pages from it; the page count. A file that cannot be
    // read leaves what the maker holds.
    int LoadRtfFile(const QString &fileName, int width, int height, int continuous, int pageNumber,
                    IOfficePages *office);
    int Paginate(int width, int height, int continuous);

    // Pages and screens (1-based) as filtered bitmaps of the laid-out size; null outside
    // 1..PageCount. An alignment other than 0..2 raises TTextException.
    TLedBitmap RenderPage(int pageNumber, int alignment, int continuous, bool mapColors);
    // Reuse: a screen drawn before and held nowhere else, whose pixels take this one.
    TLedBitmap RenderLinePage(int screenNumber, int alignment, bool mapColors, TLedBitmap reuse = {});
    // Every page, in order; a missing office page is a null bitmap.
    std::vector<TLedBitmap> RenderPages(int alignment, int continuous);
    std::vector<TLedBitmap> RenderLinePages(int alignment);

    bool IsEmpty() const;
    QString PlainText() const;
    int PageCount() const { return m_pageCount; }
    int TrailingGap() const { return m_trailingGap; }
    int LastPageHeight() const { return m_lastPageHeight; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool SingleLine() const { return m_singleLine; }
    int Continuous() const { return m_continuous; }
    TRtfTextDocument &Document() { return *m_document; }

private:
    void Load(const QByteArray &rtf);
    TLedBitmap Filtered(QImage page, bool mapColors) const;

    std::unique_ptr<TRtfTextDocument> m_document;
    TRichTextBoxConveter m_converter;
    TColorFilterOptions m_filter;
    IOfficePages *m_office = nullptr;
    bool m_singleLine;
    bool m_measureExtras;
    int m_continuous = 0;
    int m_width = 0, m_height = 0;
    int m_pageCount = 0;
    int m_trailingGap = 0;
    int m_lastPageHeight = 0;
    QString m_fileName;
    QDateTime m_fileTime;
};
