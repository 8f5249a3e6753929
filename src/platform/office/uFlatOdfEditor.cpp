/*
 * Changes the page setup and table borders of flat ODF documents by giving Rewrite handlers that
 * edit attributes. Text documents get a new page geometry; spreadsheets are also scaled to one
 * page and reduced to one printed sheet. That sheet has to be known before the rewrite starts, so
 * SheetsOf reads the document once beforehand. Documents are edited in place and stay unchanged
 * when Rewrite fails.
 */
#include "uFlatOdfEditor.h"

#include "uXmlRewrite.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

using namespace XmlRewrite;

// The prefixes LibreOffice writes; flat files are only ever read back from its own output.
const QString PageProperties = QStringLiteral("style:page-layout-properties");

// Two decimals with a point in any locale: 595.276 becomes "595.28pt".
QString Points(double value) { return QString::number(value, 'f', 2) + QStringLiteral("pt"); }

void SetGeometry(QXmlStreamAttributes &a, const TFlatOdfEditor::TPageGeometry &page)
{
    Set(a, QStringLiteral("fo:page-width"), Points(page.WidthPt));
    Set(a, QStringLiteral("fo:page-height"), Points(page.HeightPt));
    Set(a, QStringLiteral("style:print-orientation"),
        page.WidthPt > page.HeightPt ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    // The shorthand is removed so that it cannot compete with the four zero margins set next.
    Remove(a, QStringLiteral("fo:margin"));
    for (const char *side : {"top", "bottom", "left", "right"})
        Set(a, QStringLiteral("fo:margin-") + QLatin1String(side), QStringLiteral("0pt"));
}

QString BorderInRed(const QString &border)
{
    // "none" is kept as it is, since adding a colour would no longer describe a missing border.
    if (border.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return border;
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{6}"));
    // "0.05pt solid #000000" becomes "0.05pt solid #ff0000"; a border without a colour, such as
    // "0.05pt solid", gets the red appended.
    QString red = border;
    if (red.contains(colour))
        red.replace(colour, QStringLiteral("#ff0000"));
    else
        red += QStringLiteral(" #ff0000");
    return red;
}

} // namespace

bool TFlatOdfEditor::SetTextPages(QByteArray &document, const TPageGeometry &page)
{
    return Rewrite(document, [&](const QString &name, QXmlStreamAttributes &a) {
        if (name == PageProperties)
            SetGeometry(a, page);
    });
}

namespace {

// Active is an index in document order; it stays -1 when no active table is named or the name fits
// no table.
struct TSheets
{
    int Count = 0;
    int Active = -1; // named by the view settings
};

TSheets SheetsOf(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    QString active;
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.qualifiedName();
        if (name == QLatin1String("config:config-item")
            && reader.attributes().value(QLatin1String("config:name")) == QLatin1String("ActiveTable")) {
            // The first ActiveTable item with text counts. Reading its text also moves the reader
            // to the end of that element.
            if (active.isEmpty())
                active = reader.readElementText();
        } else if (name == QLatin1String("table:table")) {
            names << reader.attributes().value(QLatin1String("table:name")).toString();
        }
    }
    return {static_cast<int>(names.size()), active.isEmpty() ? -1 : static_cast<int>(names.indexOf(active))};
}

} // namespace

int TFlatOdfEditor::ActiveSheetOf(const QByteArray &document) { return SheetsOf(document).Active; }

int TFlatOdfEditor::SetSheetPage(QByteArray &document, const TPageGeometry &page, int activeSheet)
{
    const TSheets sheets = SheetsOf(document);
    // The caller's index goes before the document's own setting. One that is out of range falls
    // back to the first sheet, not to that setting: 5 in a document of three sheets gives 0.
    int shown = activeSheet >= 0 ? activeSheet : sheets.Active;
    if (shown < 0 || shown >= sheets.Count)
        shown = 0;
    // Counts table:table elements in the order SheetsOf listed them, so that it can be compared
    // with the chosen index.
    int index = 0;
    const bool ok = Rewrite(document, [&](const QString &name, QXmlStreamAttributes &a) {
        if (name == PageProperties) {
            SetGeometry(a, page);
            // The other scaling attributes go, leaving the fit to one page as the only scaling
            // rule.
            Remove(a, QStringLiteral("style:scale-to"));
            Remove(a, QStringLiteral("style:scale-to-X"));
            Remove(a, QStringLiteral("style:scale-to-Y"));
            Set(a, QStringLiteral("style:scale-to-pages"), QStringLiteral("1"));
            // A missing attribute gives an empty list and ends as "grid"; "objects charts" becomes
            // "grid objects charts".
            QStringList print = Value(a, QStringLiteral("style:print")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // What the sheet shows on screen: its grid lines too.
            if (!print.contains(QLatin1String("grid")))
                print.prepend(QStringLiteral("grid"));
            Set(a, QStringLiteral("style:print"), print.join(QLatin1Char(' ')));
        } else if (name == QLatin1String("style:header") || name == QLatin1String("style:footer")
                   || name == QLatin1String("style:header-left") || name == QLatin1String("style:footer-left")) {
            Set(a, QStringLiteral("style:display"), QStringLiteral("false"));
        } else if (name == QLatin1String("table:table")) {
            // Clearing the mark first lets the chosen sheet print even if it was excluded before.
            // With sheet 1 of three chosen, tables 0 and 2 are set to "false".
            Remove(a, QStringLiteral("table:print"));
            if (index++ != shown)
                Set(a, QStringLiteral("table:print"), QStringLiteral("false"));
        }
    });
    // Returns the index really used, which may differ from the one asked for.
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
            // Only borders already present are recoloured, so cells without one do not gain any.
            if (!border.isEmpty())
                Set(a, key, BorderInRed(border));
        }
    });
}
