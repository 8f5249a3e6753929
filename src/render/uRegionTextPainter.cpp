#include "uRegionTextPainter.h"

#include "led/uItalicOverhang.h"
#include "led/uLedFonts.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// The lines of the text, each cut at its first carriage return.
QStringList LinesOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const qsizetype cr = line.indexOf(QLatin1Char('\r'));
        if (cr >= 0)
            line.truncate(cr);
    }
    return lines;
}

QString WithoutTabs(QString line) { return line.remove(QLatin1Char('\t')); }

class TTextPen
{
public:
    TTextPen(QImage &bitmap, const TRegionFont &font, const TTextCells *cells)
        : m_painter(&bitmap), m_region(font), m_font(TLedFonts::ForLed(font.ToQFont())),
          m_metrics(TLedFonts::Metrics(m_font)), m_cells(cells)
    {
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setFont(m_font);
        SetColour(TLedColor::Create(font.Color));
    }

    void SetColour(const TLedColor &colour)
    {
        m_colour = colour;
        m_painter.setPen(colour.ToQColor());
    }
    // The line that the texts measured and drawn next belong to.
    void SetLine(qsizetype index, const QString &line)
    {
        m_label = m_cells && index < m_cells->FirstLine;
        m_inCells = m_cells && index >= m_cells->FirstLine
                    && std::any_of(line.begin(), line.end(), [this](QChar c) { return m_cells->Cells.Holds(c); });
    }
    bool InCells() const { return m_inCells; }
    int Advance(const QString &text) const
    {
        if (m_label)
            return LabelPicture(text).width();
        return m_inCells ? ClockMaker::CellsWidth(text, m_region, m_cells->Cells) : m_metrics.horizontalAdvance(text);
    }
    // The extent plus what an italic last character reaches past it.
    int Width(const QString &text) const
    {
        return m_inCells || m_label ? Advance(text) : Advance(text) + GetItalicOverhang(m_font, text);
    }
    int LineHeight() const { return m_metrics.height(); }
    // Text with its top-left corner at (x, top).
    void Draw(int x, int top, const QString &text)
    {
        if (text.isEmpty())
            return;
        if (m_label) {
            const TLedBitmap &picture = LabelPicture(text);
            if (!picture.isNull())
                m_painter.drawImage(QPoint(x, top), picture);
            return;
        }
        if (!m_inCells) {
            m_painter.drawText(QPoint(x, top + m_metrics.ascent()), text);
            return;
        }
        const TGlyphCells &cells = m_cells->Cells;
        for (const QChar c : text) {
            if (cells.Holds(c)) {
                // As the glyph set draws it: centred in its box.
                m_painter.drawText(QRect(QPoint(x, top), cells.Box), Qt::AlignCenter | Qt::TextSingleLine, QString(c));
                x += cells.Box.width();
            } else {
                m_painter.drawText(QPoint(x, top + m_metrics.ascent()), QString(c));
                x += ClockMaker::CharWidth(c, m_region);
            }
        }
    }

private:
    // The label as the card file's picture of it, in the colour in force.
    const TLedBitmap &LabelPicture(const QString &text) const
    {
        if (text != m_labelText || m_colour.Color != m_labelColour.Color || m_labelPicture.isNull()) {
            m_labelText = text;
            m_labelColour = m_colour;
            m_labelPicture = ClockMaker::MakeTextBitmap(m_region, m_colour.Color, text, m_cells->Screen);
        }
        return m_labelPicture;
    }

    QPainter m_painter;
    TRegionFont m_region;
    QFont m_font;
    QFontMetrics m_metrics;
    const TTextCells *m_cells;
    bool m_inCells = false;
    bool m_label = false;
    TLedColor m_colour;
    mutable QString m_labelText;
    mutable TLedColor m_labelColour;
    mutable TLedBitmap m_labelPicture;
};

// Colour k of line i, when the lists hold one.
const TLedColor *ColourAt(const TColorLines &lines, qsizetype line, qsizetype part)
{
    if (line >= lines.size() || part >= lines[line].size())
        return nullptr;
    return &lines[line][part];
}

