/*
 * Describes the tables and indexes of a project database as data and turns that description into
 * SQL text. BuildTables assembles the table list from shared runs of columns, Tables keeps it for
 * the life of the process, and FindTable hands out pointers into it. The statement builders return
 * strings and execute nothing, so the caller decides when they run. Creating and extending a table
 * both go through ColumnDefinition, which keeps a column's definition the same on either path.
 */
#include "rows/uDbSchema.h"

#include <QHash>

namespace {

// SQLite treats a column declared exactly this way as the table's row id, so lookups by ID need no
// separate index. Another integer type name, such as INT, would lose that.
constexpr const char *kId = "INTEGER PRIMARY KEY";

// Runs of columns one after the other.
std::vector<TDbColumn> Columns(std::initializer_list<std::vector<TDbColumn>> runs)
{
    std::vector<TDbColumn> columns;
    // The order of the runs becomes the column order in the CREATE TABLE statement.
    for (const std::vector<TDbColumn> &run : runs)
        columns.insert(columns.end(), run.begin(), run.end());
    return columns;
}

// The font columns shared by the text-bearing region kinds.
std::vector<TDbColumn> FontColumns()
{
    // ModelRows::FontValues and ModelRows::FontColumns use these same six names, so a rename or a
    // new font column has to be made in all three places.
    return {{"FontName", "VARCHAR(80)"},
            {"FontSize", "INTEGER"},
            {"FontColor", "BIGINT"},
            {"FontBold", "TINYINT"},
            {"FontItalic", "TINYINT"},
            {"FontUnderline", "TINYINT"}};
}

// The background of a screen, a program and a region; only the screen's picture may be null.
std::vector<TDbColumn> BackgroundColumns(const char *imageType = "BLOB")
{
    // Returns the whole background block, so tables that include it differ just in the declared
    // type of the picture column.
    return {{"BackgroundMode", "tinyint"},
            {"BackgroundImage", imageType},
            {"BackgroundImageFileName", "VARCHAR(255)"},
            {"BackgroundImageStyle", "tinyint"},
            {"BackgroundColor", "bigint"}};
}

// ID, the font columns, then the columns of one kind.
TDbTable FontTable(const char *name, const std::vector<TDbColumn> &rest)
{
    // A run of one column still needs its own pair of braces, because Columns takes a list of
    // column lists.
    return {name, Columns({{{"ID", kId}}, FontColumns(), rest})};
}

// The clock kinds' common text block after the font.
std::vector<TDbColumn> ClockTextColumns(const std::vector<TDbColumn> &rest)
{
    // Puts seven columns, from the text and its rectangle to TimeDelt, ahead of those of one kind.
    // The clock, watch and timing tables share this block, so a column added here changes all
    // three.
    return Columns({{{"Text", "TEXT"},
                     {"EnabledText", "TINYINT"},
                     {"TextLeft", "INTEGER"},
                     {"TextTop", "INTEGER"},
                     {"TextRight", "INTEGER"},
                     {"TextBottom", "INTEGER"},
                     {"TimeDelt", "BIGINT"}},
                    rest});
}

// A background music of a screen or a program, by its owner's ID.
TDbTable MusicTable(const char *name, const char *ownerColumn)
{
    // The owner column is a parameter because the screen table links by ScreenId and the program
    // table by ProgramId; the rest of the layout is identical.
    return {name, {{"ID", kId}, {ownerColumn, "INTEGER"}, {"MusicFileName", "VARCHAR(255)"}, {"MusicData", "BLOB"}}};
}

// Builds the list once for Tables, in creation order. No foreign keys are declared: link columns
// such as ScreenId are plain integers, so the database accepts a child row whose parent is absent,
// and keeping the links right is up to the code that writes and deletes rows. Names and types are
// string literals, so the stored pointers stay valid for the whole run.
std::vector<TDbTable> BuildTables()
{
    std::vector<TDbTable> t;
    t.push_back({"ScreenInfo", {{"ID", kId}, {"Name", "VARCHAR(80)"}}});
    // New columns belong at the end of the list. ALTER TABLE appends its column, so this keeps a
    // migrated table in the same column order as a newly created one.
    t.push_back({"ScreenParams",
                 Columns({{{"ID", kId},
                           {"ScreenId", "INTEGER"},
                           {"Left", "INTEGER"},
                           {"Top", "INTEGER"},
                           {"Width", "INTEGER"},
                           {"Height", "INTEGER"},
                           {"ColorMode", "INTEGER"},
                           {"ColorGrayed", "INTEGER"},
                           {"Threshold", "INTEGER"},
                           {"DotFrequency", "INTEGER"},
                           {"LineBlanking", "INTEGER"},
                           {"InterlaceControl", "INTEGER"},
                           {"GammaReviseValue", "REAL"},
                           {"UseAdvancedConfig", "TINYINT"},
                           {"TimingStatus", "INTEGER"},
                           {"BrightnessStatus", "INTEGER"},
                           {"OcStatus", "INTEGER"},
                           {"DisplayId", "INTEGER"},
                           {"ScanSetIndex", "INTEGER"},
                           {"ConnunicationParamId", "INTEGER"},
                           {"ControlCardId", "INTEGER"}},
                          BackgroundColumns("BLOB NULL"),
                          {{"EnableMove", "TINYINT"},
                           {"BackgroundMusicVolume", "INTEGER"},
                           // Added in schema version 2: a manual dot frequency or line blanking
                           // survives a save only when these flags are kept with it.
                           {"UseAutoDotFrequency", "TINYINT", "1"},
                           {"UseAutoLineBlanking", "TINYINT", "1"}}})});
    t.push_back({"DisplayInfo",
                 {{"ID", kId},
                  {"OpenScreen", "TINYINT"},
                  {"Timing", "DATETIME"},
                  {"AutoBright", "TINYINT"},
                  {"BrightValue", "INTEGER"},
                  {"EnableAutoOpenScreen", "TINYINT"},
                  {"EnableAutoCloseScreen", "TINYINT"},
                  {"AutoOpenScreenTime", "DATETIME"},
                  {"AutoCloseScreenTime", "DATETIME"},
                  {"AutoOpenScreenBitControl", "INTEGER"},
                  {"AutoCloseScreenBitControl", "INTEGER"}}});
    // Table and column names are stored in the project files, so their spelling is part of the
    // format. After a rename, CREATE TABLE IF NOT EXISTS would add an empty table beside the old
    // one, and existing rows would no longer be found.
    t.push_back({"ConnunicationParams",
                 {{"ID", kId},
                  {"Delay", "INTEGER"},
                  {"FrameLength", "INTEGER"},
                  {"ProtocolType", "TINYINT"},
                  {"SerialPortParamId", "INTEGER"},
                  {"NetWorkParamId", "INTEGER"},
                  {"GprsParamId", "INTEGER"}}});
    // SQLite does not enforce declared lengths such as VARCHAR(8). A limit that matters has to be
    // applied before the row is written, as ModelRows::FontValues does for font names.
    t.push_back({"SerialPortParams", {{"ID", kId}, {"PortName", "VARCHAR(8)"}, {"BaudRate", "INTEGER"}}});
    t.push_back({"NetWorkParams",
                 {{"ID", kId},
                  {"Ip", "VARCHAR(60)"},
                  {"Port", "INTEGER"},
                  {"Gateway", "VARCHAR(60)"},
                  {"SubnetMask", "VARCHAR(60)"}}});
    // TGprsParamsRow lists these columns by name in its insert and its select, so changes here
    // have to be carried over there.
    t.push_back({"GprsParams",
                 {{"ID", kId},
                  {"ModemId", "VARCHAR(25)"},
                  {"Ip", "VARCHAR(60)"},
                  {"Port", "INTEGER"},
                  {"Account", "VARCHAR(60)"},
                  {"Password", "VARCHAR(60)"},
                  {"EnableAuth", "TINYINT"}}});
    t.push_back({"ControlCardInfo",
                 {{"ID", kId}, {"Model", "VARCHAR(80)"}, {"ColorCount", "INTEGER"}, {"GreyScale", "INTEGER"}}});
    // TLedFactory::LoadFromDb selects these rows by ScreenId in ID order, so the ID also fixes the
    // order of the programs within their screen.
    t.push_back({"ProgramInfo",
                 {{"ID", kId},
                  {"ScreenId", "INTEGER"},
                  {"Name", "VARCHAR(80)"},
                  {"Mode", "TINYINT"},
                  {"FlashBorderId", "INTEGER"},
                  {"ProgramParamId", "INTEGER"}}});
    // Takes the default picture type, where ScreenParams passes its own.
    t.push_back({"ProgramParams",
                 Columns({{{"ID", kId},
                           {"PlayMode", "INTEGER"},
                           {"HeartInterval", "INTEGER"},
                           {"StartDateTime", "DATETIME"},
                           {"EndDateTime", "DATETIME"},
                           {"PlayWeekDays", "INTEGER"},
                           {"EnabledDynamicBackground", "TINYINT"},
                           {"DynamicBackgroundStyle", "INTEGER"},
                           {"DynamicBackgroundSpeed", "INTEGER"}},
                          BackgroundColumns(),
                          {{"BackgroundMusicVolume", "INTEGER"}}})});
    t.push_back({"FlashBorderInfo",
                 {{"ID", kId},
                  {"Enabled", "TINYINT"},
                  {"Style", "INTEGER"},
                  {"StyleIndex", "INTEGER"},
                  {"Speed", "INTEGER"},
                  {"Direction", "INTEGER"}}});
    t.push_back({"RegionInfo",
                 {{"ID", kId}, {"ProgramId", "INTEGER"}, {"Type", "INTEGER"}, {"RegionParamId", "INTEGER"}}});
    t.push_back({"RegionParams",
                 {{"ID", kId},
                  {"Type", "INTEGER"},
                  {"RegionParamId", "INTEGER"},
                  {"RectLeft", "INTEGER"},
                  {"RectTop", "INTEGER"},
                  {"RectRight", "INTEGER"},
                  {"RectBottom", "INTEGER"},
                  {"BaseInfoId", "INTEGER"},
                  {"DisplayInfoId", "INTEGER"},
                  {"FlashBorderId", "INTEGER"},
                  {"Transparent", "TINYINT"}}});
    t.push_back({"RegionBaseInfo",
                 Columns({{{"ID", kId},
                           {"Name", "VARCHAR(80)"},
                           {"X", "INTEGER"},
                           {"Y", "INTEGER"},
                           {"Width", "INTEGER"},
                           {"Height", "INTEGER"},
                           {"BorderStyle", "tinyint"},
                           {"BorderColor", "bigint"},
                           {"RotateMode", "tinyint"}},
                          BackgroundColumns()})});
    t.push_back({"RegionDisplayInfo",
                 {{"ID", kId},
                  {"ModeIndex", "INTEGER"},
                  {"Style", "INTEGER"},
                  {"ClearMode", "INTEGER"},
                  {"Speed", "INTEGER"},
                  {"Delay", "INTEGER"}}});
    t.push_back({"TextRegionParams",
                 Columns({{{"ID", kId},
                           {"HorzAlignment", "INTEGER"},
                           {"Style", "INTEGER"},
                           {"VertAlignment", "INTEGER"},
                           {"RtfLength", "INTEGER"},
                           {"Rtf", "TEXT"}},
                          FontColumns(),
                          {{"FromMode", "tinyint"},
                           {"FromFile", "varchar(255)"},
                           {"AutoUpdate", "tinyint"},
                           {"ContinuousLeft", "tinyint"}}})});
    t.push_back({"PictureRegionList", {{"ID", kId}, {"ProgramId", "INTEGER"}, {"FileType", "tinyint"}}});
    // PictureRegionListId ties each row to its PictureRegionList parent and is covered by an
    // index. RtfVertAlignment carries a default, so a row that existed before the column was
    // added, or is inserted without naming it, reads 1 instead of null.
    t.push_back({"PictureRegionParams",
                 Columns({{{"ID", kId},
                           {"PictureRegionListId", "INTEGER"},
                           {"RtfType", "INTEGER"},
                           {"DisplayModeIndex", "INTEGER"},
                           {"DisplayDelay", "INTEGER"},
                           {"DisplaySpeed", "INTEGER"},
                           {"FileName", "VARCHAR(255)"},
                           {"FileData", "BLOB"},
                           {"DisplayPosition", "tinyint"},
                           {"VideoSelectPlayTime", "tinyint"},
                           {"VideoPlayStartTime", "bigint"},
                           {"VideoPlayTime", "bigint"},
                           {"VideoSelectCut", "tinyint"},
                           {"VideoCutX", "INTEGER"},
                           {"VideoCutY", "INTEGER"},
                           {"VideoCutRight", "INTEGER"},
                           {"VideoCutBottom", "INTEGER"},
                           {"VideoAudioVolume", "tinyint"},
                           {"VideoLength", "INTEGER"},
                           {"VideoWidth", "INTEGER"},
                           {"VideoHeight", "INTEGER"},
                           {"FirstFrameImage", "VARCHAR(255)"}},
                          FontColumns(),
                          {{"ColorInversion", "TINYINT"},
                           {"SetPageIndex", "Integer"},
                           {"Transparent", "TINYINT"},
                           {"ContinuousTop", "tinyint"},
                           {"RtfVertAlignment", "tinyint", "1"}}})});
    // The full order is ID, six font columns, seven text columns and the fourteen listed here, 28
    // in all.
    t.push_back(FontTable("ClockRegionParams",
                          ClockTextColumns({{"MultiLine", "TINYINT"},
                                            {"FieldSpace", "INTEGER"},
                                            {"DateWeekExchange", "TINYINT"},
                                            {"ShowDate", "TINYINT"},
                                            {"DateFormat", "VARCHAR(80)"},
                                            {"DateFormatIndex", "INTEGER"},
                                            {"DateColor", "BIGINT"},
                                            {"ShowWeek", "TINYINT"},
                                            {"WeekFormat", "INTEGER"},
                                            {"WeekColor", "BIGINT"},
                                            {"ShowTime", "TINYINT"},
                                            {"TimeFormat", "VARCHAR(80)"},
                                            {"TimeFormatIndex", "INTEGER"},
                                            {"TimeColor", "BIGINT"}})));
    // After Style, the columns come in pairs of a width and a colour, one pair for each kind of
    // tick and hand.
    t.push_back(FontTable("WatchRegionParams",
                          ClockTextColumns({{"Style", "INTEGER"},
                                            {"DrawHourTickWidth", "INTEGER"},
                                            {"DrawHourTickColor", "BIGINT"},
                                            {"Draw369TickWidth", "INTEGER"},
                                            {"Draw369TickColor", "BIGINT"},
                                            {"DrawMinuteTickWidth", "INTEGER"},
                                            {"DrawMinuteTickColor", "BIGINT"},
                                            {"DrawHourHandWidth", "INTEGER"},
                                            {"DrawHourHandColor", "BIGINT"},
                                            {"DrawMinuteHandWidth", "INTEGER"},
                                            {"DrawMinuteHandColor", "BIGINT"},
                                            {"DrawSecondHandWidth", "INTEGER"},
                                            {"DrawSecondHandColor", "BIGINT"}})));
    t.push_back(FontTable("TimingRegionParams",
                          ClockTextColumns({{"Mode", "INTEGER"},
                                            {"DestDateTime", "DATETIME"},
                                            {"ShowDay", "TINYINT"},
                                            {"ShowHour", "TINYINT"},
                                            {"ShowMinute", "TINYINT"},
                                            {"ShowSecond", "TINYINT"},
                                            {"NumberColor", "BIGINT"},
                                            {"UnitColor", "BIGINT"},
                                            {"TwoLine", "TINYINT"}})));
    // The smallest of the font tables: ID, the font and the text, eight columns together.
    t.push_back(FontTable("FlashTextRegionParams", {{"Text", "TEXT"}}));
    // Lists Text and EnabledText itself because ClockTextColumns would also bring in the text
    // rectangle and TimeDelt, which this table does not have.
    t.push_back(FontTable("TempretureRegionParams",
                          {{"Text", "TEXT"},
                           {"EnabledText", "TINYINT"},
                           {"Mode", "INTEGER"},
                           {"Delt", "REAL"},
                           {"NumberColor", "BIGINT"},
                           {"UnitColor", "BIGINT"},
                           {"TwoLine", "TINYINT"},
                           {"ModeText", "TEXT"}}));
    t.push_back(MusicTable("ScreenBackgroundMusic", "ScreenId"));
    t.push_back(MusicTable("ProgramBackgroundMusic", "ProgramId"));
    return t;
}

QString ColumnDefinition(const TDbColumn &column)
{
    // Brackets quote the name, so one that is also an SQL keyword, such as Left in ScreenParams,
    // still reads as a column. UseAutoDotFrequency becomes "[UseAutoDotFrequency] TINYINT DEFAULT
    // 1".
    QString text = QLatin1Char('[') + QLatin1String(column.name) + QStringLiteral("] ")
                   + QLatin1String(column.type);
    // The default is pasted in as raw SQL, so a text default would have to bring its own quotes. A
    // null pointer means no DEFAULT clause, and the column then defaults to null.
    if (column.defaultValue)
        text += QStringLiteral(" DEFAULT ") + QLatin1String(column.defaultValue);
    return text;
}

} // namespace

