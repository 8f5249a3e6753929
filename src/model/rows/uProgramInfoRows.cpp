/*
 * Writes a program with its regions to the database, reads it back, and clones it by doing both in
 * turn. The ProgramInfo row points to a border row and a ProgramParams row. Each region has a
 * RegionInfo row holding its kind and the id of its RegionParams record, which the region writes
 * and reads itself. The kind has to be known before the load can create the object that reads the
 * rest. Problems go into the report, and loading goes on with what can still be read.
 */
#include "uProgramInfo.h"

#include "uDateTimeText.h"
#include "uDm.h"
#include "uReadReportTexts.h"
#include "uLedFactory.h"
#include "rows/uModelRows.h"
#include "regions/uRegionFactory.h"

void TProgramInfo::SaveToDb(const Tdm &db, int screenId, int id) const
{
    const int borderId = db.NextId(QStringLiteral("FlashBorderInfo"));
    const int paramsId = db.NextId(QStringLiteral("ProgramParams"));
    ModelRows::Insert(db, "ProgramInfo",
                      {{"ID", SqlInt(id)},
                       {"ScreenId", SqlInt(screenId)},
                       {"Name", SqlText(m_name)},
                       {"Mode", SqlInt(0)},
                       {"FlashBorderId", SqlInt(borderId)},
                       {"ProgramParamId", SqlInt(paramsId)}});
    TRegionInfo::SaveFlashBorderRow(db, borderId, m_flashBorder);
    ModelRows::Insert(db, "ProgramParams",
                      {{"ID", SqlInt(paramsId)},
                       {"PlayMode", SqlInt(m_playMode)},
                       {"HeartInterval", SqlInt(m_heartInterval)},
                       {"StartDateTime", SqlText(DateTimeText::Format(m_startDateTime))},
                       {"EndDateTime", SqlText(DateTimeText::Format(m_endDateTime))},
                       {"PlayWeekDays", SqlInt(GetPlayWeekDays())},
                       {"EnabledDynamicBackground", SqlBool(m_enabledDynamicBackground)},
                       {"DynamicBackgroundStyle", SqlInt(m_dynamicBackgroundStyle)},
                       {"DynamicBackgroundSpeed", SqlInt(m_dynamicBackgroundSpeed)},
                       {"BackgroundMode", SqlInt(0)},
                       {"BackgroundImageFileName", SqlText(QString())},
                       {"BackgroundImageStyle", SqlInt(0)},
                       {"BackgroundColor", SqlInt(0)}});
    // The load reads the regions by rising ID, so their order in the list is kept as long as the
    // ids drawn here rise with it.
    for (const auto &region : m_regions.Items()) {
        const int regionInfoId = db.NextId(QStringLiteral("RegionInfo"));
        const int regionParamsId = db.NextId(QStringLiteral("RegionParams"));
        ModelRows::Insert(db, "RegionInfo",
                          {{"ID", SqlInt(regionInfoId)},
                           {"ProgramId", SqlInt(id)},
                           {"Type", SqlInt(region->KindNumber())},
                           {"RegionParamId", SqlInt(regionParamsId)}});
        region->SaveToDb(db, regionParamsId);
    }
}