// One line at (x, top): a line without tabs in colour 0 of its list, a line with tabs part
// by part, each part advancing by its extent (plus the overhang when asked).
void DrawLine(TTextPen &pen, const TColorLines &colours, qsizetype index, const QString &line, int x, int top,
              bool partOverhang)
{
    if (!line.contains(QLatin1Char('\t'))) {
        if (const TLedColor *c = ColourAt(colours, index, 0))
            pen.SetColour(*c);
        pen.Draw(x, top, line);
        return;
    }
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (const TLedColor *c = ColourAt(colours, index, k))
            pen.SetColour(*c);
        pen.Draw(x, top, parts[k]);
        x += partOverhang ? pen.Width(parts[k]) : pen.Advance(parts[k]);
    }
}

void DrawStacked(TTextPen &pen, const QImage &bitmap, const QStringList &lines, const TColorLines &colours,
                 int spacing)
{
    int total = 0;
    int shown = 0;
    for (const QString &line : lines)
        if (!line.isEmpty()) {
            total += pen.LineHeight();
            ++shown;
        }
    if (shown > 1)
        total += spacing * (shown - 1);
    int top = (bitmap.height() - total) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        pen.SetLine(i, line);
        // A line the card lays out in cells starts where the card centres it (rounding
        // down); other lines with parts keep their half pixel to the right.
        const int x = line.contains(QLatin1Char('\t'))
                          ? (bitmap.width() - pen.Width(WithoutTabs(line)) + (pen.InCells() ? 0 : 1)) / 2
                          : (bitmap.width() - pen.Advance(line)) / 2;
        DrawLine(pen, colours, i, line, x, top, false);
        top += pen.LineHeight() + spacing;
    }
}

void DrawSideBySide(TTextPen &pen, const QImage &bitmap, const QStringList &lines, const TColorLines &colours,
                    int spacing)
{
    const QString joined = WithoutTabs(lines.join(QString()));
    int total = pen.Width(joined) + spacing * static_cast<int>(lines.size() - 1);
    bool anyInCells = false;
    int cellsTotal = 0;
    int shown = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        pen.SetLine(i, lines[i]);
        anyInCells = anyInCells || pen.InCells();
        const QString plain = WithoutTabs(lines[i]);
        if (!plain.isEmpty()) {
            cellsTotal += pen.Width(plain);
            ++shown;
        }
    }
    // Laid out as the card lays out its parts: each line its own width, and a line left
    // empty (no label) is no part, so it takes no gap either.
    if (anyInCells)
        total = cellsTotal + spacing * std::max(shown - 1, 0);
    int x = (bitmap.width() - total) / 2;
    const int top = (bitmap.height() - pen.LineHeight()) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        pen.SetLine(i, lines[i]);
        DrawLine(pen, colours, i, lines[i], x, top, true);
        const QString plain = WithoutTabs(lines[i]);
        if (!plain.isEmpty())
            x += pen.Width(plain) + spacing;
        else if (!anyInCells)
            x += spacing;
    }
}

} // namespace

void TRegionTextPainter::DrawTextToBitmap(QImage &bitmap, const QString &text, const TColorLines &colourLines,
                                          bool stacked, int spacing, const TRegionFont &font, const TTextCells *cells)
{
    if (bitmap.isNull() || text.isEmpty())
        return;
    TTextPen pen(bitmap, font, cells);
    const QStringList lines = LinesOf(text);
    if (stacked) {
        DrawStacked(pen, bitmap, lines, colourLines, spacing);
    } else if (lines.size() == 1) {
        pen.SetLine(0, lines[0]);
        if (const TLedColor *c = ColourAt(colourLines, 0, 0))
            pen.SetColour(*c);
        pen.Draw((bitmap.width() - pen.Advance(lines[0])) / 2, (bitmap.height() - pen.LineHeight()) / 2, lines[0]);
    } else {
        DrawSideBySide(pen, bitmap, lines, colourLines, spacing);
    }
}
