#include "BenchPlainTextEffects.h"

#include "BenchPlainBytes.h"
#include "BenchPlainWords.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr QRgb Background = 0xFF000000u;
constexpr QRgb FlashYellow = 0xFFFFFF00u;
constexpr int HiddenIcon = 0xFFFF;

// One step of a path: from it on the element shows image Icon moved by (Dx, Dy) when Show
// is set; image 0xFFFF with nothing else hides it; all zero changes nothing.
struct TStep
{
    std::uint16_t Icon = 0;
    std::uint8_t Dx = 0;
    std::uint8_t Dy = 0;
    std::uint8_t Show = 0;
};

const TStep HideStep{HiddenIcon, 0, 0, 0};

TStep ShowStep(int icon, QPoint move = {})
{
    return {std::uint16_t(icon), std::uint8_t(move.x()), std::uint8_t(move.y()), 1};
}

struct TIcon
{
    int Width;
    int Height;
    std::size_t FirstWord;
};

struct TElement
{
    int X;
    int Y;
    int Icon;
};

// The effect's images (their words in one list) and elements, every element's path of
// Frames - 1 steps in one table.
struct TEffect
{
    int Frames = 0;
    std::vector<TIcon> Icons;
    std::vector<std::uint16_t> Words;
    std::vector<TElement> Elements;
    std::vector<TStep> Steps;

    std::size_t PathSteps() const { return std::size_t(std::max(Frames - 1, 0)); }

    int Add(const QImage &image)
    {
        Icons.push_back({image.width(), image.height(), Words.size()});
        AppendPlainPaletteWords(image, Background, 1, Words);
        return int(Icons.size()) - 1;
    }

    QSize SizeOf(int icon) const { return {Icons[std::size_t(icon)].Width, Icons[std::size_t(icon)].Height}; }

    // The new element's path, all steps changing nothing; valid until the next element.
    TStep *AddElement(QPoint start, int icon)
    {
        Elements.push_back({start.x(), start.y(), icon});
        Steps.resize(Steps.size() + PathSteps());
        return Steps.data() + Steps.size() - PathSteps();
    }
};

struct TChar
{
    QImage Image;
    QPoint At;
};

QImage Blank(int width, int height) { return PlainPicture(width, height, Background); }

QFont LedFont(const TPlainFlashText &region)
{
    QFont font(region.Face);
    font.setPointSize(std::max(region.PointSize, 1));
    font.setBold(region.Bold);
    font.setItalic(false);
    font.setUnderline(region.Underline);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Each character (a code point) drawn on a picture of its advance and the line height,
// from the left on the baseline; the line measured whole and centred on the region.
std::vector<TChar> LaidOutChars(const TPlainFlashText &region)
{
    static const QImage device = Blank(1, 1);
    const QFont font = LedFont(region);
    const QFontMetrics metrics(font, &device);
    const QString &text = region.Text;
    QPoint pen((region.Width - metrics.horizontalAdvance(text)) / 2, (region.Height - metrics.height()) / 2);
    std::vector<TChar> chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        QImage image = Blank(metrics.horizontalAdvance(character), metrics.height());
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setFont(font);
            painter.setPen(QColor::fromRgba(region.Color));
            painter.drawText(QPoint(0, metrics.ascent()), character);
        }
        chars.push_back({image, pen});
        pen.rx() += image.width();
    }
    return chars;
}

// The source stretched into Width x Height, each pixel the source's under its centre.
QImage Stretch(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const qint64 w = source.width(), h = source.height();
    QImage image(width, height, QImage::Format_ARGB32);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = int((2 * x + 1) * w / (2 * qint64(width)));
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(int((2 * y + 1) * h / (2 * qint64(height)))));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = in[columns[std::size_t(x)]];
    }
    return image;
}

// Where a picture of Size sits centred in a character's cell, truncated toward zero.
QPoint Centred(QSize cell, QSize size)
{
    return {(cell.width() - size.width()) / 2, (cell.height() - size.height()) / 2};
}

// A side of Size pixels turning over in Period steps: narrowed to a line over the first
// quarter, widened over the second, narrowed and widened again; its change at Step.
int TurnChange(int step, int size, int period)
{
    const int quarter = period / 4, half = period / 2;
    if (step >= 2 && step <= quarter)
        return -((size * step - 2 * quarter) / quarter);
    if (step > quarter && step <= half)
        return -((size * (half - step)) / quarter);
    if (step > half && step <= half + quarter)
        return -((size * (step - half) - 2 * quarter) / quarter);
    if (step > half + quarter && step <= period)
        return -((size * (period - step)) / quarter);
    return 0;
}