// Nothing here empties m_regions, so regions are added to those already present; call it on a
// fresh program.
void TProgramInfo::LoadFromDb(const Tdm &db, int id, TReadReport &report)
{
    auto info = TRowAccess::SelectById(db, "ProgramInfo", {"Name", "FlashBorderId", "ProgramParamId"}, id, report);
    if (!info)
        return;
    int borderId = 0, paramsId = 0;
    {
        TRowReader r(*info, "ProgramInfo", id, report);
        r.Text(0, m_name);
        r.Int(1, borderId);
        r.Int(2, paramsId);
    }
    TRegionInfo::LoadFlashBorderRow(db, borderId, m_flashBorder, report);
    // A missing ProgramParams row does not stop the load: the play settings keep their values and
    // the regions are still read.
    if (auto params = TRowAccess::SelectById(db, "ProgramParams",
                                             {"PlayMode", "HeartInterval", "StartDateTime", "EndDateTime",
                                              "PlayWeekDays", "EnabledDynamicBackground", "DynamicBackgroundStyle",
                                              "DynamicBackgroundSpeed"},
                                             paramsId, report)) {
        TRowReader r(*params, "ProgramParams", paramsId, report);
        int weekDays = m_playWeekDays;
        r.Int(0, m_playMode, 0, 255);
        r.Int(1, m_heartInterval);
        r.DateTime(2, m_startDateTime);
        r.DateTime(3, m_endDateTime);
        r.Int(4, weekDays);
        AssignPlayWeekDays(weekDays);
        r.Bool(5, m_enabledDynamicBackground);
        r.Int(6, m_dynamicBackgroundStyle, 0, 11);
        r.Int(7, m_dynamicBackgroundSpeed, 0, 255);
    }
    try {
        // The program's regions by the parent index alone, each row then read on through
        // the table in ID order: a look into the table for every row costs more.
        TSqlStatement rows = db.PrepareCached(QStringLiteral("select ID from RegionInfo where ProgramId = ? order by ID"));
        rows.Bind(1, SqlInt(id));
        TAscendingIds ids("RegionInfo");
        // The check gets the full 64-bit ID, before it is taken as an int below. The loop ends as
        // soon as the check refuses one.
        while (rows.Step() && ids.Next(rows.Int64(0), report)) {
            // Event handlers may run here, while the program holds only part of its regions.
            ModelRows::KeepResponsive();
            const int regionInfoId = rows.Int(0);
            auto info = TRowAccess::SelectById(db, "RegionInfo", {"Type", "RegionParamId"}, regionInfoId, report);
            if (!info)
                continue;
            const int kind = info->Int(0);
            // This paramsId hides the program's own one above; it is the ID of the region's
            // RegionParams record.
            const int paramsId = info->Int(1);
            info.reset();
            std::unique_ptr<TRegionInfo> region = TRegionFactory::Create(kind, 8, 8);
            // A region of unknown kind is reported and left out, and the next row is tried.
            if (!region) {
                report.Add(ReadReportTexts::RowProblem.Text(
                    {QStringLiteral("RegionInfo"), regionInfoId, ReadReportTexts::UnknownRegionKind.Text({kind})}));
                continue;
            }
            region->SetLoading(true);
            // If this raises TSqlError, the unfinished region is destroyed with its pointer, the
            // loop ends, and the regions added before it stay.
            region->LoadFromDb(db, paramsId, report);
            region->SetLoading(false);
            region->SetVisible(false);
            region->SetSelected(false);
            m_regions.Add(std::move(region));
        }
    } catch (const TSqlError &error) {
        report.Add(ReadReportTexts::TableProblem.Text({QStringLiteral("RegionInfo"), error.Text()}));
    }
}

std::unique_ptr<TProgramInfo> TProgramInfo::Clone() const
{
    // The canvas size is held with the zoom applied, so the zoom is divided out: 256 at zoom 2
    // gives 128.
    auto copy = std::make_unique<TProgramInfo>(m_canvasHeight / m_zoom, m_canvasWidth / m_zoom);
    copy->SetScreen(m_screen);
    ModelRows::CopyThroughScratch(
        "ProgramInfo", [this](const Tdm &db, int id) { SaveToDb(db, m_screen ? m_screen->Id() : 0, id); },
        [&copy](const Tdm &db, int id, TReadReport &report) { copy->LoadFromDb(db, id, report); });
    // The colour mode has no column in the region rows, so it is copied by hand. Matching by
    // position works because the regions are read back in ID order, and a region that could not be
    // read makes CopyThroughScratch raise before this point.
    for (int i = 0; i < m_regions.Count() && i < copy->Regions().Count(); ++i)
        copy->Regions().GetItem(i).SetColorMode(m_regions.GetItem(i).ColorMode());
    CopyItemFilesTo(*copy);
    return copy;
}
