#include "uRtfWriter.h"

#include "uCodePage.h"
#include "uRtfTextDocument.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Qt lengths count as 96 pixels to the inch and RTF has 1440 twips to the inch, so a pixel is 15
// twips: 48 pixels give 720. TRtfReader::Read divides the tab distance by the same 15.
int Twips(qreal pixels) { return static_cast<int>(std::lround(pixels * 15.0)); }

// The face a run names; empty when it takes the document's own.
QString FamilyOf(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// The size falls back from the run to the document's font and then to 12, since pointSizeF() is -1
// for a font that was sized in pixels.
qreal PointSizeOf(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.fontPointSize() > 0)
        return format.fontPointSize();
    const qreal size = document.defaultFont().pointSizeF();
    return size > 0 ? size : 12.0;
}

bool IsJpeg(const QByteArray &b) { return b.startsWith("\xFF\xD8\xFF"); }
bool IsPng(const QByteArray &b) { return b.startsWith("\x89PNG\r\n\x1A\n"); }

// Good for one Run: the tables, m_out and m_uc keep what they hold afterwards, so each document
// needs an emitter of its own.
class TEmitter
{
public:
    explicit TEmitter(const QTextDocument &document) : m_document(document), m_gbk(TCodePage::Gbk) {}

    QByteArray Run()
    {
        // The document's own font is the default (\\deff0): runs that name no face write
        // none and read back the same way.
        FontIndex(m_document.defaultFont().family());
        // The body first: the font and colour tables it fills go before it.
        Frame(m_document.rootFrame(), 0);
        // The swap takes the finished body out and leaves m_out empty, so the same append methods
        // can now write the header.
        QByteArray body;
        std::swap(body, m_out);
        m_out += "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1";
        const qreal tab = m_document.defaultTextOption().tabStopDistance();
        if (tab > 0)
            m_out += "\\deftab" + QByteArray::number(Twips(tab));
        FontTable();
        ColorTable();
        m_out += "\\viewkind4\r\n";
        m_out += body;
        m_out += "}";
        return m_out;
    }

private:
    // The index is the number of fonts known before this one, which is also its place in
    // m_fontOrder. FontTable numbers its entries by that place, so both containers must grow
    // together.
    int FontIndex(const QString &family)
    {
        const auto found = m_fonts.find(family);
        if (found != m_fonts.end())
            return found->second;
        const int index = static_cast<int>(m_fonts.size());
        m_fonts.emplace(family, index);
        m_fontOrder << family;
        return index;
    }

    int ColorIndex(const QColor &color)
    {
        // Alpha is masked off, as the colour table holds only red, green and blue; a translucent
        // red shares the entry of an opaque one.
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        const auto found = m_colors.find(rgb);
        if (found != m_colors.end())
            return found->second;
        const int index = static_cast<int>(m_colors.size()) + 1; // 0 is "automatic"
        m_colors.emplace(rgb, index);
        m_colorOrder << rgb;
        return index;
    }

    void FontTable()
    {
        m_out += "{\\fonttbl";
        for (int i = 0; i < m_fontOrder.size(); ++i) {
            const QString &name = m_fontOrder[i];
            // A name that is pure ASCII goes under character set 0; a single other character puts
            // the whole name under 134, which goes with the GBK bytes that FontName writes.
            bool ascii = true;
            for (const QChar c : name)
                ascii = ascii && c.unicode() < 0x80;
            m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (ascii ? "0 " : "134 ");
            FontName(name);
            m_out += ";}";
        }
        m_out += "}";
    }

    // Names in GBK bytes under their character set, as rich edits write them.
    void FontName(const QString &name)
    {
        // toUcs4 joins surrogate pairs, so a character past the 16-bit plane arrives here as one
        // value and Unicode splits it again.
        for (const uint ch : name.toUcs4()) {
            if (ch == '\\' || ch == '{' || ch == '}' || ch == ';') {
                // The semicolon ends a name in the font table and the other three are RTF syntax,
                // so they go as hex. All four have two-digit codes, a semicolon giving \\'3b, and
                // need no padding.
                m_out += "\\'" + QByteArray::number(ch, 16);
                continue;
            }
            if (ch >= 0x20 && ch < 0x80) {
                m_out += static_cast<char>(ch);
                continue;
            }
            const QByteArray bytes = m_gbk.EncodeChar(ch);
            if (bytes.isEmpty())
                Unicode(ch, "?");
            else
                Hex(bytes);
        }
    }

