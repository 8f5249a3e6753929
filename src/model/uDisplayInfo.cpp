#include "uDisplayInfo.h"

#include "uCommonHelper.h"
#include "uDateTimeText.h"
#include "uDm.h"
#include "rows/uRowAccess.h"

#include <QLocale>

namespace {

constexpr int kFlagCount = 13;
constexpr int kScheduleItems = 20;
constexpr int kFirstTimeItem = 14;

// The k-th flag (1 to 13) of a bit control: 2, 4, ..., 8192.
quint16 FlagValue(int k)
{
    static const std::vector<uint16_t> flags = CommonHelper::GetPowersOfTwo();
    return flags.at(std::size_t(k - 1));
}

using Field = TDisplayReplyItem::Field;

bool ReadNumber(const QString &item, const QString &value, qint64 min, qint64 max, qint32 &out,
                std::optional<TReplyFault> &fault)
{
    qint64 number = 0;
    if (!TLetterCodedText::ReadInt(value, min, max, number)) {
        fault = TReplyFault{item, QStringLiteral("not a number in %1..%2").arg(min).arg(max)};
        return false;
    }
    out = qint32(number);
    return true;
}

// One reply item into a plain value; false when it is bad (fault set) or unknown.
bool ReadReplyItem(const QString &item, TDisplayReplyItem &read, std::optional<TReplyFault> &fault)
{
    const QChar letter = item.at(0);
    const QString value = item.mid(1);
    switch (letter.unicode()) {
    case 'D':
        read.field = Field::ClockDate;
        read.date = TLetterCodedText::ReadDateTime(value).date();
        return true;
    case 'T':
        read.field = Field::ClockTime;
        read.time = TLetterCodedText::ReadDateTime(value).time();
        return true;
    case 'S':
        read.field = Field::OpenScreen;
        return ReadNumber(item, value, 0, 255, read.number, fault);
    case 'l':
        read.field = Field::AutoBright;
        return ReadNumber(item, value, 0, 255, read.number, fault);
    case 'L':
        read.field = Field::BrightValue;
        return ReadNumber(item, value, 0, 255, read.number, fault);
    case 'N':
    case 'F': {
        read.field = letter == QLatin1Char('N') ? Field::OpenSchedule : Field::CloseSchedule;
        QString reason;
        if (TDisplayInfo::ReadSchedule(value, read.schedule, &reason))
            return true;
        fault = TReplyFault{item, reason};
        return false;
    }
    default:
        return false;
    }
}

} // namespace

TDisplayInfo::TDisplayInfo()
    : m_timing(DateTimeText::Zero()), m_autoOpenTime(DateTimeText::Zero()), m_autoCloseTime(DateTimeText::Zero())
{
}

void TDisplayInfo::Assign(const TDisplayInfo &other)
{
    SetOpenScreen(other.m_openScreen);
    SetTiming(other.m_timing);
    SetAutoBright(other.m_autoBright);
    SetBrightValue(other.m_brightValue);
    SetEnableAutoOpenScreen(other.m_enableAutoOpen);
    SetEnableAutoCloseScreen(other.m_enableAutoClose);
    SetAutoOpenScreenTime(other.m_autoOpenTime);
    SetAutoCloseScreenTime(other.m_autoCloseTime);
    SetAutoOpenScreenBitControl(other.m_autoOpenBits);
    SetAutoCloseScreenBitControl(other.m_autoCloseBits);
}

void TDisplayInfo::SaveToDb(const Tdm &db, qint32 id) const
{
    TRowAccess::Insert(db, "DisplayInfo",
                       {"ID", "OpenScreen", "Timing", "AutoBright", "BrightValue", "EnableAutoOpenScreen",
                        "EnableAutoCloseScreen", "AutoOpenScreenTime", "AutoCloseScreenTime",
                        "AutoOpenScreenBitControl", "AutoCloseScreenBitControl"},
                       {SqlInt(id), SqlInt(m_openScreen), SqlText(DateTimeText::Format(m_timing)),
                        SqlInt(m_autoBright), SqlInt(m_brightValue), SqlBool(m_enableAutoOpen),
                        SqlBool(m_enableAutoClose), SqlText(DateTimeText::Format(m_autoOpenTime)),
                        SqlText(DateTimeText::Format(m_autoCloseTime)), SqlInt(m_autoOpenBits),
                        SqlInt(m_autoCloseBits)});
}

bool TDisplayInfo::LoadFromDb(const Tdm &db, qint32 id, TReadReport &report)
{
    const auto row = TRowAccess::SelectById(db, "DisplayInfo",
                                            {"OpenScreen", "Timing", "AutoBright", "BrightValue",
                                             "EnableAutoOpenScreen", "EnableAutoCloseScreen", "AutoOpenScreenTime",
                                             "AutoCloseScreenTime", "AutoOpenScreenBitControl",
                                             "AutoCloseScreenBitControl"},
                                            id, report);
    if (!row)
        return false;
    TRowReader read(*row, "DisplayInfo", id, report);
    read.ByteSwitch(0, m_openScreen);
    read.DateTime(1, m_timing);
    read.ByteSwitch(2, m_autoBright);
    read.Int(3, m_brightValue);
    read.Bool(4, m_enableAutoOpen);
    read.Bool(5, m_enableAutoClose);
    read.DateTime(6, m_autoOpenTime);
    read.DateTime(7, m_autoCloseTime);
    read.Int(8, m_autoOpenBits);
    read.Int(9, m_autoCloseBits);
    return true;
}