const std::vector<TDbTable> &TDbSchema::Tables()
{
    // Built on the first call, which C++ makes safe when threads race for it, and constant
    // afterwards. FindTable depends on that: its pointers would dangle if the vector ever grew or
    // were rebuilt.
    static const std::vector<TDbTable> tables = BuildTables();
    return tables;
}

// Fills two maps on the first call, one keyed by the exact name and one by its lower-case form,
// both pointing at the entries of Tables. Two tables whose names differ just in case would collide
// in the second map, and the later one would win.
const TDbTable *TDbSchema::FindTable(const QString &name)
{
    // Asked once per row a save writes (for its next ID): a lookup, not a search, and the
    // name as the program spells it needs no lower-case copy.
    static const auto [exact, folded] = [] {
        std::pair<QHash<QString, const TDbTable *>, QHash<QString, const TDbTable *>> names;
        for (const TDbTable &table : Tables()) {
            names.first.insert(QString::fromLatin1(table.name), &table);
            names.second.insert(QString::fromLatin1(table.name).toLower(), &table);
        }
        return names;
    }();
    // "ProgramInfo" is answered here without a lower-case copy; "programinfo" misses and is found
    // through the folded map below.
    if (const TDbTable *table = exact.value(name, nullptr))
        return table;
    return folded.value(name.toLower(), nullptr);
}

