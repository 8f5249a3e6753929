#include "office/formats/uFlatOdfEditor.h"

#include "office/formats/uXmlRewrite.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using namespace XmlRewrite;

// The prefixes LibreOffice writes; flat files are only ever read back from its own output.
const QString PageProperties = QStringLiteral("style:page-layout-properties");

QString Points(double value) { return QString::number(value, 'f', 2) + QStringLiteral("pt"); }

void SetGeometry(QXmlStreamAttributes &a, const TFlatOdfEditor::TPageGeometry &page)
{
    Set(a, QStringLiteral("fo:page-width"), Points(page.WidthPt));
    Set(a, QStringLiteral("fo:page-height"), Points(page.HeightPt));
    Set(a, QStringLiteral("style:print-orientation"),
        page.WidthPt > page.HeightPt ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    Remove(a, QStringLiteral("fo:margin"));
    for (const char *side : {"top", "bottom", "left", "right"})
        Set(a, QStringLiteral("fo:margin-") + QLatin1String(side), QStringLiteral("0pt"));
}

// A length as OpenDocument writes it ("6.25in", "17cm", "482pt"), in points; negative when
// it is none of these.
double LengthPt(const QString &length)
{
    static const std::pair<const char *, double> units[] = {{"pt", 1.0},
                                                            {"in", 72.0},
                                                            {"cm", 72.0 / 2.54},
                                                            {"mm", 72.0 / 25.4},
                                                            {"pc", 12.0},
                                                            {"px", 0.75}};
    const QString text = length.trimmed();
    for (const auto &[unit, points] : units)
        if (text.endsWith(QLatin1String(unit))) {
            bool ok = false;
            const double value = text.chopped(2).toDouble(&ok);
            return ok ? value * points : -1;
        }
    return -1;
}

// The width a table asks for, in points: its own, else its share of the page (a table
// that gives only a share, as one of a web page's that spans the page); 0 when none.
double TableWidthPt(const QXmlStreamAttributes &a, double pageWidthPt)
{
    const double width = LengthPt(Value(a, QStringLiteral("style:width")));
    if (width > 0)
        return width;
    const QString share = Value(a, QStringLiteral("style:rel-width")).trimmed();
    bool ok = false;
    const double percent = share.endsWith(QLatin1Char('%')) ? share.chopped(1).toDouble(&ok) : 0;
    return ok && percent > 0 ? pageWidthPt * percent / 100 : 0;
}

// A table wider than the page is narrowed to it, with room for its right border, which
// would lie on the page's edge; the office program shares the new width among the columns
// as they shared the old one.
void FitTable(QXmlStreamAttributes &a, double pageWidthPt)
{
    constexpr double BorderRoomPt = 3;
    const double width = TableWidthPt(a, pageWidthPt);
    if (width <= 0)
        return;
    double left = std::max(0.0, LengthPt(Value(a, QStringLiteral("fo:margin-left"))));
    double right = std::max(0.0, LengthPt(Value(a, QStringLiteral("fo:margin-right"))));
    if (width + left + right <= pageWidthPt)
        return;
    // Indents that leave the table less than half the page go.
    if (left + right > pageWidthPt / 2) {
        left = right = 0;
        Set(a, QStringLiteral("fo:margin-left"), Points(0));
        Set(a, QStringLiteral("fo:margin-right"), Points(0));
    }
    const double fitted = std::max(pageWidthPt - left - right - BorderRoomPt, pageWidthPt / 4);
    Set(a, QStringLiteral("style:width"), Points(fitted));
    // A share of the page sizes the table over its width: it becomes the share that fits
    // (the columns keep their shares only while the table has one).
    if (a.hasAttribute(QLatin1String("style:rel-width")))
        Set(a, QStringLiteral("style:rel-width"), QString::number(static_cast<int>(fitted * 100 / pageWidthPt)) + QLatin1Char('%'));
}

QString BorderInRed(const QString &border)
{
    if (border.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return border;
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{6}"));
    QString red = border;
    if (red.contains(colour))
        red.replace(colour, QStringLiteral("#ff0000"));
    else
        red += QStringLiteral(" #ff0000");
    return red;
}

// A header or footer where its author put it, on the page's edge next to the text: the
// distances a word processor keeps for paper (its height before the text, the spacing to
// the body) would be bands of nothing on a board's page.
void SetHeaderOnEdge(QXmlStreamAttributes &a)
{
    Remove(a, QStringLiteral("svg:height"));
    Set(a, QStringLiteral("fo:min-height"), Points(0));
    Set(a, QStringLiteral("fo:margin-top"), Points(0));
    Set(a, QStringLiteral("fo:margin-bottom"), Points(0));
}

} // namespace

bool TFlatOdfEditor::SetTextPages(QByteArray &document, const TPageGeometry &page)
{
    return Rewrite(document, [&](const QString &name, QXmlStreamAttributes &a) {
        if (name == PageProperties)
            SetGeometry(a, page);
        else if (name == QLatin1String("style:header-footer-properties"))
            SetHeaderOnEdge(a);
        else if (name == QLatin1String("style:table-properties"))
            FitTable(a, page.WidthPt);
    });
}

namespace {

struct TSheets
{
    QStringList Names;
    QString ActiveName; // named by the view settings
    int Count() const { return static_cast<int>(Names.size()); }
    int Active() const { return ActiveName.isEmpty() ? -1 : static_cast<int>(Names.indexOf(ActiveName)); }
};

bool IsSheet(QStringView name, QStringView parent)
{
    return name == QLatin1String("table:table") && parent == QLatin1String("office:spreadsheet");
}

TSheets SheetsOf(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    TSheets sheets;
    QStringList open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && !open.isEmpty())
            open.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.qualifiedName().toString();
        if (name == QLatin1String("config:config-item")
            && reader.attributes().value(QLatin1String("config:name")) == QLatin1String("ActiveTable")) {
            if (sheets.ActiveName.isEmpty())
                sheets.ActiveName = reader.readElementText();
            continue; // its end was read with the text
        }
        if (IsSheet(name, open.isEmpty() ? QString() : open.last()))
            sheets.Names << reader.attributes().value(QLatin1String("table:name")).toString();
        open << name;
    }
    return sheets;
}

