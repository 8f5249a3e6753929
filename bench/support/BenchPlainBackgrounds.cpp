/*
 * Builds the bytes of an animated background in memory: a style number picks an effect, which
 * fills a Background with elements, paths and encoded images, and Write lays that out as one
 * buffer. An element holds its place and image for frame 0; its path holds the later frames. The
 * particle effects simulate frame by frame and take all chance from one seeded generator, so the
 * order of the draws shapes the result; the others work from the area's size alone. Images are
 * encoded as they are added, so the plane count must be set before an effect runs.
 */
#include "BenchPlainBackgrounds.h"

#include "BenchPlainBytes.h"
#include "BenchPlainWords.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb Red = 0xFFFF0000u;
// The eight compass directions, north first, turning clockwise (y downward).
constexpr int CompassX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int CompassY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// One step of an element's path, the fields of its 8-byte record.
struct Step
{
    // The image index in a shown step, 0xFFFF in a hidden one and 0 in a run.
    std::uint16_t Value = 0;
    // Moves are kept as the low byte of a signed number, so -1 is stored as 255.
    std::uint8_t Dx = 0;
    std::uint8_t Dy = 0;
    std::uint8_t Show = 0;
    // The number of frames a run lasts; shown and hidden steps leave it 0 and stand for one frame.
    std::uint16_t Tail = 0;
};

constexpr Step Hidden{0xFFFF, 0, 0, 0, 0};

Step Shown(int icon, int dx, int dy)
{
    return {static_cast<std::uint16_t>(icon), static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy), 1, 0};
}

// Dx pixels a frame for Frames frames.
Step Run(int dx, int frames) { return {0, static_cast<std::uint8_t>(dx), 0, 0, static_cast<std::uint16_t>(frames)}; }

// X, Y and Icon describe frame 0, so a path that covers p further frames belongs to an animation
// of p + 1 frames.
struct Element
{
    int X = 0;
    int Y = 0;
    int Icon = 0;
    // Where a particle was last seen: its visible steps move from there.
    int LastX = 0;
    int LastY = 0;
    std::vector<Step> Path;
};

// Everything the file holds, gathered before it is written.
struct Background
{
    int Planes = 1;
    // Counts frame 0 as well as the frames the paths add.
    int FrameCount = 0;
    std::vector<Element> Elements;
    // Runs parallel to IconWords: the same index, which is also what Icon and a shown step's Value
    // hold, finds an image's size and its words.
    std::vector<QSize> IconSizes;
    std::vector<std::size_t> IconWords; // where each image's words start in Words
    std::vector<std::uint16_t> Words;

    // Encodes the image at once with the current Planes and returns its index. The start in Words
    // has to be noted before the words are appended, or it would point past the image.
    int AddImage(const QImage &image)
    {
        IconSizes.push_back(image.size());
        IconWords.push_back(Words.size());
        AppendPlainPaletteWords(image, Black, Planes, Words);
        return static_cast<int>(IconSizes.size()) - 1;
    }
    // For the effects that play until their paths end.
    void FramesFromPaths() { FrameCount = Elements.empty() ? 0 : static_cast<int>(Elements.back().Path.size()) + 1; }
};