bool TurnMirrored(int step, int period) { return step > period / 4 && step <= period / 2 + period / 4; }

// Phase 1 a dot, 2 an upright ellipse, 3 a vertical line, drawn without antialiasing.
QImage Shape(int phase, QSize size, QRgb color)
{
    const int w = size.width(), h = size.height();
    const int d = std::min(w, h), top = (h - d) / 2;
    QImage image = Blank(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (phase == 3) {
        painter.setPen(QPen(QColor::fromRgba(color), 2.0));
        const int middle = w / 2;
        painter.drawLine(QPointF(middle, 0), QPointF(middle, h));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(color));
        if (phase == 1)
            painter.drawEllipse(QRect(0, top, d, d));
        else
            painter.drawEllipse(QRectF(d / 4.0, top, d / 2.0, d));
    }
    painter.end();
    return image;
}

QImage Filled(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QImage Rotated(const QImage &source, float degrees)
{
    const int w = source.width(), h = source.height();
    QImage image = Blank(w, h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPoint middle(w / 2, h / 2);
    painter.translate(middle);
    painter.rotate(degrees);
    painter.translate(-middle);
    painter.drawImage(0, 0, source);
    painter.end();
    return image;
}

void HeartBeat(TEffect &effect, const std::vector<TChar> &chars)
{
    for (const TChar &c : chars) {
        const QImage &glyph = c.Image;
        const QImage half = Stretch(glyph, glyph.width() - glyph.width() / 2, glyph.height() - glyph.height() / 2);
        const int icon = effect.Add(glyph);
        effect.Add(half);
        effect.AddElement(c.At, icon)[0] = ShowStep(icon + 1, Centred(glyph.size(), half.size()));
    }
}

// Turning about the vertical axis: pictures of frames 1 to 10, then back through 9 to 1.
void Waltz(TEffect &effect, const std::vector<TChar> &chars)
{
    for (const TChar &c : chars) {
        const QImage &glyph = c.Image;
        const QSize cell = glyph.size();
        const int first = effect.Add(glyph);
        TStep *path = effect.AddElement(c.At, first);
        QSize previous = cell;
        for (int f = 2; f <= 10; ++f) {
            const QImage turned = TurnMirrored(f, 20) ? glyph.mirrored(true, false) : glyph;
            const QImage image = Stretch(turned, cell.width() + TurnChange(f, cell.width(), 20), cell.height());
            path[f - 2] = ShowStep(effect.Add(image), Centred(cell, image.size()) - Centred(cell, previous));
            previous = image.size();
        }
        for (int j = 0; j <= 8; ++j) {
            const int icon = first + 8 - j;
            path[9 + j] = ShowStep(icon, Centred(cell, effect.SizeOf(icon)) - Centred(cell, previous));
            previous = effect.SizeOf(icon);
        }
    }
}

// Step K of 10: the glyph from W - Cut on drawn squeezed into its left Cut = K W / 10 pixels.
QImage Cut(const QImage &glyph, int k)
{
    const int w = glyph.width(), h = glyph.height();
    QImage image = Blank(w, h);
    const double cut = k == 10 ? w : double(float(k) * (float(w) / 10.0f));
    std::vector<int> columns;
    for (int dx = 0; dx + 0.5 < cut; ++dx) {
        const double sx = (w - cut) + (dx + 0.5) * w / cut;
        if (sx >= w)
            break;
        columns.push_back(int(sx));
    }
    for (int y = 0; y < h; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (std::size_t dx = 0; dx < columns.size(); ++dx)
            out[dx] = in[columns[dx]];
    }
    return image;
}

void Excursion(TEffect &effect, const std::vector<TChar> &chars)
{
    for (const TChar &c : chars) {
        const int first = int(effect.Icons.size());
        TStep *path = effect.AddElement(c.At, first);
        for (int k = 1; k <= 10; ++k) {
            if (k > 1)
                path[k - 2] = ShowStep(first + k - 1);
            effect.Add(Cut(c.Image, k));
        }
    }
}

// Character c (1-based) hidden until its turn of four frames: dot, ellipse, line, glyph.
void RadioWave(TEffect &effect, const std::vector<TChar> &chars, QRgb color)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = int(i) + 1, first = 4 * (c - 1);
        TStep *path = effect.AddElement(chars[i].At, c == 1 ? 0 : HiddenIcon);
        for (int s = 1; s <= 4; ++s) {
            if (c > 1 || s > 1)
                path[first + s - 2] = ShowStep(first + s - 1);
            effect.Add(s == 4 ? chars[i].Image : Shape(s, chars[i].Image.size(), color));
        }
        std::fill(path, path + std::max(first - 1, 0), HideStep);
    }
}

