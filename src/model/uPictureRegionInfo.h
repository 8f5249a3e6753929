#pragma once

#include "uReadReport.h"
#include "uRegionInfo.h"
#include "uRtfRegion.h"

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
    TRtfRegionList m_items;
    int m_currentItemIndex = -1;
};
