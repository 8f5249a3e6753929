#include "uRichTextBoxConveter.h"

#include "uRtfLedDocument.h"
#include "uTextException.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using TUnit = TRichTextBoxConveter::TUnit;

void FrameUnits(QTextDocument &document, QTextFrame *frame, std::vector<TUnit> &units);

void BlockUnits(QTextDocument &document, const QTextBlock &block, std::vector<TUnit> &units)
{
    // A line reaches from where the one before it ended (the block's top for the first)
    // down to the bottom of its glyphs; extra spacing Qt puts above a line of fixed height
    // thus belongs to it.
    const QTextLayout *layout = block.layout();
    const double origin = document.documentLayout()->blockBoundingRect(block).top();
    double top = origin;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const double bottom = std::max(top, origin + line.y() + line.height());
        const bool last = i + 1 == layout->lineCount();
        units.push_back({top, bottom, block.position() + line.textStart(),
                         last ? block.position() + block.length()
                              : block.position() + line.textStart() + line.textLength()});
        top = bottom;
    }
}

void TableUnits(QTextDocument &document, QTextTable &table, std::vector<TUnit> &units)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QRectF frame = layout->frameBoundingRect(&table);
    std::vector<double> starts(static_cast<size_t>(table.rows()), frame.bottom());
    starts[0] = frame.top();
    for (int r = 1; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            const QTextBlock first = document.findBlock(cell.firstPosition());
            const double top = layout->blockBoundingRect(first).top() - f.topPadding() - f.topBorder();
            starts[static_cast<size_t>(r)] = std::min(starts[static_cast<size_t>(r)], top);
        }
    for (int r = 0; r < table.rows(); ++r) {
        double top = starts[static_cast<size_t>(r)];
        if (!units.empty())
            top = std::max(top, units.back().Bottom);
        const double bottom = r + 1 < table.rows() ? std::max(starts[static_cast<size_t>(r) + 1], top) : frame.bottom();
        const int first = table.cellAt(r, 0).firstPosition();
        const int next = r + 1 < table.rows() ? table.cellAt(r + 1, 0).firstPosition() : table.lastPosition() + 1;
        units.push_back({top, std::max(bottom, top), first, std::max(next, first)});
    }
}

void FrameUnits(QTextDocument &document, QTextFrame *frame, std::vector<TUnit> &units)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                TableUnits(document, *table, units);
            else
                FrameUnits(document, child, units);
        } else {
            BlockUnits(document, it.currentBlock(), units);
        }
    }
}

std::vector<TUnit> Units(QTextDocument &document)
{
    std::vector<TUnit> units;
    if (document.isEmpty())
        return units;
    document.documentLayout()->documentSize(); // the whole layout, now
    FrameUnits(document, document.rootFrame(), units);
    return units;
}

int Pixels(double value) { return static_cast<int>(std::ceil(value - 1e-6)); }

// A bitmap of Fill in rows From..To - 1 and of Margin above and below, each pixel written
// once; in the pixels of Reuse when it is of that size and held nowhere else.
TLedBitmap Blank(int width, int height, QRgb fill, QRgb margin, int from, int to, TLedBitmap reuse = {})
{
    const bool reusable = reuse.width() == width && reuse.height() == height
                          && reuse.format() == QImage::Format_ARGB32 && reuse.isDetached();
    QImage image = reusable ? std::move(reuse) : QImage(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    TLedBitmap::SetLedResolution(image);
    uchar *bits = image.bits();
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(bits + qsizetype(y) * image.bytesPerLine()), width,
                    y >= from && y < to ? fill : margin);
    return TLedBitmap(image);
}

} // namespace

TRichTextBoxConveter::~TRichTextBoxConveter()
{
    QObject::disconnect(m_edits);
    QObject::disconnect(m_gone);
}

void TRichTextBoxConveter::Watch(QTextDocument &document)
{
    if (&document == m_watched)
        return;
    QObject::disconnect(m_edits);
    QObject::disconnect(m_gone);
    m_edits = QObject::connect(&document, &QTextDocument::contentsChange, [this] {
        m_unitsValid = false;
        m_oneLineWidth = -1;
    });
    m_gone = QObject::connect(&document, &QObject::destroyed, [this] {
        m_watched = m_laidOut = nullptr;
        m_unitsValid = false;
        m_oneLineWidth = -1;
    });
    m_watched = &document;
    m_unitsValid = false;
    m_oneLineWidth = -1;
}