// Each character's turn of six frames: dot, ellipse, line, the whole area in the font
// colour and in yellow (its element moved to the area's corner and back), the glyph.
void FlashBulbOwnFlash(TEffect &effect, const std::vector<TChar> &chars, const TPlainFlashText &region)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = int(i) + 1, first = 6 * (c - 1);
        const QPoint at = chars[i].At;
        TStep *path = effect.AddElement(at, c == 1 ? 0 : HiddenIcon);
        for (int s = 1; s <= 6; ++s) {
            QImage image;
            QPoint move;
            if (s <= 3) {
                image = Shape(s, chars[i].Image.size(), region.Color);
            } else if (s == 4) {
                image = Filled(region.Width, region.Height, region.Color);
                move = -at;
            } else if (s == 5) {
                image = Filled(region.Width, region.Height, FlashYellow);
            } else {
                image = chars[i].Image;
                move = at;
            }
            if (c > 1 || s > 1)
                path[first + s - 2] = ShowStep(first + s - 1, move);
            effect.Add(image);
        }
        std::fill(path, path + std::max(first - 1, 0), HideStep);
    }
}

// The same frames where a move to the corner does not fit a byte: the characters hide
// during the flash, which one more element at the corner shows.
void FlashBulbSharedFlash(TEffect &effect, const std::vector<TChar> &chars, const TPlainFlashText &region)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = int(i) + 1, first = 4 * (c - 1), start = 6 * (c - 1);
        TStep *path = effect.AddElement(chars[i].At, c == 1 ? 0 : HiddenIcon);
        for (int p = 1; p <= 3; ++p)
            effect.Add(Shape(p, chars[i].Image.size(), region.Color));
        effect.Add(chars[i].Image);
        for (int s = c == 1 ? 2 : 1; s <= 6; ++s)
            path[start + s - 2] = s <= 3   ? ShowStep(first + s - 1)
                                  : s == 6 ? ShowStep(first + 3)
                                           : HideStep;
        std::fill(path, path + std::max(start - 1, 0), HideStep);
    }
    if (chars.empty())
        return;
    const int lit = effect.Add(Filled(region.Width, region.Height, region.Color));
    const int yellow = effect.Add(Filled(region.Width, region.Height, FlashYellow));
    TStep *path = effect.AddElement({0, 0}, HiddenIcon);
    std::fill(path, path + effect.PathSteps(), HideStep);
    for (int c = 1; c <= int(chars.size()); ++c) {
        path[6 * c - 4] = ShowStep(lit);
        path[6 * c - 3] = ShowStep(yellow);
    }
}

void FlashBulb(TEffect &effect, const std::vector<TChar> &chars, const TPlainFlashText &region)
{
    const bool shared = std::any_of(chars.begin(), chars.end(), [](const TChar &c) {
        return std::abs(c.At.x()) > 127 || std::abs(c.At.y()) > 127;
    });
    if (shared)
        FlashBulbSharedFlash(effect, chars, region);
    else
        FlashBulbOwnFlash(effect, chars, region);
}

// Character c (1-based) starting at frame c, hidden before, through Steps pictures each
// centred on its cell.
void Staggered(TEffect &effect, const std::vector<TChar> &chars, int steps,
               const std::function<QImage(const QImage &glyph, int step)> &imageOf)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = int(i) + 1, first = steps * (c - 1);
        const QSize cell = chars[i].Image.size();
        TStep *path = effect.AddElement(chars[i].At, c == 1 ? 0 : HiddenIcon);
        QSize previous = cell;
        for (int s = 1; s <= steps; ++s) {
            const QImage image = imageOf(chars[i].Image, s);
            if (c > 1 || s > 1)
                path[c + s - 3] = ShowStep(first + s - 1, Centred(cell, image.size()) - Centred(cell, previous));
            effect.Add(image);
            previous = image.size();
        }
        std::fill(path, path + std::max(c - 2, 0), HideStep);
    }
}

// Stretched to three, two and one and a half times its height, then as drawn.
QImage SpringImage(const QImage &glyph, int step)
{
    const int w = glyph.width(), h = glyph.height();
    switch (step % 5) {
    case 2:
        return Stretch(glyph, w, 3 * h);
    case 3:
        return Stretch(glyph, w, 2 * h);
    case 4:
        return Stretch(glyph, w, h + h / 2);
    default:
        return glyph;
    }
}

