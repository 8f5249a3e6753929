#include "uEffect.h"

#include "uColorFilter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace EntryAnimation {

namespace {

// Calls Span(y, x0, x1) for the pixels [x0, x1) of row y whose centres lie inside the
// polygon (even-odd rule), clipped to the bitmap. Polygons of the animations are a few
// corners each, so crossing them row by row is far cheaper than a rasterised clip.
template <typename SpanFn>
void ForEachSpan(const QPolygonF &polygon, int width, int height, SpanFn span)
{
    const qsizetype n = polygon.size();
    if (n < 3)
        return;
    const QRectF box = polygon.boundingRect();
    const int top = qMax(0, int(std::ceil(box.top() - 0.5)));
    const int bottom = qMin(height - 1, int(std::ceil(box.bottom() - 0.5)) - 1);
    std::vector<qreal> crossings;
    for (int y = top; y <= bottom; ++y) {
        const qreal yc = y + 0.5;
        crossings.clear();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF &a = polygon[i];
            const QPointF &b = polygon[(i + 1) % n];
            if ((a.y() <= yc && yc < b.y()) || (b.y() <= yc && yc < a.y()))
                crossings.push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int x0 = qMax(0, int(std::ceil(crossings[k] - 0.5)));
            const int x1 = qMin(width, int(std::ceil(crossings[k + 1] - 0.5)));
            if (x1 > x0)
                span(y, x0, x1);
        }
    }
}

// One output row in one pass: the pixels of the spans (sorted by left edge, overlapping or
// not) from one source and the rest from the other, where a source is the picture's row or
// the background. spansShowPicture: the spans are revealed, else covered.
void WriteRow(QRgb *to, const QRgb *picture, int width, const std::vector<std::pair<int, int>> &spans,
              bool spansShowPicture, QRgb background)
{
    const auto part = [&](bool showPicture, int from, int end) {
        if (showPicture && end - from <= 16) {
            // narrow slats: a call to copy a few pixels costs more than the copy
            for (int x = from; x < end; ++x)
                to[x] = picture[x];
        } else if (showPicture)
            std::copy(picture + from, picture + end, to + from);
        else
            Effect::FillPixels(to + from, std::size_t(end - from), background);
    };
    int x = 0;
    for (const auto &[left, right] : spans) {
        if (left > x)
            part(!spansShowPicture, x, left);
        if (right > x) {
            part(spansShowPicture, std::max(x, left), right);
            x = right;
        }
    }
    if (x < width)
        part(!spansShowPicture, x, width);
}

} // namespace

void Effect::SetSource(std::vector<TLedBitmap> sources)
{
    m_sources = std::move(sources);
    const QImage &first = m_sources.front();
    m_width = first.width();
    m_height = first.height();
    m_output = TLedBitmap(m_width, m_height);
    m_clearDue = false;
}

const QImage &Effect::Output() const
{
    MakeClear();
    return m_output;
}

QImage &Effect::OutputBitmap()
{
    MakeClear();
    return m_output;
}

QImage &Effect::WholeOutput()
{
    m_clearDue = false;
    return m_output;
}

void Effect::MakeClear() const
{
    if (!m_clearDue)
        return;
    m_clearDue = false;
    m_output.fill(Background());
}

QRgb Effect::Background() { return TColorFilter::BackgroundColor().GetArgb(); }

int Effect::BeginFrame()
{
    ClearOutput();
    return AdvanceFrame();
}

void Effect::ClearOutput() { m_clearDue = true; }

void Effect::FillPixels(QRgb *to, std::size_t count, QRgb value)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 4), four);
    }
#endif
    for (; i < count; ++i)
        to[i] = value;
}

