// The rows each region kind writes after its RegionParams record, and reads back.
#include "uDateTimeText.h"
#include "uDm.h"
#include "uReadReportTexts.h"
#include "regions/uFlashTextRegionInfo.h"
#include "rows/uModelRows.h"
#include "regions/uPictureRegionInfo.h"
#include "uProjectFiles.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTextRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <QDateTime>

#include <cmath>

// The id in the kind's table is drawn first because SaveRegionParams stores it in the RegionParams
// record. The other kinds below save in the same order.
void TTextRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("TextRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    // RtfLength counts bytes in the card's code page, not characters: ten Latin letters and two
    // Chinese characters make 10 + 2 * 2 = 14. The load does not read it; it takes the text as it
    // comes.
    ModelRows::Insert(db, "TextRegionParams",
                      {{"ID", SqlInt(id)},
                       {"HorzAlignment", SqlInt(m_rtfInfo.HorzAlignment())},
                       {"VertAlignment", SqlInt(m_rtfInfo.VertAlignment())},
                       {"RtfLength", SqlInt(ModelRows::AnsiByteLength(m_rtf))},
                       {"Rtf", SqlText(m_rtf)},
                       {"ContinuousLeft", SqlBool(m_continuousLeft)}});
}

// LoadRegionParams comes first because it supplies the id of the row read here. If that row is
// missing, the common part stays loaded and the text settings keep their values.
void TTextRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    const int id = LoadRegionParams(db, regionParamsId, report);
    auto row = TRowAccess::SelectById(db, "TextRegionParams",
                                      {"HorzAlignment", "VertAlignment", "Rtf", "ContinuousLeft"}, id, report);
    if (!row)
        return;
    TRowReader reader(*row, "TextRegionParams", id, report);
    // Read into locals that start from the present values, then passed through the setters, so an
    // unread column puts back what was there.
    int horz = m_rtfInfo.HorzAlignment(), vert = m_rtfInfo.VertAlignment();
    QString rtf = m_rtf;
    bool continuous = m_continuousLeft;
    reader.Int(0, horz, 0, 255);
    reader.Int(1, vert, vaTop, vaBottom);
    reader.Text(2, rtf);
    reader.Bool(3, continuous);
    m_rtfInfo.SetHorzAlignment(horz);
    m_rtfInfo.SetVertAlignment(vert);
    SetRtf(rtf);
    m_continuousLeft = continuous;
}

// One region has many items here, so the kind's id names a list, and each item row points back to
// it. The list row holds nothing but its ID and is written even when there are no items.
void TPictureRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int listId = db.NextId(QStringLiteral("PictureRegionList"));
    SaveRegionParams(db, regionParamsId, listId);
    ModelRows::Insert(db, "PictureRegionList", {{"ID", SqlInt(listId)}});
    for (const auto &item : m_items.Items()) {
        // Only an item of type rtRtf has a vertical alignment to store; the others write 0, which
        // the load ignores for them.
        const TRtfInfo *info = item->GetRtfType() == rtRtf ? item->RtfInfo() : nullptr;
        // Each item's ID is drawn just before its row goes in. The load sorts by ID, so the items
        // keep their order as long as these ids rise.
        ModelRows::Insert(db, "PictureRegionParams",
                          {{"ID", SqlInt(db.NextId(QStringLiteral("PictureRegionParams")))},
                           {"PictureRegionListId", SqlInt(listId)},
                           {"RtfType", SqlInt(item->GetRtfType())},
                           {"DisplayModeIndex", SqlInt(item->DisplayModeIndex())},
                           {"DisplayDelay", SqlInt(item->GetDisplayDelay())},
                           {"DisplaySpeed", SqlInt(item->DisplaySpeed())},
                           {"FileName", SqlText(ProjectFiles::StoredName(item->GetFullFileName()))},
                           {"ContinuousTop", SqlBool(item->ContinuousTop())},
                           {"RtfVertAlignment", SqlInt(info ? info->VertAlignment() : 0)}});
    }
}