qint64 Repeat(const QXmlStreamAttributes &a, QLatin1String name)
{
    bool ok = false;
    const qint64 n = a.value(name).toLongLong(&ok);
    return ok ? std::clamp<qint64>(n, 1, qint64(1) << 20) : 1;
}

// Where a sheet's cells hold something, walked row by row and cell by cell.
class TUsedRangeReader
{
public:
    TFlatOdfEditor::TRange Read(const QByteArray &document, int sheet)
    {
        QXmlStreamReader reader(document);
        reader.setNamespaceProcessing(false);
        QStringList open;
        int sheets = 0;
        int inSheet = -1; // depth of the sheet's element while inside it
        int inCell = -1;  // depth of the cell's element while inside it
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QString name = reader.qualifiedName().toString();
                const int depth = static_cast<int>(open.size());
                if (IsSheet(name, open.isEmpty() ? QString() : open.last()) && sheets++ == sheet)
                    inSheet = depth;
                else if (inSheet >= 0 && inCell < 0)
                    StartInSheet(name, reader.attributes(), depth, inCell);
                else if (inCell >= 0 && name.startsWith(QLatin1String("draw:")))
                    m_cellUsed = true;
                open << name;
            } else if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
                open.removeLast();
                const int depth = static_cast<int>(open.size());
                if (depth == inCell)
                    EndCell(inCell);
                else if (depth == inSheet)
                    break;
                else if (inSheet >= 0 && inCell < 0 && reader.qualifiedName() == QLatin1String("table:table-row"))
                    EndRow();
            } else if (token == QXmlStreamReader::Characters && inCell >= 0 && !reader.isWhitespace()) {
                m_cellUsed = true;
            }
        }
        return m_range;
    }

private:
    void StartInSheet(const QString &name, const QXmlStreamAttributes &a, int depth, int &inCell)
    {
        if (name == QLatin1String("table:table-row")) {
            m_rowRepeat = Repeat(a, QLatin1String("table:number-rows-repeated"));
            m_column = 0;
        } else if (name == QLatin1String("table:table-cell") || name == QLatin1String("table:covered-table-cell")) {
            inCell = depth;
            m_cellRepeat = Repeat(a, QLatin1String("table:number-columns-repeated"));
            m_cellUsed = a.hasAttribute(QLatin1String("office:value-type"));
        }
    }

    void EndCell(int &inCell)
    {
        inCell = -1;
        if (m_cellUsed) {
            TFlatOdfEditor::TRange &r = m_range;
            const qint64 lastColumn = m_column + m_cellRepeat - 1, lastRow = m_row + m_rowRepeat - 1;
            r.FirstRow = r.IsEmpty() ? m_row : std::min(r.FirstRow, m_row);
            r.FirstColumn = r.FirstColumn < 0 ? m_column : std::min(r.FirstColumn, m_column);
            r.LastRow = std::max(r.LastRow, lastRow);
            r.LastColumn = std::max(r.LastColumn, lastColumn);
        }
        m_column += m_cellRepeat;
    }

    void EndRow() { m_row += m_rowRepeat; }

    TFlatOdfEditor::TRange m_range;
    qint64 m_row = 0, m_column = 0, m_rowRepeat = 1, m_cellRepeat = 1;
    bool m_cellUsed = false;
};

