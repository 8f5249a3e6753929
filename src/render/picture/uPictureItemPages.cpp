/*
 * Turns a picture-region item into page images of a given size and reworks finished pages for a
 * seamless upward run. Make chooses the reader by item type: documents go through RtfMaker page by
 * page, the other kinds through ImageMaker. The last page's height that Make reports is what
 * JoinUpward needs to find where the document really ends. An item that yields nothing comes back
 * with an empty page list.
 */
#include "uPictureItemPages.h"

#include "rtf/uRtfMaker.h"
#include "uImageMaker.h"
#include "uLogHandler.h"
#include "uOfficePages.h"
#include "led/uResourceHelper.h"
#include "regions/uRtfRegion.h"

#include <QFileInfo>
#include <QPainter>

#include <memory>

namespace {

TItemPages DocumentPages(const TRtfRegion &item, int width, int height, const TColorFilterOptions &options,
                         IOfficePages *office, bool mapColors)
{
    TItemPages result;
    const QString file = item.GetFullFileName();
    if (!QFileInfo(file).isFile())
        return result;
    // Set before loading, so a document that loads with no pages can still be told from one
    // without a file.
    result.Found = true;
    const int continuous = item.GetDisplayEffect() == 52 ? 1 : 0;
    RtfMaker maker(false, true);
    maker.SetFilterOptions(options);
    maker.SetBackColor(TColorFilter::BackgroundColor().GetArgb());
    // Only Word and Excel items get the office pages; an RTF item passes null.
    const int count = maker.LoadRtfFile(file, width, height, continuous, -1, item.GetRtfType() == rtRtf ? nullptr : office);
    const TRtfInfo *info = item.RtfInfo();
    const int alignment = info ? info->VertAlignment() : 1;
    for (int i = 1; i <= count; ++i) {
        TLedBitmap page = maker.RenderPage(i, alignment, continuous, mapColors);
        if (page.isNull()) {
            // A page the office program did not give: a blank page keeps the count.
            TLogHandler::Log(QStringLiteral("Page %1 of %2 is missing; a blank page stands in").arg(i).arg(file));
            page = TLedBitmap(width, height);
            page.fill(TColorFilter::BackgroundColor().GetArgb());
        }
        result.Pages.push_back(page);
    }
    // Without a usable height the last page counts as full, and JoinUpward then leaves the pages
    // as they are.
    result.LastPageHeight = maker.LastPageHeight() > 0 ? maker.LastPageHeight() : height;
    return result;
}

} // namespace

TItemPages TPictureItemPages::Make(const TRtfRegion &item, int width, int height, const TColorFilterOptions &options,
                                   IOfficePages *office, bool mapColors)
{
    if (width <= 0 || height <= 0)
        return {};
    const ImageMaker maker(width, height, options);
    TItemPages result;
    // Stands for the kinds that are not documents; the document branch returns a result with a
    // height of its own.
    result.LastPageHeight = height;
    const QString file = item.GetFullFileName();
    switch (item.GetRtfType()) {
    case rtRtf:
    case rtWord:
    case rtExcel:
        return DocumentPages(item, width, height, options, office, mapColors);
    case rtPicture:
        if (QFileInfo(file).isFile())
            result.Pages.push_back(maker.LoadPicture(file));
        break;
    case rtGif:
        if (QFileInfo(file).isFile()) {
            result.Pages = maker.LoadAllFrames(file);
            result.Animation = true;
        }
        break;
    case rtSystem: {
        // By the category and index read from the item's name when it was made: the full
        // file name would carry the project folder, whose own "_" break the name apart.
        QByteArray picture;
        if (ResourceHelper::LoadPicture(item.Category(), item.PictureIndex(), picture) != 1)
            break;
        if (item.IsAnimation()) {
            result.Pages = maker.GetAllFrames(picture);
            result.Animation = true;
        } else {
            // A library picture that is not animated gives just its first frame; frames count from
            // 1 here.
            result.Pages.push_back(maker.GetFrame(picture, 1));
        }
        break;
    }
    case rtGrid:
        if (QFileInfo(item.GetBitmapFileName()).isFile())
            result.Pages = maker.LoadPictureAsPages(item.GetBitmapFileName(), true);
        break;
    default:
        break;
    }
    return result;
}

// Rows past Height are cut off by the smaller bitmap; if Height exceeds the page, the extra rows
// stay transparent.
TLedBitmap TPictureItemPages::CropPage(const TLedBitmap &page, int height)
{
    TLedBitmap cropped(page.width(), std::max(0, height));
    cropped.fill(Qt::transparent);
    QPainter painter(&cropped);
    painter.drawImage(0, 0, page);
    return cropped;
}

// Fills the free rows of the last page from the document's start and goes on over new pages. Both
// ways out of the loop need y == height, so the last page returned is full. With a height of 32
// and a single page using 16 rows, the 16 rows are drawn once more below themselves and one page
// comes back.
std::vector<TLedBitmap> TPictureItemPages::JoinUpward(const std::vector<TLedBitmap> &pages, int lastPageHeight,
                                                      int width, int height)
{
    std::vector<TLedBitmap> joined = pages;
    // A last page that is already full closes the loop by itself. An empty list must leave here,
    // before back() and end() - 1 are used.
    if (pages.empty() || lastPageHeight <= 0 || lastPageHeight >= height || width <= 0 || height <= 0)
        return joined;
    // The document as one stream: every page whole but the last, which ends after its
    // used rows.
    std::vector<TLedBitmap> stream(pages.begin(), pages.end() - 1);
    stream.push_back(CropPage(pages.back(), lastPageHeight));
    qint64 total = 0;
    for (const TLedBitmap &p : stream)
        total += p.height();
    // At most one more pass through the document, to the end of a page: the loop then
    // closes as well as it can.
    const qint64 limit = total + height;
    int y = lastPageHeight;
    qint64 drawn = 0;
    auto painter = std::make_unique<QPainter>(&joined.back());
    for (std::size_t k = 0;; k = (k + 1) % stream.size()) {
        const TLedBitmap &source = stream[k];
        // No step in the loop header: a source page may be split over two target pages, and row
        // remembers how much of it is placed.
        for (int row = 0; row < source.height();) {
            // Tested before drawing, so a new page starts only when rows are waiting for it and no
            // blank page is left at the end.
            if (y == height) {
                if (drawn >= limit) {
                    painter.reset();
                    return joined;
                }
                // The painter must end before the vector grows, since growing may move the bitmap
                // it paints on.
                painter.reset();
                joined.emplace_back(width, height);
                joined.back().fill(TColorFilter::BackgroundColor().GetArgb());
                painter = std::make_unique<QPainter>(&joined.back());
                y = 0;
            }
            // With 10 rows used of 32, a whole page of 32 gives 22 rows here and its other 10 on
            // the next page.
            const int rows = std::min(source.height() - row, height - y);
            painter->drawImage(QPoint(0, y), source, QRect(0, row, source.width(), rows));
            row += rows;
            y += rows;
            drawn += rows;
        }
        if (y == height)
            break; // a page of the document ends where a page ends
    }
    painter.reset();
    return joined;
}
