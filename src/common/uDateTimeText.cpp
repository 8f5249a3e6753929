#include "uDateTimeText.h"

#include <QLocale>

#include <array>
#include <limits>
#include <optional>

namespace {

enum class Order {
    YearMonthDay,
    MonthDayYear
};

class Cursor
{
public:
    explicit Cursor(const QString &text) : m_text(text) {}

    bool AtEnd() const { return m_at >= m_text.size(); }
    void SkipBlanks()
    {
        while (!AtEnd() && m_text.at(m_at) == QLatin1Char(' '))
            ++m_at;
    }
    bool Take(QChar c)
    {
        if (AtEnd() || m_text.at(m_at) != c)
            return false;
        ++m_at;
        return true;
    }
    // A run of 1 to 4 digits; digits counts them.
    std::optional<int> Number(int *digits = nullptr)
    {
        int value = 0, n = 0;
        while (!AtEnd() && n < 5 && m_text.at(m_at).isDigit() && m_text.at(m_at).unicode() < 128) {
            value = value * 10 + (m_text.at(m_at).unicode() - u'0');
            ++m_at, ++n;
        }
        if (n == 0 || n > 4)
            return std::nullopt;
        if (digits)
            *digits = n;
        return value;
    }
    qsizetype Position() const { return m_at; }
    void Rewind(qsizetype at) { m_at = at; }

private:
    const QString &m_text;
    qsizetype m_at = 0;
};

int ExpandTwoDigitYear(int year)
{
    const int currentYear = QDate::currentDate().year();
    const int centuryBase = currentYear - 50;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

std::optional<QDate> ScanDate(Cursor &in, QChar separator, Order order)
{
    std::array<int, 3> n{};
    std::array<int, 3> digits{};
    int count = 0;
    for (; count < 3; ++count) {
        if (count > 0 && !in.Take(separator))
            break;
        const auto value = in.Number(&digits[static_cast<std::size_t>(count)]);
        if (!value)
            return std::nullopt;
        n[static_cast<std::size_t>(count)] = *value;
    }
    if (count < 2)
        return std::nullopt;
    int year, month, day, yearDigits;
    if (count == 2) { // month and day of the current year
        year = QDate::currentDate().year();
        yearDigits = 4;
        month = n[0];
        day = n[1];
    } else if (order == Order::YearMonthDay) {
        year = n[0], month = n[1], day = n[2], yearDigits = digits[0];
    } else {
        month = n[0], day = n[1], year = n[2], yearDigits = digits[2];
    }
    if (yearDigits <= 2)
        year = ExpandTwoDigitYear(year);
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

std::optional<QTime> ScanTime(Cursor &in)
{
    const auto hour = in.Number();
    if (!hour || !in.Take(QLatin1Char(':')))
        return std::nullopt;
    const auto minute = in.Number();
    if (!minute)
        return std::nullopt;
    int second = 0, msec = 0;
    if (in.Take(QLatin1Char(':'))) {
        const auto s = in.Number();
        if (!s)
            return std::nullopt;
        second = *s;
        if (in.Take(QLatin1Char('.'))) {
            const auto ms = in.Number();
            if (!ms)
                return std::nullopt;
            msec = *ms;
        }
    }
    const QTime time(*hour, *minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QDateTime Parse(const QString &text, QChar separator, Order order)
{
    Cursor in(text);
    in.SkipBlanks();
    const qsizetype start = in.Position();
    QTime time(0, 0);
    std::optional<QDate> date = ScanDate(in, separator, order);
    if (date) {
        in.SkipBlanks();
        if (!in.AtEnd()) {
            const auto t = ScanTime(in);
            if (!t)
                return {};
            time = *t;
        }
    } else {
        in.Rewind(start);
        const auto t = ScanTime(in);
        if (!t)
            return {};
        date = ZeroDate();
        time = *t;
    }
    in.SkipBlanks();
    if (!in.AtEnd())
        return {};
    return DateTimeText::WallClock(*date, time);
}

// "yyyy-MM-dd HH:mm:ss" of plain digits and a valid date and time; none otherwise.
std::optional<QDateTime> ParseStoredShape(const QString &text)
{
    const auto digits = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const auto at = [&text](int i, char c) { return text.at(i) == QLatin1Char(c); };
    if (!at(4, '-') || !at(7, '-') || !at(13, ':') || !at(16, ':'))
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year <= 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DateTimeText::WallClock(date, time);
}

} // namespace

QDate ZeroDate() { return QDate(1899, 12, 30); }

QDateTime ParseDateTimeText(const QString &text)
{
    const bool dashed = text.contains(QLatin1Char('-'));
    QDateTime value = dashed ? Parse(text, QLatin1Char('-'), Order::YearMonthDay)
                             : Parse(text, QLatin1Char('/'), Order::MonthDayYear);
    if (!value.isValid())
        value = Parse(text, QLatin1Char('/'), Order::MonthDayYear);
    return value;
}

QDateTime DateTimeText::WallClock(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime DateTimeText::WallClock(const QDateTime &value)
{
    if (value.isValid() && value.timeSpec() == Qt::UTC)
        return value;
    // A local value in the hour the clocks skip is not valid as a moment, yet it keeps
    // its date and time fields: those are the wall-clock value the operator chose.
    return WallClock(value.date(), value.time());
}

QDateTime DateTimeText::Now()
{
    // The local clock is read once; from then on the value has no zone. Turning a moment
    // into local time looks at the zone's rules each time, and a project open makes
    // thousands of objects that ask for the time within one second: the local time of the
    // current second is worked out once.
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDate date;
    thread_local QTime time;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 now = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (now != second) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(now * 1000, Qt::LocalTime);
        date = local.date();
        time = local.time();
        second = now;
    }
    return WallClock(date, time.addMSecs(int(ms - now * 1000)));
}

qint64 DateTimeText::SecondsBetween(const QDateTime &from, const QDateTime &to)
{
    return WallClock(from).secsTo(WallClock(to));
}

QDateTime DateTimeText::Zero()
{
    return WallClock(ZeroDate(), QTime(0, 0, 0));
}

bool DateTimeText::IsZero(const QDateTime &value)
{
    const QDateTime wall = WallClock(value);
    return !wall.isValid() || (wall.date() == ZeroDate() && wall.time() == QTime(0, 0, 0));
}

QString DateTimeText::Format(const QDateTime &value)
{
    const QDateTime wall = WallClock(value);
    return QLocale::c().toString(wall.isValid() ? wall : Zero(), QLatin1String(kPattern));
}

bool DateTimeText::Parse(const QString &text, QDateTime &value)
{
    // Date and time are read apart: read together they would be taken as local time, and
    // a time in the hour the clocks skip would not exist.
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 19 || trimmed.at(10) != QLatin1Char(' '))
        return false;
    // Every stored value has exactly this shape; anything else goes the general way.
    if (const std::optional<QDateTime> read = ParseStoredShape(trimmed)) {
        value = *read;
        return true;
    }
    const QDate date = QLocale::c().toDate(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QLocale::c().toTime(trimmed.mid(11), QStringLiteral("HH:mm:ss"));
    const QDateTime read = WallClock(date, time);
    if (!read.isValid())
        return false;
    value = read;
    return true;
}

QDateTime DateTimeText::Combine(const QDate &date, const QTime &time)
{
    // A part taken from an unset value counts as the zero value's part.
    const QDate day = date.isValid() ? date : ZeroDate();
    const QTime clock = time.isValid() ? QTime(time.hour(), time.minute(), time.second()) : QTime(0, 0);
    return WallClock(day, clock);
}
