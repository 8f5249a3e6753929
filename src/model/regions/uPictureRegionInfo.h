#pragma once

#include "uReadReport.h"
#include "regions/uRegionInfo.h"
#include "regions/uRtfRegion.h"

// What an item is laid out from instead of its file: the RTF of the editor, or the table
// the table editor has just rendered.
struct TPictureSource
{
    QString RtfText;
    QImage Bitmap;
};

// Region kind 1: a playlist of pictures and documents shown one after another in the same
// rectangle. The model keeps the items and their settings; the page renderers plug in
// through the content painter.
class TPictureRegionInfo : public TRegionInfo
{
public:
    TPictureRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    TRtfRegionList &Items() { return m_items; }
    const TRtfRegionList &Items() const { return m_items; }
    int CurrentItemIndex() const { return m_currentItemIndex; }
    TRtfRegion *GetCurrentItem() const;
    void SetCurrentItemIndex(int index);

    // Appends an item of Kind; null (and nothing changed) for a kind no item class has.
    TRtfRegion *AddItem(int kind, const QString &fileName, bool refresh, bool isNewFile);
    void DeleteCurrentItem();
    // Exchanges the items at A and B; the current index stays where it is.
    void ExchangeItems(int a, int b);

    using TRegionInfo::UpdateContent;
    // Lays the current item out from Source (its file when the source is empty).
    void UpdateContent(const TPictureSource &source);
    // The source of the layout running now; null outside UpdateContent (Source).
    const TPictureSource *PendingSource() const { return m_pendingSource; }

    // Has the table editor render table item Index into its ".bmp" file; -1: every table
    // item, then the region lays out again.
    void RenderGridItems(int index = -1);
    // The table editor's rendering of item GridItemIndex: the part from (Left, Top) is kept
    // as the item's ".bmp" file.
    void GridBitmapReady(const QImage &bitmap, int left, int top);
    // The part of a table rendering from (Left, Top) that a table item keeps, 24 bits per
    // pixel; null for a null rendering.
    static QImage CropGridBitmap(const QImage &bitmap, int left, int top);
    int GridItemIndex() const { return m_gridItemIndex; }
    // The renderer's page count of the current item, the page shown kept (a preview that
    // begins joins a document running upward into more pages).
    void SetPageCount(int count) { SetPageCountField(qMax(1, count)); }

    void SetCurrentPage(int page) override;
    // Steps the preview through the pages of the current item, then to the next item: a
    // null frame marks the start of another item (its entry animation begins).
    TLedBitmap GetNextFrame() override;
    void KeepNewFiles() override;
    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;
    std::unique_ptr<TRegionInfo> Clone() const override;

    // Gives every RTF item of Copy (same index as here) its own copy of the file and twin.
    void CopyItemFilesTo(TPictureRegionInfo &copy) const;

protected:
    void AdjustPreviewStart(TPreviewStart &start) const override;

private:
    void RenderGridItem(int index);

    TRtfRegionList m_items;
    int m_currentItemIndex = -1;
    int m_gridItemIndex = -1;
    const TPictureSource *m_pendingSource = nullptr;
};