// "A", ..., "Z", "AA", ...: a column as a cell address names it.
QString ColumnName(qint64 column)
{
    QString name;
    for (qint64 c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + static_cast<char16_t>((c - 1) % 26)));
    return name;
}

QString CellAddress(const QString &sheet, qint64 row, qint64 column)
{
    QString quoted = sheet;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QStringLiteral("'.") + ColumnName(column) + QString::number(row + 1);
}

} // namespace

int TFlatOdfEditor::ActiveSheetOf(const QByteArray &document) { return SheetsOf(document).Active(); }

QString TFlatOdfEditor::ActiveSheetName(const QByteArray &document) { return SheetsOf(document).ActiveName; }

QStringList TFlatOdfEditor::SheetNames(const QByteArray &document) { return SheetsOf(document).Names; }

TFlatOdfEditor::TRange TFlatOdfEditor::UsedRange(const QByteArray &document, int sheet)
{
    return TUsedRangeReader().Read(document, sheet);
}

int TFlatOdfEditor::SetSheetPage(QByteArray &document, const TPageGeometry &page, int activeSheet)
{
    const TSheets sheets = SheetsOf(document);
    int shown = activeSheet >= 0 ? activeSheet : sheets.Active();
    if (shown < 0 || shown >= sheets.Count())
        shown = 0;
    // The page shows what the sheet holds, not the empty rows and columns before it.
    const TRange used = UsedRange(document, shown);
    const QString sheetName = sheets.Names.value(shown);
    int index = 0;
    const bool ok = Rewrite(document, [&](const QString &name, QXmlStreamAttributes &a) {
        if (name == PageProperties) {
            SetGeometry(a, page);
            // Printed at its own size: a sheet shrunk to one page of a board is a few
            // pixels high; one larger than a page goes on as many as it needs.
            for (const char *scale : {"style:scale-to", "style:scale-to-X", "style:scale-to-Y", "style:scale-to-pages",
                                      "loext:scale-to-X", "loext:scale-to-Y"})
                Remove(a, QLatin1String(scale));
            QStringList print = Value(a, QStringLiteral("style:print")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // What the sheet shows on screen: its grid lines too.
            if (!print.contains(QLatin1String("grid")))
                print.prepend(QStringLiteral("grid"));
            Set(a, QStringLiteral("style:print"), print.join(QLatin1Char(' ')));
        } else if (name == QLatin1String("style:header") || name == QLatin1String("style:footer")
                   || name == QLatin1String("style:header-left") || name == QLatin1String("style:footer-left")) {
            Set(a, QStringLiteral("style:display"), QStringLiteral("false"));
        } else if (name == QLatin1String("table:table") && Value(a, QStringLiteral("table:name")) == sheets.Names.value(index)) {
            Remove(a, QStringLiteral("table:print"));
            if (index++ != shown)
                Set(a, QStringLiteral("table:print"), QStringLiteral("false"));
            else if (!used.IsEmpty())
                Set(a, QStringLiteral("table:print-ranges"),
                    CellAddress(sheetName, used.FirstRow, used.FirstColumn) + QLatin1Char(':')
                        + CellAddress(sheetName, used.LastRow, used.LastColumn));
        }
    });
    return ok ? shown : -1;
}

bool TFlatOdfEditor::MakeTableBordersRed(QByteArray &document)
{
    return Rewrite(document, [](const QString &name, QXmlStreamAttributes &a) {
        if (name != QLatin1String("style:table-cell-properties"))
            return;
        for (const char *side : {"fo:border", "fo:border-left", "fo:border-right", "fo:border-top", "fo:border-bottom"}) {
            const QString key = QLatin1String(side);
            const QString border = Value(a, key);
            if (!border.isEmpty())
                Set(a, key, BorderInRed(border));
        }
    });
}
