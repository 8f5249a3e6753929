/*
 * Keeps the playlist of a picture region, steps its preview through pages and items, and manages
 * the files its table and RTF items depend on. m_currentItemIndex ties these together: layout,
 * preview and the region's display settings all work on that item, and changing it is normally
 * followed by UpdateContent. Table items are rendered by TLattora, which hands the image back
 * through a callback that saves it as the item's bitmap. Clone also copies RTF files, so that the
 * copy does not share them with the original.
 */
#include "regions/uPictureRegionInfo.h"

#include "language/uLanguageHandler.h"
#include "services/uLattora.h"
#include "uProjectFiles.h"

#include <QFileInfo>

#include <utility>

TPictureRegionInfo::TPictureRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TRegionInfo(TRegionKind::Picture, height, width, baseInfo)
{
    // Mode 5 is the one under which TRegionDisplayInfo can report the continuous upward effect.
    DisplayInfo().AssignStored(5, DisplayInfo().Style(), DisplayInfo().ClearMode(), DisplayInfo().StoredSpeed(),
                               DisplayInfo().StoredDelay());
}

TRtfRegion *TPictureRegionInfo::GetCurrentItem() const
{
    if (m_currentItemIndex < 0 || m_currentItemIndex >= m_items.Count())
        return nullptr;
    return m_items[m_currentItemIndex];
}

void TPictureRegionInfo::SetCurrentItemIndex(int index)
{
    // The index is stored unchecked; GetCurrentItem answers null for one outside the list, which
    // includes the initial -1.
    m_currentItemIndex = index;
    UpdateContent();
}

TRtfRegion *TPictureRegionInfo::AddItem(int kind, const QString &fileName, bool refresh, bool isNewFile)
{
    std::unique_ptr<TRtfRegion> created = TRtfRegion::Create(kind, this, fileName);
    if (!created)
        return nullptr;
    TRtfRegion *item = created.get();
    if (TRtfInfo *info = item->RtfInfo())
        info->SetOnChanged(OnChanged());
    // The new item starts with what the region's display settings show now.
    item->SetDisplayModeIndex(DisplayInfo().GetModeIndex());
    // These getters read the item that is current until now, so they must run before
    // m_currentItemIndex moves to the new one.
    item->SetDisplayDelayField(DisplayInfo().GetDelay());
    item->SetDisplaySpeedField(DisplayInfo().GetSpeed());
    item->SetIsNewFile(isNewFile);
    item->SetOnChanged(OnChanged());
    m_currentItemIndex = m_items.Add(std::move(created));
    Changed();
    if (refresh)
        UpdateContent();
    return item;
}

void TPictureRegionInfo::DeleteCurrentItem()
{
    if (!GetCurrentItem())
        return;
    const int index = m_currentItemIndex;
    m_items.Delete(index);
    // The item before the deleted one becomes current: deleting index 2 selects 1. Deleting index
    // 0 selects the new first item, or leaves -1 when the list is empty.
    m_currentItemIndex = index - 1;
    if (m_currentItemIndex < 0 && m_items.Count() > 0)
        m_currentItemIndex = 0;
    Changed();
}

void TPictureRegionInfo::ExchangeItems(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= m_items.Count() || b >= m_items.Count())
        return;
    // With a below b, taking out b first leaves a's index valid, and putting a back first makes
    // b's index right again. Exchanging 1 and 3 in A B C D leaves A C, then gives A D C and A D C
    // B.
    if (a > b)
        std::swap(a, b);
    std::unique_ptr<TRtfRegion> second = m_items.ExtractAt(b);
    std::unique_ptr<TRtfRegion> first = m_items.ExtractAt(a);
    m_items.Insert(a, std::move(second));
    m_items.Insert(b, std::move(first));
    Changed();
}

void TPictureRegionInfo::UpdateContent(const TPictureSource &source)
{
    // Points at the caller's object, so it is cleared on both ways out, including an exception;
    // otherwise PendingSource would outlive the source.
    m_pendingSource = &source;
    try {
        TRegionInfo::UpdateContent();
    } catch (...) {
        m_pendingSource = nullptr;
        throw;
    }
    m_pendingSource = nullptr;
}

void TPictureRegionInfo::RenderGridItem(int index)
{
    // Must be set before the editor runs, because GridBitmapReady uses it to choose the item whose
    // bitmap file is written.
    m_gridItemIndex = index;
    TLattora::SetCallback([this](const QImage &bitmap, int left, int top, int, int) { GridBitmapReady(bitmap, left, top); });
    const TLanguageHandler *language = TLanguageHandler::Global();
    const int colorMode = ColorMode() >= 0 && ColorMode() <= 2 ? ColorMode() : 2;
    // Rendered for this region: cut to its width, refused when its pages would be more
    // than a region holds.
    const TLedRect inner = GetInnerRect();
    const QSize region(std::max(1, static_cast<int>(inner.Width)), std::max(1, static_cast<int>(inner.Height)));
    TLattora::ShowDlg(m_items.GetItem(index).GetFullFileName(), language ? language->CurrentFile() : QString(), QString(),
                      false, colorMode, region);
    // The editor renders before it returns: nothing may call back into this region later.
    TLattora::SetCallback(nullptr);
}

