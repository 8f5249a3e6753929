/*
 * Turns the readable text of a card-model table into records and, through Generate, into the
 * stored bytes. Parse goes over the lines once: a key line sets the table's key, the first other
 * line becomes a map from column name to field position, and each later line is read through that
 * map into one record. A single static column list drives both the header check and the reading of
 * the numbers, so the two cannot disagree. Reading stops at the first bad line; Parse adds its
 * number to the reason and ReadFile puts the path in front.
 */
#include "config/uCardModelTable.h"

#include "config/uCardModelFile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <functional>
#include <limits>

namespace {

using TSetter = std::function<void(TCardModelInfo &, int64_t)>;

// One numeric column: the range its value must lie in, both ends included, and the setter that
// stores it. Most setters narrow to int32_t without a check of their own, so max has to keep the
// value inside the field's type.
struct TColumn
{
    const char *name;
    int64_t min;
    int64_t max;
    TSetter set;
};

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// The name column is not in this list because it is text; ReadHeader counts it separately. Values
// are checked in this order, not in file order, so of two bad values on a line the one listed
// earlier here is reported. Grey levels become modes on the way in: 32 gives 1, 256 gives 2 and 0
// stays 0.
const std::vector<TColumn> &Columns()
{
    static const std::vector<TColumn> columns{
        {"colours", 1, 3, [](TCardModelInfo &m, int64_t v) { m.ColorCount = int32_t(v); }},
        {"grey", 0, 256,
         [](TCardModelInfo &m, int64_t v) { m.GreyMode = v == 32    ? 1
                                                         : v == 256 ? 2
                                                                    : 0; }},
        {"width", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxWidth = int32_t(v); }},
        {"height", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxHeight = int32_t(v); }},
        {"pixels", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxPixels = int32_t(v); }},
        {"storageKiB", 0, std::numeric_limits<int64_t>::max(),
         [](TCardModelInfo &m, int64_t v) { m.StorageKiB = v; }},
        {"programs", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxPrograms = int32_t(v); }},
        {"regions", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxRegions = int32_t(v); }},
        {"animatedBackground", 0, 1,
         [](TCardModelInfo &m, int64_t v) { m.AllowAnimatedBackground = v != 0; }},
        {"flashText", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowFlashText = v != 0; }},
        {"maxFlashText", 0, kInt32Max,
         [](TCardModelInfo &m, int64_t v) { m.MaxFlashText = int32_t(v); }},
        {"picture", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowPicture = v != 0; }},
        {"maxPicture", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxPicture = int32_t(v); }},
        {"text", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowText = v != 0; }},
        {"maxText", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxText = int32_t(v); }},
        {"watch", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowWatch = v != 0; }},
        {"maxWatch", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxWatch = int32_t(v); }},
        {"clock", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowClock = v != 0; }},
        {"maxClock", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxClock = int32_t(v); }},
        {"maxTiming", 0, kInt32Max, [](TCardModelInfo &m, int64_t v) { m.MaxTiming = int32_t(v); }},
        {"maxTemperature", 0, kInt32Max,
         [](TCardModelInfo &m, int64_t v) { m.MaxTemperature = int32_t(v); }},
        {"overlap", 0, 1, [](TCardModelInfo &m, int64_t v) { m.AllowOverlap = v != 0; }},
        {"bigEndianPixels", 0, 1, [](TCardModelInfo &m, int64_t v) { m.BigEndianPixels = v != 0; }},
    };
    return columns;
}