    void ColorTable()
    {
        // The lone semicolon is the empty entry 0, the automatic colour. The first collected
        // colour thus lands on 1, as ColorIndex numbers it.
        m_out += "{\\colortbl ;";
        for (const QRgb rgb : m_colorOrder)
            m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
                     + "\\blue" + QByteArray::number(qBlue(rgb)) + ";";
        m_out += "}";
    }

    void Hex(const QByteArray &bytes)
    {
        for (const char b : bytes) {
            m_out += "\\'";
            // Without the cast a byte from 0x80 up could be sign-extended and print more than two
            // digits; the padding keeps a small byte such as 0x0a at two.
            m_out += QByteArray::number(static_cast<unsigned char>(b), 16).rightJustified(2, '0');
        }
    }

    void Uc(int count)
    {
        if (count == m_uc)
            return;
        m_uc = count;
        m_out += "\\uc" + QByteArray::number(count) + " ";
    }

    void Unicode(uint ch, const QByteArray &fallbackEscaped, int fallbackCount = 1)
    {
        // Characters past the 16-bit plane go as their two surrogates.
        if (ch > 0xFFFF) {
            Unicode(QChar::highSurrogate(ch), fallbackEscaped, fallbackCount);
            Unicode(QChar::lowSurrogate(ch), fallbackEscaped, fallbackCount);
            return;
        }
        Uc(fallbackCount);
        const int value = ch > 32767 ? static_cast<int>(ch) - 65536 : static_cast<int>(ch);
        m_out += "\\u" + QByteArray::number(value);
        m_out += fallbackEscaped;
    }

    void Text(const QString &text)
    {
        for (const uint ch : text.toUcs4()) {
            switch (ch) {
            case '\\': m_out += "\\\\"; continue;
            case '{': m_out += "\\{"; continue;
            case '}': m_out += "\\}"; continue;
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would become part of the word.
            case '\t': m_out += "\\tab "; continue;
            case 0x2028: m_out += "\\line "; continue;
            case 0x2029: m_out += "\\par "; continue;
            case 0xA0: m_out += "\\~"; continue;
            // This character only holds the place of an object in the text; Block writes pictures
            // from their format instead.
            case QChar::ObjectReplacementCharacter: continue;
            default: break;
            }
            if (ch < 0x20)
                continue;
            if (ch < 0x80) {
                m_out += static_cast<char>(ch);
                continue;
            }
            const QByteArray bytes = ch <= 0xFFFF ? m_gbk.EncodeChar(ch) : QByteArray();
            if (bytes.isEmpty()) {
                Unicode(ch, "?", 1);
            } else {
                // Hex appends to m_out, so the output is set aside while it runs. After the second
                // swap m_out is back and escaped holds only the hex form.
                QByteArray escaped;
                std::swap(escaped, m_out);
                Hex(bytes);
                std::swap(escaped, m_out);
                Unicode(ch, escaped, static_cast<int>(bytes.size()));
            }
        }
    }

