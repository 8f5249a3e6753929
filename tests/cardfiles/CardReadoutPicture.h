#pragma once

// What a card shows of a clock, dial, timer or temperature region file at a known moment
// or value, read from the file's bytes as the card reads them: the inner area's still
// image, then each changing character's glyph from its set at its place, the second digit
// of a pair one glyph box further; each glyph replaces what its box held. A timer's first
// shown value starts at the digit place and may have any number of digits; its units
// image follows that value, and every later value (always two digits) fills its place in
// the units image. A temperature's value starts at the digit place, one glyph per
// character, and its unit image follows it. A dial's hands lie over its face.
//
// Every reading is checked against the file's length; a check that fails leaves its
// reason in Problem and an empty picture.

#include "CardWordsPicture.h"

#include <QDateTime>
#include <QPainter>

#include <vector>

struct TCardReadout
{
    QImage Picture; // the inner area, black where nothing is lit
    QString Problem;
};

class TCardReadoutReader
{
public:
    TCardReadoutReader(const QByteArray &file, QSize inner, int planes) : m_file(file), m_inner(inner), m_planes(planes)
    {
    }

    // A clock region (type 2) at a moment of the card's own clock.
    TCardReadout Clock(const QDateTime &moment)
    {
        if (!Start(2, 100, 20))
            return Result();
        const std::uint16_t flags = U16(m_file, 42);
        const QDate date = moment.date();
        const QTime time = moment.time();
        if (flags & 0x8000) {
            const int pairs[] = {date.year() / 100, date.year() % 100, date.month(), date.day()};
            for (int i = 0; i < 4; ++i)
                Pair(44, 64, 10, pairs[i], 48 + 4 * i);
        }
        if (flags & 0x0800)
            Glyph(68, 76, 7, date.dayOfWeek() % 7, Place(72));
        if (flags & 0x0400) {
            const int pairs[] = {time.hour(), time.minute(), time.second()};
            const int count = (flags & 0x0100) ? 3 : 2;
            for (int i = 0; i < count; ++i)
                Pair(80, 96, 10, pairs[i], 84 + 4 * i);
        }
        return Result();
    }

    // A dial region (type 3) at a moment: the face, then the hour hand of the moment's
    // twelve-minute step, the minute hand and the second hand, each at its rectangle;
    // the lit pixels of a hand are drawn over what lies under them.
    TCardReadout Dial(const QDateTime &moment)
    {
        constexpr qsizetype records = 40, count = 60;
        if (!Start(3, records + 3 * count * 12 + 2, 20))
            return Result();
        const QTime time = moment.time();
        const int chosen[] = {(time.hour() % 12) * 5 + time.minute() / 12, time.minute(), time.second()};
        for (int hand = 0; hand < 3; ++hand) {
            const qsizetype record = records + 12 * (hand * count + chosen[hand]);
            const QPoint at = Place(record);
            const int width = U16(m_file, record + 4), height = U16(m_file, record + 6);
            if (width <= 0 || height <= 0)
                continue;
            const TWordList words = Words(U32(m_file, record + 8), WordsOf(width, height));
            if (!m_problem.isEmpty())
                return Result();
            const QImage picture = CardWordsPicture(words, width, height, m_planes);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (picture.pixel(x, y) != 0xFF000000u && QRect(QPoint(), m_inner).contains(at + QPoint(x, y)))
                        m_picture.setPixel(at + QPoint(x, y), picture.pixel(x, y));
        }
        return Result();
    }

    // A timer region (type 4) counting down to its target at a moment of the card's clock.
    TCardReadout Timer(const QDateTime &moment)
    {
        if (!Start(4, 68, 20))
            return Result();
        // Wall-clock fields on both sides, as the card counts; the week day is not needed.
        const QDateTime end(QDate(U16(m_file, 40), Byte(42), Byte(43)), QTime(Byte(45), Byte(46), Byte(47)), Qt::UTC);
        const qint64 total = std::max<qint64>(0, QDateTime(moment.date(), moment.time(), Qt::UTC).secsTo(end));
        const std::uint16_t flags = U16(m_file, 38);
        const std::uint16_t bits[] = {0x8000, 0x4000, 0x2000, 0x1000};
        // A hidden larger unit counts on in the next shown one.
        const qint64 sizes[] = {86400, 3600, 60, 1};
        qint64 rest = total;
        std::vector<qint64> values;
        std::vector<int> units;
        for (int u = 0; u < 4; ++u) {
            if (!(flags & bits[u]))
                continue;
            qint64 value = rest / sizes[u];
            rest -= value * sizes[u];
            values.push_back(value);
            units.push_back(u);
        }
        const QPoint at = Place(52);
        const int box = Byte(48);
        int x = at.x();
        for (std::size_t k = 0; k < values.size(); ++k) {
            QString digits = QString::number(values[k]);
            if (digits.size() < 2)
                digits.prepend(QLatin1Char('0'));
            if (k > 0 && digits.size() != 2)
                m_problem = QStringLiteral("a later timer value of %1 digits").arg(digits.size());
            for (const QChar c : digits) {
                Glyph(48, 56, 10, c.digitValue(), QPoint(x, at.y()));
                x += box;
            }
            if (k == 0)
                Image(64, U16(m_file, 60), U16(m_file, 62), QPoint(x, at.y()));
            x += Byte(32 + units[k]);
        }
        return Result();
    }

