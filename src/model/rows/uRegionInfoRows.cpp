/*
 * Writes and reads the part of a region that is common to its kinds: rectangle, name and size,
 * display effect and flashing border. The RegionParams row is the hub, holding the ids of the
 * base, display and border rows and of the row in the kind's own table. A kind's SaveToDb draws
 * its own id and passes it to SaveRegionParams; its LoadFromDb gets that id back from
 * LoadRegionParams and goes on from there. Clone runs the two in turn through a scratch database.
 */
#include "regions/uRegionInfo.h"

#include "uDm.h"
#include "uReadReportTexts.h"
#include "rows/uModelRows.h"
#include "uMonitorInfo.h"

#include <algorithm>
#include <limits>

// The caller chooses both ids: id is the record that RegionInfo refers to, kindParamsId the row in
// the kind's own table. Only the three rows below get fresh ids here.
void TRegionInfo::SaveRegionParams(const Tdm &db, int id, int kindParamsId) const
{
    const int baseId = db.NextId(QStringLiteral("RegionBaseInfo"));
    const int displayId = db.NextId(QStringLiteral("RegionDisplayInfo"));
    const int borderId = db.NextId(QStringLiteral("FlashBorderInfo"));
    ModelRows::Insert(db, "RegionParams",
                      {{"ID", SqlInt(id)},
                       {"Type", SqlInt(KindNumber())},
                       {"RegionParamId", SqlInt(kindParamsId)},
                       {"RectLeft", SqlInt(m_boundingRect.left())},
                       {"RectTop", SqlInt(m_boundingRect.top())},
                       {"RectRight", SqlInt(m_boundingRect.right())},
                       {"RectBottom", SqlInt(m_boundingRect.bottom())},
                       {"BaseInfoId", SqlInt(baseId)},
                       {"DisplayInfoId", SqlInt(displayId)},
                       {"FlashBorderId", SqlInt(borderId)}});
    ModelRows::Insert(db, "RegionBaseInfo",
                      {{"ID", SqlInt(baseId)},
                       {"Name", SqlText(m_baseInfo.Name())},
                       {"X", SqlInt(m_baseInfo.X())},
                       {"Y", SqlInt(m_baseInfo.Y())},
                       {"Width", SqlInt(m_baseInfo.Width())},
                       {"Height", SqlInt(m_baseInfo.Height())}});
    ModelRows::Insert(db, "RegionDisplayInfo",
                      {{"ID", SqlInt(displayId)},
                       {"ModeIndex", SqlInt(m_displayInfo.StoredModeIndex())},
                       {"Style", SqlInt(m_displayInfo.Style())},
                       {"ClearMode", SqlInt(m_displayInfo.ClearMode())},
                       {"Speed", SqlInt(m_displayInfo.StoredSpeed())},
                       {"Delay", SqlInt(m_displayInfo.StoredDelay())}});
    SaveFlashBorderRow(db, borderId, m_flashBorder);
}

// Works on the border it is given and not on a region's own fields, so programs store their border
// through it too.
void TRegionInfo::SaveFlashBorderRow(const Tdm &db, int id, const TRegionFlashBorder &border)
{
    ModelRows::Insert(db, "FlashBorderInfo",
                      {{"ID", SqlInt(id)},
                       {"Enabled", SqlBool(border.Enabled())},
                       {"Style", SqlInt(border.Style())},
                       {"StyleIndex", SqlInt(border.StyleIndex())},
                       {"Speed", SqlInt(border.Speed())},
                       {"Direction", SqlInt(border.Direction())}});
}

void TRegionInfo::LoadFlashBorderRow(const Tdm &db, int id, TRegionFlashBorder &border, TReadReport &report)
{
    auto row = TRowAccess::SelectById(db, "FlashBorderInfo", {"Enabled", "Style", "StyleIndex", "Speed", "Direction"},
                                      id, report);
    if (!row)
        return;
    TRowReader reader(*row, "FlashBorderInfo", id, report);
    // The values start as the border's present ones and are handed over in a single Load call, so
    // a column left unread keeps its old setting.
    bool enabled = border.Enabled();
    int style = border.Style(), styleIndex = border.StyleIndex(), speed = border.Speed(),
        direction = border.Direction();
    reader.Bool(0, enabled);
    reader.Int(1, style, 0, 255);
    reader.Int(2, styleIndex, -1, 1000);
    reader.Int(3, speed);
    reader.Int(4, direction);
    border.Load(enabled, style, styleIndex, speed, direction);
}