// Goes straight from the list id to the item rows and does not read PictureRegionList. A list
// without items is no error and leaves the loop at once.
void TPictureRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    const int listId = LoadRegionParams(db, regionParamsId, report);
    try {
        TSqlStatement rows = db.PrepareCached(QStringLiteral(
            "select ID, RtfType, DisplayModeIndex, DisplayDelay, DisplaySpeed, FileName, ContinuousTop, "
            "RtfVertAlignment from PictureRegionParams where PictureRegionListId = ? order by ID"));
        rows.Bind(1, SqlInt(listId));
        TAscendingIds ids("PictureRegionParams");
        while (rows.Step() && ids.Next(rows.Int64(0), report)) {
            const int id = rows.Int(0);
            TRowReader reader(rows, "PictureRegionParams", id, report);
            // Declared inside the loop, so that a column left unread in one row falls back to
            // these defaults and not to the values of the item before.
            int kind = -1, mode = 5, delay = 0, speed = 0, vert = vaCenter;
            QString fileName;
            bool continuous = false;
            reader.Int(1, kind);
            reader.Int(2, mode);
            reader.Int(3, delay);
            reader.Int(4, speed);
            reader.Text(5, fileName);
            reader.Bool(6, continuous);
            reader.Int(7, vert, vaTop, vaBottom);
            // The item is created from its kind and file name, and the other settings follow once
            // it exists. When AddItem returns null, the kind is reported and the remaining items
            // are still read.
            TRtfRegion *item = AddItem(kind, fileName, false, false);
            if (!item) {
                reader.Problem(1, ReadReportTexts::UnknownItemKind.Text({kind}));
                continue;
            }
            item->SetDisplayModeIndex(mode);
            item->SetDisplayDelayField(delay);
            item->SetDisplaySpeedField(speed);
            item->SetContinuousTop(continuous);
            // The check on the kind must stay, as it is the rtRtf items whose RtfInfo holds the
            // alignment.
            if (kind == rtRtf)
                item->RtfInfo()->SetVertAlignment(vert);
        }
    } catch (const TSqlError &error) {
        // Items added before the error stay in the region.
        report.Add(ReadReportTexts::TableProblem.Text({QStringLiteral("PictureRegionParams"), error.Text()}));
    }
}