    // A temperature region (type 8) whose sensor reads Tenths (in the card's unit).
    TCardReadout Tempreture(int tenths)
    {
        if (!Start(8, 56, 20))
            return Result();
        const int shown = tenths + static_cast<std::int16_t>(U16(m_file, 32));
        QString text = QStringLiteral("%1.%2").arg(std::abs(shown) / 10).arg(std::abs(shown) % 10);
        if (shown < 0)
            text.prepend(QLatin1Char('-'));
        const QPoint at = Place(40);
        const int box = Byte(36);
        int x = at.x();
        for (const QChar c : text) {
            const int glyph = c == QLatin1Char('.')   ? 10
                              : c == QLatin1Char('-') ? 11
                                                      : c.digitValue();
            Glyph(36, 44, 12, glyph, QPoint(x, at.y()));
            x += box;
        }
        Image(52, U16(m_file, 48), U16(m_file, 50), QPoint(x, at.y()));
        return Result();
    }

private:
    std::uint8_t Byte(qsizetype at) const { return static_cast<std::uint8_t>(m_file.at(at)); }
    QPoint Place(qsizetype at) const
    {
        return {static_cast<std::int16_t>(U16(m_file, at)), static_cast<std::int16_t>(U16(m_file, at + 2))};
    }
    qsizetype WordsOf(int width, int height) const { return qsizetype(m_planes) * height * ((width + 15) / 16); }

    TWordList Words(qsizetype offset, qsizetype count)
    {
        if (offset < 0 || offset + 2 * count > m_file.size()) {
            m_problem =
                QStringLiteral("%1 words at %2 run past the file's %3 bytes").arg(count).arg(offset).arg(m_file.size());
            return {};
        }
        return FileWords(m_file, offset, count);
    }

    bool Start(std::uint16_t type, qsizetype fixedEnd, qsizetype stillAt)
    {
        if (m_file.size() < fixedEnd || !m_file.startsWith("ACF") || U16(m_file, 10) != type) {
            m_problem = QStringLiteral("not a region file of type %1").arg(type);
            return false;
        }
        m_picture = QImage(m_inner.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        m_picture.fill(0xFF000000u);
        const TWordList still = Words(U32(m_file, stillAt), WordsOf(m_inner.width(), m_inner.height()));
        if (!m_problem.isEmpty())
            return false;
        if (!m_inner.isEmpty())
            QPainter(&m_picture).drawImage(0, 0, CardWordsPicture(still, m_inner.width(), m_inner.height(), m_planes));
        return true;
    }

    // Glyph Index of the set whose box is at BoxAt and words at the offset held at WordsAt.
    void Glyph(qsizetype boxAt, qsizetype wordsAt, int count, int index, QPoint at)
    {
        const int width = Byte(boxAt), height = Byte(boxAt + 1);
        if (index < 0 || index >= count) {
            m_problem = QStringLiteral("glyph %1 of a set of %2").arg(index).arg(count);
            return;
        }
        const qsizetype each = WordsOf(width, height);
        const TWordList words = Words(U32(m_file, wordsAt) + 2 * each * index, each);
        if (m_problem.isEmpty())
            Draw(CardWordsPicture(words, width, height, m_planes), at);
    }

    // Two digits of Value, the second one glyph box further.
    void Pair(qsizetype boxAt, qsizetype wordsAt, int count, int value, qsizetype placeAt)
    {
        const QPoint at = Place(placeAt);
        Glyph(boxAt, wordsAt, count, value / 10 % 10, at);
        Glyph(boxAt, wordsAt, count, value % 10, at + QPoint(Byte(boxAt), 0));
    }

    void Image(qsizetype wordsAt, int width, int height, QPoint at)
    {
        if (width <= 0 || height <= 0)
            return;
        const TWordList words = Words(U32(m_file, wordsAt), WordsOf(width, height));
        if (m_problem.isEmpty())
            Draw(CardWordsPicture(words, width, height, m_planes), at);
    }

    // A picture replaces what its rectangle held, cut at the inner area: a glyph box that
    // reached into lit neighbours would darken them.
    void Draw(const QImage &picture, QPoint at)
    {
        QPainter painter(&m_picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, picture);
    }

    TCardReadout Result() const
    {
        if (!m_problem.isEmpty())
            return {QImage(), m_problem};
        return {m_picture, QString()};
    }

    const QByteArray &m_file;
    QSize m_inner;
    int m_planes;
    QImage m_picture;
    QString m_problem;
};