// Returns the id of the row in the kind's own table, or 0 when the RegionParams row is missing.
// Type is selected but not used, since the object already has its kind.
int TRegionInfo::LoadRegionParams(const Tdm &db, int id, TReadReport &report)
{
    auto row = TRowAccess::SelectById(db, "RegionParams",
                                      {"Type", "RegionParamId", "RectLeft", "RectTop", "RectRight", "RectBottom",
                                       "BaseInfoId", "DisplayInfoId", "FlashBorderId"},
                                      id, report);
    if (!row)
        return 0;
    TRowReader reader(*row, "RegionParams", id, report);
    // Stays off while the setters below run and is turned on at the end. The return above comes
    // first, so a missing row leaves the flag alone.
    m_syncFromImage = false;
    int kindId = 0, left = 0, top = 0, right = 0, bottom = 0, baseId = 0, displayId = 0, borderId = 0;
    reader.Int(1, kindId);
    reader.Int(2, left);
    reader.Int(3, top);
    reader.Int(4, right);
    reader.Int(5, bottom);
    reader.Int(6, baseId);
    reader.Int(7, displayId);
    reader.Int(8, borderId);
    // Qt counts right and bottom as the last pixel inside, and they were saved that way, so the
    // rectangle is rebuilt from two corners. A left of 10 and a width of 32 are stored as 10 and
    // 41, which gives 41 - 10 + 1 = 32 again.
    m_boundingRect = QRect(QPoint(left, top), QPoint(right, bottom));

    if (auto base =
            TRowAccess::SelectById(db, "RegionBaseInfo", {"Name", "X", "Y", "Width", "Height"}, baseId, report)) {
        TRowReader b(*base, "RegionBaseInfo", baseId, report);
        QString name = m_baseInfo.Name();
        int x = m_baseInfo.X(), y = m_baseInfo.Y(), w = m_baseInfo.Width(), h = m_baseInfo.Height();
        b.Text(0, name);
        b.Int(1, x);
        b.Int(2, y);
        // The range goes up to the largest qint32 and not to the screen limit, so that an
        // oversized value still reaches the cut below.
        b.Int(3, w, 0, std::numeric_limits<qint32>::max());
        b.Int(4, h, 0, std::numeric_limits<qint32>::max());
        // No region is larger than the largest screen: a bigger stored size is cut to it
        // (and its screen cuts it further), never taken as it is.
        const TScreenSizeLimit limit = TMonitorInfo::SizeLimit();
        if (w > limit.MaxWidth || h > limit.MaxHeight) {
            // Reported before the cut, so that the report shows the stored size. With a MaxWidth
            // of 1000, say, 1200 x 64 is reported as such and loaded as 1000 x 64.
            b.Problem(3, ReadReportTexts::TooManyPixels.Text({w, h}));
            w = std::min(w, limit.MaxWidth);
            h = std::min(h, limit.MaxHeight);
        }
        m_baseInfo.AssignName(name);
        m_baseInfo.SetX(x);
        m_baseInfo.SetY(y);
        m_baseInfo.SetWidth(w);
        m_baseInfo.SetHeight(h);
    }
    if (auto display = TRowAccess::SelectById(db, "RegionDisplayInfo",
                                              {"ModeIndex", "Style", "ClearMode", "Speed", "Delay"}, displayId,
                                              report)) {
        TRowReader d(*display, "RegionDisplayInfo", displayId, report);
        // Mode, speed and delay are taken in their stored form, the one SaveRegionParams writes,
        // and go back through AssignStored in that same form.
        int mode = m_displayInfo.StoredModeIndex(), style = m_displayInfo.Style(),
            clear = m_displayInfo.ClearMode(), speed = m_displayInfo.StoredSpeed(),
            delay = m_displayInfo.StoredDelay();
        d.Int(0, mode);
        d.Int(1, style);
        d.Int(2, clear);
        d.Int(3, speed);
        d.Int(4, delay);
        m_displayInfo.AssignStored(mode, style, clear, speed, delay);
    }
    LoadFlashBorderRow(db, borderId, m_flashBorder, report);
    m_syncFromImage = true;
    return kindId;
}

std::unique_ptr<TRegionInfo> TRegionInfo::Clone() const
{
    // The copy has to be of the same kind, because its LoadFromDb must read the table that this
    // object's SaveToDb has written.
    std::unique_ptr<TRegionInfo> copy = CreateSibling();
    ModelRows::CopyThroughScratch(
        "RegionParams", [this](const Tdm &db, int id) { SaveToDb(db, id); },
        [&copy](const Tdm &db, int id, TReadReport &report) { copy->LoadFromDb(db, id, report); });
    // The colour mode is not part of the saved rows, so the copy gets it directly.
    copy->SetColorMode(m_colorMode);
    return copy;
}
