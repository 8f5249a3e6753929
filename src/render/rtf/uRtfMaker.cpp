/*
 * Turns RTF text, an RTF file or the pages of an office source into a page count and then into
 * colour-filtered bitmaps. Loading fills the document, adjusts its formats and makes the converter
 * forget its old layout; Paginate then stores the size and the count. The render calls work from
 * those stored values, so a layout has to come before them. In page mode with an office source,
 * counts and pictures come from that source and the document is left alone.
 */
#include "uRtfMaker.h"

#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "uAnsiText.h"
#include "uLogHandler.h"
#include "uOfficePages.h"
#include "uRtfLedDocument.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

constexpr QRgb PureYellow = 0xFFFFFF00;
constexpr QRgb PureBlue = 0xFF0000FF;

} // namespace

RtfMaker::RtfMaker(bool singleLine, bool measureExtras)
    : m_document(std::make_unique<TRtfTextDocument>()),
      m_filter(TColorFilterOptions::Disabled()),
      m_singleLine(singleLine),
      m_measureExtras(measureExtras)
{
    RtfLedDocument::Prepare(*m_document);
}

// Defined here because the header only declares the document's type, and unique_ptr needs the
// complete type to delete it.
RtfMaker::~RtfMaker() = default;

void RtfMaker::Load(const QByteArray &rtf)
{
    // Nothing is laid out while the text comes in and its formats change (each insert would
    // shape its paragraph again at the old width): the pages lay it out once, at theirs.
    m_document->setPageSize(QSizeF(0, 0));
    const TRtfReadReport report = TRtfReader::Read(rtf, *m_document);
    // Lines and widths measured from the old text must not be used for the new one.
    m_converter.ContentChanged();
    for (const QString &warning : report.Warnings)
        TLogHandler::Log(QStringLiteral("RTF: ") + warning);
    // These passes change the characters present, so they follow the reading; any text put in
    // later would miss them.
    RtfLedDocument::SetNoAntialiasing(*m_document);
    if (m_filter.LimitedPalette())
        RtfLedDocument::ReplaceColor(*m_document, PureYellow, PureBlue);
}

int RtfMaker::SetRtfText(const QString &rtf, int width, int continuous, int height)
{
    // Text set here replaces any document an office source gave before.
    m_office = nullptr;
    Load(AnsiText::Encode(rtf));
    const int pages = Paginate(width, height, continuous);
    // With the file forgotten, a later load of that same file reads it again instead of taking the
    // text set here for its content.
    m_fileName.clear();
    m_fileTime = QDateTime();
    return pages;
}

int RtfMaker::LoadRtfFile(const QString &fileName, int width, int height, int continuous, int pageNumber,
                          IOfficePages *office)
{
    // The source is not owned, and later Paginate and RenderPage calls still use it in page mode:
    // it must live until another load replaces it.
    m_office = office;
    if (!m_singleLine && office) {
        office->SetPageSize(width, height);
        office->Open(fileName, pageNumber);
    } else {
        const QDateTime time = QFileInfo(fileName).lastModified();
        // Name and time must both match for the reading to be skipped. A file saved again is read
        // again, while an unchanged one is only laid out at the new size.
        if (fileName != m_fileName || time != m_fileTime) {
            QFile file(fileName);
            if (file.open(QIODevice::ReadOnly)) {
                m_document->clear();
                Load(file.readAll());
            } else {
                TLogHandler::Log(QStringLiteral("RTF: cannot read %1: %2").arg(fileName, file.errorString()));
            }
            m_fileName = fileName;
            m_fileTime = time;
        }
    }
    return Paginate(width, height, continuous);
}

int RtfMaker::Paginate(int width, int height, int continuous)
{
    m_continuous = continuous;
    m_width = width;
    m_height = height;
    if (!m_singleLine && m_office) {
        // An office page counts as full height, whatever it shows.
        m_lastPageHeight = height;
        m_pageCount = m_office->GetPageCount();
        return m_pageCount;
    }
    if (m_singleLine) {
        m_pageCount = m_converter.GetScreenCount(*m_document, width, height);
        if (m_measureExtras) {
            m_lastPageHeight = 0;
            m_trailingGap = m_converter.TrailingGap(*m_document, width, m_pageCount);
        }
        return m_pageCount;
    }
    m_pageCount = m_converter.Paginate(*m_document, width, false, height);
    // The list of pages has a last entry only when there are pages, hence the test before last().
    // A text without pages has height 0.
    if (m_measureExtras)
        m_lastPageHeight = m_pageCount > 0 ? std::max(0, m_converter.Pages().last().Height) : 0;
    return m_pageCount;
}

TLedBitmap RtfMaker::Filtered(QImage page, bool mapColors) const
{
    if (page.isNull())
        return {};
    // The page is this maker's own: filtered where it lies.
    return TColorFilter::ApplyColorFilter(std::move(page), true, !mapColors, m_filter.WithTextPalette());
}

TLedBitmap RtfMaker::RenderPage(int pageNumber, int alignment, int, bool mapColors)
{
    // The upper limit is the count from the last Paginate, and the page is drawn at the width and
    // height given there.
    if (pageNumber < 1 || pageNumber > m_pageCount)
        return {};
    if (!m_singleLine && m_office)
        return Filtered(m_office->GetPage(pageNumber), mapColors);
    // The rows the text does not reach are made as the filter makes black, and are not
    // filtered again: on a tall board most of the page.
    std::pair<int, int> rows;
    // The margin rows skip the filter, so their fill must be opaque from the start.
    const QRgb background = TColorFilter::BackgroundColor().Argb | 0xFF000000u;
    TLedBitmap page = m_converter.RenderPage(*m_document, m_width, alignment, pageNumber, m_height, background, &rows);
    if (page.isNull())
        return {};
    // Text 20 rows high, centred in a page of 64, takes rows 22 to 41: those 20 are filtered and
    // the other 44 keep the fill.
    return TColorFilter::ApplyColorFilterToRows(std::move(page), rows.first, rows.second, true, !mapColors,
                                                m_filter.WithTextPalette());
}

TLedBitmap RtfMaker::RenderLinePage(int screenNumber, int alignment, bool mapColors, TLedBitmap reuse)
{
    if (screenNumber < 1 || screenNumber > m_pageCount)
        return {};
    return Filtered(
        m_converter.RenderScreen(*m_document, m_width, alignment, screenNumber, m_height, std::move(reuse)),
        mapColors);
}

std::vector<TLedBitmap> RtfMaker::RenderPages(int alignment, int continuous)
{
    std::vector<TLedBitmap> pages;
    for (int i = 1; i <= m_pageCount; ++i)
        pages.push_back(RenderPage(i, alignment, continuous, true));
    return pages;
}

std::vector<TLedBitmap> RtfMaker::RenderLinePages(int alignment)
{
    std::vector<TLedBitmap> pages;
    // Every screen stays in the list, so none can be offered for reuse and each gets memory of its
    // own.
    for (int i = 1; i <= m_pageCount; ++i)
        pages.push_back(RenderLinePage(i, alignment, true));
    return pages;
}

bool RtfMaker::IsEmpty() const
{
    // A running line made of spaces counts as empty. In page mode a single space, or a second
    // blank paragraph, is already content.
    if (m_singleLine)
        return PlainText().trimmed().isEmpty();
    return m_document->isEmpty();
}

QString RtfMaker::PlainText() const { return m_document->toPlainText(); }