QImage RollOverImage(const QImage &glyph, int step)
{
    const int p = step % 20;
    if (p <= 1)
        return glyph;
    const QImage turned = TurnMirrored(p, 20) ? glyph.mirrored(false, true) : glyph;
    return Stretch(turned, glyph.width(), glyph.height() + TurnChange(p, glyph.height(), 20));
}

// Rocking 0, 15, 30, 45, 30, 15, 0, -15, -30, -45, -30, -15, 0 degrees; false upright.
bool DominoAngle(int p, float &angle)
{
    if (p >= 2 && p <= 4)
        angle = float(p - 1) * 15.0f;
    else if ((p >= 5 && p <= 6) || (p >= 8 && p <= 10))
        angle = float(7 - p) * 15.0f;
    else if (p >= 11 && p <= 12)
        angle = float(p - 13) * 15.0f;
    else
        return false;
    return true;
}

void Domino(TEffect &effect, const std::vector<TChar> &chars)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int c = int(i) + 1, first = 13 * (c - 1), start = 2 * (c - 1);
        TStep *path = effect.AddElement(chars[i].At, first);
        for (int s = 1; s <= 13; ++s) {
            float angle = 0;
            const bool turned = DominoAngle(s % 13, angle);
            if (s > 1 || c > 1)
                path[start + s - 2] = ShowStep(first + s - 1);
            effect.Add(turned ? Rotated(chars[i].Image, angle) : chars[i].Image);
        }
        std::fill(path, path + start, TStep{});
    }
}

// Head, border record, counts, elements, images, paths, words; the border's frames
// (none) at the end of the file, where its offset points.
QByteArray FileBytes(const TPlainFlashText &region, const TEffect &effect)
{
    const std::size_t elementsAt = 10 + 34;
    const std::size_t iconsAt = elementsAt + 12 * effect.Elements.size();
    const std::size_t stepsAt = iconsAt + 8 * effect.Icons.size();
    const std::size_t wordsAt = stepsAt + 8 * effect.Steps.size();
    const std::size_t size = wordsAt + 2 * effect.Words.size();
    QByteArray file(qsizetype(size), Qt::Uninitialized);
    TPlainBytes out(file);
    for (const char c : {'A', 'C', 'F', '\x01'})
        out.U8(static_cast<unsigned>(c));
    out.U32(size);
    out.U16(0);
    out.U16(7);
    for (const int v : {region.X, region.Y, region.Width, region.Height})
        out.U16(unsigned(v));
    out.U32(size);
    out.U16(0);
    out.U8(unsigned(region.BorderSpeed));
    out.U8(0);
    out.U16(unsigned(effect.Frames));
    out.U16(unsigned(effect.Elements.size()));
    out.U16(unsigned(effect.Icons.size()));
    out.U8(unsigned(region.Speed));
    out.U8(unsigned(region.StayFifths));
    out.U32(elementsAt);
    out.U32(iconsAt);
    for (std::size_t e = 0; e < effect.Elements.size(); ++e) {
        const TElement &element = effect.Elements[e];
        out.Element(stepsAt + 8 * e * effect.PathSteps(), unsigned(effect.PathSteps()), element.X, element.Y,
                    unsigned(element.Icon));
    }
    for (const TIcon &icon : effect.Icons)
        out.Image(wordsAt + 2 * icon.FirstWord, icon.Width, icon.Height);
    for (const TStep &step : effect.Steps)
        out.Step(step.Icon, step.Dx, step.Dy, step.Show, 0);
    out.Words(effect.Words);
    return file;
}

} // namespace

QByteArray PlainFlashTextFile(const TPlainFlashText &region)
{
    // Frames: a cycle, and a stagger more for every character after the first.
    static constexpr int Cycle[8] = {2, 20, 10, 4, 6, 5, 20, 13};
    static constexpr int Stagger[8] = {0, 0, 0, 4, 6, 1, 1, 2};
    if (region.Style < 0 || region.Style > 7)
        return {};
    const std::vector<TChar> chars = LaidOutChars(region);
    TEffect effect;
    effect.Frames = Cycle[region.Style] + Stagger[region.Style] * (int(chars.size()) - 1);
    switch (region.Style) {
    case 0:
        HeartBeat(effect, chars);
        break;
    case 1:
        Waltz(effect, chars);
        break;
    case 2:
        Excursion(effect, chars);
        break;
    case 3:
        RadioWave(effect, chars, region.Color);
        break;
    case 4:
        FlashBulb(effect, chars, region);
        break;
    case 5:
        Staggered(effect, chars, 5, SpringImage);
        break;
    case 6:
        Staggered(effect, chars, 20, RollOverImage);
        break;
    default:
        Domino(effect, chars);
        break;
    }
    return FileBytes(region, effect);
}
