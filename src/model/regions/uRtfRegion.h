#pragma once

#include "uAutoFreeList.h"
#include "uModelBase.h"
#include "regions/uRtfInfo.h"
#include "office/uOfficeHandler.h"

#include <QString>

#include <memory>

class TPictureRegionInfo;

// Item kinds of a picture region, as stored in PictureRegionParams.RtfType.
enum TRtfItemKind : int {
    rtRtf = 0,
    rtPicture = 1,
    rtGif = 2,
    rtSystem = 3,
    rtWord = 5,
    rtExcel = 6,
    rtGrid = 10,
};

// One item of a picture region's playlist: one file (or one picture of the library) with
// its own entry animation, speed and stay time.
class TRtfRegion
{
public:
    // The item of Kind, or null for a kind no item class has.
    static std::unique_ptr<TRtfRegion> Create(int kind, TPictureRegionInfo *owner, const QString &fileName);
    virtual ~TRtfRegion() = default;

    int GetRtfType() const { return m_rtfType; }
    TPictureRegionInfo *Owner() const { return m_owner; }
    int DisplayModeIndex() const { return m_displayModeIndex; }
    int DisplaySpeed() const { return m_displaySpeed; }
    int DisplayDelay() const { return m_displayDelay; }
    bool ContinuousTop() const { return m_continuousTop; }
    const QString &FileName() const { return m_fileName; }
    bool IsNewFile() const { return m_isNewFile; }

    void SetDisplayModeIndex(int value);
    void SetContinuousTop(bool value);
    void SetDisplaySpeedField(int value) { m_displaySpeed = value; }
    void SetDisplayDelayField(int value) { m_displayDelay = value; }
    void SetFileName(const QString &name) { m_fileName = name; }
    void SetIsNewFile(bool value) { m_isNewFile = value; }

    bool IsAnimation() const;
    int GetDisplayEffect() const;
    // The stay time, 0 in the seamless upward run.
    int GetDisplayDelay() const;
    // The full path of the item's file: an absolute name as it stands, a relative one
    // inside the project folder.
    QString GetFullFileName() const;
    // The stored rendering of a table item: the full name followed by ".bmp", in the
    // project folder whatever folder the item's file is in.
    QString GetBitmapFileName() const;

    // The pages of a Word or Excel item's document (every item has one; the others leave it
    // unused). A card build on a worker uses a handler of its own.
    TOfficeHandler &OfficeHandler() { return *m_officeHandler; }

    // Alignment of document items (RTF, Word, Excel); null for the others.
    virtual TRtfInfo *RtfInfo() { return nullptr; }
    const TRtfInfo *RtfInfo() const { return const_cast<TRtfRegion *>(this)->RtfInfo(); }
    // Library pictures: category (255 when the name has not three parts) and index (-1).
    int Category() const { return m_category; }
    int PictureIndex() const { return m_pictureIndex; }

    void SetOnChanged(TChangedHandler handler) { m_onChanged = std::move(handler); }

protected:
    TRtfRegion(int kind, TPictureRegionInfo *owner) : m_owner(owner), m_rtfType(kind) {}

private:
    // Seamless upward run switched on: documents align to the top, no stay time.
    void EnterContinuousTop();

    TPictureRegionInfo *m_owner;
    int m_rtfType;
    int m_displayModeIndex = 5;
    int m_displayDelay = 0;
    int m_displaySpeed = 0;
    bool m_continuousTop = false;
    QString m_fileName;
    bool m_isNewFile = false;
    int m_category = 255;
    int m_pictureIndex = -1;
    TChangedHandler m_onChanged;
    std::unique_ptr<TOfficeHandler> m_officeHandler = std::make_unique<TOfficeHandler>();
};

// Documents: RTF files, Word documents and Excel workbooks carry an alignment.
class TRtfRtfRegion : public TRtfRegion
{
public:
    TRtfRtfRegion(int kind, TPictureRegionInfo *owner) : TRtfRegion(kind, owner) {}
    TRtfInfo *RtfInfo() override { return &m_rtfInfo; }

private:
    TRtfInfo m_rtfInfo;
};

// The playlist; removing an item deletes the files the program made for it.
class TRtfRegionList : public TAutoFreeList<TRtfRegion>
{
public:
    TRtfRegionList();
    TRtfRegion &GetItem(int index) const { return *(*this)[index]; }
};
