#pragma once

#include "regions/uColorLines.h"
#include "uDateTimeText.h"
#include "uReadReport.h"
#include "regions/uRegionFont.h"
#include "rows/uModelRows.h"
#include "regions/uRegionInfo.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// Shared by the digital clock, the analogue dial and the count-down timer: a font, a fixed
// label with its rectangle, and an offset against the PC clock.
class TTimerRegionInfo : public TRegionInfo
{
public:
    const TRegionFont &Font() const { return m_font; }
    const QString &Text() const { return m_text; }
    bool EnabledText() const { return m_enabledText; }
    int TextLeft() const { return m_textLeft; }
    int TextTop() const { return m_textTop; }
    int TextRight() const { return m_textRight; }
    int TextBottom() const { return m_textBottom; }
    bool TimeDeltAhead() const { return m_timeDeltAhead; }
    int TimeDeltHours() const { return m_timeDeltHours; }
    int TimeDeltMinutes() const { return m_timeDeltMinutes; }
    int TimeDeltSeconds() const { return m_timeDeltSeconds; }
    // The offset in seconds as stored: negative when behind the PC clock.
    qint64 TimeDelt() const;
    const TColorLines &ColorLines() const { return m_colorLines; }

    // Always stores, marks the project and redraws.
    void SetFont(const TRegionFont &font);
    void SetText(const QString &text) { SetAndRefresh(m_text, text); }
    void SetEnabledText(bool value) { SetAndRefresh(m_enabledText, value); }
    void SetTextRect(int left, int top, int right, int bottom);
    void SetTimeDeltAhead(bool value) { SetAndRefresh(m_timeDeltAhead, value); }
    void SetTimeDeltHours(int value) { SetAndRefresh(m_timeDeltHours, value); }
    void SetTimeDeltMinutes(int value) { SetAndRefresh(m_timeDeltMinutes, value); }
    // The editor writes the seconds of the offset directly (no setter of its own).
    void SetTimeDeltSecondsField(int value) { m_timeDeltSeconds = value; }
    // Splits a stored offset in seconds into sign, hours, minutes and seconds.
    void AssignTimeDelt(qint64 seconds);

    // The PC clock shifted by the offset's hours and minutes (its seconds do not enter
    // the preview).
    QDateTime GetAdjustedNow() const;

    void UpdateContent() override;
    void RefreshImage() override;
    TLedBitmap GetNextFrame() override;
    TLedBitmap MakeBitmap() override;

protected:
    // Each preview frame is a fresh drawing of the time; a new one every second, whatever
    // stay time the card is given.
    void AdjustPreviewStart(TPreviewStart &start) const override { start.Delay = PreviewFrameDelay; }
    static constexpr int PreviewFrameDelay = 10; // in the animator's 100 ms units

    TTimerRegionInfo(TRegionKind kind, int height, int width, const TRegionBaseInfo *baseInfo);
    void FinishConstruction();
    bool Constructed() const { return m_constructed; }
    TColorLines &MutableColorLines() const { return m_colorLines; }
    // The columns shared by the three tables, ID first.
    TRowValues TimerValues(int id) const;
    // Reads RegionParams and the shared columns; the row (positioned) for the kind's own
    // columns, which follow the shared ones in columns.
    std::optional<TSqlStatement> LoadTimerParams(const Tdm &db, int regionParamsId, const char *table,
                                                 std::span<const TColumnName> columns, int &rowId,
                                                 TReadReport &report);

    TRegionFont m_font = TRegionFont::LanguageDefault();

private:
    bool m_constructed = false;
    QString m_text;
    bool m_enabledText = false;
    int m_textLeft = 0;
    int m_textTop = 0;
    int m_textRight = 0;
    int m_textBottom = 0;
    bool m_timeDeltAhead = true;
    int m_timeDeltHours = 0;
    int m_timeDeltMinutes = 0;
    int m_timeDeltSeconds = 0;
    mutable TColorLines m_colorLines;
};