const std::vector<TUnit> &TRichTextBoxConveter::LayOut(QTextDocument &document, double width)
{
    Watch(document);
    // Setting a width lays the whole text out again, even the same width: only a new width
    // or new content needs it.
    if (&document != m_laidOut || width != m_laidOutWidth || document.textWidth() != width) {
        // Each block keeps its shaped glyphs from the layout on, so that drawing page after
        // page does not shape the whole paragraph again for every page.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        document.setTextWidth(width);
        m_laidOut = &document;
        m_laidOutWidth = width;
        m_unitsValid = false;
    }
    if (!m_unitsValid) {
        m_units = Units(document);
        m_unitsValid = true;
    }
    return m_units;
}

bool TRichTextBoxConveter::OneLineAt(QTextDocument &document, int width)
{
    return width > 0 && LayOut(document, width).size() == 1;
}

int TRichTextBoxConveter::PixelsToTwips(int pixels, int dpi)
{
    return dpi <= 0 ? 0 : static_cast<int>(static_cast<qint64>(pixels) * 1440 / dpi);
}

int TRichTextBoxConveter::TwipsToPixels(int twips, int dpi)
{
    return static_cast<int>(static_cast<qint64>(twips) * dpi / 1440);
}

int TRichTextBoxConveter::VerticalOffset(int alignment, int height, int used)
{
    switch (alignment) {
    case 0: return 0;
    case 1: return (height - used) / 2;
    case 2: return height - used;
    default: throw TTextException(QStringLiteral("TextVerticalAlignment不存在的值。"));
    }
}

int TRichTextBoxConveter::Paginate(QTextDocument &document, int width, bool singleLine, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    if (!m_measuring)
        m_pages.clear();
    const std::vector<TUnit> &units = LayOut(document, width);
    // Whole lines to a page; the first line of a page always goes on it, so a line
    // taller than the page still makes a page and no text is lost.
    int count = 0;
    for (size_t i = 0; i < units.size();) {
        size_t last = i;
        if (!singleLine)
            while (last + 1 < units.size() && units[last + 1].Bottom - units[i].Top <= height)
                ++last;
        ++count;
        if (!m_measuring) {
            TRtfPageInfo page;
            page.PageNumber = count;
            page.FirstChar = units[i].First;
            page.NextChar = units[last].Next;
            page.Height = Pixels(units[last].Bottom - units[i].Top);
            page.Width = width;
            page.SingleLine = singleLine;
            page.Top = units[i].Top;
            m_pages << page;
        }
        i = last + 1;
    }
    return m_measuring ? count : static_cast<int>(m_pages.size());
}

int TRichTextBoxConveter::OneLineWidth(QTextDocument &document)
{
    Watch(document);
    if (m_oneLineWidth < 0)
        m_oneLineWidth = MeasureOneLineWidth(document);
    return m_oneLineWidth;
}

int TRichTextBoxConveter::MeasureOneLineWidth(QTextDocument &document)
{
    const QTextFrame *root = document.rootFrame();
    if (document.blockCount() != 1 || root->childFrames().size() > 0 || document.isEmpty()
        || document.begin().text().contains(QChar::LineSeparator))
        return 0;
    // The unwrapped line's natural width, then the exact narrowest width at which the
    // layout keeps it on one line.
    LayOut(document, -1);
    const QTextBlock block = document.begin();
    const QTextBlockFormat format = block.blockFormat();
    const QTextLine line = block.layout()->lineAt(0);
    const double natural = line.isValid() ? line.naturalTextWidth() : 0;
    // Not below the natural width: a word that cannot break stays on one line at any
    // width, which says nothing about the width it needs.
    const double needed = natural + format.leftMargin() + format.rightMargin() + std::max(0.0, format.textIndent());
    const int floorWidth = std::max(1, static_cast<int>(std::floor(needed)));
    int e = std::max(1, Pixels(needed));
    for (int step = 0; step < 64 && !OneLineAt(document, e); ++step)
        ++e;
    while (e - 1 >= floorWidth && OneLineAt(document, e - 1))
        --e;
    return e;
}

