#pragma once

#include "uReadReport.h"
#include "uAutoFreeList.h"
#include "uModelBase.h"
#include "regions/uRegionCanvas.h"
#include "regions/uRegionFlashBorder.h"
#include "regions/uRegionList.h"

#include <QDateTime>
#include <QRect>
#include <QString>

#include <memory>

class TLedFactory;
class Tdm;

// Dynamic backgrounds a program can play behind its regions.
enum class DynamicBackgroundEffectType : int {
    Cirque = 0,
    FivePointedStar,
    Babysbreath,
    Snow,
    Arrow,
    SideswaySlipLine,
    FaceToFaceSlipLine,
    Diamond,
    Block,
    Circle,
    CrewelScan,
    SingleScan,
};

// One page of a screen's play list: regions laid out on the screen's area, played for a
// time, with an optional moving border and an optional animated background. The program's
// canvas (the editor's background of the editing area) is a slot; its size is kept here.
class TProgramInfo : public DataBase
{
public:
    TProgramInfo(int height, int width);
    ~TProgramInfo() override;
    TProgramInfo(const TProgramInfo &) = delete;
    TProgramInfo &operator=(const TProgramInfo &) = delete;

    const QString &Name() const { return m_name; }
    TLedFactory *Screen() const { return m_screen; }
    void SetScreen(TLedFactory *screen) { m_screen = screen; }
    const QString &CardFileName() const { return m_cardFileName; }
    void SetCardFileName(const QString &v) { m_cardFileName = v; }
    const QString &BackgroundCardFileName() const { return m_backgroundCardFileName; }
    void SetBackgroundCardFileName(const QString &v) { m_backgroundCardFileName = v; }

    TRegionFlashBorder &FlashBorder() { return m_flashBorder; }
    const TRegionFlashBorder &FlashBorder() const { return m_flashBorder; }
    const TRegionFlashBorder &GetFlashBorderOf() const { return m_flashBorder; }
    TRegionList &Regions() { return m_regions; }
    const TRegionList &Regions() const { return m_regions; }

    int PlayMode() const { return m_playMode; }
    int HeartInterval() const { return m_heartInterval; }
    const QDateTime &StartDateTime() const { return m_startDateTime; }
    const QDateTime &EndDateTime() const { return m_endDateTime; }
    int GetPlayWeekDays() const { return m_playWeekDays & 0x7F; }
    // The whole set as the editor keeps it: bits 0-6 the week days, bit 7 carried along
    // untouched (neither stored nor sent).
    int PlayWeekDays() const { return m_playWeekDays; }
    bool EnabledDynamicBackground() const { return m_enabledDynamicBackground; }
    int DynamicBackgroundStyle() const { return m_dynamicBackgroundStyle; }
    int DynamicBackgroundSpeed() const { return m_dynamicBackgroundSpeed; }
    int Zoom() const { return m_zoom; }
    bool Previewing() const { return m_previewing; }
    bool Visible() const { return m_visible; }
    // Size of the canvas in screen pixels (LED size times zoom).
    int CanvasWidth() const { return m_canvasWidth; }
    int CanvasHeight() const { return m_canvasHeight; }

    void SetName(const QString &v);
    void SetPlayMode(int v);
    void SetHeartInterval(int v);
    void SetStartDateTime(const QDateTime &v);
    void SetEndDateTime(const QDateTime &v);
    // Keeps bits 0-7.
    void SetPlayWeekDays(int bits);
    // Copies bits 0-6 without notification (reading).
    void AssignPlayWeekDays(int bits) { m_playWeekDays = bits & 0x7F; }
    void SetEnabledDynamicBackground(bool v);
    void SetDynamicBackgroundStyle(int v);
    void SetDynamicBackgroundSpeed(int v);

    // Schedule values of the card files.
    bool IsTimedPlay() const { return m_playMode != 0 && m_playMode != 1; }
    int GetPlayValue() const { return m_playMode == 1 ? m_heartInterval : 0; }
    quint8 GetWeekDayMask() const { return static_cast<quint8>(m_playWeekDays & 0x7F); }

    void SetVisible(bool value);
    void SetPreviewing(bool value);
    void Refresh();
    void SetScreenSize(int width, int height);
    // The regions bounded by, and moved or shrunk into, the area inside the border.
    void KeepRegionsInside();
    void SetZoom(int value);
    // The area left for regions, inclusive, in LED pixels.
    QRect GetInnerRect();
    int GetMaxSquareSide();

    // Slot of the editor's program canvas.
    IRegionCanvas *Canvas() const { return m_canvas; }
    void SetCanvas(IRegionCanvas *canvas);

    void SetOnChanged(TChangedHandler handler);
    const TChangedHandler &OnChanged() const { return m_onChanged; }

    void KeepNewFiles();
    void SaveToDb(const Tdm &db, int screenId, int id) const;
    void LoadFromDb(const Tdm &db, int id, TReadReport &report);
    // A new program of the same screen with the same content, copied through a scratch
    // database. Raises TModelError when the copy fails.
    std::unique_ptr<TProgramInfo> Clone() const;
    // Gives the picture regions of Copy their own copies of the RTF item files.
    void CopyItemFilesTo(TProgramInfo &copy) const;

private:
    void RegionAdded(TRegionInfo *region);
    void BackgroundChanged();
    template <typename T>
    void SetValue(T &field, const T &value)
    {
        StoreChanged(field, value, m_onChanged, this);
    }

    QString m_name;
    TLedFactory *m_screen = nullptr;
    QString m_cardFileName;
    QString m_backgroundCardFileName;
    IRegionCanvas *m_canvas = nullptr;
    TRegionFlashBorder m_flashBorder;
    int m_playMode = 0;
    int m_heartInterval = 600;
    QDateTime m_startDateTime;
    QDateTime m_endDateTime;
    int m_playWeekDays = 0x7F;
    bool m_enabledDynamicBackground = false;
    int m_dynamicBackgroundStyle = 0;
    int m_dynamicBackgroundSpeed = 5;
    TRegionList m_regions;
    int m_zoom = 1;
    bool m_previewing = false;
    bool m_visible = true;
    int m_canvasWidth;
    int m_canvasHeight;
    TChangedHandler m_onChanged;
};

// The programs of one screen, in play order.
class TProgramList : public TAutoFreeList<TProgramInfo>
{
public:
    TProgramList();
    TProgramInfo &GetItem(int index) const { return *(*this)[index]; }
    void SetVisible(bool value);
    void SetOnChanged(TChangedHandler handler);

private:
    TChangedHandler m_onChanged;
};
