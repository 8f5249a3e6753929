/*
 * Writes a screen's settings to the database and reads them back. A ScreenInfo row carries the
 * name, and a ScreenParams row, found by its ScreenId, carries the drive settings and the ids of
 * three more rows, which the display, communication and control card objects save and load
 * themselves. Saving draws those ids first, so that the ScreenParams row can refer to them.
 * Loading changes the object in place: a missing row or an SQL error goes into the report, and
 * settings not reached by then keep their values.
 */
#include "uMonitorInfo.h"

#include "config/uCardModelInfo.h"
#include "uDm.h"
#include "uReadReportTexts.h"
#include "rows/uModelRows.h"

void TMonitorInfo::SaveToDb(const Tdm &db, int screenId) const
{
    // The device id shares the Name column, behind a tab: the name Lobby with device id 7 is
    // stored as Lobby, tab, 7. Without a device id the name stands alone.
    const QString stored = m_deviceId.isEmpty() ? m_name : m_name + QLatin1Char('\t') + m_deviceId;
    ModelRows::Insert(db, "ScreenInfo", {{"ID", SqlInt(screenId)}, {"Name", SqlText(stored)}});
    const int paramsId = db.NextId(QStringLiteral("ScreenParams"));
    const int displayId = db.NextId(QStringLiteral("DisplayInfo"));
    // The part writes its row under the id it is given. The same number goes into ScreenParams
    // below, and that is how the load finds the row again.
    m_displayInfo->SaveToDb(db, displayId);
    const int commId = db.NextId(QStringLiteral("ConnunicationParams"));
    m_communication->SaveToDb(db, commId);
    const int cardId = db.NextId(QStringLiteral("ControlCardInfo"));
    m_controlCard->SaveToDb(db, cardId);
    // The Background columns and EnableMove are written as constants, and the select in LoadFromDb
    // does not name them.
    ModelRows::Insert(db, "ScreenParams",
                      {{"ID", SqlInt(paramsId)},
                       {"ScreenId", SqlInt(screenId)},
                       {"Width", SqlInt(m_width)},
                       {"Height", SqlInt(m_height)},
                       {"ColorMode", SqlInt(m_colorMode)},
                       {"ColorGrayed", SqlInt(m_colorGrayed)},
                       {"Threshold", SqlInt(m_threshold)},
                       {"DotFrequency", SqlInt(m_dotFrequency)},
                       {"LineBlanking", SqlInt(m_lineBlanking)},
                       {"InterlaceControl", SqlInt(m_interlaceControl)},
                       {"GammaReviseValue", SqlReal(m_gammaReviseValue)},
                       {"UseAdvancedConfig", SqlBool(m_useAdvancedConfig)},
                       {"TimingStatus", SqlInt(m_timingStatus)},
                       {"BrightnessStatus", SqlInt(m_brightnessStatus)},
                       {"OcStatus", SqlInt(m_ocStatus)},
                       {"DisplayId", SqlInt(displayId)},
                       {"ScanSetIndex", SqlInt(m_scanSetIndex)},
                       {"ConnunicationParamId", SqlInt(commId)},
                       {"ControlCardId", SqlInt(cardId)},
                       {"BackgroundMode", SqlInt(0)},
                       {"BackgroundImageFileName", SqlText(QString())},
                       {"BackgroundImageStyle", SqlInt(0)},
                       {"BackgroundColor", SqlInt(0)},
                       {"EnableMove", SqlInt(1)},
                       // Manual drive values must survive a save and open.
                       {"UseAutoDotFrequency", SqlBool(m_useAutoDotFrequency)},
                       {"UseAutoLineBlanking", SqlBool(m_useAutoLineBlanking)}});
}

