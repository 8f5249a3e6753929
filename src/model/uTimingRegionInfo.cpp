/*
 * Builds the text of a region that counts down to a target moment or up from it. GetTimeSpan
 * splits the distance into days, hours, minutes and seconds; GetDisplayText folds hidden units,
 * joins the shown ones and refreshes the region's colour lines on the way.
 */
#include "uTimerRegionInfo.h"

namespace {

// Unit labels of the timer; the language file may replace them.
const std::array<const char16_t *, 4> UnitLabels = {u"天", u"时", u"分", u"秒"};

} // namespace

TTimingRegionInfo::TTimingRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TTimerRegionInfo(TRegionKind::Timing, height, width, baseInfo)
{
    // The first target is the current time cut to whole seconds.
    m_destDateTime = DateTimeText::Now();
    m_destDateTime.setTime(QTime(m_destDateTime.time().hour(), m_destDateTime.time().minute(),
                                 m_destDateTime.time().second()));
    MutableColorLines() = TColorLines(2, TColorLine(9, TLedColor::Create(255)));
    FinishConstruction();
}

TTimeSpanParts TTimingRegionInfo::GetTimeSpan(const QDateTime &now) const
{
    const bool countUp = m_mode == 1;
    const QDateTime &later = countUp ? now : m_destDateTime;
    const QDateTime &earlier = countUp ? m_destDateTime : now;
    // Wall-clock seconds, as the card counts: a change of the clocks between now and the
    // target moves the count by nothing.
    const qint64 total = DateTimeText::SecondsBetween(earlier, later);
    // A countdown past its target, or a count up before it, yields an empty span instead of
    // negative parts.
    if (total <= 0)
        return {};
    // For example, 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

QString TTimingRegionInfo::TwoDigits(qint64 value)
{
    const QString text = QString::number(value);
    return value < 10 ? QLatin1Char('0') + text : text;
}

// Although const, this writes the number and unit colours into the colour lines. Entries of parts
// that belong to hidden units are left as the caller passed them.
QString TTimingRegionInfo::GetDisplayText(const QDateTime &now, std::array<QString, 8> *parts) const
{
    if (!Constructed())
        return {};
    const TTimeSpanParts span = GetTimeSpan(now);
    // A hidden unit folds into the next smaller shown one.
    const qint64 hours = span.Hours + (m_showDay ? 0 : span.Days * 24);
    // With day and hour hidden, 1 day 2:03:04 gives 26 hours and so 3 + 26 * 60 = 1563 minutes.
    const qint64 minutes = span.Minutes + (m_showHour ? 0 : hours * 60);
    const qint64 seconds = span.Seconds + (m_showMinute ? 0 : minutes * 60);
    const std::array<bool, 4> shown = {m_showDay, m_showHour, m_showMinute, m_showSecond};
    const std::array<qint64, 4> values = {span.Days, hours, minutes, seconds};

    TColorLines &lines = MutableColorLines();
    if (EnabledText() && !lines.isEmpty() && !lines[0].isEmpty())
        lines[0][0] = TLedColor::Create(Font().Color);
    QString valueLine;
    int k = 0;
    for (size_t unit = 0; unit < 4; ++unit) {
        if (!shown[unit])
            continue;
        const QString valueText = TwoDigits(values[unit]);
        const QString label = QString::fromUtf16(UnitLabels[unit]);
        if (!valueLine.isEmpty())
            valueLine += QLatin1Char('\t');
        valueLine += valueText + QLatin1Char('\t') + label;
        if (parts) {
            (*parts)[unit * 2] = valueText;
            (*parts)[unit * 2 + 1] = label;
        }
        // Colours are packed by shown unit (k), parts by fixed unit: with only hours and seconds
        // shown, seconds use colours 2 and 3 but parts 6 and 7.
        if (lines.size() > 1 && lines[1].size() > 2 * k + 1) {
            lines[1][2 * k] = TLedColor::Create(m_numberColor);
            lines[1][2 * k + 1] = TLedColor::Create(m_unitColor);
        }
        ++k;
    }
    if (!EnabledText())
        return valueLine;
    // With every unit hidden the text stands alone, without a trailing line break.
    return valueLine.isEmpty() ? Text() : Text() + QLatin1Char('\n') + valueLine;
}

std::unique_ptr<TRegionInfo> TTimingRegionInfo::CreateSibling() const
{
    // QRect's bottom and right are inclusive, hence the + 1: top 0 and bottom 15 make height 16.
    const QRect &b = BoundingRect();
    return std::make_unique<TTimingRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