// Region kind 2: the digital clock (date, week day, time).
class TClockRegionInfo : public TTimerRegionInfo
{
public:
    TClockRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    bool MultiLine() const { return m_multiLine; }
    int FieldSpace() const { return m_fieldSpace; }
    bool DateWeekExchange() const { return m_dateWeekExchange; }
    bool ShowDate() const { return m_showDate; }
    const QString &DateFormat() const { return m_dateFormat; }
    int DateFormatIndex() const { return m_dateFormatIndex; }
    quint32 DateColor() const { return m_dateColor; }
    bool ShowWeek() const { return m_showWeek; }
    int WeekFormat() const { return m_weekFormat; }
    quint32 WeekColor() const { return m_weekColor; }
    bool ShowTime() const { return m_showTime; }
    const QString &TimeFormat() const { return m_timeFormat; }
    int TimeFormatIndex() const { return m_timeFormatIndex; }
    quint32 TimeColor() const { return m_timeColor; }

    void SetMultiLine(bool v) { SetAndRefresh(m_multiLine, v); }
    void SetFieldSpace(int v) { SetAndRefresh(m_fieldSpace, v); }
    void SetDateWeekExchange(bool v) { SetAndRefresh(m_dateWeekExchange, v); }
    void SetShowDate(bool v) { SetAndRefresh(m_showDate, v); }
    void SetDateFormat(const QString &v) { SetAndRefresh(m_dateFormat, v); }
    void SetDateColor(quint32 v) { SetAndRefresh(m_dateColor, v); }
    void SetShowWeek(bool v) { SetAndRefresh(m_showWeek, v); }
    void SetWeekFormat(int v) { SetAndRefresh(m_weekFormat, v); }
    void SetWeekColor(quint32 v) { SetAndRefresh(m_weekColor, v); }
    void SetShowTime(bool v) { SetAndRefresh(m_showTime, v); }
    void SetTimeFormat(const QString &v) { SetAndRefresh(m_timeFormat, v); }
    void SetTimeColor(quint32 v) { SetAndRefresh(m_timeColor, v); }
    // Indices of the editor's pattern lists, written directly by the editor.
    void SetDateFormatIndexField(int v) { m_dateFormatIndex = v; }
    void SetTimeFormatIndexField(int v) { m_timeFormatIndex = v; }

    QString FormatDate(const QDateTime &moment) const;
    QString FormatTime(const QDateTime &moment) const;
    QString FormatWeek(const QDateTime &moment) const;
    // The week-day names as the card shows them, Sunday first.
    QStringList GetWeekNames() const;
    // The preview lines at the region's adjusted time (or at Moment); also refills the
    // colour lines.
    QString GetDisplayText() const { return GetDisplayText(GetAdjustedNow()); }
    QString GetDisplayText(const QDateTime &moment) const;

    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

private:
    bool m_multiLine = true;
    int m_fieldSpace = 0;
    bool m_dateWeekExchange = false;
    bool m_showDate = true;
    QString m_dateFormat = QStringLiteral("YYYY/MM/DD");
    int m_dateFormatIndex = 0;
    quint32 m_dateColor = 255;
    bool m_showWeek = true;
    int m_weekFormat = 0;
    quint32 m_weekColor = 255;
    bool m_showTime = true;
    QString m_timeFormat = QStringLiteral("HH:MM:SS");
    int m_timeFormatIndex = 0;
    quint32 m_timeColor = 255;
};

// One pen of the dial: width and Windows colour.
struct TWatchPen
{
    int Width = 1;
    quint32 Color = 255;
    bool operator==(const TWatchPen &) const = default;
};

inline bool PenSettingsEqual(const TWatchPen &a, const TWatchPen &b) { return a == b; }

// Region kind 3: the analogue dial.
class TWatchRegionInfo : public TTimerRegionInfo
{
public:
    TWatchRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    int Style() const { return m_style; }
    const TWatchPen &HourTick() const { return m_hourTick; }
    const TWatchPen &Tick369() const { return m_tick369; }
    const TWatchPen &MinuteTick() const { return m_minuteTick; }
    const TWatchPen &HourHand() const { return m_hourHand; }
    const TWatchPen &MinuteHand() const { return m_minuteHand; }
    const TWatchPen &SecondHand() const { return m_secondHand; }