namespace {

// Columns every clock, dial and timer row starts with, after the font.
const std::vector<TColumnName> &TimerColumns()
{
    // Six font columns and these seven make 13, so Text is column 6, TimeDelt is 12, and a kind's
    // own columns start at 13. LoadTimerParams reads by these positions: a column added here moves
    // the kinds' columns by itself, since they count from size(), but the numbers in
    // LoadTimerParams have to be changed by hand.
    static const std::vector<TColumnName> columns = [] {
        std::vector<TColumnName> c = ModelRows::FontColumns();
        c.insert(c.end(), {"Text", "EnabledText", "TextLeft", "TextTop", "TextRight", "TextBottom", "TimeDelt"});
        return c;
    }();
    return columns;
}

// Made once for each kind, into a list of its own: an open reads tens of thousands of such
// rows.
std::vector<TColumnName> Joined(const std::vector<TColumnName> &a, std::initializer_list<TColumnName> b)
{
    // Works on a copy, because the list passed in is shared by several kinds and must keep its
    // length.
    std::vector<TColumnName> all = a;
    all.insert(all.end(), b);
    return all;
}

// The first list is taken by value and extended, so the caller's own stays unchanged. The pairs
// hold column names as bare pointers, so the names must outlive the insert; the string literals
// used in this code do.
TRowValues JoinedValues(TRowValues a, const TRowValues &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Gives the row's ID and the columns shared by clock, dial and timer; each kind appends its own
// before the insert. The ID is among the values but not in TimerColumns, because the load already
// knows it.
TRowValues TTimerRegionInfo::TimerValues(int id) const
{
    TRowValues values = {{"ID", SqlInt(id)}};
    values = JoinedValues(values, ModelRows::FontValues(m_font));
    return JoinedValues(values, {{"Text", SqlText(m_text)},
                                 {"EnabledText", SqlBool(m_enabledText)},
                                 {"TextLeft", SqlInt(m_textLeft)},
                                 {"TextTop", SqlInt(m_textTop)},
                                 {"TextRight", SqlInt(m_textRight)},
                                 {"TextBottom", SqlInt(m_textBottom)},
                                 {"TimeDelt", SqlInt(TimeDelt())}});
}

// Loads the common region part and the shared timer columns, then returns the open row so that the
// kind can read its own columns from it without a second select. The list in columns must begin
// with TimerColumns(), as the positions here are fixed. An empty result means there is no row;
// rowId is set in either case.
std::optional<TSqlStatement> TTimerRegionInfo::LoadTimerParams(const Tdm &db, int regionParamsId, const char *table,
                                                               std::span<const TColumnName> columns, int &rowId,
                                                               TReadReport &report)
{
    const int id = LoadRegionParams(db, regionParamsId, report);
    rowId = id;
    auto row = TRowAccess::SelectById(db, table, columns, id, report);
    if (!row)
        return row;
    TRowReader reader(*row, table, id, report);
    ModelRows::ReadFont(reader, 0, m_font, Name());
    reader.Text(6, m_text);
    reader.Bool(7, m_enabledText);
    reader.Int(8, m_textLeft);
    reader.Int(9, m_textTop);
    reader.Int(10, m_textRight);
    reader.Int(11, m_textBottom);
    qint64 delt = TimeDelt();
    // The offset is accepted up to 2^40 either way, about 1.1 * 10^12, which is more than 32 bits
    // hold. The 1 is therefore widened to qint64 before the shift.
    reader.Int(12, delt, -(qint64(1) << 40), qint64(1) << 40);
    AssignTimeDelt(delt);
    return row;
}

void TClockRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("ClockRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    // Each value goes with its column name, so the order here need not match the list in
    // LoadFromDb.
    ModelRows::Insert(db, "ClockRegionParams",
                      JoinedValues(TimerValues(id), {{"MultiLine", SqlBool(m_multiLine)},
                                                     {"FieldSpace", SqlInt(m_fieldSpace)},
                                                     {"DateWeekExchange", SqlBool(m_dateWeekExchange)},
                                                     {"ShowDate", SqlBool(m_showDate)},
                                                     {"DateFormat", SqlText(m_dateFormat)},
                                                     {"DateFormatIndex", SqlInt(m_dateFormatIndex)},
                                                     {"DateColor", SqlInt(m_dateColor)},
                                                     {"ShowWeek", SqlBool(m_showWeek)},
                                                     {"WeekFormat", SqlInt(m_weekFormat)},
                                                     {"WeekColor", SqlInt(m_weekColor)},
                                                     {"ShowTime", SqlBool(m_showTime)},
                                                     {"TimeFormat", SqlText(m_timeFormat)},
                                                     {"TimeFormatIndex", SqlInt(m_timeFormatIndex)},
                                                     {"TimeColor", SqlInt(m_timeColor)}}));
}

// The order of the column list and the offsets from k below must agree. With 13 shared columns
// MultiLine is column 13 and TimeColor, the last of the fourteen, is 13 + 13 = 26.
void TClockRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    int rowId = 0;
    static const std::vector<TColumnName> columns =
        Joined(TimerColumns(), {"MultiLine", "FieldSpace", "DateWeekExchange", "ShowDate", "DateFormat",
                                "DateFormatIndex", "DateColor", "ShowWeek", "WeekFormat", "WeekColor", "ShowTime",
                                "TimeFormat", "TimeFormatIndex", "TimeColor"});
    auto row = LoadTimerParams(db, regionParamsId, "ClockRegionParams", columns, rowId, report);
    if (!row)
        return;
    TRowReader r(*row, "ClockRegionParams", rowId, report);
    const int k = static_cast<int>(TimerColumns().size());
    r.Bool(k, m_multiLine);
    r.Int(k + 1, m_fieldSpace, 0, 1000);
    r.Bool(k + 2, m_dateWeekExchange);
    r.Bool(k + 3, m_showDate);
    r.Text(k + 4, m_dateFormat);
    r.Int(k + 5, m_dateFormatIndex);
    // Colours are accepted as 24-bit values, 0 to 0xFFFFFF, here and in the other kinds.
    r.Int(k + 6, m_dateColor, 0, 0xFFFFFF);
    r.Bool(k + 7, m_showWeek);
    r.Int(k + 8, m_weekFormat, 0, 2);
    r.Int(k + 9, m_weekColor, 0, 0xFFFFFF);
    r.Bool(k + 10, m_showTime);
    r.Text(k + 11, m_timeFormat);
    r.Int(k + 12, m_timeFormatIndex);
    r.Int(k + 13, m_timeColor, 0, 0xFFFFFF);
}

namespace {

// The two column names are passed in because each pen of the dial has its own pair of columns.
TRowValues PenValues(const char *width, const char *color, const TWatchPen &pen)
{
    return {{width, SqlInt(pen.Width)}, {color, SqlInt(pen.Color)}};
}

// Expects the width at the given column and the colour right after it, so the column lists must
// keep each pair together and in that order.
void ReadPen(TRowReader &r, int column, TWatchPen &pen)
{
    r.Int(column, pen.Width, 0, 100);
    r.Int(column + 1, pen.Color, 0, 0xFFFFFF);
}

} // namespace

void TWatchRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("WatchRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    // The values grow step by step: shared timer columns, style, then a width and a colour for
    // each of the six pens.
    TRowValues values = JoinedValues(TimerValues(id), {{"Style", SqlInt(m_style)}});
    values = JoinedValues(values, PenValues("DrawHourTickWidth", "DrawHourTickColor", m_hourTick));
    values = JoinedValues(values, PenValues("Draw369TickWidth", "Draw369TickColor", m_tick369));
    values = JoinedValues(values, PenValues("DrawMinuteTickWidth", "DrawMinuteTickColor", m_minuteTick));
    values = JoinedValues(values, PenValues("DrawHourHandWidth", "DrawHourHandColor", m_hourHand));
    values = JoinedValues(values, PenValues("DrawMinuteHandWidth", "DrawMinuteHandColor", m_minuteHand));
    values = JoinedValues(values, PenValues("DrawSecondHandWidth", "DrawSecondHandColor", m_secondHand));
    ModelRows::Insert(db, "WatchRegionParams", values);
}

void TWatchRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    int rowId = 0;
    static const std::vector<TColumnName> columns =
        Joined(TimerColumns(), {"Style", "DrawHourTickWidth", "DrawHourTickColor", "Draw369TickWidth",
                                "Draw369TickColor", "DrawMinuteTickWidth", "DrawMinuteTickColor", "DrawHourHandWidth",
                                "DrawHourHandColor", "DrawMinuteHandWidth", "DrawMinuteHandColor",
                                "DrawSecondHandWidth", "DrawSecondHandColor"});
    auto row = LoadTimerParams(db, regionParamsId, "WatchRegionParams", columns, rowId, report);
    if (!row)
        return;
    TRowReader r(*row, "WatchRegionParams", rowId, report);
    const int k = static_cast<int>(TimerColumns().size());
    r.Int(k, m_style, 0, 255);
    // Style takes column k and each pen takes two, so the pens start at k + 1, k + 3 and so on.
    // With k = 13 the second hand is read from columns 24 and 25, the last in the list.
    ReadPen(r, k + 1, m_hourTick);
    ReadPen(r, k + 3, m_tick369);
    ReadPen(r, k + 5, m_minuteTick);
    ReadPen(r, k + 7, m_hourHand);
    ReadPen(r, k + 9, m_minuteHand);
    ReadPen(r, k + 11, m_secondHand);
    // The second hand is drawn one pixel wide whatever was stored.
    m_secondHand.Width = 1;
}