void Effect::PrepareLedPainter(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void Effect::Reveal(const QRectF &area)
{
    const QRectF clipped = area.intersected(QRectF(0, 0, m_width, m_height));
    if (!HasArea(clipped))
        return;
    // Whole-pixel areas are copied as they are; others go through the rasteriser's clip so
    // the pixels whose centres lie inside are drawn.
    const QRect whole = clipped.toRect();
    if (QRectF(whole) == clipped && m_clearDue && SameShapeAsOutput(Picture())) {
        // On a cleared frame, the rest is the background: one pass writes both.
        std::vector<TSpan> rows;
        rows.reserve(std::size_t(whole.height()));
        for (int y = whole.top(); y <= whole.bottom(); ++y)
            rows.push_back({y, whole.left(), whole.right() + 1});
        WriteFrame(std::move(rows), true);
        return;
    }
    QPainter painter(&OutputBitmap());
    PrepareLedPainter(painter);
    if (QRectF(whole) == clipped) {
        painter.drawImage(whole.topLeft(), Picture(), whole);
        return;
    }
    painter.setClipRect(clipped);
    painter.drawImage(0, 0, Picture());
}

void Effect::Reveal(const std::vector<QPolygonF> &areas)
{
    const QImage &picture = Picture();
    if (m_clearDue && SameShapeAsOutput(picture)) {
        WriteFrame(SpansOf(areas), true);
        return;
    }
    MakeClear();
    for (const QPolygonF &area : areas) {
        ForEachSpan(area, m_width, m_height, [&](int y, int x0, int x1) {
            const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(m_output.scanLine(y));
            std::copy(from + x0, from + x1, to + x0);
        });
    }
}

bool Effect::SameShapeAsOutput(const QImage &picture) const
{
    return picture.format() == m_output.format() && picture.size() == m_output.size();
}

std::vector<Effect::TSpan> Effect::SpansOf(const std::vector<QPolygonF> &areas) const
{
    std::vector<TSpan> spans;
    for (const QPolygonF &area : areas)
        ForEachSpan(area, m_width, m_height, [&](int y, int x0, int x1) { spans.push_back({y, x0, x1}); });
    return spans;
}

void Effect::WriteFrame(std::vector<TSpan> spans, bool spansShowPicture)
{
    std::sort(spans.begin(), spans.end(), [](const TSpan &a, const TSpan &b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
    });
    const QImage &picture = Picture();
    QImage &out = WholeOutput();
    const QRgb background = Background();
    std::vector<std::pair<int, int>> row;
    auto next = spans.begin();
    for (int y = 0; y < m_height; ++y) {
        row.clear();
        for (; next != spans.end() && next->Row == y; ++next)
            row.emplace_back(next->Left, next->Right);
        WriteRow(reinterpret_cast<QRgb *>(out.scanLine(y)), reinterpret_cast<const QRgb *>(picture.constScanLine(y)),
                 m_width, row, spansShowPicture, background);
    }
}

void Effect::DrawPicture() { DrawWhole(Picture()); }

void Effect::DrawWhole(const QImage &image)
{
    if (SameShapeAsOutput(image)) {
        // a straight copy of the pixels, as the painter would make it
        QImage &out = WholeOutput();
        const std::size_t bytes = std::size_t(m_width) * 4;
        for (int y = 0; y < m_height; ++y)
            std::memcpy(out.scanLine(y), image.constScanLine(y), bytes);
        return;
    }
    QPainter painter(&OutputBitmap());
    PrepareLedPainter(painter);
    painter.drawImage(0, 0, image);
}

bool Effect::CoverWholePixels(const std::vector<QRectF> &areas)
{
    const QImage &picture = Picture();
    if (picture.format() != m_output.format() || picture.size() != m_output.size())
        return false;
    const QRect bitmap(0, 0, m_width, m_height);
    std::vector<QRect> covered;
    covered.reserve(areas.size());
    for (const QRectF &area : areas) {
        if (!HasArea(area))
            continue;
        const QRect whole = area.toRect();
        if (QRectF(whole) != area)
            return false; // the painter decides which pixels a fractional edge takes
        const QRect inside = whole.intersected(bitmap);
        if (!inside.isEmpty())
            covered.push_back(inside);
    }
    // A blind or curtain moves a few columns or rows a frame: the rest of the last frame stays.
    const bool lastFrameHeld = m_coveredOutputKey != 0 && m_output.cacheKey() == m_coveredOutputKey
                               && picture.cacheKey() == m_coveredPictureKey;
    WholeOutput();
    if (lastFrameHeld)
        ChangeCover(m_covered, covered);
    else
        WriteCover(covered);
    m_covered = std::move(covered);
    m_coveredOutputKey = m_output.cacheKey();
    m_coveredPictureKey = picture.cacheKey();
    return true;
}

namespace {

// The row bands [Edges[i], Edges[i + 1]) within which every rectangle of the lists either
// covers every row or none.
std::vector<int> BandEdges(int height, std::initializer_list<const std::vector<QRect> *> lists)
{
    std::vector<int> edges{0, height};
    for (const std::vector<QRect> *rects : lists)
        for (const QRect &r : *rects) {
            edges.push_back(r.top());
            edges.push_back(r.bottom() + 1);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

using TSpans = std::vector<std::pair<int, int>>;

// The columns [left, right) of the rectangles that cover the band's rows, sorted by left edge.
void SpansOfBand(const std::vector<QRect> &rects, int top, int bottom, TSpans &spans)
{
    spans.clear();
    for (const QRect &r : rects)
        if (r.top() <= top && r.bottom() + 1 >= bottom)
            spans.emplace_back(r.left(), r.right() + 1);
    std::sort(spans.begin(), spans.end());
}

// Whether column X lies in a span; At moves on through the sorted spans as X grows.
bool Covers(const TSpans &spans, std::size_t &at, int x)
{
    while (at < spans.size() && spans[at].second <= x)
        ++at;
    for (std::size_t k = at; k < spans.size() && spans[k].first <= x; ++k)
        if (spans[k].second > x)
            return true;
    return false;
}

// Change(from, to, coveredNow) for the runs of columns that the two span lists cover
// differently.
template <typename ChangeFn>
void ForEachChange(const TSpans &before, const TSpans &now, ChangeFn change)
{
    std::vector<int> cuts;
    for (const TSpans *spans : {&before, &now})
        for (const auto &[left, right] : *spans) {
            cuts.push_back(left);
            cuts.push_back(right);
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::size_t atBefore = 0, atNow = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const bool wasCovered = Covers(before, atBefore, cuts[i]), isCovered = Covers(now, atNow, cuts[i]);
        if (wasCovered != isCovered)
            change(cuts[i], cuts[i + 1], isCovered);
    }
}

} // namespace

void Effect::WriteCover(const std::vector<QRect> &covered)
{
    // Bands of rows that the same rectangles cross; in each, the covered spans of a row are
    // filled and the rest copied from the picture: every pixel is written.
    const QImage &picture = Picture();
    const std::vector<int> edges = BandEdges(m_height, {&covered});
    const QRgb background = Background();
    TSpans spans;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band], bottom = edges[band + 1];
        SpansOfBand(covered, top, bottom, spans);
        for (int y = top; y < bottom; ++y)
            WriteRow(reinterpret_cast<QRgb *>(m_output.scanLine(y)),
                     reinterpret_cast<const QRgb *>(picture.constScanLine(y)), m_width, spans, false, background);
    }
}

void Effect::ChangeCover(const std::vector<QRect> &before, const std::vector<QRect> &now)
{
    const QImage &picture = Picture();
    const std::vector<int> edges = BandEdges(m_height, {&before, &now});
    const QRgb background = Background();
    TSpans was, is;
    uchar *bits = nullptr; // asked for only when a pixel changes: an unchanged frame leaves the key
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band], bottom = edges[band + 1];
        SpansOfBand(before, top, bottom, was);
        SpansOfBand(now, top, bottom, is);
        ForEachChange(was, is, [&](int from, int to, bool covered) {
            if (!bits)
                bits = m_output.bits();
            for (int y = top; y < bottom; ++y) {
                auto *row = reinterpret_cast<QRgb *>(bits + y * m_output.bytesPerLine());
                if (covered)
                    FillPixels(row + from, std::size_t(to - from), background);
                else
                    std::copy_n(reinterpret_cast<const QRgb *>(picture.constScanLine(y)) + from, to - from, row + from);
            }
        });
    }
}

