/*
 * Saves a screen with its programs, loads it again and clones it by way of the same two steps.
 * Both directions handle the monitor info first and then the programs one by one, giving the
 * application a chance to process events between them.
 */
#include "uLedFactory.h"

#include "uDm.h"
#include "uReadReportTexts.h"
#include "rows/uModelRows.h"
#include "rows/uRowAccess.h"
#include "regions/uPictureRegionInfo.h"

void TLedFactory::SaveToDb(const Tdm &db, int screenId) const
{
    m_monitorInfo->SaveToDb(db, screenId);
    for (const auto &program : m_programs.Items()) {
        ModelRows::KeepResponsive();
        // Loading sorts by ID, so the programs keep their order as long as each new ID is higher
        // than the last.
        program->SaveToDb(db, screenId, db.NextId(QStringLiteral("ProgramInfo")));
    }
}

void TLedFactory::LoadFromDb(const Tdm &db, int screenId, TReadReport &report)
{
    m_id = screenId;
    m_monitorInfo->LoadFromDb(db, screenId, report);
    // A database error ends the loop and goes into the report; programs added before it stay.
    try {
        TSqlStatement rows = db.PrepareCached(QStringLiteral("select ID from ProgramInfo where ScreenId = ? order by ID"));
        rows.Bind(1, SqlInt(screenId));
        TAscendingIds ids("ProgramInfo");
        while (rows.Step() && ids.Next(rows.Int64(0), report)) {
            ModelRows::KeepResponsive();
            std::unique_ptr<TProgramInfo> program = NewProgram();
            program->LoadFromDb(db, rows.Int(0), report);
            // Needs the monitor info loaded above, as does the colour mode below.
            program->SetScreenSize(m_monitorInfo->Width(), m_monitorInfo->Height());
            for (const auto &region : program->Regions().Items()) {
                // Regions render in their screen's colours from the start, not only after
                // the editor touched the colour mode.
                region->SetColorMode(m_monitorInfo->ColorMode());
                region->UpdateImageBounds();
            }
            program->SetVisible(false);
            m_programs.Add(std::move(program));
        }
    } catch (const TSqlError &error) {
        report.Add(ReadReportTexts::TableProblem.Text({QStringLiteral("ProgramInfo"), error.Text()}));
    }
}

std::unique_ptr<TLedFactory> TLedFactory::Clone() const
{
    auto copy = std::make_unique<TLedFactory>();
    ModelRows::CopyThroughScratch(
        "ScreenInfo", [this](const Tdm &db, int id) { SaveToDb(db, id); },
        [&copy](const Tdm &db, int id, TReadReport &report) { copy->LoadFromDb(db, id, report); });
    // A copy is a new screen of the project, not the row it travelled through.
    copy->m_id = 0;
    // Pairs programs by position, which relies on loading in saved order.
    for (int i = 0; i < m_programs.Count() && i < copy->m_programs.Count(); ++i)
        m_programs.GetItem(i).CopyItemFilesTo(copy->m_programs.GetItem(i));
    return copy;
}