QString TDisplayInfo::GetBitControlText(bool on) const
{
    const quint16 bits = on ? m_autoOpenBits : m_autoCloseBits;
    QString text = QStringLiteral("1-");
    for (int k = 1; k <= kFlagCount; ++k)
        text += (bits & FlagValue(k)) == FlagValue(k) ? QStringLiteral("1-") : QStringLiteral("0-");
    return text;
}

QString TDisplayInfo::FormatScheduleTime(const QDateTime &time)
{
    const QDateTime wall = DateTimeText::WallClock(time);
    return QLocale::c().toString(wall.isValid() ? wall : DateTimeText::Zero(), QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

QString TDisplayInfo::GetScheduleText() const
{
    return QStringLiteral("N") + GetBitControlText(true) + FormatScheduleTime(m_autoOpenTime)
           + QStringLiteral(",F") + GetBitControlText(false) + FormatScheduleTime(m_autoCloseTime)
           + QLatin1Char(',');
}

bool TDisplayInfo::ReadSchedule(const QString &value, TDisplaySchedule &schedule, QString *reason)
{
    const QStringList items = CommonHelper::SplitByDash(value);
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (items.size() < kScheduleItems)
        return fail(QStringLiteral("%1 of %2 schedule items").arg(items.size()).arg(kScheduleItems));
    quint16 flags = 0;
    for (int k = 1; k <= kFlagCount; ++k)
        if (items.at(k) == QLatin1String("1"))
            flags |= FlagValue(k);
    qint64 parts[6] = {};
    static constexpr qint64 kMax[6] = {9999, 12, 31, 23, 59, 59};
    for (int i = 0; i < 6; ++i)
        if (!TLetterCodedText::ReadInt(items.at(kFirstTimeItem + i), 0, kMax[i], parts[i]))
            return fail(QStringLiteral("schedule item %1 is no number in 0..%2").arg(kFirstTimeItem + i).arg(kMax[i]));
    const QDate date{int(parts[0]), int(parts[1]), int(parts[2])};
    const QTime time{int(parts[3]), int(parts[4]), int(parts[5])};
    if (!date.isValid() || !time.isValid())
        return fail(QStringLiteral("the schedule time is no real date and time"));
    schedule.bitControl = flags;
    schedule.time = DateTimeText::WallClock(date, time);
    return true;
}

void TDisplayInfo::ApplySchedule(bool on, const TDisplaySchedule &schedule)
{
    // The text carries no enable flag of its own: any flag set enables the switch.
    const bool enabled = schedule.bitControl != 0;
    if (on) {
        SetAutoOpenScreenTime(schedule.time);
        SetAutoOpenScreenBitControl(schedule.bitControl);
        SetEnableAutoOpenScreen(enabled);
    } else {
        SetAutoCloseScreenTime(schedule.time);
        SetAutoCloseScreenBitControl(schedule.bitControl);
        SetEnableAutoCloseScreen(enabled);
    }
}

bool TDisplayInfo::ParseSchedule(bool on, const QString &value)
{
    TDisplaySchedule schedule;
    if (!ReadSchedule(value, schedule))
        return false;
    ApplySchedule(on, schedule);
    return true;
}

TDisplayQueryReply TDisplayInfo::ReadQueryReply(const QString &text)
{
    TDisplayQueryReply reply;
    for (const QString &item : TLetterCodedText::Items(text)) {
        TDisplayReplyItem read;
        if (ReadReplyItem(item, read, reply.fault))
            reply.items.push_back(read);
        else if (reply.fault)
            break;
    }
    return reply;
}

void TDisplayInfo::ApplyQueryReply(const TDisplayQueryReply &reply)
{
    for (const TDisplayReplyItem &item : reply.items) {
        switch (item.field) {
        case Field::ClockDate: SetTiming(DateTimeText::Combine(item.date, m_timing.time())); break;
        case Field::ClockTime: SetTiming(DateTimeText::Combine(m_timing.date(), item.time)); break;
        case Field::OpenScreen: SetOpenScreen(quint8(item.number)); break;
        case Field::AutoBright: SetAutoBright(quint8(item.number)); break;
        case Field::BrightValue: SetBrightValue(item.number); break;
        case Field::OpenSchedule: ApplySchedule(true, item.schedule); break;
        case Field::CloseSchedule: ApplySchedule(false, item.schedule); break;
        }
    }
}

void TDisplayInfo::ParseQueryReply(const QString &text)
{
    const TDisplayQueryReply reply = ReadQueryReply(text);
    ApplyQueryReply(reply);
    if (reply.fault)
        throw TReplyFormatError(*reply.fault);
}
