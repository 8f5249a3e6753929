#pragma once

#include "uDateTimeText.h"
#include "uLetterCodedText.h"
#include "uNotifyEvent.h"
#include "uReadReport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

class Tdm;

// One timed switch (on or off) as the card writes it: the 13 flags and the time.
struct TDisplaySchedule
{
    quint16 bitControl = 0;
    QDateTime time;
};

// One readable item of a display-query reply, as plain values: it is read on the worker
// that talked to the card and applied to the screen on the interface thread.
struct TDisplayReplyItem
{
    enum class Field {
        ClockDate,
        ClockTime,
        OpenScreen,
        AutoBright,
        BrightValue,
        OpenSchedule,
        CloseSchedule
    };
    Field field = Field::OpenScreen;
    QDate date;                // ClockDate
    QTime time;                // ClockTime
    qint32 number = 0;         // OpenScreen, AutoBright, BrightValue
    TDisplaySchedule schedule; // OpenSchedule, CloseSchedule
};

struct TDisplayQueryReply
{
    std::vector<TDisplayReplyItem> items; // in reply order, up to the first bad item
    std::optional<TReplyFault> fault;
};

// The display state of a screen as its card knows it: on or off, the card clock value,
// brightness, and the timed switch-on and switch-off. Every setter raises OnChanged, also
// when the value did not change.
class TDisplayInfo : public TChangeNotifier<TDisplayInfo>
{
public:
    static constexpr quint16 kAllFlags = 0x3FFE;

    TDisplayInfo();
    TDisplayInfo(const TDisplayInfo &) = delete;
    TDisplayInfo &operator=(const TDisplayInfo &) = delete;

    quint8 OpenScreen() const { return m_openScreen; }
    const QDateTime &Timing() const { return m_timing; }
    quint8 AutoBright() const { return m_autoBright; }
    qint32 BrightValue() const { return m_brightValue; }
    bool EnableAutoOpenScreen() const { return m_enableAutoOpen; }
    bool EnableAutoCloseScreen() const { return m_enableAutoClose; }
    const QDateTime &AutoOpenScreenTime() const { return m_autoOpenTime; }
    const QDateTime &AutoCloseScreenTime() const { return m_autoCloseTime; }
    quint16 AutoOpenScreenBitControl() const { return m_autoOpenBits; }
    quint16 AutoCloseScreenBitControl() const { return m_autoCloseBits; }

    void SetOpenScreen(quint8 value) { Store(m_openScreen, value); }
    void SetTiming(const QDateTime &value) { Store(m_timing, DateTimeText::WallClock(value)); }
    void SetAutoBright(quint8 value) { Store(m_autoBright, value); }
    void SetBrightValue(qint32 value) { Store(m_brightValue, value); }
    void SetEnableAutoOpenScreen(bool value) { Store(m_enableAutoOpen, value); }
    void SetEnableAutoCloseScreen(bool value) { Store(m_enableAutoClose, value); }
    void SetAutoOpenScreenTime(const QDateTime &value) { Store(m_autoOpenTime, DateTimeText::WallClock(value)); }
    void SetAutoCloseScreenTime(const QDateTime &value) { Store(m_autoCloseTime, DateTimeText::WallClock(value)); }
    void SetAutoOpenScreenBitControl(quint16 value) { Store(m_autoOpenBits, value); }
    void SetAutoCloseScreenBitControl(quint16 value) { Store(m_autoCloseBits, value); }

    // The ten values through the setters, in field order (ten events).
    void Assign(const TDisplayInfo &other);

    // Inserts one DisplayInfo row under the given id; raises TSqlError when it fails.
    void SaveToDb(const Tdm &db, qint32 id) const;
    // Reads the row into the fields without events. A missing row or an unreadable value
    // keeps what the object had and is noted in the report; false when no row was read.
    bool LoadFromDb(const Tdm &db, qint32 id, TReadReport &report);

    // The timed on/off text the card takes: "N<flags><time>,F<flags><time>,".
    QString GetScheduleText() const;
    // Items 0 to 13 of one schedule value, each followed by a dash.
    QString GetBitControlText(bool on) const;

    // Reads a display-query reply ("D..,T..,S..,l..,L..,N..,F..") without touching any
    // screen; safe on any thread.
    static TDisplayQueryReply ReadQueryReply(const QString &text);
    // Applies what ReadQueryReply read, through the setters, in reply order.
    void ApplyQueryReply(const TDisplayQueryReply &reply);
    // Both steps; the items before a bad one are applied, then TReplyFormatError is raised.
    void ParseQueryReply(const QString &text);

    // One schedule value of 20 dash-separated items; false (with the reason) when it has
    // fewer items, or a time item that is no number or no real date and time.
    static bool ReadSchedule(const QString &value, TDisplaySchedule &schedule, QString *reason = nullptr);
    void ApplySchedule(bool on, const TDisplaySchedule &schedule);
    // ReadSchedule then ApplySchedule; a value that cannot be read changes nothing.
    bool ParseSchedule(bool on, const QString &value);

private:
    static QString FormatScheduleTime(const QDateTime &time);

    quint8 m_openScreen = 0;
    QDateTime m_timing;
    quint8 m_autoBright = 0;
    qint32 m_brightValue = 15;
    bool m_enableAutoOpen = false;
    bool m_enableAutoClose = false;
    QDateTime m_autoOpenTime;
    QDateTime m_autoCloseTime;
    quint16 m_autoOpenBits = kAllFlags;
    quint16 m_autoCloseBits = kAllFlags;
};