    void SetStyle(int v) { SetAndRefresh(m_style, v); }
    void SetHourTick(const TWatchPen &v) { SetAndRefresh(m_hourTick, v); }
    void SetTick369(const TWatchPen &v) { SetAndRefresh(m_tick369, v); }
    void SetMinuteTick(const TWatchPen &v) { SetAndRefresh(m_minuteTick, v); }
    void SetHourHand(const TWatchPen &v) { SetAndRefresh(m_hourHand, v); }
    void SetMinuteHand(const TWatchPen &v) { SetAndRefresh(m_minuteHand, v); }
    void SetSecondHand(const TWatchPen &v) { SetAndRefresh(m_secondHand, v); }

    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

private:
    int m_style = 0;
    TWatchPen m_hourTick{2, 255};
    TWatchPen m_tick369{2, 255};
    TWatchPen m_minuteTick{0, 255};
    TWatchPen m_hourHand{1, 255};
    TWatchPen m_minuteHand{1, 255};
    TWatchPen m_secondHand{1, 255};
};

// Days, hours, minutes and seconds of a count-down or count-up.
struct TTimeSpanParts
{
    qint64 Days = 0;
    qint64 Hours = 0;
    qint64 Minutes = 0;
    qint64 Seconds = 0;
    bool operator==(const TTimeSpanParts &) const = default;
};

// Region kind 5: the count-down (Mode 0) or count-up (Mode 1) timer.
class TTimingRegionInfo : public TTimerRegionInfo
{
public:
    TTimingRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    int Mode() const { return m_mode; }
    const QDateTime &DestDateTime() const { return m_destDateTime; }
    bool ShowDay() const { return m_showDay; }
    bool ShowHour() const { return m_showHour; }
    bool ShowMinute() const { return m_showMinute; }
    bool ShowSecond() const { return m_showSecond; }
    quint32 NumberColor() const { return m_numberColor; }
    quint32 UnitColor() const { return m_unitColor; }
    bool TwoLine() const { return m_twoLine; }

    void SetMode(int v) { SetAndRefresh(m_mode, v); }
    void SetDestDateTime(const QDateTime &v) { SetAndRefresh(m_destDateTime, DateTimeText::WallClock(v)); }
    void SetShowDay(bool v) { SetAndRefresh(m_showDay, v); }
    void SetShowHour(bool v) { SetAndRefresh(m_showHour, v); }
    void SetShowMinute(bool v) { SetAndRefresh(m_showMinute, v); }
    void SetShowSecond(bool v) { SetAndRefresh(m_showSecond, v); }
    void SetNumberColor(quint32 v) { SetAndRefresh(m_numberColor, v); }
    void SetUnitColor(quint32 v) { SetAndRefresh(m_unitColor, v); }
    void SetTwoLine(bool v) { SetAndRefresh(m_twoLine, v); }

    // The span between now (the PC clock, no offset) and the target; zeros once passed.
    TTimeSpanParts GetTimeSpan(const QDateTime &now) const;
    TTimeSpanParts GetTimeSpan() const { return GetTimeSpan(DateTimeText::Now()); }
    static QString TwoDigits(qint64 value);
    // The label of a unit (0 days .. 3 seconds) in the language in use.
    static QString UnitLabel(int unit);
    // Value text and unit label of each shown unit (days, hours, minutes, seconds), a
    // hidden larger unit carried into the next shown value, hidden units empty. It only
    // reads the region: card builds call it on their worker threads while the editor draws.
    std::array<QString, 8> GetUnitTexts(const QDateTime &now) const;
    // Preview text; Parts (8 entries) receives the unit texts.
    QString GetDisplayText(const QDateTime &now, std::array<QString, 8> *parts = nullptr) const;
    QString GetDisplayText(std::array<QString, 8> *parts = nullptr) const
    {
        return GetDisplayText(DateTimeText::Now(), parts);
    }

    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

private:
    int m_mode = 0;
    QDateTime m_destDateTime;
    bool m_showDay = true;
    bool m_showHour = true;
    bool m_showMinute = true;
    bool m_showSecond = true;
    quint32 m_numberColor = 255;
    quint32 m_unitColor = 255;
    bool m_twoLine = false;
};
