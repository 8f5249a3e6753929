/*
 * Converts a table to and from its JSON file. Save and Load handle the disk and leave the format
 * to ToJson and FromJson, which build on paired helpers for colours, alignments, edges and cells.
 * Each pair must agree on its keys and words, or a saved value comes back as a default. Reading is
 * lenient about single values but throws when the text is not JSON or lacks the format marker.
 */
#include "uGridFile.h"

#include "services/uTableTexts.h"
#include "uTextException.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Written into each file and required on reading, so changing it would shut out the files already
// saved.
const QString Format = QStringLiteral("pavix-table");

// The "#rrggbb" form carries no alpha, so a colour is read back opaque.
QString ColourText(QRgb colour) { return QColor(colour).name(QColor::HexRgb); }

// A missing or non-string value reads as an empty text, which is no valid colour, and so ends in
// the fallback like a misspelt one.
QRgb ColourOf(const QJsonValue &value, QRgb fallback)
{
    const QColor colour = QColor::fromString(value.toString());
    return colour.isValid() ? colour.rgb() : fallback;
}

QString AlignText(TGridAlign align)
{
    switch (align) {
    case TGridAlign::Centre: return QStringLiteral("centre");
    case TGridAlign::End: return QStringLiteral("end");
    default: return QStringLiteral("start");
    }
}

// Words must match those of AlignText exactly, case included; any other value keeps the fallback.
TGridAlign AlignOf(const QJsonValue &value, TGridAlign fallback)
{
    const QString text = value.toString();
    if (text == QLatin1String("start"))
        return TGridAlign::Start;
    if (text == QLatin1String("centre"))
        return TGridAlign::Centre;
    if (text == QLatin1String("end"))
        return TGridAlign::End;
    return fallback;
}

QJsonObject EdgeJson(const TGridBorder &border)
{
    return {{QStringLiteral("width"), border.Width}, {QStringLiteral("color"), ColourText(border.Color)}};
}

TGridBorder EdgeOf(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    TGridBorder border;
    // Width 40 becomes 16, and -3 or a missing width becomes 0, which means no line. A cell
    // without this edge at all arrives here as an empty object and gets no border either.
    border.Width = std::clamp(o.value(QStringLiteral("width")).toInt(0), 0, 16);
    border.Color = ColourOf(o.value(QStringLiteral("color")), border.Color);
    return border;
}

QJsonObject CellJson(const TGridCell &c)
{
    return {
        {QStringLiteral("text"), c.Text},
        {QStringLiteral("font"), c.FontName},
        {QStringLiteral("size"), c.FontSize},
        {QStringLiteral("bold"), c.Bold},
        {QStringLiteral("italic"), c.Italic},
        {QStringLiteral("underline"), c.Underline},
        {QStringLiteral("color"), ColourText(c.TextColor)},
        {QStringLiteral("background"), ColourText(c.Background)},
        {QStringLiteral("align"), AlignText(c.HorzAlign)},
        {QStringLiteral("valign"), AlignText(c.VertAlign)},
        {QStringLiteral("left"), EdgeJson(c.Left)},
        {QStringLiteral("top"), EdgeJson(c.Top)},
        {QStringLiteral("right"), EdgeJson(c.Right)},
        {QStringLiteral("bottom"), EdgeJson(c.Bottom)},
    };
}