void Effect::CoverRects(const std::vector<QRectF> &areas)
{
    if (CoverWholePixels(areas))
        return;
    QPainter painter(&OutputBitmap());
    PrepareLedPainter(painter);
    painter.drawImage(0, 0, Picture());
    const QColor background = QColor::fromRgba(Background());
    for (const QRectF &area : areas) {
        if (HasArea(area))
            painter.fillRect(area, background);
    }
}

void Effect::CoverPolygons(const std::vector<QPolygonF> &areas)
{
    if (SameShapeAsOutput(Picture())) {
        WriteFrame(SpansOf(areas), false);
        return;
    }
    DrawPicture();
    const QRgb background = Background();
    for (const QPolygonF &area : areas) {
        ForEachSpan(area, m_width, m_height, [&](int y, int x0, int x1) {
            auto *row = reinterpret_cast<QRgb *>(OutputBitmap().scanLine(y));
            std::fill(row + x0, row + x1, background);
        });
    }
}

QImage Effect::FetchNextImage()
{
    if (!m_nextImage)
        return Picture();
    QImage next = m_nextImage(0, m_modeIndex);
    if (next.isNull())
        return {};
    return next.format() == QImage::Format_ARGB32 ? next : next.convertToFormat(QImage::Format_ARGB32);
}

} // namespace EntryAnimation
