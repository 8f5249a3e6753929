#include "picture/uGifSampler.h"

#include <gif_lib.h>

#include <QRect>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Qt's transparent colour: what a transparent index and a cleared area read as.
constexpr QRgb kTransparent = 0x00FFFFFFu;

struct TMemoryInput
{
    const QByteArray *Bytes = nullptr;
    qsizetype At = 0;
};

int ReadMemory(GifFileType *gif, GifByteType *into, int count)
{
    auto *input = static_cast<TMemoryInput *>(gif->UserData);
    const qsizetype n = std::clamp<qsizetype>(input->Bytes->size() - input->At, 0, count);
    std::memcpy(into, input->Bytes->constData() + input->At, std::size_t(n));
    input->At += n;
    return int(n);
}

struct TGifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifFile = std::unique_ptr<GifFileType, TGifCloser>;

// The row of the screen that line Line of an image Height rows high lands on.
int InterlacedRow(int line, int height)
{
    // The four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every
    // 2nd from 1.
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto &[start, step] : passes) {
        const int rows = height > start ? (height - start + step - 1) / step : 0;
        if (line < rows)
            return start + line * step;
        line -= rows;
    }
    return height;
}

// Which result pixels show a screen index: (screen index, result index) by screen index.
using TIndexMap = std::vector<std::pair<int, int>>;

TIndexMap Inverted(const std::vector<int> &picks, int screen)
{
    TIndexMap map;
    for (std::size_t i = 0; i < picks.size(); ++i)
        if (picks[i] >= 0 && picks[i] < screen)
            map.emplace_back(picks[i], int(i));
    std::sort(map.begin(), map.end());
    return map;
}

// The result indexes of screen indexes [from, to).
std::pair<TIndexMap::const_iterator, TIndexMap::const_iterator> Span(const TIndexMap &map, int from, int to)
{
    const auto first = std::lower_bound(map.begin(), map.end(), std::pair<int, int>(from, -1));
    const auto end = std::lower_bound(first, map.end(), std::pair<int, int>(to, -1));
    return {first, end};
}

// The composition of the frames, kept at the picked pixels only.
class TComposer
{
public:
    TComposer(const GifFileType &gif, const TGifSampler::TPicker &picker) : m_gif(gif), m_picker(picker) {}

    void Extension(int code, const GifByteType *data)
    {
        if (code != GRAPHICS_EXT_FUNC_CODE || !data)
            return;
        DisposePrevious();
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(data[0], data + 1, &control) != GIF_OK)
            return;
        m_disposal = control.DisposalMode;
        m_transparent = control.TransparentColor;
    }

    // Starts a frame of the image descriptor just read; false when it cannot be shown (an
    // empty frame ends the read: its data cannot be skipped line by line).
    bool BeginFrame()
    {
        const GifImageDesc &desc = m_gif.Image;
        if (desc.Width <= 0 || desc.Height <= 0)
            return false;
        if (m_image.isNull() && !Start(desc))
            return false;
        DisposePrevious();
        ++m_frame;
        m_map = desc.ColorMap ? desc.ColorMap : m_gif.SColorMap;
        m_rect = QRect(desc.Left, desc.Top, desc.Width, desc.Height).intersected(QRect(QPoint(0, 0), m_screen));
        const bool partial =
            desc.Left > 0 || desc.Top > 0 || desc.Width < m_screen.width() || desc.Height < m_screen.height();
        if (m_frame == 0 && partial) {
            // Not the whole screen: the rest shows the transparent or background colour.
            if (m_transparent >= 0)
                FillAll(Color(m_transparent));
            else if (m_gif.SColorMap)
                FillAll(Color(m_gif.SBackGroundColor));
        }
        m_saved.clear();
        if (m_disposal == DISPOSE_PREVIOUS)
            Save();
        return true;
    }

    // One decoded line of the frame: the pixel indexes across its width.
    void Line(int line, const GifPixelType *indexes)
    {
        const GifImageDesc &desc = m_gif.Image;
        const int y = desc.Top + (desc.Interlace ? InterlacedRow(line, desc.Height) : line);
        if (y >= m_screen.height() || m_rect.isEmpty())
            return;
        const auto [rowFirst, rowEnd] = Span(m_rows, y, y + 1);
        const auto [columnFirst, columnEnd] = Span(m_columns, m_rect.left(), m_rect.right() + 1);
        for (auto row = rowFirst; row != rowEnd; ++row) {
            auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(row->second));
            for (auto column = columnFirst; column != columnEnd; ++column) {
                const int index = indexes[column->first - desc.Left];
                if (m_frame == 0 || index != m_transparent)
                    out[column->second] = Color(index);
            }
        }
        if (y == 0 && desc.Left == 0 && (m_frame == 0 || indexes[0] != m_transparent))
            m_origin = Color(indexes[0]);
    }

    void EndFrame() { m_pending = true; }
    const QImage &Image() const { return m_image; }