TGridCell CellOf(const QJsonObject &o)
{
    // Starts from the default cell and passes its own values as fallbacks, so a key left out of
    // the file keeps the default set in TGridCell.
    TGridCell c;
    c.Text = o.value(QStringLiteral("text")).toString();
    const QString font = o.value(QStringLiteral("font")).toString();
    if (!font.isEmpty())
        c.FontName = font;
    // A missing size keeps 12, while 0 becomes 1 and 500 becomes 200.
    c.FontSize = std::clamp(o.value(QStringLiteral("size")).toInt(c.FontSize), 1, 200);
    c.Bold = o.value(QStringLiteral("bold")).toBool();
    c.Italic = o.value(QStringLiteral("italic")).toBool();
    c.Underline = o.value(QStringLiteral("underline")).toBool();
    c.TextColor = ColourOf(o.value(QStringLiteral("color")), c.TextColor);
    c.Background = ColourOf(o.value(QStringLiteral("background")), c.Background);
    c.HorzAlign = AlignOf(o.value(QStringLiteral("align")), c.HorzAlign);
    c.VertAlign = AlignOf(o.value(QStringLiteral("valign")), c.VertAlign);
    c.Left = EdgeOf(o.value(QStringLiteral("left")));
    c.Top = EdgeOf(o.value(QStringLiteral("top")));
    c.Right = EdgeOf(o.value(QStringLiteral("right")));
    c.Bottom = EdgeOf(o.value(QStringLiteral("bottom")));
    return c;
}

} // namespace

QByteArray TGridFile::ToJson(const TGridTable &table)
{
    QJsonArray widths;
    for (int c = 0; c < table.ColumnCount(); ++c)
        widths.append(table.ColumnWidth(c));
    QJsonArray heights;
    QJsonArray rows;
    // Heights and cell rows are filled in the same pass, so entry r of both arrays belongs to the
    // same row.
    for (int r = 0; r < table.RowCount(); ++r) {
        heights.append(table.RowHeight(r));
        QJsonArray cells;
        for (int c = 0; c < table.ColumnCount(); ++c)
            cells.append(CellJson(table.Cell(r, c)));
        rows.append(cells);
    }
    const QJsonObject root{{QStringLiteral("format"), Format},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("columnWidths"), widths},
                           {QStringLiteral("rowHeights"), heights},
                           {QStringLiteral("cells"), rows}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

TGridTable TGridFile::FromJson(const QByteArray &json, const QString &fileName)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Text that is valid JSON but not an object gives an empty object here, which then fails the
    // format check.
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("format")).toString() != Format)
        throw TTextException(TableTexts::NotATableFile.Text({fileName}));
    const QJsonArray widths = root.value(QStringLiteral("columnWidths")).toArray();
    const QJsonArray heights = root.value(QStringLiteral("rowHeights")).toArray();
    // The two size arrays alone decide the dimensions, and the constructor cuts them to the
    // table's limits. The loops below run to the table's own counts, so 1200 heights give 1000
    // rows and the rest are ignored.
    TGridTable table(static_cast<int>(heights.size()), static_cast<int>(widths.size()));
    for (int c = 0; c < table.ColumnCount(); ++c)
        table.SetColumnWidth(c, widths[c].toInt(TGridTable::DefaultColumnWidth));
    const QJsonArray rows = root.value(QStringLiteral("cells")).toArray();
    for (int r = 0; r < table.RowCount(); ++r) {
        // The default replaces only a value that is no integer. A height of 0 goes through to
        // SetRowHeight, which raises it to 1.
        table.SetRowHeight(r, heights[r].toInt(TGridTable::DefaultRowHeight));
        // A row beyond the end of the array reads as empty, so its cells stay at their defaults.
        const QJsonArray cells = rows.at(r).toArray();
        // Stops at the shorter of the two: a short row leaves its last cells at their defaults,
        // and surplus cells are dropped.
        for (int c = 0; c < table.ColumnCount() && c < cells.size(); ++c)
            table.SetCell(r, c, CellOf(cells[c].toObject()));
    }
    return table;
}

TGridTable TGridFile::Load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TTextException(TableTexts::TableUnreadable.Text({fileName, file.errorString()}));
    return FromJson(file.readAll(), fileName);
}

void TGridFile::Save(const TGridTable &table, const QString &fileName)
{
    QSaveFile file(fileName);
    const QByteArray json = ToJson(table);
    // The order counts: commit runs only after all bytes were accepted, and only commit replaces
    // the target. On a failure at any of the three steps, the previous file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw TTextException(TableTexts::TableUnsaved.Text({fileName, file.errorString()}));
}
