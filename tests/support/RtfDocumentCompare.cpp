/*
 * Compares two rich-text documents by writing their content and formats out as strings. Text walks
 * the frame tree, with tables and frames calling each other for nested content, and Differences
 * begins with it. Only when the texts match does it go on to compare formats, first character by
 * character and then block by block. Lengths are rounded while being written out, so tiny
 * floating-point deviations do not count as differences.
 */
#include "RtfDocumentCompare.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

namespace RtfDocumentCompare {

namespace {

// Declared ahead because TableText and FrameText call each other.
void FrameText(const QTextFrame *frame, QString &out);

void BlockText(const QTextBlock &block, QString &out)
{
    QString text = block.text();
    // U+2028 is the line break within a paragraph; a visible mark keeps it apart from the newline
    // that FrameText puts between blocks.
    text.replace(QChar(0x2028), QLatin1Char('|'));
    out += text;
}

// Cells end in ";" and rows in "#", so a table of two rows holding a, b and c, d becomes
// "[a;b;#c;d;#]". Two paragraphs in one cell are joined by "/".
void TableText(const QTextTable &table, QString &out)
{
    out += QLatin1Char('[');
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt returns the same merged cell for every position it covers. Writing it just at
            // its own row and column keeps its text from being repeated.
            if (cell.row() != r || cell.column() != c)
                continue;
            bool firstInCell = true;
            for (auto ci = cell.begin(); !ci.atEnd(); ++ci) {
                if (!firstInCell)
                    out += QLatin1Char('/');
                firstInCell = false;
                if (auto *nested = qobject_cast<QTextTable *>(ci.currentFrame()))
                    TableText(*nested, out);
                else if (ci.currentFrame())
                    FrameText(ci.currentFrame(), out);
                else
                    BlockText(ci.currentBlock(), out);
            }
            out += QLatin1Char(';');
        }
        out += QLatin1Char('#');
    }
    out += QLatin1Char(']');
}

void FrameText(const QTextFrame *frame, QString &out)
{
    bool first = true;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // A child frame leaves "first" untouched and gets no separator of its own: paragraph p, a
        // table and paragraph q give "p[...]\nq".
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                TableText(*table, out);
            else
                FrameText(child, out);
            continue;
        }
        if (!first)
            out += QLatin1Char('\n');
        first = false;
        BlockText(it.currentBlock(), out);
    }
}

QString Family(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QString ColorText(const QTextCharFormat &f, QTextFormat::Property p)
{
    // An unset colour stays distinct from one set to black, which would read #000000.
    if (!f.hasProperty(p))
        return QStringLiteral("none");
    return f.brushProperty(p).color().name();
}

QString BlockDescribe(const QTextBlockFormat &b)
{
    QString tabs;
    for (const QTextOption::Tab &tab : b.tabPositions())
        tabs += QStringLiteral("%1:%2,").arg(std::lround(tab.position * 15)).arg(int(tab.type));
    // Margins, indents and line height are multiplied by 15 and rounded, so 10 and 10.02 both read
    // 150. Changes smaller than such a step can go unnoticed.
    return QStringLiteral("align=%1 left=%2 right=%3 indent=%4 top=%5 bottom=%6 line=%7/%8 tabs=%9")
        .arg(int(b.alignment() & Qt::AlignHorizontal_Mask))
        .arg(std::lround(b.leftMargin() * 15))
        .arg(std::lround(b.rightMargin() * 15))
        .arg(std::lround(b.textIndent() * 15))
        .arg(std::lround(b.topMargin() * 15))
        .arg(std::lround(b.bottomMargin() * 15))
        .arg(b.lineHeightType())
        .arg(std::lround(b.lineHeight() * 15))
        .arg(tabs);
}

} // namespace

QString Text(const QTextDocument &document)
{
    QString out;
    FrameText(document.rootFrame(), out);
    return out;
}

QList<QTextImageFormat> Images(const QTextDocument &document)
{
    QList<QTextImageFormat> images;
    // Following next() also goes through the blocks inside table cells.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    return images;
}

QTextCharFormat CharAt(const QTextDocument &document, int position)
{
    // QTextCursor needs a non-const document; the cast holds as long as the cursor is used for
    // reading alone.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor reports the format of the character before it, so it must stand one past the wanted
    // one. The position must therefore lie before the document's last character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QString Describe(const QTextCharFormat &f)
{
    // Weights from DemiBold up count as bold, so two different heavy weights compare equal. Of the
    // font families, the first alone is compared.
    return QStringLiteral("font=%1 size=%2 bold=%3 italic=%4 underline=%5 strike=%6 fg=%7 bg=%8 spacing=%9 valign=%10 caps=%11")
        .arg(Family(f))
        .arg(f.fontPointSize())
        .arg(f.fontWeight() >= QFont::DemiBold)
        .arg(f.fontItalic())
        .arg(int(f.underlineStyle()))
        .arg(f.fontStrikeOut())
        .arg(ColorText(f, QTextFormat::ForegroundBrush), ColorText(f, QTextFormat::BackgroundBrush))
        .arg(std::lround(f.fontLetterSpacing() * 15))
        .arg(int(f.verticalAlignment()))
        .arg(int(f.fontCapitalization()));
}

QStringList Differences(const QTextDocument &a, const QTextDocument &b)
{
    QStringList out;
    const QString ta = Text(a), tb = Text(b);
    // Once the texts differ, positions no longer line up, and comparing formats would report a
    // flood of follow-on differences.
    if (ta != tb) {
        out << QStringLiteral("text: \"%1\" vs \"%2\"").arg(ta, tb);
        return out;
    }
    // characterCount includes the closing paragraph separator, which the bound leaves out: "ab"
    // counts 3, so positions 0 and 1 are compared.
    for (int p = 0; p + 1 < a.characterCount(); ++p) {
        // Frame and cell marks carry the structure's formats, not text formats.
        const QChar ch = a.characterAt(p);
        if (ch == QChar(0xFDD0) || ch == QChar(0xFDD1) || ch == QChar::ParagraphSeparator)
            continue;
        const QString da = Describe(CharAt(a, p)), db = Describe(CharAt(b, p));
        if (da != db)
            out << QStringLiteral("char %1 '%2': %3 vs %4").arg(p).arg(a.characterAt(p)).arg(da, db);
    }
    // Both block lists are walked in step, and the loop ends with the shorter one.
    QTextBlock ba = a.begin(), bb = b.begin();
    for (int i = 0; ba.isValid() && bb.isValid(); ba = ba.next(), bb = bb.next(), ++i) {
        const QString da = BlockDescribe(ba.blockFormat()), db = BlockDescribe(bb.blockFormat());
        if (da != db)
            out << QStringLiteral("block %1: %2 vs %3").arg(i).arg(da, db);
        const QString ca = Describe(ba.charFormat()), cb = Describe(bb.charFormat());
        // Blocks Qt adds around tables have no format of their own to keep.
        const bool structural = ba.charFormat().fontFamilies().toStringList().isEmpty();
        // A block's length includes its separator, so 1 means empty. Such a block has no character
        // for the loop above to compare, and its format shows up here alone. Whether it is
        // structural is judged by document a.
        if (ba.length() == 1 && !structural && ca != cb)
            out << QStringLiteral("empty block %1: %2 vs %3").arg(i).arg(ca, cb);
    }
    return out;
}

} // namespace RtfDocumentCompare
