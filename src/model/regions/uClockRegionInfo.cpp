/*
 * Turns a moment into the text a clock region shows and supplies the week-day names of the chosen
 * format. GetDisplayText joins the optional free text, date, week day and time as separate lines,
 * using the Format methods for the last three, and writes the matching colours into the shared
 * colour lines as it goes. The constructor must fill those colour lines first, because
 * GetDisplayText overwrites entries but adds none.
 */
#include "regions/uTimerRegionInfo.h"

namespace {

// Week-day names by format row, Sunday first. Row 2 spells Thursday in full; the card's
// glyphs are built from these names too.
const std::array<std::array<const char16_t *, 7>, 3> WeekNameTable = {{
    {u"星期天", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"},
    {u"Sun", u"Mon", u" Tues.", u"Wed.", u"Thur.", u" Fri.", u"Sat."},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
}};

// An unknown format falls back to row 0, so -1 or 3 cannot index outside the table.
int WeekRow(int format) { return format >= 0 && format <= 2 ? format : 0; }

QString TwoDigit(int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// Expands YYYY, MM, DD, HH and SS; MM is the minute when the last token before it was an
// hour, the month otherwise. Every other character is copied as it stands.
QString FormatPattern(const QString &pattern, const QDateTime &moment)
{
    QString out;
    bool afterHour = false;
    const QDate date = moment.date();
    const QTime time = moment.time();
    for (int i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(u"YYYY")) {
            out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            afterHour = false;
            i += 4;
        } else if (rest.startsWith(u"MM")) {
            out += TwoDigit(afterHour ? time.minute() : date.month());
            afterHour = false;
            i += 2;
        } else if (rest.startsWith(u"DD")) {
            out += TwoDigit(date.day());
            afterHour = false;
            i += 2;
        } else if (rest.startsWith(u"HH")) {
            out += TwoDigit(time.hour());
            afterHour = true;
            i += 2;
        } else if (rest.startsWith(u"SS")) {
            out += TwoDigit(time.second());
            afterHour = false;
            i += 2;
        } else {
            // Separators leave afterHour as it is, so the colon in "HH:MM" does not turn the
            // minute back into a month: on 5 March at 14:07, "MM-DD HH:MM" gives "03-05 14:07".
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

} // namespace

TClockRegionInfo::TClockRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TTimerRegionInfo(TRegionKind::Clock, height, width, baseInfo)
{
    // Every clock starts from the same colours; a copy is made when one changes.
    static const TColorLines defaults(4, TColorLine{TLedColor::Create(255)});
    MutableColorLines() = defaults;
    FinishConstruction();
}

QString TClockRegionInfo::FormatDate(const QDateTime &moment) const { return FormatPattern(m_dateFormat, moment); }
QString TClockRegionInfo::FormatTime(const QDateTime &moment) const { return FormatPattern(m_timeFormat, moment); }

QString TClockRegionInfo::FormatWeek(const QDateTime &moment) const
{
    // The remainder moves Sunday to column 0, where the table starts; an invalid date, whose
    // dayOfWeek is 0, lands there too.
    const int day = moment.date().dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7
    return QString::fromUtf16(WeekNameTable[static_cast<size_t>(WeekRow(m_weekFormat))][static_cast<size_t>(day)]);
}

QStringList TClockRegionInfo::GetWeekNames() const
{
    QStringList names;
    const int row = WeekRow(m_weekFormat);
    for (const char16_t *name : WeekNameTable[static_cast<size_t>(row)])
        names << QString::fromUtf16(name);
    // The Chinese row is cut to its last character, so 星期一 becomes 一; Sunday is then set to 日 in
    // place of the 天 the cut leaves.
    if (row == 0) {
        for (QString &name : names)
            name.remove(0, 2);
        names[0] = QStringLiteral("日");
    }
    return names;
}

QString TClockRegionInfo::GetDisplayText(const QDateTime &moment) const
{
    if (!Constructed())
        return {};
    QString text = EnabledText() && !Text().isEmpty() ? Text() : QString();
    TColorLines &lines = MutableColorLines();
    int line = 0;
    // Sets the first colour of the current line if there is one. The counter moves on either way,
    // so a missing line does not shift the colours after it.
    auto colour = [&](quint32 value) {
        if (line < lines.size() && !lines[line].isEmpty())
            lines[line][0] = TLedColor::Create(value);
        ++line;
    };
    if (EnabledText())
        colour(Font().Color);
    auto append = [&](const QString &part, quint32 value) {
        // The break goes in front of a part, so the first part shown has no empty line above it
        // and the last none below.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += part;
        colour(value);
    };
    auto date = [&] { if (m_showDate) append(FormatDate(moment), m_dateColor); };
    auto week = [&] { if (m_showWeek) append(FormatWeek(moment), m_weekColor); };
    if (m_dateWeekExchange) {
        week();
        date();
    } else {
        date();
        week();
    }
    if (m_showTime)
        append(FormatTime(moment), m_timeColor);
    return text;
}

std::unique_ptr<TRegionInfo> TClockRegionInfo::CreateSibling() const
{
    // QRect edges are inclusive, hence the 1: top 0 and bottom 31 make a height of 32.
    const QRect &b = BoundingRect();
    return std::make_unique<TClockRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