// The target time is stored as text made by DateTimeText::Format, and the load reads it with the
// reader's DateTime.
void TTimingRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("TimingRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    ModelRows::Insert(db, "TimingRegionParams",
                      JoinedValues(TimerValues(id), {{"Mode", SqlInt(m_mode)},
                                                     {"DestDateTime", SqlText(DateTimeText::Format(m_destDateTime))},
                                                     {"ShowDay", SqlBool(m_showDay)},
                                                     {"ShowHour", SqlBool(m_showHour)},
                                                     {"ShowMinute", SqlBool(m_showMinute)},
                                                     {"ShowSecond", SqlBool(m_showSecond)},
                                                     {"NumberColor", SqlInt(m_numberColor)},
                                                     {"UnitColor", SqlInt(m_unitColor)},
                                                     {"TwoLine", SqlBool(m_twoLine)}}));
}

void TTimingRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    int rowId = 0;
    static const std::vector<TColumnName> columns =
        Joined(TimerColumns(), {"Mode", "DestDateTime", "ShowDay", "ShowHour", "ShowMinute", "ShowSecond",
                                "NumberColor", "UnitColor", "TwoLine"});
    auto row = LoadTimerParams(db, regionParamsId, "TimingRegionParams", columns, rowId, report);
    if (!row)
        return;
    TRowReader r(*row, "TimingRegionParams", rowId, report);
    // Counting from the end of the shared columns gives Mode at 13, DestDateTime at 14 and TwoLine
    // at 21.
    const int k = static_cast<int>(TimerColumns().size());
    r.Int(k, m_mode, 0, 255);
    r.DateTime(k + 1, m_destDateTime);
    r.Bool(k + 2, m_showDay);
    r.Bool(k + 3, m_showHour);
    r.Bool(k + 4, m_showMinute);
    r.Bool(k + 5, m_showSecond);
    r.Int(k + 6, m_numberColor, 0, 0xFFFFFF);
    r.Int(k + 7, m_unitColor, 0, 0xFFFFFF);
    r.Bool(k + 8, m_twoLine);
}

void TFlashTextRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("FlashTextRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    // This kind has a font but none of the timer columns, so its row is put together from the ID,
    // the font values and the text.
    TRowValues values = JoinedValues({{"ID", SqlInt(id)}}, ModelRows::FontValues(m_font));
    ModelRows::Insert(db, "FlashTextRegionParams", JoinedValues(values, {{"Text", SqlText(m_text)}}));
}

void TFlashTextRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    const int id = LoadRegionParams(db, regionParamsId, report);
    // Built on the font columns alone: the font takes 0 to 5, which puts Text at 6.
    static const std::vector<TColumnName> columns = Joined(ModelRows::FontColumns(), {"Text"});
    auto row = TRowAccess::SelectById(db, "FlashTextRegionParams", columns, id, report);
    if (!row)
        return;
    TRowReader r(*row, "FlashTextRegionParams", id, report);
    ModelRows::ReadFont(r, 0, m_font, Name());
    r.Text(6, m_text);
}

void TTempretureRegionInfo::SaveToDb(const Tdm &db, int regionParamsId) const
{
    const int id = db.NextId(QStringLiteral("TempretureRegionParams"));
    SaveRegionParams(db, regionParamsId, id);
    TRowValues values = JoinedValues({{"ID", SqlInt(id)}}, ModelRows::FontValues(m_font));
    // Delt is rounded to two decimals on its way into the row: 1.256 becomes 125.6, then 126, and
    // is stored as 1.26. The member itself keeps its full value, so a clone, which goes through
    // these rows, can differ from its source in the third decimal.
    ModelRows::Insert(db, "TempretureRegionParams",
                      JoinedValues(values, {{"Text", SqlText(m_text)},
                                            {"EnabledText", SqlBool(m_enabledText)},
                                            {"Mode", SqlInt(m_mode)},
                                            {"Delt", SqlReal(std::round(m_delt * 100.0) / 100.0)},
                                            {"NumberColor", SqlInt(m_numberColor)},
                                            {"UnitColor", SqlInt(m_unitColor)},
                                            {"TwoLine", SqlBool(m_twoLine)}}));
}

void TTempretureRegionInfo::LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report)
{
    const int id = LoadRegionParams(db, regionParamsId, report);
    // Font columns 0 to 5 come first, then this kind's seven, from Text at 6 to TwoLine at 12. The
    // numbers below are fixed, so a new column belongs at the end, or they must all be moved.
    static const std::vector<TColumnName> columns =
        Joined(ModelRows::FontColumns(), {"Text", "EnabledText", "Mode", "Delt", "NumberColor", "UnitColor", "TwoLine"});
    auto row = TRowAccess::SelectById(db, "TempretureRegionParams", columns, id, report);
    if (!row)
        return;
    TRowReader r(*row, "TempretureRegionParams", id, report);
    ModelRows::ReadFont(r, 0, m_font, Name());
    r.Text(6, m_text);
    r.Bool(7, m_enabledText);
    r.Int(8, m_mode, 0, 255);
    // Taken straight from the row and not through the reader, so no range is applied; a null keeps
    // the present value.
    if (!row->IsNull(9))
        m_delt = row->Real(9);
    r.Int(10, m_numberColor, 0, 0xFFFFFF);
    r.Int(11, m_unitColor, 0, 0xFFFFFF);
    r.Bool(12, m_twoLine);
}
