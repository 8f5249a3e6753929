/*
 * Builds two region files in memory, a clock of three text lines and a dial with turning hands.
 * Both paint what stays still on a black picture, turn it into words, and append the pictures of
 * the changing parts to the same vector, noting its size before each set or hand. With the words
 * complete, the file's size is known, so the buffer is allocated once and filled front to back,
 * the noted word indices becoming byte offsets from the file's start. The writer does not check
 * the buffer's end, so the fixed sizes in the offset sums must match the fields written.
 */
#include "BenchPlainClockFiles.h"

#include "BenchPlainBytes.h"
#include "BenchPlainWords.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000u;
// Three letters, a version-like byte, the 32-bit total and a 16-bit zero: 3 + 1 + 4 + 2. Places in
// the file count from byte 0, so they include these ten bytes.
constexpr std::uint32_t HeaderSize = 10;

// The input has red in its low byte and blue in its third, the reverse of QRgb: 0x000000FF becomes
// 0xFFFF0000, opaque red. The input's top byte is ignored.
QRgb Argb(quint32 windows) { return qRgb(int(windows & 0xFF), int((windows >> 8) & 0xFF), int((windows >> 16) & 0xFF)); }
QColor Colour(quint32 windows) { return QColor::fromRgba(Argb(windows)); }

QImage Picture(int width, int height) { return PlainPicture(width, height, Black); }

