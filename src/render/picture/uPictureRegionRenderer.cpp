/*
 * Lays out the current item of a picture region into m_pages and paints one of them on request.
 * LayOut fills the pages and returns their count, which DrawPage relies on, so it has to run
 * first. Content still pending in the editor takes precedence over the item's files for tables and
 * RTF text. When a preview begins, RestartFrames lays out again if the document runs upward.
 */
#include "uPictureRegionRenderer.h"

#include "rtf/uRtfMaker.h"
#include "uColorFilter.h"
#include "uImageMaker.h"
#include "regions/uPictureRegionInfo.h"
#include "uLogHandler.h"
#include "uTextException.h"

#include <QFileInfo>
#include <QPainter>

// Relative to the region's own corner: a region at X 100 with its inner area at X 102 gives 2.
// Negative sizes become 0, which LayOutCurrent catches as empty.
QRect TPictureRegionRenderer::Inner() const
{
    const TLedRect inner = m_region.GetInnerRect();
    return QRect(static_cast<int>(inner.X - m_region.GetX()), static_cast<int>(inner.Y - m_region.GetY()),
                 std::max<int>(0, static_cast<int>(inner.Width)), std::max<int>(0, static_cast<int>(inner.Height)));
}

int TPictureRegionRenderer::LayOut()
{
    m_pages.clear();
    try {
        return LayOutCurrent();
    } catch (const TTextException &e) {
        // A picture that cannot be read shows as the background; the card build reports it.
        TLogHandler::Log(e.Text());
        m_pages.clear();
        return 1;
    }
}

int TPictureRegionRenderer::LayOutCurrent()
{
    TRtfRegion *item = m_region.GetCurrentItem();
    const QRect inner = Inner();
    if (!item || inner.isEmpty())
        return 1;
    // The region's own screen's colours, whichever screen the editor shows.
    const TColorFilterOptions options = TColorFilterOptions::ForRegion(m_region);
    const TPictureSource *source = m_region.PendingSource();
    if (item->GetRtfType() == rtGrid && source && !source->Bitmap.isNull()) {
        // The table editor's fresh rendering, before it is saved.
        TLedBitmap work(inner.width(), inner.height());
        work.fill(TColorFilter::BackgroundColor().GetArgb());
        // The temporary painter ends with this statement, so the drawing is finished before
        // MakeBitmap reads it. A smaller table leaves background around it, a larger one is cut.
        QPainter(&work).drawImage(0, 0, source->Bitmap);
        m_pages.push_back(ImageMaker(inner.width(), inner.height(), options).MakeBitmap(work, true));
        return 1;
    }
    // Make gives no pages for a table without its bitmap file, so the table is rendered first.
    if (item->GetRtfType() == rtGrid && !QFileInfo(item->GetBitmapFileName()).isFile())
        m_region.RenderGridItems(m_region.CurrentItemIndex());
    const bool mapColors = m_region.ColorMode() != 2;
    TItemPages pages;
    if (item->GetRtfType() == rtRtf && source && !source->RtfText.isEmpty()) {
        RtfMaker maker(false, true);
        maker.SetFilterOptions(options);
        const int continuous = item->GetDisplayEffect() == 52 ? 1 : 0;
        // The continuous flag comes before the height here, unlike in LoadRtfFile.
        const int count = maker.SetRtfText(source->RtfText, inner.width(), continuous, inner.height());
        for (int i = 1; i <= count; ++i)
            pages.Pages.push_back(maker.RenderPage(i, item->RtfInfo()->VertAlignment(), continuous, mapColors));
        pages.LastPageHeight = maker.LastPageHeight();
    } else {
        pages = TPictureItemPages::Make(*item, inner.width(), inner.height(), options, &item->OfficeHandler(), mapColors);
    }
    m_pages = std::move(pages.Pages);
    const bool upward = item->DisplayModeIndex() == 5 && item->ContinuousTop();
    // Word and Excel items keep their plain pages even when they run upward.
    if (m_region.Previewing() && item->GetRtfType() == rtRtf && upward)
        m_pages = TPictureItemPages::JoinUpward(m_pages, pages.LastPageHeight, inner.width(), inner.height());
    // At least 1 even without pages; DrawPage then finds no page 1 and leaves the target
    // untouched.
    return std::max<int>(1, static_cast<int>(m_pages.size()));
}

void TPictureRegionRenderer::DrawPage(int page, QImage &target)
{
    if (page < 1 || page > static_cast<int>(m_pages.size()) || m_pages[static_cast<std::size_t>(page - 1)].isNull())
        return;
    QPainter painter(&target);
    painter.drawImage(Inner().topLeft(), m_pages[static_cast<std::size_t>(page - 1)]);
}

// The joined pages exist only in a layout made while previewing, so one from the editor must be
// redone. Joining can add pages, hence the new count for the region. The condition mirrors the one
// in LayOutCurrent; change both together.
void TPictureRegionRenderer::RestartFrames()
{
    const TRtfRegion *item = m_region.GetCurrentItem();
    if (item && item->GetRtfType() == rtRtf && item->DisplayModeIndex() == 5 && item->ContinuousTop())
        m_region.SetPageCount(LayOut());
}