private:
    bool Start(const GifImageDesc &desc)
    {
        // A screen declared empty is the first frame's extent, as Qt's reader takes it.
        m_screen = QSize(m_gif.SWidth > 0 ? m_gif.SWidth : desc.Left + desc.Width,
                         m_gif.SHeight > 0 ? m_gif.SHeight : desc.Top + desc.Height);
        if (m_screen.isEmpty())
            return false;
        const TGifSampler::TPicks picks = m_picker(m_screen);
        const QSize size(int(picks.Columns.size()), int(picks.Rows.size()));
        if (size.isEmpty())
            return false;
        m_columns = Inverted(picks.Columns, m_screen.width());
        m_rows = Inverted(picks.Rows, m_screen.height());
        // Qt's formats: with alpha when the first frame has a transparent colour.
        m_image = QImage(size, m_transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (m_image.isNull())
            return false;
        m_image.fill(0);
        return true;
    }

    QRgb Color(int index) const
    {
        if (!m_map)
            return 0;
        if (index < 0 || index >= m_map->ColorCount)
            return kTransparent;
        const GifColorType &c = m_map->Colors[index];
        const QRgb color = qRgb(c.Red, c.Green, c.Blue);
        return index == m_transparent ? color & kTransparent : color;
    }

    // Every result pixel inside the current frame's rectangle, in row order.
    template <typename TVisit>
    void VisitRect(const QRect &rect, TVisit visit)
    {
        if (rect.isEmpty())
            return;
        const auto [rowFirst, rowEnd] = Span(m_rows, rect.top(), rect.bottom() + 1);
        const auto [columnFirst, columnEnd] = Span(m_columns, rect.left(), rect.right() + 1);
        for (auto row = rowFirst; row != rowEnd; ++row) {
            auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(row->second));
            for (auto column = columnFirst; column != columnEnd; ++column)
                visit(out[column->second]);
        }
    }

    void FillAll(QRgb color)
    {
        m_image.fill(color);
        m_origin = color;
    }

    void Save()
    {
        VisitRect(m_rect, [this](QRgb &pixel) { m_saved.push_back(pixel); });
        m_savedOrigin = m_origin;
    }

    void DisposePrevious()
    {
        if (!m_pending)
            return;
        m_pending = false;
        const bool coversOrigin = m_rect.contains(0, 0);
        if (m_disposal == DISPOSE_BACKGROUND) {
            // The background of Qt's reader: transparent, else the screen's colour (in the
            // colours of the frame it replaces), else the screen's first pixel.
            const QRgb color = m_transparent >= 0 ? kTransparent
                               : m_gif.SColorMap  ? Color(m_gif.SBackGroundColor)
                                                  : m_origin;
            VisitRect(m_rect, [color](QRgb &pixel) { pixel = color; });
            if (coversOrigin)
                m_origin = color;
        } else if (m_disposal == DISPOSE_PREVIOUS) {
            std::size_t at = 0;
            VisitRect(m_rect, [&](QRgb &pixel) {
                if (at < m_saved.size())
                    pixel = m_saved[at++];
            });
            if (coversOrigin)
                m_origin = m_savedOrigin;
        }
        m_disposal = DISPOSAL_UNSPECIFIED;
    }

    const GifFileType &m_gif;
    const TGifSampler::TPicker &m_picker;
    QSize m_screen;
    TIndexMap m_columns, m_rows;
    QImage m_image;
    const ColorMapObject *m_map = nullptr;
    QRect m_rect;
    int m_frame = -1;
    int m_disposal = DISPOSAL_UNSPECIFIED;
    int m_transparent = NO_TRANSPARENT_COLOR;
    bool m_pending = false;
    // The screen's pixel (0, 0), which a disposal without a background colour shows,
    // whether or not it is picked.
    QRgb m_origin = 0, m_savedOrigin = 0;
    std::vector<QRgb> m_saved;
};

// Reads one frame's lines into the composer; false when its data is cut short.
bool ReadLines(GifFileType *gif, TComposer &composer)
{
    const GifImageDesc &desc = gif->Image;
    std::vector<GifPixelType> line(std::size_t(std::max(0, int(desc.Width))));
    for (int i = 0; i < desc.Height; ++i) {
        if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK)
            return false;
        composer.Line(i, line.data());
    }
    return true;
}

bool SkipExtension(GifFileType *gif, GifByteType *data)
{
    while (data)
        if (DGifGetExtensionNext(gif, &data) != GIF_OK)
            return false;
    return true;
}

} // namespace

TGifSampler::TPicks TGifSampler::Stretch(QSize screen, QSize target)
{
    TPicks picks;
    const auto spread = [](int from, int to) {
        std::vector<int> at(std::size_t(std::max(0, to)));
        for (int i = 0; i < to; ++i)
            at[std::size_t(i)] = int((qint64(2 * i + 1) * from) / (2 * qint64(to)));
        return at;
    };
    picks.Columns = spread(screen.width(), target.width());
    picks.Rows = spread(screen.height(), target.height());
    return picks;
}

TGifSampler::TPicks TGifSampler::Crop(QSize screen, QSize target)
{
    TPicks picks;
    const auto first = [](int count) {
        std::vector<int> at(std::size_t(std::max(0, count)));
        for (int i = 0; i < count; ++i)
            at[std::size_t(i)] = i;
        return at;
    };
    picks.Columns = first(std::min(screen.width(), target.width()));
    picks.Rows = first(std::min(screen.height(), target.height()));
    return picks;
}

bool TGifSampler::Read(const QByteArray &bytes, const TPicker &picker, int last,
                       const std::function<void(const QImage &)> &take)
{
    TMemoryInput input{&bytes};
    int error = 0;
    const TGifFile gif(DGifOpen(&input, &ReadMemory, &error));
    if (!gif)
        return false;
    TComposer composer(*gif, picker);
    int handed = 0;
    while (handed < last) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *data = nullptr;
            if (DGifGetExtension(gif.get(), &code, &data) != GIF_OK)
                break;
            composer.Extension(code, data);
            if (!SkipExtension(gif.get(), data))
                break;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) != GIF_OK || !composer.BeginFrame())
                break;
            const bool whole = ReadLines(gif.get(), composer);
            composer.EndFrame();
            take(composer.Image());
            ++handed;
            if (!whole)
                break;
        } else {
            break; // the trailer, or bytes no reader goes past
        }
    }
    return handed > 0;
}