const std::vector<TDbIndex> &TDbSchema::Indexes()
{
    // Each entry gives the index name, its table and the parent column. The last two have to match
    // names in BuildTables, since nothing checks them before the statement runs.
    static const std::vector<TDbIndex> indexes = {
        {"ScreenParamsByScreen", "ScreenParams", "ScreenId"},
        {"ProgramInfoByScreen", "ProgramInfo", "ScreenId"},
        {"RegionInfoByProgram", "RegionInfo", "ProgramId"},
        {"PictureRegionParamsByList", "PictureRegionParams", "PictureRegionListId"},
    };
    return indexes;
}

QString TDbSchema::CreateStatement(const TDbIndex &index)
{
    // Gives, for example, CREATE INDEX IF NOT EXISTS [RegionInfoByProgram] ON [RegionInfo]
    // ([ProgramId], [ID]). With ID second, a query for one parent ordered by ID can read straight
    // from the index without sorting. The table has to exist before this runs.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS [") + QLatin1String(index.name) + QStringLiteral("] ON [")
           + QLatin1String(index.table) + QStringLiteral("] ([") + QLatin1String(index.parentColumn)
           + QStringLiteral("], [ID])");
}

QString TDbSchema::CreateStatement(const TDbTable &table, bool temporary)
{
    QStringList columns;
    for (const TDbColumn &column : table.columns)
        columns << ColumnDefinition(column);
    // IF NOT EXISTS makes the statement repeatable, but it leaves an existing table untouched even
    // when that table lacks newer columns. Those have to be added with AddColumnStatement.
    return (temporary ? QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS [") : QStringLiteral("CREATE TABLE IF NOT EXISTS ["))
           + QLatin1String(table.name)
           + QStringLiteral("] (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString TDbSchema::AddColumnStatement(const TDbTable &table, const TDbColumn &column)
{
    // SQLite has no IF NOT EXISTS for ADD COLUMN and reports an error for a duplicate, so the
    // caller must first know that the column is missing. Existing rows take the column's default,
    // or null without one. A primary key cannot be added this way, so the ID column has to come
    // from CREATE TABLE.
    return QStringLiteral("ALTER TABLE [") + QLatin1String(table.name)
           + QStringLiteral("] ADD COLUMN ") + ColumnDefinition(column);
}