    void CharFormat(const QTextCharFormat &f)
    {
        // Readers that do not take \\plain as the end of a raised or lowered run (LibreOffice
        // loses the text after it) are told so.
        if (std::exchange(m_superSub, false))
            m_out += "\\nosupersub";
        // \\plain clears the character format of the run before, so only what differs from the
        // defaults has to follow and no group is needed around a run.
        m_out += "\\plain";
        const QString family = FamilyOf(f);
        if (!family.isEmpty())
            m_out += "\\f" + QByteArray::number(FontIndex(family));
        // \\fs counts half points, so 10.5 points are written as 21.
        m_out += "\\fs" + QByteArray::number(std::lround(PointSizeOf(f, m_document) * 2));
        if (f.fontWeight() >= QFont::DemiBold)
            m_out += "\\b";
        if (f.fontItalic())
            m_out += "\\i";
        switch (f.underlineStyle()) {
        case QTextCharFormat::NoUnderline: break;
        case QTextCharFormat::DotLine: m_out += "\\uld"; break;
        case QTextCharFormat::DashUnderline: m_out += "\\uldash"; break;
        case QTextCharFormat::WaveUnderline: m_out += "\\ulwave"; break;
        default: m_out += "\\ul"; break;
        }
        // Underlining can be set as a plain flag without a style, for which the switch above has
        // written nothing.
        if (f.fontUnderline() && f.underlineStyle() == QTextCharFormat::NoUnderline)
            m_out += "\\ul";
        if (f.fontStrikeOut())
            m_out += "\\strike";
        // The property is tested rather than the brush, so a run without a colour of its own
        // writes no \\cf and stays automatic.
        if (f.hasProperty(QTextFormat::ForegroundBrush))
            m_out += "\\cf" + QByteArray::number(ColorIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush))
            m_out += "\\highlight" + QByteArray::number(ColorIndex(f.background().color()));
        // Only absolute spacing is a length that converts to twips; spacing given as a percentage
        // is left out.
        if (f.hasProperty(QTextFormat::FontLetterSpacing) && f.fontLetterSpacingType() == QFont::AbsoluteSpacing) {
            const int twips = Twips(f.fontLetterSpacing());
            if (twips != 0)
                m_out += "\\expndtw" + QByteArray::number(twips);
        }
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            m_out += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            m_out += "\\sub";
        // Kept for the next call, which has to end the raised or lowered run before its \\plain.
        m_superSub = f.verticalAlignment() == QTextCharFormat::AlignSuperScript
                     || f.verticalAlignment() == QTextCharFormat::AlignSubScript;
        if (f.fontCapitalization() == QFont::AllUppercase)
            m_out += "\\caps";
        else if (f.fontCapitalization() == QFont::SmallCaps)
            m_out += "\\scaps";
        // Ends the last control word. Without the space, text starting with "5" after \\fs24 would
        // read as \\fs245.
        m_out += " ";
    }

    // \\pard resets the paragraph, so left alignment and zero lengths need no words. Level is the
    // table depth: 0 is outside tables, 1 is a cell of an outer table, and from 2 on \\itap names
    // the depth.
    void BlockFormat(const QTextBlockFormat &b, int level)
    {
        m_out += "\\pard";
        if (level > 0)
            m_out += "\\intbl";
        if (level > 1)
            m_out += "\\itap" + QByteArray::number(level);
        const Qt::Alignment h = b.alignment() & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignJustify)
            m_out += "\\qj";
        else if (h & Qt::AlignHCenter)
            m_out += "\\qc";
        else if (h & (Qt::AlignRight | Qt::AlignTrailing))
            m_out += "\\qr";
        const auto twips = [&](const char *word, qreal px) {
            // The test is on the rounded value: 0.03 pixels are 0.45 twips, which round to 0 and
            // write nothing.
            if (Twips(px) != 0)
                m_out += QByteArray(word) + QByteArray::number(Twips(px));
        };
        twips("\\li", b.leftMargin());
        twips("\\ri", b.rightMargin());
        twips("\\fi", b.textIndent());
        twips("\\sb", b.topMargin());
        twips("\\sa", b.bottomMargin());
        switch (b.lineHeightType()) {
        case QTextBlockFormat::FixedHeight:
            // The sign of \\sl tells the kinds apart: negative is an exact height, positive a
            // minimum. A fixed height of 20 pixels becomes \\sl-300.
            m_out += "\\sl-" + QByteArray::number(Twips(b.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::MinimumHeight:
            m_out += "\\sl" + QByteArray::number(Twips(b.lineHeight())) + "\\slmult0";
            break;
        case QTextBlockFormat::ProportionalHeight:
            // With \\slmult1 a value of 240 is single spacing, so 150 percent becomes 360; 100
            // percent is the default and is left out.
            if (std::lround(b.lineHeight()) != 100)
                m_out += "\\sl" + QByteArray::number(std::lround(b.lineHeight() * 240 / 100)) + "\\slmult1";
            break;
        default:
            break;
        }
        if (b.background().style() != Qt::NoBrush)
            m_out += "\\cbpat" + QByteArray::number(ColorIndex(b.background().color()));
        // Tab stops from the text's left edge, where Qt has them from the first line's start.
        const qreal firstLine = b.leftMargin() + b.textIndent();
        // With a left margin of 48 and an indent of -24 the first line starts at 24, so a tab at
        // 24 lies 48 pixels from the edge and becomes \\tx720. The kind of a tab must come before
        // its \\tx.
        for (const QTextOption::Tab &tab : b.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                m_out += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                m_out += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                m_out += "\\tqdec";
            m_out += "\\tx" + QByteArray::number(Twips(tab.position + firstLine));
        }
        m_out += " ";
    }

    // PNG and JPEG files are written with the bytes they came as. For anything else the pixels are
    // encoded as PNG, and a picture with neither leaves nothing in the output.
    void Picture(const QTextImageFormat &image)
    {
        QByteArray bytes = TRtfTextDocument::ImageBytes(m_document, image.name());
        QImage pixels = TRtfTextDocument::Image(m_document, image.name());
        if (!IsPng(bytes) && !IsJpeg(bytes)) {
            if (pixels.isNull())
                return;
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            pixels.save(&buffer, "PNG");
        }
        // The file bytes can be there without decoded pixels; the 1 by 1 size then keeps the
        // dimensions above zero.
        const QSize size = pixels.isNull() ? QSize(1, 1) : pixels.size();
        // A width or height set on the format is the size shown and goes into the goal; without
        // one the pixel size is used. A width of 200 gives \\picwgoal3000.
        const qreal w = image.width() > 0 ? image.width() : size.width();
        const qreal h = image.height() > 0 ? image.height() : size.height();
        m_out += IsJpeg(bytes) ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
        m_out += "\\picw" + QByteArray::number(size.width()) + "\\pich" + QByteArray::number(size.height());
        m_out += "\\picwgoal" + QByteArray::number(Twips(w)) + "\\pichgoal" + QByteArray::number(Twips(h)) + "\r\n";
        const QByteArray hex = bytes.toHex();
        // 128 digits are 64 bytes to a line. The line ends only wrap the data and are no part of
        // it.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            m_out += hex.mid(i, 128) + "\r\n";
        m_out += "}";
    }

    // End is the mark that closes the paragraph: \\par, \\cell or \\nestcell, chosen by the caller
    // from where the block stands.
    void Block(const QTextBlock &block, int level, const char *end)
    {
        BlockFormat(block.blockFormat(), level);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            CharFormat(format);
            if (format.isImageFormat()) {
                // Equal pictures next to each other share one fragment, with one character for
                // each, so its length is the number of pictures to write.
                for (int i = 0; i < fragment.length(); ++i)
                    Picture(format.toImageFormat());
                continue;
            }
            Text(fragment.text());
        }
        // The mark takes the block's own character format, which keeps the font size of an empty
        // paragraph and ends a raised or lowered last run.
        CharFormat(block.charFormat());
        m_out += end;
        m_out += "\r\n";
    }

    void Frame(const QTextFrame *frame, int level)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame())
                ChildFrame(child, level);
            else
                Block(it.currentBlock(), level, "\\par");
        }
    }

    // A table nests one level deeper; any other frame goes on at the same level.
    void ChildFrame(QTextFrame *child, int level)
    {
        if (auto *table = qobject_cast<QTextTable *>(child))
            Table(*table, level + 1);
        else
            Frame(child, level);
    }

    // Writes the items of one cell; its last paragraph ends the cell.
    void Cell(const QTextTableCell &cell, int level)
    {
        // The last paragraph needs another end mark than those before it, so the items are
        // collected first to know which one is last.
        std::vector<QTextFrame::iterator> items;
        for (auto it = cell.begin(); !it.atEnd(); ++it)
            items.push_back(it);
        for (size_t i = 0; i < items.size(); ++i) {
            const QTextFrame::iterator &it = items[i];
            if (QTextFrame *child = it.currentFrame()) {
                ChildFrame(child, level);
                continue;
            }
            const bool last = i + 1 == items.size();
            Block(it.currentBlock(), level, last ? (level > 1 ? "\\nestcell" : "\\cell") : "\\par");
        }
    }

    // Gives the column borders in twips from the left, one more than there are columns. Each width
    // is at least 1, so the edges strictly rise. A fixed column of 48 pixels and one without a
    // width give 0, 720, 2160.
    std::vector<int> ColumnEdges(const QTextTable &table)
    {
        const QList<QTextLength> widths = table.format().columnWidthConstraints();
        std::vector<int> edges{0};
        for (int c = 0; c < table.columns(); ++c) {
            // One inch, for columns without a usable width; that includes percentages while the
            // document has no text width to take them from.
            int twips = 1440;
            if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
                twips = std::max(Twips(widths[c].rawValue()), 1);
            else if (c < widths.size() && widths[c].type() == QTextLength::PercentageLength && m_document.textWidth() > 0)
                twips = std::max(Twips(m_document.textWidth() * widths[c].rawValue() / 100.0), 1);
            edges.push_back(edges.back() + twips);
        }
        return edges;
    }

    void Border(const char *edge, qreal width, QTextFrameFormat::BorderStyle style, const QBrush &brush)
    {
        m_out += edge;
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) {
            m_out += "\\brdrnone";
            return;
        }
        switch (style) {
        case QTextFrameFormat::BorderStyle_Double: m_out += "\\brdrdb"; break;
        case QTextFrameFormat::BorderStyle_Dotted: m_out += "\\brdrdot"; break;
        case QTextFrameFormat::BorderStyle_Dashed: m_out += "\\brdrdash"; break;
        default: m_out += "\\brdrs"; break;
        }
        // The width is kept within 1 to 255: one pixel is written as 15, while 20 pixels would be
        // 300 and are cut to 255.
        m_out += "\\brdrw" + QByteArray::number(std::clamp(Twips(width), 1, 255));
        if (brush.style() != Qt::NoBrush)
            m_out += "\\brdrcf" + QByteArray::number(ColorIndex(brush.color()));
    }

    // Describes one row: the alignment of the table, the padding, then for each cell its merge
    // flags, borders and shading, closed by \\cellx. The padding of the first cell stands for the
    // whole row.
    void RowDefinition(const QTextTable &table, int row, const std::vector<int> &edges)
    {
        m_out += "\\trowd";
        const QTextTableCellFormat first = table.cellAt(row, 0).format().toTableCellFormat();
        m_out += "\\trgaph" + QByteArray::number(Twips(first.leftPadding()));
        const Qt::Alignment a = table.format().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            m_out += "\\trqc";
        else if (a & Qt::AlignRight)
            m_out += "\\trqr";
        m_out += "\\trpaddt" + QByteArray::number(Twips(first.topPadding())) + "\\trpaddl"
                 + QByteArray::number(Twips(first.leftPadding())) + "\\trpaddb"
                 + QByteArray::number(Twips(first.bottomPadding())) + "\\trpaddr"
                 + QByteArray::number(Twips(first.rightPadding())) + "\\trpaddft3\\trpaddfl3\\trpaddfb3\\trpaddfr3";
        for (int c = 0; c < table.columns();) {
            const QTextTableCell cell = table.cellAt(row, c);
            // The columns of the cell from c onwards. The minimum of 1 makes sure the loop moves
            // on.
            const int span = std::max(cell.columnSpan() - (c - cell.column()), 1);
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            // cellAt returns a spanning cell for each row it covers, so a smaller row means it
            // began above. A cell over three rows from row 0 gives \\clvmgf in row 0 and \\clvmrg
            // in rows 1 and 2.
            if (cell.row() < row)
                m_out += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                m_out += "\\clvmgf";
            if (f.verticalAlignment() == QTextCharFormat::AlignMiddle)
                m_out += "\\clvertalc";
            else if (f.verticalAlignment() == QTextCharFormat::AlignBottom)
                m_out += "\\clvertalb";
            Border("\\clbrdrt", f.topBorder(), f.topBorderStyle(), f.topBorderBrush());
            Border("\\clbrdrl", f.leftBorder(), f.leftBorderStyle(), f.leftBorderBrush());
            Border("\\clbrdrb", f.bottomBorder(), f.bottomBorderStyle(), f.bottomBorderBrush());
            Border("\\clbrdrr", f.rightBorder(), f.rightBorderStyle(), f.rightBorderBrush());
            if (f.background().style() != Qt::NoBrush)
                m_out += "\\clcbpat" + QByteArray::number(ColorIndex(f.background().color()));
            c += span;
            // \\cellx is the right edge, and c already stands behind the cell. With edges 0, 720,
            // 2160 a first cell over both columns ends at 2160.
            m_out += "\\cellx" + QByteArray::number(edges[static_cast<size_t>(std::min(c, table.columns()))]);
        }
        m_out += "\r\n";
    }

    // An outer row has its definition before its cells, a nested row after them in
    // \\nesttableprops. Both loops over the columns must step alike, so that a row has as many
    // cell marks as \\cellx entries.
    void Table(const QTextTable &table, int level)
    {
        const std::vector<int> edges = ColumnEdges(table);
        for (int r = 0; r < table.rows(); ++r) {
            if (level == 1)
                RowDefinition(table, r, edges);
            for (int c = 0; c < table.columns();) {
                const QTextTableCell cell = table.cellAt(r, c);
                c += std::max(cell.columnSpan() - (c - cell.column()), 1);
                if (cell.row() == r) {
                    Cell(cell, level);
                } else {
                    // The rows a cell reaches down into get an empty cell that joins it.
                    m_out += level > 1 ? "\\pard\\intbl\\itap" + QByteArray::number(level) + " \\nestcell\r\n"
                                       : QByteArray("\\pard\\intbl \\cell\r\n");
                }
            }
            if (level == 1) {
                m_out += "\\row\r\n";
            } else {
                m_out += "{\\*\\nesttableprops";
                RowDefinition(table, r, edges);
                // \\nonesttables is for readers that do not know nested tables: they get a
                // paragraph end in place of the row.
                m_out += "\\nestrow}{\\nonesttables\\par}\r\n";
            }
        }
    }

    // Held by reference, so the document must outlive the emitter.
    const QTextDocument &m_document;
    TCodePage m_gbk;
    // The maps find the index of a known entry but are sorted by key; the lists beside them keep
    // the order in which the indexes were given out.
    std::map<QString, int> m_fonts;
    QStringList m_fontOrder;
    std::map<QRgb, int> m_colors;
    QList<QRgb> m_colorOrder;
    QByteArray m_out;
    int m_uc = 1;
    bool m_superSub = false; // the run last written is raised or lowered
};

} // namespace

QByteArray TRtfWriter::Write(const QTextDocument &document)
{
    return TEmitter(document).Run();
}

// Copies the selection into a document of its own and writes that. The default font goes along,
// because runs without a face or size of their own take it from the document. A cursor without a
// document gives an empty text.
QByteArray TRtfWriter::WriteSelection(const QTextCursor &selection)
{
    const QTextDocument *source = selection.document();
    TRtfTextDocument copy;
    if (source)
        copy.setDefaultFont(source->defaultFont());
    QTextCursor(&copy).insertFragment(selection.selection());
    // The fragment names its pictures; their pixels stay with the source document.
    if (source)
        for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // Going from block to block also passes through the cells of tables, so pictures
                // inside them are found too.
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isImageFormat())
                    continue;
                // The picture keeps its name in the copy, which is how Picture looks it up there.
                TRtfTextDocument::CopyImage(*source, copy, f.toImageFormat().name());
            }
    return Write(copy);
}