void TMonitorInfo::LoadFromDb(const Tdm &db, int screenId, TReadReport &report)
{
    auto info = TRowAccess::SelectById(db, "ScreenInfo", {"Name"}, screenId, report);
    if (!info)
        return;
    {
        QString stored;
        TRowReader(*info, "ScreenInfo", screenId, report).Text(0, stored);
        // The first tab splits the text. With no tab the whole text is the name, and m_deviceId
        // stays as it was.
        const qsizetype tab = stored.indexOf(QLatin1Char('\t'));
        m_name = tab < 0 ? stored : stored.left(tab);
        if (tab >= 0)
            m_deviceId = stored.mid(tab + 1);
    }
    try {
        // ID is selected first so that the reader can name the row in its reports, which makes the
        // settings start at column 1. Changing this list moves the column numbers used below. If a
        // screen has several rows, the one with the lowest ID is taken.
        TSqlStatement params = db.PrepareCached(QStringLiteral(
            "select ID, Width, Height, ColorMode, ColorGrayed, Threshold, DotFrequency, LineBlanking, "
            "InterlaceControl, GammaReviseValue, UseAdvancedConfig, TimingStatus, BrightnessStatus, OcStatus, "
            "ScanSetIndex, DisplayId, ConnunicationParamId, ControlCardId, UseAutoDotFrequency, UseAutoLineBlanking "
            "from ScreenParams where ScreenId = ? order by ID limit 1"));
        params.Bind(1, SqlInt(screenId));
        if (!params.Step()) {
            report.Add(ReadReportTexts::TableProblem.Text({QStringLiteral("ScreenParams"),
                                                           ReadReportTexts::NoScreenRow.Text({screenId})}));
            return;
        }
        TRowReader r(params, "ScreenParams", params.Int(0), report);
        // These start from the present values, so a column the reader does not assign changes
        // nothing when the setters run.
        int colorMode = m_colorMode, grayed = m_colorGrayed, scanSet = m_scanSetIndex;
        int displayId = 0, commId = 0, cardId = 0;
        // Sizes bounded by what a card can drive: a damaged size must not become a
        // bitmap of gigabytes.
        const TScreenSizeLimit limit = SizeLimit();
        // The size is read into copies because it is taken as a pair: when Allows refuses the two
        // together, both old values stay, never one old and one new.
        int width = m_width, height = m_height;
        r.Int(1, width, 1, limit.MaxWidth);
        r.Int(2, height, 1, limit.MaxHeight);
        if (limit.Allows(width, height)) {
            m_width = width;
            m_height = height;
        } else {
            r.Problem(1, ReadReportTexts::TooManyPixels.Text({width, height}));
        }
        r.Int(3, colorMode, 0, 2);
        r.Int(4, grayed, 0, 2);
        r.Int(5, m_threshold);
        r.Int(6, m_dotFrequency, 0, 255);
        r.Int(7, m_lineBlanking, 0, 255);
        r.Int(8, m_interlaceControl, 0, 255);
        // A null gamma keeps the present value instead of being read as a number.
        if (!params.IsNull(9))
            m_gammaReviseValue = static_cast<float>(params.Real(9));
        r.Bool(10, m_useAdvancedConfig);
        r.Int(11, m_timingStatus, 0, 255);
        r.Int(12, m_brightnessStatus, 0, 255);
        r.Int(13, m_ocStatus, 0, 255);
        r.Int(14, scanSet);
        r.Int(15, displayId);
        r.Int(16, commId);
        r.Int(17, cardId);
        r.Bool(18, m_useAutoDotFrequency);
        r.Bool(19, m_useAutoLineBlanking);
        SetColorMode(colorMode);
        SetColorGrayed(grayed);
        SetScanSetIndex(scanSet);
        // An SQL error raised by one of these three loads ends in the catch below and is reported
        // under ScreenParams.
        m_displayInfo->LoadFromDb(db, displayId, report);
        m_communication->LoadFromDb(db, commId, report);
        m_controlCard->LoadFromDb(db, cardId, report);
    } catch (const TSqlError &error) {
        report.Add(ReadReportTexts::TableProblem.Text({QStringLiteral("ScreenParams"), error.Text()}));
        return;
    }
    // The storage size is looked up by the card's model, colour count and grey scale, so this must
    // follow the card's own load. The early returns above skip it.
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global()) {
        TCardModelInfo record;
        models->FindModel(m_controlCard->Model(), m_controlCard->ColorCount(), m_controlCard->GreyScale(), record);
        m_controlCard->SetStorageSize(record.StorageSize());
    }
}