int TRichTextBoxConveter::GetScreenCount(QTextDocument &document, int width, int height)
{
    const int lines = Paginate(document, width, true, height);
    if (lines <= 1)
        return lines;
    const int oneLine = OneLineWidth(document);
    // The fewest whole screens that hold the text on one line; text that cannot be one
    // line (several paragraphs) takes a screen per line at the region width.
    const int screens = oneLine > 0 ? std::max(1, (oneLine + width - 1) / width) : lines;
    if (oneLine > 0) {
        m_measuring = true;
        const std::vector<TUnit> &strip = LayOut(document, static_cast<double>(screens) * width);
        m_measuring = false;
        const int stripHeight = strip.empty() ? 0 : Pixels(strip.front().Bottom - strip.front().Top);
        for (TRtfPageInfo &page : m_pages)
            page.Height = stripHeight;
    }
    while (m_pages.size() > screens)
        m_pages.removeLast();
    while (m_pages.size() < screens) {
        TRtfPageInfo extra = m_pages.last();
        extra.PageNumber = static_cast<int>(m_pages.size()) + 1;
        m_pages << extra;
    }
    return screens;
}

int TRichTextBoxConveter::GetTrailingGap(QTextDocument &document, int width, int &lastPageHeight, int height)
{
    const int screens = GetScreenCount(document, width, height);
    lastPageHeight = 0;
    return TrailingGap(document, width, screens);
}

int TRichTextBoxConveter::TrailingGap(QTextDocument &document, int width, int screens)
{
    if (screens <= 0)
        return 0;
    const int oneLine = OneLineWidth(document);
    if (oneLine <= 0)
        return 0;
    return std::max(0, screens * width - oneLine);
}

int TRichTextBoxConveter::GetLastPageHeight(QTextDocument &document, int width, int height)
{
    if (Paginate(document, width, false, height) <= 0)
        return 0;
    return std::max(0, m_pages.last().Height);
}

TLedBitmap TRichTextBoxConveter::Draw(QTextDocument &document, TLedBitmap reuse, int width, int height, double x,
                                      double y, const QRectF &clip, QRgb fill)
{
    return Draw(document, Blank(width, height, fill, fill, 0, height, std::move(reuse)), x, y, clip);
}

TLedBitmap TRichTextBoxConveter::Draw(QTextDocument &document, TLedBitmap bitmap, double x, double y,
                                      const QRectF &clip)
{
    if (bitmap.isNull())
        return bitmap;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(x, y);
    painter.setClipRect(clip);
    // The palette made once: a page costs less than making one.
    static const QPalette palette = [] {
        QPalette p;
        p.setColor(QPalette::Text, QColor::fromRgba(RtfLedDocument::DefaultTextColor));
        return p;
    }();
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette = palette;
    document.documentLayout()->draw(&painter, context);
    return bitmap;
}

TLedBitmap TRichTextBoxConveter::RenderPage(QTextDocument &document, int width, int alignment, int pageNumber,
                                            int height, QRgb margin, std::pair<int, int> *textRows)
{
    if (m_pages.isEmpty() || pageNumber < 1 || pageNumber > m_pages.size() || width <= 0 || height <= 0)
        return {};
    TRtfPageInfo &page = m_pages[pageNumber - 1];
    page.Alignment = alignment;
    const int offset = VerticalOffset(alignment, height, page.Height);
    LayOut(document, width);
    const QRectF clip(0, page.Top, width, page.Height);
    // Nothing is drawn outside the clip; a row either side spares the clip's rounding.
    const std::pair<int, int> rows(std::clamp(offset - 1, 0, height), std::clamp(offset + page.Height + 1, 0, height));
    if (textRows)
        *textRows = rows;
    return Draw(document, Blank(width, height, 0xFF000000, margin, rows.first, rows.second), 0, offset - page.Top, clip);
}

TLedBitmap TRichTextBoxConveter::RenderScreen(QTextDocument &document, int width, int alignment, int screenNumber,
                                              int height, TLedBitmap reuse)
{
    const int screens = static_cast<int>(m_pages.size());
    if (screens == 0 || screenNumber < 1 || screenNumber > screens || width <= 0 || height <= 0)
        return {};
    m_pages[screenNumber - 1].Alignment = alignment;
    int tallest = 0;
    for (const TRtfPageInfo &page : m_pages)
        tallest = std::max(tallest, page.Height);
    const int offset = VerticalOffset(alignment, height, tallest);
    // The text laid out once across all screens; only this screen's columns are drawn.
    LayOut(document, static_cast<double>(screens) * width);
    const double left = static_cast<double>(screenNumber - 1) * width;
    const QRectF clip(left, -offset, width, height);
    return Draw(document, std::move(reuse), width, height, -left, offset, clip, m_background);
}
