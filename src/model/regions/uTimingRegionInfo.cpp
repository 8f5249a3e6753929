/*
 * Measures the time between now and a target moment and turns it into the text and colours of a
 * timing region. GetTimeSpan splits the distance into days, hours, minutes and seconds,
 * GetUnitTexts folds hidden units and adds labels, and GetDisplayText joins the pieces under an
 * optional caption. Both text methods return empty results while Constructed() is false.
 */
#include "regions/uTimerRegionInfo.h"

#include "regions/uTimingTexts.h"

TTimingRegionInfo::TTimingRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo)
    : TTimerRegionInfo(TRegionKind::Timing, height, width, baseInfo)
{
    m_destDateTime = DateTimeText::Now();
    // Drops the milliseconds, so the target falls on a whole second.
    m_destDateTime.setTime(QTime(m_destDateTime.time().hour(), m_destDateTime.time().minute(),
                                 m_destDateTime.time().second()));
    // Every timing region starts from the same colours; a copy is made when one changes.
    static const TColorLines defaults(2, TColorLine(9, TLedColor::Create(255)));
    MutableColorLines() = defaults;
    FinishConstruction();
}

TTimeSpanParts TTimingRegionInfo::GetTimeSpan(const QDateTime &now) const
{
    // Mode 1 counts up from the target; other modes count down to it.
    const bool countUp = m_mode == 1;
    const QDateTime &later = countUp ? now : m_destDateTime;
    const QDateTime &earlier = countUp ? m_destDateTime : now;
    // Wall-clock seconds, as the card counts: a change of the clocks between now and the
    // target moves the count by nothing.
    const qint64 total = DateTimeText::SecondsBetween(earlier, later);
    // A countdown past its target, or a count-up before it, yields the default span instead of
    // negative parts.
    if (total <= 0)
        return {};
    // For example, 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

QString TTimingRegionInfo::TwoDigits(qint64 value)
{
    // Pads 7 to "07" and leaves 120 as it is; expects a value of zero or more.
    const QString text = QString::number(value);
    return value < 10 ? QLatin1Char('0') + text : text;
}

QString TTimingRegionInfo::UnitLabel(int unit)
{
    return TimingTexts::All[static_cast<std::size_t>(unit)]->Text();
}

std::array<QString, 8> TTimingRegionInfo::GetUnitTexts(const QDateTime &now) const
{
    std::array<QString, 8> parts;
    if (!Constructed())
        return parts;
    const TTimeSpanParts span = GetTimeSpan(now);
    // A hidden unit folds into the next smaller shown one.
    const qint64 hours = span.Hours + (m_showDay ? 0 : span.Days * 24);
    // Uses the folded hours, so hidden days carry on down: 1 day 2 hours with both hidden adds 26
    // * 60 = 1560 minutes.
    const qint64 minutes = span.Minutes + (m_showHour ? 0 : hours * 60);
    const qint64 seconds = span.Seconds + (m_showMinute ? 0 : minutes * 60);
    const std::array<bool, 4> shown = {m_showDay, m_showHour, m_showMinute, m_showSecond};
    const std::array<qint64, 4> values = {span.Days, hours, minutes, seconds};
    for (size_t unit = 0; unit < 4; ++unit) {
        if (!shown[unit])
            continue;
        parts[unit * 2] = TwoDigits(values[unit]);
        parts[unit * 2 + 1] = UnitLabel(static_cast<int>(unit));
    }
    return parts;
}

QString TTimingRegionInfo::GetDisplayText(const QDateTime &now, std::array<QString, 8> *parts) const
{
    if (!Constructed())
        return {};
    const std::array<QString, 8> texts = GetUnitTexts(now);
    if (parts)
        *parts = texts;
    const std::array<bool, 4> shown = {m_showDay, m_showHour, m_showMinute, m_showSecond};

    // Although the method is const, it also refreshes the colour table to match the text.
    TColorLines &lines = MutableColorLines();
    if (EnabledText() && !lines.isEmpty() && !lines[0].isEmpty())
        lines[0][0] = TLedColor::Create(Font().Color);
    QString valueLine;
    qsizetype k = 0;
    for (size_t unit = 0; unit < 4; ++unit) {
        if (!shown[unit])
            continue;
        if (!valueLine.isEmpty())
            valueLine += QLatin1Char('\t');
        valueLine += texts[unit * 2] + QLatin1Char('\t') + texts[unit * 2 + 1];
        // k counts shown units, so colours stay packed: with days hidden, hours take slots 0 and
        // 1.
        if (lines.size() > 1 && lines[1].size() > 2 * k + 1) {
            lines[1][2 * k] = TLedColor::Create(m_numberColor);
            lines[1][2 * k + 1] = TLedColor::Create(m_unitColor);
        }
        ++k;
    }
    if (!EnabledText())
        return valueLine;
    // With no unit shown, the caption gets no trailing line break.
    return valueLine.isEmpty() ? Text() : Text() + QLatin1Char('\n') + valueLine;
}

std::unique_ptr<TRegionInfo> TTimingRegionInfo::CreateSibling() const
{
    // QRect edges are inclusive, so top 0 and bottom 31 mean a height of 32.
    const QRect &b = BoundingRect();
    return std::make_unique<TTimingRegionInfo>(b.bottom() - b.top() + 1, b.right() - b.left() + 1, &BaseInfo());
}