void TPictureRegionInfo::RenderGridItems(int index)
{
    // A single item is rendered without a new layout, which is left to the caller; an index past
    // the end or an item that is no table does nothing.
    if (index >= 0) {
        if (index < m_items.Count() && m_items.GetItem(index).GetRtfType() == rtGrid)
            RenderGridItem(index);
        return;
    }
    bool started = false;
    for (int i = 0; i < m_items.Count(); ++i)
        if (m_items.GetItem(i).GetRtfType() == rtGrid) {
            RenderGridItem(i);
            started = true;
        }
    if (started)
        UpdateContent();
}

void TPictureRegionInfo::GridBitmapReady(const QImage &bitmap, int left, int top)
{
    // A null rendering returns here, so an earlier bitmap file is not overwritten.
    if (m_gridItemIndex < 0 || m_gridItemIndex >= m_items.Count() || bitmap.isNull())
        return;
    const QImage kept = CropGridBitmap(bitmap, left, top);
    kept.save(m_items.GetItem(m_gridItemIndex).GetBitmapFileName(), "BMP");
}

QImage TPictureRegionInfo::CropGridBitmap(const QImage &bitmap, int left, int top)
{
    if (bitmap.isNull())
        return {};
    // Offsets are pulled into the image first, so a negative one counts as 0. A 100 by 60
    // rendering cut from (10, 5) keeps 90 by 55.
    left = qBound(0, left, bitmap.width());
    top = qBound(0, top, bitmap.height());
    return bitmap.copy(left, top, bitmap.width() - left, bitmap.height() - top).convertToFormat(QImage::Format_RGB888);
}

void TPictureRegionInfo::SetCurrentPage(int page) { ShowPage(page); }

TLedBitmap TPictureRegionInfo::GetNextFrame()
{
    // Also protects the remainder below from dividing by zero.
    if (m_items.IsEmpty())
        return {};
    if (CurrentPage() < PageCount()) {
        // Pages count from 1, and 0 means that the item's first page is still to come. With A of
        // two pages and B of one, the calls yield A1, A2, null, B1, null, A1.
        SetCurrentPageField(CurrentPage() + 1);
    } else {
        const int previous = m_currentItemIndex;
        m_currentItemIndex = (m_currentItemIndex + 1) % m_items.Count();
        UpdateContent();
        if (m_currentItemIndex != previous) {
            SetCurrentPageField(0);
            return {};
        }
        // A playlist of one item comes back to itself, so it restarts at page 1 at once without a
        // null frame in between.
        SetCurrentPageField(1);
    }
    TLedBitmap frame(qMax(1, GetWidth()), qMax(1, GetHeight()));
    DrawTo(frame);
    return frame;
}

void TPictureRegionInfo::KeepNewFiles()
{
    for (const auto &item : m_items.Items())
        item->SetIsNewFile(false);
}

void TPictureRegionInfo::AdjustPreviewStart(TPreviewStart &start) const
{
    if (const TRtfRegion *item = GetCurrentItem()) {
        // The item's own effect, automatic included: not the region's.
        start.Animation = PreviewAnimationOf(item->GetDisplayEffect());
        if (item->IsAnimation()) {
            // An animation item overrides the effect chosen just above as well as the speed.
            start.Speed = 100;
            start.Animation = 1;
        }
    }
}

std::unique_ptr<TRegionInfo> TPictureRegionInfo::CreateSibling() const
{
    const QRect &b = BoundingRect();
    return std::make_unique<TPictureRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}

void TPictureRegionInfo::CopyItemFilesTo(TPictureRegionInfo &copy) const
{
    const int count = qMin(m_items.Count(), copy.Items().Count());
    for (int i = 0; i < count; ++i) {
        const TRtfRegion &item = m_items.GetItem(i);
        if (item.GetRtfType() != rtRtf)
            continue;
        const QString source = item.GetFullFileName();
        if (!QFileInfo(source).isFile())
            continue;
        const QString target = ProjectFiles::UniqueProjectFileName(source);
        // When the source is missing or cannot be copied, the copied item keeps the file name it
        // has.
        if (!ProjectFiles::CopyOver(source, target))
            continue;
        TRtfRegion &copied = copy.Items().GetItem(i);
        copied.SetFileName(ProjectFiles::StoredName(target));
        // The copy's file is the program's own until a save keeps it.
        copied.SetIsNewFile(true);
        // The suffix is added to the whole name: the twin of "a.rtf" is "a.rtf.rvf".
        const QString twin = source + QStringLiteral(".rvf");
        if (QFileInfo(twin).isFile())
            ProjectFiles::CopyOver(twin, target + QStringLiteral(".rvf"));
    }
}

std::unique_ptr<TRegionInfo> TPictureRegionInfo::Clone() const
{
    std::unique_ptr<TRegionInfo> copy = TRegionInfo::Clone();
    // The cast holds as long as the base Clone returns a region of this class, as CreateSibling
    // does.
    CopyItemFilesTo(static_cast<TPictureRegionInfo &>(*copy));
    return copy;
}