// Without antialiasing a glyph's pixels are either lit or left alone, so no blended shades get
// into the pictures that become words.
QFont LedFont(const TPlainRegion &region)
{
    QFont font(region.Face);
    font.setPointSize(region.PointSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFontMetrics LedMetrics(const QFont &font)
{
    // Metrics must come from a device with the pictures' resolution, not the screen's, or the
    // measured boxes would not fit the painted text. At 96 DPI a 9 point font is 12 pixels.
    static const QImage device = Picture(1, 1);
    return QFontMetrics(font, &device);
}

void PrepareForText(QPainter &painter, const QFont &font, quint32 colour)
{
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(Colour(colour));
}

// The file's numbers, with the parts every region file of this kind starts with.
class TBytes : public TPlainBytes
{
public:
    using TPlainBytes::TPlainBytes;

    // Common header, type code and region rectangle.
    void Start(std::uint32_t total, unsigned type, const TPlainRegion &r)
    {
        U8('A');
        U8('C');
        U8('F');
        U8(1);
        U32(total);
        U16(0);
        U16(type);
        // Keeps the low 16 bits of each value, so a negative coordinate is stored in two's
        // complement: -3 becomes 0xFFFD.
        for (const int v : {r.X, r.Y, r.Width, r.Height})
            U16(static_cast<unsigned>(v));
    }
    // A border without frames: its frames' place is the end of the file.
    void Border(std::uint32_t total, const TPlainRegion &r)
    {
        U32(total);
        U16(0);
        U8(static_cast<unsigned>(r.BorderSpeed));
        U8(0);
    }
};

// ---- The clock

// One line of the clock: its text, the x of each character and where the line stands.
struct TLine
{
    QString Text;
    quint32 Colour;
    bool Cells; // digits in the glyph box, as the card draws them
    // One entry per character of Text, fixed ones included, with X counted from the line's left
    // edge.
    std::vector<int> X, CharWidths;
    int Width = 0;
    QPoint At;
};

// Characters painted into the still picture; a character not listed here counts as changing. 日 is
// listed, which matters for the week line on a Sunday.
const QString Separators = QStringLiteral("年月日/,星期时分秒時:");
bool Changes(QChar c) { return !Separators.contains(c); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Appends to X and CharWidths, so a line is measured once, starting with both empty. It must run
// before At is set, since centring needs Width, and before DrawFixed.
void Measure(TLine &line, const QFontMetrics &metrics, int box)
{
    int x = 0;
    for (const QChar c : line.Text) {
        // With a box of 6 and a slash of 4, the ten characters of yyyy/MM/dd stand at 0, 6, 12,
        // 18, 24, 28, 34, 40, 44 and 50, and the line is 56 wide.
        const int width = line.Cells && IsDigit(c) ? box : metrics.horizontalAdvance(QString(c));
        line.X.push_back(x);
        line.CharWidths.push_back(width);
        x += width;
    }
    // A line without cells takes the advance of the whole text, which can differ from the sum of
    // its characters' advances, for instance through kerning.
    line.Width = line.Cells ? x : metrics.horizontalAdvance(line.Text);
}

// The fixed characters in their colour; the card draws the others into their places.
void DrawFixed(QPainter &painter, const TLine &line, const QFontMetrics &metrics)
{
    painter.setPen(Colour(line.Colour));
    const QRect whole(line.At, QSize(line.Width, metrics.height()));
    for (qsizetype i = 0; i < line.Text.size(); ++i) {
        const QChar c = line.Text[i];
        if (Changes(c))
            continue;
        const auto k = static_cast<std::size_t>(i);
        const int x = line.At.x() + line.X[k];
        // The clip keeps a glyph that overhangs its advance out of its neighbour's cell, and the
        // intersection keeps it within the line.
        painter.setClipRect(QRect(x, line.At.y(), line.CharWidths[k], metrics.height()) & whole);
        painter.drawText(QPoint(x, line.At.y() + metrics.ascent()), QString(c));
    }
}

// Where the card draws the changing characters Picks (their order among them).
void PutPlaces(TBytes &out, const TLine &line, std::initializer_list<std::size_t> picks)
{
    // Picks count changing characters, not text positions. In yyyy/MM/dd the picks 0, 2, 4, 6 are
    // the characters at 0, 2, 5 and 8, the first of each digit pair; with the widths 6 and 4 their
    // x are 0, 12, 28 and 44. A pick must be below the number of changing characters, as it is not
    // checked.
    std::vector<int> changing;
    for (qsizetype i = 0; i < line.Text.size(); ++i)
        if (Changes(line.Text[i]))
            changing.push_back(line.X[static_cast<std::size_t>(i)]);
    for (const std::size_t k : picks) {
        out.U16(static_cast<std::uint16_t>(line.At.x() + changing[k]));
        out.U16(static_cast<std::uint16_t>(line.At.y()));
    }
}

// Every text centred in one box, one after another.
void AppendGlyphs(const QStringList &texts, QSize box, const QFont &font, quint32 colour, int planes,
                  std::vector<std::uint16_t> &words)
{
    // One picture serves the whole set, so it is cleared before each text. A blank text still adds
    // its black picture, which keeps the set's order intact: the file stores one offset per set,
    // not one per glyph.
    QImage glyph = Picture(box.width(), box.height());
    QPainter painter(&glyph);
    PrepareForText(painter, font, colour);
    for (const QString &text : texts) {
        painter.fillRect(glyph.rect(), Black);
        if (!text.trimmed().isEmpty())
            painter.drawText(glyph.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        AppendPlainPaletteWords(glyph, Black, planes, words);
    }
}

// One box for the whole set, so that its pictures share a size whichever character is shown.
QSize WidestBox(const QStringList &texts, const QFontMetrics &metrics)
{
    int width = 0;
    for (const QString &text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return {width, metrics.height()};
}

void PutBox(TBytes &out, QSize box)
{
    for (int twice = 0; twice < 2; ++twice) {
        // Each side has a single byte, so a box must stay within 255 pixels each way to be stored
        // whole.
        out.U8(static_cast<unsigned>(box.width()));
        out.U8(static_cast<unsigned>(box.height()));
    }
}

// ---- The dial

constexpr double Pi = 3.141592654; // the card's hand positions were made with this value

void SetPixel(QImage &image, int x, int y, QRgb colour)
{
    // Pixels outside are dropped, so a disc at the edge loses just the part that sticks out.
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// A one-pixel tick Radius - Offset from the centre in the turn.
void Dot(QImage &face, const QTransform &turn, int radius, int offset, quint32 colour)
{
    // The turn is about the middle of a pixel, and taking off the half gives a pixel index again.
    // With centre 32, radius 32 and offset 2, the tick at 12 o'clock lands on (32, 2).
    const QPointF at = turn.map(QPointF(0, offset - radius)) - QPointF(0.5, 0.5);
    SetPixel(face, Round(at.x()), Round(at.y()), Argb(colour));
}

// A disc of the pen's width, every pixel whose centre lies within half the width plus half a pixel.
void Disc(QImage &face, const QTransform &turn, int radius, int offset, const TPlainPen &pen)
{
    // A width of 1 takes the single pixel; the disc's reach of 1.0 would also light the four
    // neighbours of a centre that falls exactly on a pixel.
    if (pen.Width == 1) {
        Dot(face, turn, radius, offset, pen.Colour);
        return;
    }
    const double r = pen.Width / 2.0;
    // Moving in by r puts the disc's outer edge, not its centre, at Offset from the rim. With
    // radius 32, offset 0 and width 4 the centre is 30 from the middle and the reach 2.5.
    const QPointF centre = turn.map(QPointF(0, offset - radius + r)) - QPointF(0.5, 0.5);
    const double reach = r + 0.5;
    for (int y = static_cast<int>(std::floor(centre.y() - reach)); y <= std::ceil(centre.y() + reach); ++y)
        for (int x = static_cast<int>(std::floor(centre.x() - reach)); x <= std::ceil(centre.x() + reach); ++x)
            if (std::hypot(x - centre.x(), y - centre.y()) <= reach)
                SetPixel(face, x, y, Argb(pen.Colour));
}

void DrawLabel(QImage &face, const TPlainDial &dial, QPoint centre, int radius)
{
    if (dial.Label.isEmpty())
        return;
    const QFont font = LedFont(dial.Region);
    const QFontMetrics metrics = LedMetrics(font);
    const QSize size(metrics.horizontalAdvance(dial.Label), metrics.height());
    // Centres the label halfway between the centre and the bottom of the dial. With centre 32,
    // radius 32 and a text 12 high, it covers rows 42 to 53.
    const QPoint at(centre.x() - size.width() / 2, (radius - size.height()) / 2 + centre.y());
    QPainter painter(&face);
    PrepareForText(painter, font, dial.LabelColour);
    painter.setClipRect(QRect(at, size));
    painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), dial.Label);
}

void DrawTicks(QImage &face, const TPlainDial &dial, QPoint centre, int radius)
{
    const int hourWidth = dial.HourTick.Width, width369 = dial.Tick369.Width;
    // Half the wider of the two pens. The wider kind starts at the rim, and the narrower kind and
    // the minute dots are moved in by this much; with equal widths both kinds are moved in.
    const int inset = std::max(hourWidth, width369) / 2;
    for (int i = 0; i < 60; ++i) {
        const QTransform turn = QTransform().translate(centre.x() + 0.5, centre.y() + 0.5).rotate(6.0 * i);
        // Steps of 6 degrees from 12 o'clock: 0, 15, 30 and 45 use Tick369, the other eight
        // multiples of 5 use HourTick, and the rest are minutes. A zero width leaves its positions
        // empty, with no other pen stepping in.
        if (i % 5 != 0) {
            if (dial.MinuteTick.Width > 0)
                Dot(face, turn, radius, inset, dial.MinuteTick.Colour);
        } else if (i % 15 == 0) {
            if (width369 > 0)
                Disc(face, turn, radius, width369 > hourWidth ? 0 : inset, dial.Tick369);
        } else if (hourWidth > 0) {
            Disc(face, turn, radius, hourWidth > width369 ? 0 : inset, dial.HourTick);
        }
    }
}

struct THand
{
    QRect Rect;
    // Index into the shared word vector, not a byte offset; PlainDialFile doubles it and adds the
    // start of the words.
    std::size_t WordsAt;
};

// Fills the hands one after another into one picture the size of the face, each into the
// rectangle of the pixels it can light, cleared first: a hand's picture is that rectangle.
class THandFiller
{
public:
    // The pixel pointer is taken before painting begins and used for the filler's whole life, so
    // m_face must not be shared or replaced afterwards. The member order matters too: m_bits is
    // made from m_face, and m_painter is destroyed before the picture it paints on.
    explicit THandFiller(QImage face) : m_face(std::move(face)), m_bits(m_face.bits())
    {
        m_painter.begin(&m_face);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Puts whole coordinates on pixel centres, so that the bounds worked out from the points
        // can be used as pixel indices.
        m_painter.translate(0.5, 0.5);
        m_painter.setPen(Qt::NoPen);
    }

    // The hand at Degrees from 12 o'clock and its words.
    void Append(double degrees, float length, int width, quint32 colour, int planes, std::vector<std::uint16_t> &words,
                std::vector<THand> &hands)
    {
        const double angle = degrees * Pi / 180.0;
        const double c = std::cos(angle), s = std::sin(angle), w = width;
        const int middleX = m_face.width() / 2, middleY = m_face.height() / 2;
        const double cx = middleX, cy = middleY;
        auto point = [](double x, double y) { return QPointF(static_cast<float>(x), static_cast<float>(y)); };
        // A kite: sides 2 * width from the centre, a tail 4 * width behind it and the tip at
        // Length. At 0 degrees the tip is straight up, and the angle grows clockwise because y
        // runs down.
        const QPointF p[4] = {point(cx + 2 * w * c, cy + 2 * w * s), point(cx - 4 * w * s, cy + 4 * w * c),
                              point(cx - 2 * w * c, cy - 2 * w * s), point(cx + length * s, cy - length * c)};
        const auto [minX, maxX] = std::minmax({p[0].x(), p[1].x(), p[2].x(), p[3].x()});
        const auto [minY, maxY] = std::minmax({p[0].y(), p[1].y(), p[2].y(), p[3].y()});
        const int x = Round(minX), y = Round(minY);
        // Right and bottom are exclusive. Points from 10.3 to 20.7 give x 10 and right 21, so
        // pixels 10 to 20.
        const int right = static_cast<int>(std::floor(maxX)) + 1, bottom = static_cast<int>(std::floor(maxY)) + 1;
        const QRect rect = QRect(x, y, right - x, bottom - y) & m_face.rect();
        // Recorded before the empty check, so a hand with no pixels keeps its place in the order;
        // it adds no words, and the next hand starts at the same index.
        hands.push_back({rect, words.size()});
        if (rect.isEmpty())
            return;

        const qsizetype stride = m_face.bytesPerLine();
        uchar *first = m_bits + rect.y() * stride + 4 * qsizetype{rect.x()};
        // Clears just this rectangle. Remains of earlier hands outside it do no harm, as they are
        // not read.
        for (int row = 0; row < rect.height(); ++row)
            std::fill_n(reinterpret_cast<QRgb *>(first + row * stride), rect.width(), Black);
        m_painter.setBrush(Colour(colour));
        m_painter.drawPolygon(p, 4, Qt::OddEvenFill);
        // Wraps the face's own pixels without a copy, hence the face's stride rather than the
        // rectangle's row size.
        const QImage picture(static_cast<const uchar *>(first), rect.width(), rect.height(), stride,
                             QImage::Format_ARGB32);
        AppendPlainPaletteWords(picture, Black, planes, words);
    }

private:
    QImage m_face;
    uchar *m_bits;
    QPainter m_painter;
};

} // namespace

QByteArray PlainClockFile(const TPlainClock &clock, int planes)
{
    const TPlainRegion &region = clock.Region;
    const QFont font = LedFont(region);
    const QFontMetrics metrics = LedMetrics(font);
    QStringList digits;
    for (char c = '0'; c <= '9'; ++c)
        digits << QString(QLatin1Char(c));
    const QSize digitBox = WidestBox(digits, metrics);

    static const QStringList days = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                     QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                     QStringLiteral("六")};
    // Qt counts Monday as 1 and Sunday as 7, so the remainder makes Sunday 0, matching the order
    // of days. Sunday's text is built with 天 because 日 is a fixed character in Separators and
    // would leave PutPlaces nothing to pick; the glyph set still draws 日.
    const int day = clock.Moment.date().dayOfWeek() % 7;
    TLine lines[3] = {
        {clock.Moment.toString(QStringLiteral("yyyy/MM/dd")), clock.DateColour, true, {}, {}, 0, {}},
        {QStringLiteral("星期") + (day == 0 ? QStringLiteral("天") : days[day]), clock.WeekColour, false, {}, {}, 0, {}},
        {clock.Moment.toString(QStringLiteral("HH:mm:ss")), clock.TimeColour, true, {}, {}, 0, {}},
    };
    // The three lines are centred as one block: a height of 64 with lines of 16 gives rows 8, 24
    // and 40.
    const int y0 = (region.Height - 3 * metrics.height()) / 2;
    QImage still = Picture(region.Width, region.Height);
    {
        QPainter painter(&still);
        PrepareForText(painter, font, clock.DateColour);
        for (int i = 0; i < 3; ++i) {
            Measure(lines[i], metrics, digitBox.width());
            lines[i].At = QPoint((region.Width - lines[i].Width) / 2, y0 + i * metrics.height());
            DrawFixed(painter, lines[i], metrics);
        }
    }

    std::vector<std::uint16_t> words;
    AppendPlainPaletteWords(still, Black, planes, words);
    // The still picture's words come first, at wordsAt itself; each set's start is noted just
    // before it is appended.
    const std::size_t dateAt = words.size();
    AppendGlyphs(digits, digitBox, font, clock.DateColour, planes, words);
    const std::size_t weekAt = words.size();
    const QSize weekBox = WidestBox(days, metrics);
    AppendGlyphs(days, weekBox, font, clock.WeekColour, planes, words);
    const std::size_t timeAt = words.size();
    AppendGlyphs(digits, digitBox, font, clock.TimeColour, planes, words);

    // The 90 bytes are those from the type code to the last glyph offset, with TimeOffset taking
    // four. A field added or removed below must change this number.
    const std::uint32_t wordsAt = HeaderSize + 90;
    const auto total = static_cast<std::uint32_t>(wordsAt + 2 * words.size());
    // The bytes start out uninitialized, so the writes below must cover the whole of total.
    QByteArray bytes(total, Qt::Uninitialized);
    TBytes out(bytes);
    out.Start(total, 2, region);
    out.U32(wordsAt);
    out.Border(total, region);
    out.U16(0);
    out.U16(0);
    for (const std::uint8_t b : region.TimeOffset)
        out.U8(b);
    out.U16(0);
    out.U16(0xFF40); // date, week day and 24-hour time shown
    PutBox(out, digitBox);
    PutPlaces(out, lines[0], {0, 2, 4, 6});
    // Words are two bytes each: with wordsAt 100, a set starting at word 256 lies at byte 612.
    out.U32(static_cast<std::uint32_t>(wordsAt + 2 * dateAt));
    PutBox(out, weekBox);
    PutPlaces(out, lines[1], {0});
    out.U32(static_cast<std::uint32_t>(wordsAt + 2 * weekAt));
    PutBox(out, digitBox);
    PutPlaces(out, lines[2], {0, 2, 4});
    out.U32(static_cast<std::uint32_t>(wordsAt + 2 * timeAt));
    out.Words(words);
    return bytes;
}

QByteArray PlainDialFile(const TPlainDial &dial, int planes)
{
    const TPlainRegion &region = dial.Region;
    const QSize size(region.Width, region.Height);
    const QPoint centre(size.width() / 2, size.height() / 2);
    const int side = std::min(size.width(), size.height());
    const int radius = side / 2;

    QImage face = Picture(size.width(), size.height());
    DrawLabel(face, dial, centre, radius);
    DrawTicks(face, dial, centre, radius);
    std::vector<std::uint16_t> words;
    AppendPlainPaletteWords(face, Black, planes, words);

    std::vector<THand> hands;
    // Sixty pictures for each of the three hands.
    hands.reserve(180);
    THandFiller filler(std::move(face)); // its words are taken
    // For a side of 96 the hour, minute and second hands are about 25.6, 33.7 and 42.7 long,
    // within the radius of 48.
    const auto hourLength = static_cast<float>(side / 3.0 / 1.25);
    // Five positions an hour, one for each 12 minutes, so the hour hand also moves in steps of 6
    // degrees: 3:24 is 3.4 * 30 = 102. The file stores no count of hands, so the order hour,
    // minute, second and the sixty of each must stay.
    for (int h = 0; h < 12; ++h)
        for (int m = 0; m < 60; m += 12)
            filler.Append((h + m / 60.0) * 30.0, hourLength, dial.HourHand.Width, dial.HourHand.Colour, planes, words,
                          hands);
    const auto minuteLength = static_cast<float>(side / 3.0 / 0.95);
    for (int k = 0; k < 60; ++k)
        filler.Append(k * 6.0, minuteLength, dial.MinuteHand.Width, dial.MinuteHand.Colour, planes, words, hands);
    const auto secondLength = static_cast<float>(side / 3.0 / 0.75);
    for (int k = 0; k < 60; ++k)
        filler.Append(k * 6.0, secondLength, 1, dial.SecondHandColour, planes, words, hands);

    // Each hand's record is 12 bytes, four 16-bit numbers and a 32-bit offset. With 180 hands the
    // words start at 10 + 32 + 2160 = 2202.
    const auto wordsAt = static_cast<std::uint32_t>(HeaderSize + 32 + 12 * hands.size());
    const auto total = static_cast<std::uint32_t>(wordsAt + 2 * words.size());
    QByteArray bytes(total, Qt::Uninitialized);
    TBytes out(bytes);
    out.Start(total, 3, region);
    out.U32(wordsAt);
    out.Border(total, region);
    out.U32(HeaderSize + 30); // the hands' records, after the time offset
    for (const std::uint8_t b : region.TimeOffset)
        out.U8(b);
    for (const THand &hand : hands) {
        for (const int v : {hand.Rect.x(), hand.Rect.y(), hand.Rect.width(), hand.Rect.height()})
            out.U16(static_cast<unsigned>(v));
        out.U32(static_cast<std::uint32_t>(wordsAt + 2 * hand.WordsAt));
    }
    // These two bytes close the records and are the difference between the 30 before the hands and
    // the 32 in wordsAt.
    out.U16(0);
    out.Words(words);
    return bytes;
}