QString AtLine(int line, const QString &what)
{
    // The number is filled in before the reason, so a percent sign inside the reason is not taken
    // for a placeholder.
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

// A "0x" prefix selects hexadecimal, so "0x1F" and "31" both give 31. The key is written even when
// the result is false: "300" leaves 44 in it, so callers must look at the result first.
bool ParseKey(const QString &value, uint8_t &key)
{
    bool ok = false;
    const uint v = value.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                       ? value.mid(2).toUInt(&ok, 16)
                       : value.toUInt(&ok, 10);
    key = uint8_t(v);
    return ok && v <= 0xFF;
}

// Column positions of the header line; false when one is missing or unknown.
bool ReadHeader(const QStringList &fields, QHash<QString, int> &at, QString &error)
{
    for (int i = 0; i < fields.size(); ++i) {
        // A repeated column would leave a record one field longer than the header knows,
        // and its values would be read from places past the field list.
        if (at.contains(fields.at(i))) {
            error = QStringLiteral("repeated column \"%1\"").arg(fields.at(i));
            return false;
        }
        at.insert(fields.at(i), i);
    }
    if (!at.contains(QStringLiteral("name"))) {
        error = QStringLiteral("no column \"name\"");
        return false;
    }
    for (const TColumn &c : Columns()) {
        if (!at.contains(QString::fromLatin1(c.name))) {
            error = QStringLiteral("no column \"%1\"").arg(QString::fromLatin1(c.name));
            return false;
        }
    }
    // By now the required names are all present and none repeats, so a different count can only
    // mean a name that is not in the list. The extra 1 is the name column.
    if (at.size() != qsizetype(Columns().size()) + 1) {
        error = QStringLiteral("unknown column");
        return false;
    }
    return true;
}

// Fields are found by column name, which leaves the column order to the file. A failure can leave
// m partly filled; Parse drops it by returning before the record is added.
bool ReadRecord(const QStringList &fields, const QHash<QString, int> &at, TCardModelInfo &m,
                QString &error)
{
    // Equal counts keep every position stored in the map inside the field list. Fields are split
    // at blanks, so a name containing a blank gives one field too many and fails here.
    if (fields.size() != at.size()) {
        error = QStringLiteral("%1 fields, %2 columns").arg(fields.size()).arg(at.size());
        return false;
    }
    m.Name = fields.at(at.value(QStringLiteral("name")));
    if (m.Name.size() > TCardModelInfo::kNameUnits) {
        error = QStringLiteral("name longer than %1 characters").arg(TCardModelInfo::kNameUnits);
        return false;
    }
    for (const TColumn &c : Columns()) {
        const QString column = QString::fromLatin1(c.name);
        bool ok = false;
        const qlonglong v = fields.at(at.value(column)).toLongLong(&ok, 10);
        // A number too large for 64 bits already clears ok, so overflow is refused along with text
        // that is no number.
        if (!ok || v < c.min || v > c.max) {
            error = QStringLiteral("%1 is not a number from %2 to %3").arg(column).arg(c.min).arg(c.max);
            return false;
        }
        c.set(m, v);
    }
    return true;
}

} // namespace

// The table is emptied first, and after a failure it may still hold the key and records read
// before the bad line. It is complete only when the result is true.
bool TCardModelTable::Parse(const QString &text, TTable &table, QString &error)
{
    table = TTable();
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, int> at;
    bool haveKey = false;
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of a Windows line ending, and outer blanks
        // that would otherwise become empty fields in the split.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString why;
        // The key line may stand anywhere, even below the records, and a later one replaces an
        // earlier one. The equals sign tells it from an ordinary line that merely begins with
        // "key".
        if (line.startsWith(QStringLiteral("key")) && line.contains(QLatin1Char('='))) {
            haveKey = ParseKey(line.section(QLatin1Char('='), 1).trimmed(), table.key);
            if (!haveKey) {
                error = AtLine(i + 1, QStringLiteral("key is not a byte value"));
                return false;
            }
            continue;
        }
        const QStringList fields = line.split(blanks);
        // The map is empty only until a header has been accepted, so this branch succeeds once and
        // every later line is a record.
        if (at.isEmpty()) {
            if (!ReadHeader(fields, at, why)) {
                error = AtLine(i + 1, why);
                return false;
            }
            continue;
        }
        TCardModelInfo record;
        if (!ReadRecord(fields, at, record, why)) {
            error = AtLine(i + 1, why);
            return false;
        }
        table.records.push_back(record);
    }
    // These two faults belong to the whole text and carry no line number. When both the key and
    // the records are missing, the key is reported.
    if (!haveKey || table.records.empty()) {
        error = haveKey ? QStringLiteral("no record") : QStringLiteral("no key line");
        return false;
    }
    return true;
}

bool TCardModelTable::ReadFile(const QString &path, TTable &table, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!Parse(QString::fromUtf8(file.readAll()), table, error)) {
        error = path + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}

// When the source cannot be read or parsed, stored keeps its former content.
bool TCardModelTable::Generate(const QString &sourcePath, QByteArray &stored, QString &error)
{
    TTable table;
    if (!ReadFile(sourcePath, table, error))
        return false;
    stored = TCardModelFile::Encode(table.records, table.key);
    return true;
}