// The one source of chance for an effect. The same seed and the same sequence of calls repeat the
// same numbers with a given standard library, so adding, dropping or reordering a draw changes
// everything drawn after it.
class Draws
{
public:
    explicit Draws(std::uint64_t seed) : m_engine(seed) {}
    // 0 <= r < range; 0 for an empty range.
    int operator()(int range) { return range <= 0 ? 0 : std::uniform_int_distribution<int>(0, range - 1)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// A particle keeps one compass direction for a run of frames.
struct Heading
{
    int Digit = 0;
    int Left = 0;
};

// Returns the index into CompassX and CompassY for this frame and uses up one frame of the run. A
// new Heading has nothing left, so its first call draws a direction. Without a length the run
// lasts 5 to 14 frames; with one, no second number is drawn.
int TakeHeading(Heading &heading, Draws &draw, int length = 0)
{
    if (heading.Left <= 0) {
        heading.Digit = draw(8);
        heading.Left = length > 0 ? length : draw(10) + 5;
    }
    --heading.Left;
    return heading.Digit;
}

QImage Blank(int width, int height) { return PlainPicture(width, height, Black); }

QImage Bar(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Red);
    return image;
}

// The image of each figure size, drawn the first time the size turns up; size 0 shows an
// 8 x 8 blank.
class FigureIcons
{
public:
    // The size is the only key: a later figure of the same size reuses the first one's image even
    // if it was turned to another angle. The size must not be negative, since it indexes m_icons.
    template <class Draw>
    int Of(Background &background, int size, const Draw &draw)
    {
        if (size >= static_cast<int>(m_icons.size()))
            m_icons.resize(static_cast<std::size_t>(size) + 1, -1);
        // The reference stays valid through AddImage, which touches only the Background and not
        // m_icons.
        int &icon = m_icons[static_cast<std::size_t>(size)];
        if (icon < 0)
            icon = background.AddImage(size > 0 ? draw() : Blank(8, 8));
        return icon;
    }

private:
    // Image index by figure size, with -1 for a size not drawn yet.
    std::vector<int> m_icons;
};

// Frame 0 places a particle; each later frame shows its figure moved from where it was last
// seen (the move's low byte), or hides it when the figure has no size.
void Particle(Element &element, int frame, int size, int icon, int x, int y)
{
    if (frame == 0) {
        element.X = element.LastX = x;
        element.Y = element.LastY = y;
        element.Icon = icon;
    } else if (size <= 0) {
        // LastX and LastY stay as they are, so the next visible step spans the hidden frames too:
        // last seen at 100 and back at 97, it moves by -3, stored as 253.
        element.Path.push_back(Hidden);
    } else {
        element.Path.push_back(Shown(icon, x - element.LastX, y - element.LastY));
        element.LastX = x;
        element.LastY = y;
    }
}

// The width of the points' bounds under the transform, up to whole pixels.
template <std::size_t N>
int WidthKey(const QTransform &transform, const std::array<QPointF, N> &points)
{
    double low = transform.map(points[0]).x();
    double high = low;
    for (const QPointF &point : points) {
        const double x = transform.map(point).x();
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // Rounding up keeps the figure's whole width: the star spans 18 units, so at scale 5.3 it is
    // 18 * 0.53 = 9.54 wide and gets the key 10. The result is never negative, as FigureIcons
    // needs.
    const double width = std::ceil(high - low);
    return width > 0 ? static_cast<int>(width) : 0;
}

// Expects a figure drawn around the origin and moves that origin to the middle of the square
// image. Without antialiasing the pixels are either red or black, with no blended shades between.
QImage FilledFigure(const QPainterPath &figure, int size)
{
    QImage image = Blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(size / 2.0, size / 2.0);
    painter.fillPath(figure, QColor(Red));
    return image;
}

// Unlike FilledFigure it does not move the origin, so the path must already be in image
// coordinates.
QImage Outline(const QPainterPath &figure, int size)
{
    QImage image = Blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(Red), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(figure);
    return image;
}

QImage Ring(int size)
{
    QImage image = Blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(Red), 1.0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes the ellipse one pixel wider and higher than its rectangle, so size - 1
    // keeps the right and bottom edges inside the image.
    painter.drawEllipse(QRect(0, 0, size - 1, size - 1));
    return image;
}

// The snow flake: four spokes, arms of 10 along the axes and 8 on the diagonals.
std::array<QPointF, 16> FlakePoints()
{
    // The factor that turns a length along a diagonal into its x and y parts: 8 * s is about 5.66.
    const double s = std::sin(M_PI / 4);
    // clang-format off
    return {{{0, 10}, {2, 0}, {0, -10}, {-2, 0},
             {0, 2}, {10, 0}, {0, -2}, {-10, 0},
             {-8 * s, 8 * s}, {2 * s, 2 * s}, {8 * s, -8 * s}, {-2 * s, -2 * s},
             {-2 * s, 2 * s}, {8 * s, 8 * s}, {2 * s, -2 * s}, {-8 * s, -8 * s}}};
    // clang-format on
}

QPainterPath FlakePath(const std::array<QPointF, 16> &points)
{
    QPainterPath path;
    // The spokes cross at the centre and all run the same way round, so winding fill keeps the
    // overlap solid; odd-even fill would cut holes there.
    path.setFillRule(Qt::WindingFill);
    for (std::size_t spoke = 0; spoke < 16; spoke += 4) {
        path.addPolygon(QPolygonF({points[spoke], points[spoke + 1], points[spoke + 2], points[spoke + 3]}));
        path.closeSubpath();
    }
    return path;
}

// The five-pointed star on a circle of radius 10, its points joined every second one.
constexpr std::array<QPointF, 5> StarPoints = {{{9, -3}, {-5, 8}, {0, -10}, {5, 8}, {-9, -3}}};

QPainterPath StarPath()
{
    QPainterPath path;
    // The star's line crosses itself, and winding fill is what fills the pentagon in the middle.
    // The last side needs no line, as filling closes the path.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(StarPoints[0]);
    for (std::size_t i = 1; i < StarPoints.size(); ++i)
        path.lineTo(StarPoints[i]);
    return path;
}

// One particle per started 4096 pixels.
int ParticleCount(int width, int height)
{
    // The product is taken in 64 bits so that a large area cannot overflow an int. An area of 64 x
    // 32 gives 1 particle and one of 128 x 64 gives 2.
    return static_cast<int>((static_cast<std::int64_t>(width) * height + 4095) / 4096);
}

// Rings wander 3 pixels a frame along their heading while they shrink, and one that has shrunk
// away is born again elsewhere.
void Cirque(Background &out, int w, int h, Draws &draw)
{
    const int n = ParticleCount(w, h);
    out.Elements.resize(static_cast<std::size_t>(n));
    std::vector<int> radius(static_cast<std::size_t>(n), 0);
    std::vector<QPoint> centre(static_cast<std::size_t>(n));
    std::vector<Heading> heading(static_cast<std::size_t>(n));
    FigureIcons icons;
    // Radii start at 0, so the first frame gives birth to all n rings, and the loop ends after the
    // frame in which the births reach 4 * n. It must end, because a radius loses at least 1 a
    // frame.
    for (int frame = 0, born = 0; born < 4 * n; ++frame) {
        for (int i = 0; i < n; ++i) {
            if (radius[i] > 0)
                continue;
            ++born;
            radius[i] = draw(32);
            // x is drawn in a statement of its own because the order in which a call's arguments
            // are evaluated is not fixed; two draws inside QPoint could swap between compilers.
            const int x = draw(w);
            centre[i] = QPoint(x, draw(h));
        }
        for (int i = 0; i < n; ++i) {
            const int d = TakeHeading(heading[i], draw);
            centre[i] += QPoint(3 * CompassX[d], 3 * CompassY[d]);
            radius[i] -= draw(2) + 1;
            const int size = radius[i] > 0 ? 2 * radius[i] : 0;
            const int icon = icons.Of(out, size, [&] { return Ring(size); });
            // The ring moves by its centre, but an element is placed by its image's top left
            // corner, hence the radius taken off both coordinates.
            Particle(out.Elements[i], frame, size, icon, centre[i].x() - radius[i], centre[i].y() - radius[i]);
        }
    }
    out.FramesFromPaths();
}

void FivePointedStar(Background &out, int w, int h, Draws &draw)
{
    const int n = ParticleCount(w, h);
    out.Elements.resize(static_cast<std::size_t>(n));
    std::vector<double> scale(static_cast<std::size_t>(n), 0.0);
    std::vector<QPoint> position(static_cast<std::size_t>(n));
    const QPainterPath star = StarPath();
    FigureIcons icons;
    for (int frame = 0, born = 0; born < 4 * n; ++frame) {
        for (int i = 0; i < n; ++i) {
            // A y of 0 marks a star that was never born: even one born at 0 has moved to 3 before
            // this test sees it again. Past that, a star is reborn once it has sunk below the
            // area.
            if (position[i].y() <= h && position[i].y() != 0)
                continue;
            ++born;
            const int x = draw(w);
            position[i] = QPoint(x, draw(h));
            scale[i] = draw(5) + 5;
        }
        for (int i = 0; i < n; ++i) {
            position[i].ry() += 3;
            scale[i] += 0.3;
            const QTransform transform = QTransform::fromScale(scale[i] / 10, scale[i] / 10);
            const int size = WidthKey(transform, StarPoints);
            const int icon = icons.Of(out, size, [&] { return FilledFigure(transform.map(star), size); });
            Particle(out.Elements[i], frame, size, icon, position[i].x(), position[i].y());
        }
    }
    out.FramesFromPaths();
}

// G bursts of G sparks each; a burst starts again elsewhere when all its sparks are out.
void Babysbreath(Background &out, int w, int h, Draws &draw)
{
    const int g = ParticleCount(w, h);
    const auto sparks = static_cast<std::size_t>(g) * static_cast<std::size_t>(g);
    out.Elements.resize(sparks);
    std::vector<double> scale(sparks, 0.0);
    std::vector<double> angle(sparks, 0.0);
    std::vector<QPoint> position(sparks);
    std::vector<Heading> heading(sparks);
    std::vector<char> spent(sparks, 0);
    // Every burst starts out counted as fully spent, so the first frame ignites them all.
    std::vector<int> burstSpent(static_cast<std::size_t>(g), g);
    std::vector<int> burstSpeed(static_cast<std::size_t>(g), 1);
    const std::array<QPointF, 16> flakePoints = FlakePoints();
    const QPainterPath flake = FlakePath(flakePoints);
    const int runLength = std::max(w, h);
    FigureIcons icons;
    // With g = 2 there are 4 sparks and the budget is 12: the first frame uses 4 births, and each
    // restart of a burst adds 2, so the loop runs until four restarts have happened.
    const std::int64_t budget = 4 * static_cast<std::int64_t>(g) + static_cast<std::int64_t>(sparks);
    std::int64_t born = 0;
    for (int frame = 0; born < budget; ++frame) {
        for (int b = 0; b < g; ++b) {
            if (burstSpent[b] < g)
                continue;
            burstSpeed[b] = draw(5) + 1;
            // Keeps a burst's centre in the middle three fifths: a width of 100 gives 20 to 79.
            const int cx = draw(static_cast<int>(0.6 * w)) + static_cast<int>(0.2 * w);
            const int cy = draw(static_cast<int>(0.6 * h)) + static_cast<int>(0.2 * h);
            for (std::size_t s = static_cast<std::size_t>(b) * g; s < static_cast<std::size_t>(b + 1) * g; ++s) {
                ++born;
                scale[s] = draw(20);
                angle[s] = draw(360);
                position[s] = QPoint(cx, cy);
                spent[s] = 0;
                // Clearing the heading makes the reborn spark draw a new direction instead of
                // finishing its old run.
                heading[s] = {};
            }
            burstSpent[b] = 0;
        }
        for (std::size_t s = 0; s < sparks; ++s) {
            if (spent[s]) {
                // A spent spark still gets a step for the frame. FramesFromPaths reads the length
                // of the last path only, so the paths must all grow together.
                if (frame > 0)
                    out.Elements[s].Path.push_back(Hidden);
                continue;
            }
            const std::size_t burst = s / static_cast<std::size_t>(g);
            // The run is as long as the area's longer side, so a spark tends to fly one way for
            // its whole life rather than wander.
            const int d = TakeHeading(heading[s], draw, runLength);
            const int dx = draw(3) * CompassX[d];
            const int dy = draw(3) * CompassY[d];
            position[s] += QPoint(dx, dy);
            // Speeds run from 1 to 5 and divide the loss, so a burst of speed 1 shrinks by 2 a
            // frame and one of speed 5 by only 0.4.
            scale[s] -= 2.0 / burstSpeed[burst];
            if (!(scale[s] > 0)) {
                // The spark is counted out here but still passes through Particle in this frame;
                // it is hidden from the next one on, until its burst restarts.
                ++burstSpent[burst];
                spent[s] = 1;
            }
            QTransform transform;
            transform.scale(scale[s] / 10, scale[s] / 10);
            transform.rotate(angle[s]);
            const int size = WidthKey(transform, flakePoints);
            const int icon = icons.Of(out, size, [&] { return FilledFigure(transform.map(flake), size); });
            Particle(out.Elements[s], frame, size, icon, position[s].x(), position[s].y());
        }
    }
    out.FramesFromPaths();
}

// Flakes born in the right four fifths drift left, rising or sinking, melting and turning.
void Snow(Background &out, int w, int h, Draws &draw)
{
    const int n = ParticleCount(w, h);
    out.Elements.resize(static_cast<std::size_t>(n));
    std::vector<double> scale(static_cast<std::size_t>(n), 0.0);
    std::vector<QPoint> position(static_cast<std::size_t>(n));
    std::vector<Heading> heading(static_cast<std::size_t>(n));
    const std::array<QPointF, 16> flakePoints = FlakePoints();
    const QPainterPath flake = FlakePath(flakePoints);
    FigureIcons icons;
    int angle = 0;
    for (int frame = 0, born = 0; born < 4 * n; ++frame) {
        for (int i = 0; i < n; ++i) {
            if (scale[i] > 0)
                continue;
            ++born;
            scale[i] = draw(15);
            // For a width of 100 this gives 20 to 99.
            const int x = static_cast<int>(std::trunc(draw(static_cast<int>(std::trunc(w * 0.8))) + w * 0.2));
            position[i] = QPoint(x, draw(h));
        }
        for (int i = 0; i < n; ++i) {
            const int d = TakeHeading(heading[i], draw);
            // Only the vertical part of the heading is used; the drift to the left is the same 4
            // pixels for each flake.
            position[i] += QPoint(-4, 4 * CompassY[d]);
            scale[i] -= 0.5;
            if (angle >= 360)
                angle = 0;
            QTransform transform;
            transform.scale(scale[i] / 10, scale[i] / 10);
            // One angle is shared by all flakes and advances a degree per flake, so within a frame
            // neighbours are turned differently. It shows only in the first flake of each size,
            // whose image the others reuse.
            transform.rotate(angle++);
            const int size = WidthKey(transform, flakePoints);
            const int icon = icons.Of(out, size, [&] { return FilledFigure(transform.map(flake), size); });
            Particle(out.Elements[i], frame, size, icon, position[i].x(), position[i].y());
        }
    }
    out.FramesFromPaths();
}

// Two chevrons back to back at the centre run apart to the edges.
bool Arrow(Background &out, int w, int h)
{
    const int half = h / 2;
    const int width = half + 3;
    // The free pixels between the right chevron and the right edge. For 64 x 32 the image is 19
    // wide and starts at 32, which leaves 13 moves and makes 14 frames.
    const int repeat = w - (w / 2 + width);
    if (w <= h || repeat < 1)
        return false;
    QPainterPath chevron;
    chevron.moveTo(0, 0);
    chevron.lineTo(half, half);
    chevron.lineTo(0, h);
    QImage right = Blank(width, h);
    {
        QPainter painter(&right);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.strokePath(chevron, QPen(QColor(Red), 3.0));
    }
    // The mirrored chevron must be added first: the elements below name image 0 for the left one
    // and image 1 for the right.
    out.AddImage(right.mirrored(true, false));
    out.AddImage(right);
    out.Elements = {{w / 2 - width, 0, 0, 0, 0, {Run(-1, repeat)}}, {w / 2, 0, 1, 0, 0, {Run(1, repeat)}}};
    out.FrameCount = repeat + 1;
    return true;
}

// A comb of 3-pixel bars Pitch apart slides in from the left across the area.
void SideswaySlipLine(Background &out, int w, int h)
{
    constexpr int Pitch = 9;
    out.AddImage(Bar(3, h));
    // Rounded up, so that the comb spans the whole width. For a width of 64 there are 8 bars
    // starting at -64 to -1, and 127 moves take the first of them to 63.
    const int n = (w + Pitch - 1) / Pitch;
    for (int i = 0; i < n; ++i)
        out.Elements.push_back({Pitch * i - w, 0, 0, 0, 0, {Run(1, 2 * w - 1)}});
    out.FrameCount = 2 * w;
}

// Two combs of 3-pixel bars that pass through each other.
void FaceToFaceSlipLine(Background &out, int w, int h)
{
    constexpr int Pitch = 8;
    out.AddImage(Bar(3, h));
    const int n = (w + Pitch - 1) / Pitch;
    const int half = n / 2;
    // For a width of 64 there are 8 bars and 93 frames: the four that move right go from -27 to 65
    // for the first, and the four that move left from 64 to -28, so both combs end outside the
    // area.
    const int steps = 2 * w - 5 * (n - 1);
    for (int i = 0; i < n; ++i) {
        const bool right = i < half;
        const int x = right ? Pitch * i - w / 2 + 5 : Pitch * (i - half) + w;
        out.Elements.push_back({x, 0, 0, 0, 0, {Run(right ? 1 : -1, steps - 1)}});
    }
    out.FrameCount = steps;
}

// Diamond (7), square (8) or circle (9) outlines growing in every 32-pixel tile, a step a
// frame, until three quarters of a tile wide.
void Tiles(Background &out, int style, int w, int h)
{
    // An area narrower or lower than 32 pixels uses its shorter side as the tile. Only whole tiles
    // are placed, so a remainder at the right or bottom stays without elements.
    const int tile = 32 > w || 32 > h ? std::max(std::min(w, h), 0) : 32;
    const int columns = tile > 0 ? w / tile : 0;
    const int rows = tile > 0 ? h / tile : 0;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            out.Elements.push_back({column * tile, row * tile, 0, 0, 0, {}});
    if (out.Elements.empty())
        return;
    const double c = tile / 2.0;
    // The test looks at the size of the step before, so the last figure is the first to reach the
    // limit. A 32-pixel tile stops at 24: diamonds and squares grow by 2 and take 13 frames,
    // circles grow by 1 and take 25.
    for (int step = 0, size = 0; tile - tile / 4 > size; ++step) {
        const double i = step;
        QPainterPath figure;
        if (style == 7)
            figure.addPolygon(QPolygonF({{c - i, c}, {c, c - i}, {c + i, c}, {c, c + i}}));
        else if (style == 8)
            figure.addPolygon(QPolygonF({{c - i, c - i}, {c + i, c - i}, {c + i, c + i}, {c - i, c + i}}));
        else
            figure.addEllipse(QRectF((tile - step) / 2.0, (tile - step) / 2.0, step, step));
        // A polygon added to a path is left open, and its outline would miss the last side; the
        // ellipse is closed already.
        if (style != 9)
            figure.closeSubpath();
        size = style == 9 ? step : 2 * step;
        // Every step is a larger figure than the last, so each is drawn once.
        const int icon = out.AddImage(size > 0 ? Outline(figure, tile) : Blank(8, 8));
        // All tiles show the same image in a frame, so a step costs one image however many tiles
        // there are.
        for (Element &element : out.Elements) {
            if (step == 0)
                element.Icon = icon;
            else
                element.Path.push_back(Shown(icon, 0, 0));
        }
    }
    out.FramesFromPaths();
}

// A double bar sweeps to the right edge and back.
bool CrewelScan(Background &out, int w, int h)
{
    if (w - 13 < 1)
        return false;
    QImage bars = Blank(12, h);
    {
        QPainter painter(&bars);
        painter.fillRect(QRect(0, 0, 4, h), QColor(Red));
        painter.fillRect(QRect(8, 0, 4, h), QColor(Red));
    }
    out.AddImage(bars);
    out.Elements.push_back({0, 0, 0, 0, 0, {Run(1, w - 13), Run(-1, w - 12)}});
    // Frame 0, w - 13 moves to the right and w - 12 back: for a width of 64 that is 1 + 51 + 52 =
    // 104.
    out.FrameCount = 2 * (w - 12);
    return true;
}

// Two 4-pixel bars cross from the two edges to the opposite ones.
bool SingleScan(Background &out, int w, int h)
{
    // The bars start at 0 and w - 4. For a width of 64 they make 59 moves, to 59 and to 1, in 60
    // frames.
    const int repeat = w - 5;
    if (repeat < 1)
        return false;
    out.AddImage(Bar(4, h));
    out.Elements.push_back({0, 0, 0, 0, 0, {Run(1, repeat)}});
    out.Elements.push_back({w - 4, 0, 0, 0, 0, {Run(-1, repeat)}});
    out.FrameCount = w - 4;
    return true;
}

// False means that the style is unknown or the area is too small for it, and the caller then gives
// no file. The generator is made anew for each call, so a result depends on nothing built before.
bool Build(Background &out, int style, int w, int h, std::uint64_t seed)
{
    if (w <= 0 || h <= 0)
        return true; // an empty area has no elements
    Draws draw(seed);
    switch (style) {
    case 0: Cirque(out, w, h, draw); return true;
    case 1: FivePointedStar(out, w, h, draw); return true;
    case 2: Babysbreath(out, w, h, draw); return true;
    case 3: Snow(out, w, h, draw); return true;
    case 4: return Arrow(out, w, h);
    case 5: SideswaySlipLine(out, w, h); return true;
    case 6: FaceToFaceSlipLine(out, w, h); return true;
    case 7:
    case 8:
    case 9: Tiles(out, style, w, h); return true;
    case 10: return CrewelScan(out, w, h);
    case 11: return SingleScan(out, w, h);
    default: return false;
    }
}

// Header, counts, the element records, the image records, every path, every image's words.
QByteArray Write(const Background &in, int speed)
{
    std::size_t steps = 0;
    for (const Element &element : in.Elements)
        steps += element.Path.size();
    // The offsets count from the start of the file and must match the order and the record sizes
    // written below. Two elements with one step each and one image put the images at 52, the paths
    // at 60 and the words at 76.
    const std::size_t elementsAt = 10 + 18;
    const std::size_t iconsAt = elementsAt + 12 * in.Elements.size();
    const std::size_t pathsAt = iconsAt + 8 * in.IconSizes.size();
    const std::size_t wordsAt = pathsAt + 8 * steps;
    const std::size_t total = wordsAt + 2 * in.Words.size();
    // The buffer starts uninitialized, so the writes below have to fill exactly the total computed
    // here.
    QByteArray file(static_cast<qsizetype>(total), Qt::Uninitialized);
    TPlainBytes out(file);
    for (const char c : {'B', 'C', 'F', '\x01'})
        out.U8(static_cast<unsigned>(c));
    out.U32(static_cast<std::uint32_t>(total));
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<std::uint32_t>(in.FrameCount));
    out.U16(static_cast<std::uint32_t>(in.Elements.size()));
    out.U16(static_cast<std::uint32_t>(in.IconSizes.size()));
    out.U8(static_cast<unsigned>(speed));
    out.U8(0);
    out.U32(elementsAt);
    out.U32(iconsAt);
    // Runs ahead of the writing: each element gets the place its path will have, which holds only
    // while the paths are written later in this same element order.
    std::size_t path = pathsAt;
    for (const Element &element : in.Elements) {
        out.Element(path, static_cast<unsigned>(element.Path.size()), element.X, element.Y,
                    static_cast<unsigned>(element.Icon));
        path += 8 * element.Path.size();
    }
    for (std::size_t i = 0; i < in.IconSizes.size(); ++i)
        out.Image(wordsAt + 2 * in.IconWords[i], in.IconSizes[i].width(), in.IconSizes[i].height());
    for (const Element &element : in.Elements)
        for (const Step &step : element.Path)
            out.Step(step.Value, step.Dx, step.Dy, step.Show, step.Tail);
    out.Words(in.Words);
    return file;
}

} // namespace

// An empty result means that the style cannot be built for this area. An area without width or
// height is different: it gives a file of 28 bytes, the header and counts with no elements.
QByteArray PlainBackgroundFile(int style, int width, int height, int speed, std::uint64_t seed, int planes)
{
    Background background;
    background.Planes = planes;
    if (!Build(background, style, width, height, seed))
        return {};
    return Write(background, speed);
}
