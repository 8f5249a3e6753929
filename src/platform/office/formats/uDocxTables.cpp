/*
 * Narrows tables in two passes over the same XML. The first gathers each table's widths and notes,
 * for every sized element, the table it belongs to; from these comes one shrink factor per table.
 * The second multiplies the widths by that factor, finding an element's table merely by counting
 * sized elements, so both passes must pick out the same elements in the same order.
 */
#include "office/formats/uDocxTables.h"

#include "office/formats/uXmlRewrite.h"

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

// The elements whose twips follow their table's width.
bool IsSized(QStringView name)
{
    return name == QLatin1String("w:gridCol") || name == QLatin1String("w:tblW") || name == QLatin1String("w:tcW")
           || name == QLatin1String("w:tblInd");
}

// A missing type counts as twips, since w:gridCol carries a bare number. Widths typed pct or auto
// are neither measured nor scaled.
bool InTwips(const QXmlStreamAttributes &a)
{
    const QStringView type = a.value(QLatin1String("w:type"));
    return type.isEmpty() || type == QLatin1String("dxa");
}

// Zero stands for a missing, unreadable or negative width alike: it adds nothing to what a table
// needs, and FitToWidth leaves such an element as it is.
double TwipsOf(const QXmlStreamAttributes &a)
{
    bool ok = false;
    const double twips = a.value(QLatin1String("w:w")).toDouble(&ok);
    return ok && twips > 0 ? twips : 0;
}

struct TTable
{
    // Index of the enclosing table in Tables, -1 at the top level; an index stays good while the
    // vector grows.
    int Parent = -1;
    double Grid = 0, Width = 0, Indent = 0;
    bool Relative = false; // a share of the page: it fits by itself
};

// Each table in the order it starts, and for every sized element the table it sizes.
struct TTableLayout
{
    std::vector<TTable> Tables;
    std::vector<int> Owners;

    bool Read(const QByteArray &document)
    {
        QXmlStreamReader reader(document);
        reader.setNamespaceProcessing(false);
        std::vector<int> open;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.qualifiedName() == QLatin1String("w:tbl") && !open.empty())
                open.pop_back();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = reader.qualifiedName();
            if (name == QLatin1String("w:tbl")) {
                Tables.push_back({open.empty() ? -1 : open.back()});
                open.push_back(static_cast<int>(Tables.size()) - 1);
            } else if (IsSized(name)) {
                // Elements outside a table are entered too, as -1: without them every later
                // element would be matched to the wrong owner.
                Owners.push_back(open.empty() ? -1 : open.back());
                if (!open.empty())
                    Note(Tables[static_cast<size_t>(open.back())], name, reader.attributes());
            }
        }
        return !reader.hasError();
    }

    static void Note(TTable &table, QStringView name, const QXmlStreamAttributes &a)
    {
        if (name == QLatin1String("w:gridCol"))
            table.Grid += TwipsOf(a);
        else if (name == QLatin1String("w:tblW") && table.Grid <= 0) {
            // The table's own width (a row's exception after the grid changes nothing).
            if (InTwips(a))
                table.Width = TwipsOf(a);
            else
                table.Relative = a.value(QLatin1String("w:type")) == QLatin1String("pct");
        } else if (name == QLatin1String("w:tblInd") && InTwips(a))
            table.Indent = TwipsOf(a);
    }

    // How much each table shrinks: a table inside another shrinks with its cell. A table
    // narrowed keeps room for its right border, which would lie on the page's edge.
    std::vector<double> Factors(double widthTwips) const
    {
        // With a page of 12000 twips the room is 11940, so a table needing 23880 gets the factor
        // 0.5 and its column of 5000 becomes 2500. Half the width is the floor for pages too
        // narrow to spare the border room.
        const double room = std::max(widthTwips - TDocxTables::BorderRoomTwips, widthTwips / 2);
        std::vector<double> factors(Tables.size(), 1.0);
        for (size_t i = 0; i < Tables.size(); ++i) {
            const TTable &t = Tables[i];
            if (t.Parent >= 0) {
                // A parent starts before its child, so its factor is already settled here.
                factors[i] = factors[static_cast<size_t>(t.Parent)];
                continue;
            }
            const double needed = std::max(t.Grid, t.Width) + t.Indent;
            if (!t.Relative && needed > widthTwips)
                factors[i] = room / needed;
        }
        return factors;
    }
};

} // namespace

bool TDocxTables::FitToWidth(QByteArray &document, double widthTwips)
{
    TTableLayout layout;
    if (!layout.Read(document))
        return false;
    const std::vector<double> factors = layout.Factors(widthTwips);
    // Also true when there are no tables; the document then keeps its exact bytes.
    if (std::all_of(factors.begin(), factors.end(), [](double f) { return f >= 1.0; }))
        return true;
    size_t sized = 0;
    return XmlRewrite::Rewrite(document, [&](const QString &name, QXmlStreamAttributes &a) {
        if (!IsSized(name) || sized >= layout.Owners.size())
            return;
        // Counted before the factor is looked at, so that elements left alone still keep the two
        // passes in step.
        const int owner = layout.Owners[sized++];
        const double factor = owner < 0 ? 1.0 : factors[static_cast<size_t>(owner)];
        // Cutting off the fraction keeps the columns' sum from growing past the room.
        if (factor < 1.0 && InTwips(a) && TwipsOf(a) > 0)
            XmlRewrite::Set(a, QStringLiteral("w:w"), QString::number(static_cast<qint64>(TwipsOf(a) * factor)));
    });
}
