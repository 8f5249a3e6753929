/*
 * Builds a sample project top down and compares two projects in the same order. MakeProject
 * creates screens with MakeScreen, fills them through AddProgram and AddRegion, and hands
 * ownership to the list passed in; the salt argument makes neighbouring objects differ.
 * ExpectSameScreen walks its programs, and each program its regions, pairing them by position. A
 * field that a copy drops would fall back to its default and show up as a difference. A field
 * added to the model needs both a setter call in the builders and a check in the comparison.
 */
#pragma once

// A project with several screens, programs and every region kind, each field set to a
// value other than its default, and a field-by-field comparison of two projects.

#include "uDateTimeText.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uLedFactory.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRegionFactory.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTextRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace fixture {

// The project's dates are built here through DateTimeText::WallClock, so they share one kind of
// time and can be compared directly.
inline QDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return DateTimeText::WallClock(QDate(y, mo, d), QTime(h, mi, s));
}

// The salt changes several fields at once: 3 gives size 12, colour 0x00FF03 and no italics, while
// 2 gives size 11, colour 0x00FF02 and italics. Two regions that swapped fonts would therefore be
// noticed.
inline TRegionFont OddFont(int salt)
{
    TRegionFont font;
    font.Name = QStringLiteral("黑体%1").arg(salt);
    font.Size = 9 + salt;
    font.Color = 0x00FF00u + salt;
    font.Bold = true;
    font.Italic = salt % 2 == 0;
    font.Underline = true;
    return font;
}

// Sets what the region kinds have in common. Salt 2 gives a region at 4, 3 with size 42 by 22, and
// salt 6 ends at column 54 and row 33, well within the 320 by 96 screen. Neighbouring salts
// overlap heavily, so the sample project is no layout that would pass a check for overlap.
inline void SetCommon(TRegionInfo &region, int salt)
{
    region.BaseInfo().AssignName(QStringLiteral("区域%1").arg(salt));
    region.BaseInfo().SetX(2 + salt);
    region.BaseInfo().SetY(1 + salt);
    region.BaseInfo().SetWidth(40 + salt);
    region.BaseInfo().SetHeight(20 + salt);
    region.DisplayInfo().SetStyle(2);
    region.DisplayInfo().SetClearMode(1);
    region.DisplayInfo().SetSpeed(7 + salt);
    region.DisplayInfo().SetDelay(9 + salt);
    region.GetFlashBorder().SetEnabled(true);
    region.GetFlashBorder().SetStyle(2);
    region.GetFlashBorder().SetStyleIndex(10 + salt);
    region.GetFlashBorder().SetSpeed(3);
    region.GetFlashBorder().SetDirection(4);
}

// One region of Kind inside Program, with odd values in every field.
inline TRegionInfo &AddRegion(TProgramInfo &program, int kind, int salt)
{
    std::unique_ptr<TRegionInfo> created = TRegionFactory::Create(kind, 64, 256);
    // The reference is taken while the unique_ptr still owns the region. After the move the
    // pointer is null, but the region itself stays where it is, now owned by the program.
    TRegionInfo &region = *created;
    program.Regions().Add(std::move(created));
    SetCommon(region, salt);
    // The casts below are unchecked, so the type the factory creates for a number has to be the
    // one its case names. There is no default: a new kind would get the common fields but none of
    // its own until a case is added here and in ExpectSameRegion.
    switch (static_cast<TRegionKind>(kind)) {
    case TRegionKind::Text: {
        auto &text = static_cast<TTextRegionInfo &>(region);
        // Chinese characters stand unescaped in the RTF, so the comparison also notices when text
        // beyond ASCII gets damaged.
        text.SetRtf(QStringLiteral("{\\rtf1\\ansi 中文 text %1}").arg(salt));
        text.RtfInfo().SetHorzAlignment(2);
        text.RtfInfo().SetVertAlignment(vaBottom);
        text.SetContinuousLeft(false);
        text.DisplayInfo().SetModeIndex(12);
        break;
    }
    case TRegionKind::Picture: {
        auto &picture = static_cast<TPictureRegionInfo &>(region);
        // One item of each type goes in, with a relative file name, an absolute one and a system
        // name that is no path. The returned pointer serves to set further fields on the item; the
        // region keeps the item itself.
        TRtfRegion *rtf = picture.AddItem(rtRtf, QStringLiteral("notes%1.rtf").arg(salt), false, false);
        rtf->SetDisplayModeIndex(7);
        rtf->SetDisplaySpeedField(4);
        rtf->SetDisplayDelayField(11);
        rtf->RtfInfo()->SetVertAlignment(vaBottom);
        TRtfRegion *still = picture.AddItem(rtPicture, QStringLiteral("/srv/pictures/p%1.png").arg(salt), false, false);
        still->SetDisplayModeIndex(5);
        still->SetContinuousTop(true);
        picture.AddItem(rtSystem, QStringLiteral("Flowers_3_%1").arg(salt), false, false);
        break;
    }
    case TRegionKind::Clock: {
        auto &clock = static_cast<TClockRegionInfo &>(region);
        clock.SetFont(OddFont(salt));
        clock.SetText(QStringLiteral("北京时间"));
        clock.SetEnabledText(true);
        clock.SetTextRect(1, 2, 3, 4);
        // Ahead is off and the offset is 1 hour, 30 minutes and 45 seconds, three different
        // numbers, so parts that change places do not go unnoticed.
        clock.SetTimeDeltAhead(false);
        clock.SetTimeDeltHours(1);
        clock.SetTimeDeltMinutes(30);
        clock.SetTimeDeltSecondsField(45);
        clock.SetMultiLine(false);
        clock.SetFieldSpace(6);
        clock.SetDateWeekExchange(true);
        // Date, week and time are all switched off, yet their formats and colours are still set
        // and compared: a hidden part has to keep its settings.
        clock.SetShowDate(false);
        clock.SetDateFormat(QStringLiteral("DD/MM/YYYY"));
        clock.SetDateFormatIndexField(2);
        clock.SetDateColor(0x00FF00);
        clock.SetShowWeek(false);
        clock.SetWeekFormat(2);
        clock.SetWeekColor(0x00FFFF);
        clock.SetShowTime(false);
        clock.SetTimeFormat(QStringLiteral("HH时MM分"));
        clock.SetTimeFormatIndexField(3);
        clock.SetTimeColor(0xFF0000);
        break;
    }
    case TRegionKind::Watch: {
        auto &watch = static_cast<TWatchRegionInfo &>(region);
        watch.SetFont(OddFont(salt));
        watch.SetStyle(1);
        // The six ticks and hands each get a different pair of values, so two that were swapped
        // would not compare equal.
        watch.SetHourTick({3, 0x00FF00});
        watch.SetTick369({4, 0x00FFFF});
        watch.SetMinuteTick({1, 0xFF00FF});
        watch.SetHourHand({5, 0x0000FF});
        watch.SetMinuteHand({2, 0xFFFF00});
        watch.SetSecondHand({1, 0xFFFFFF});
        break;
    }
    case TRegionKind::FlashText: {
        auto &flash = static_cast<TFlashTextRegionInfo &>(region);
        flash.SetFont(OddFont(salt));
        flash.SetText(QStringLiteral("闪烁 %1").arg(salt));
        break;
    }
    case TRegionKind::Timing: {
        auto &timing = static_cast<TTimingRegionInfo &>(region);
        timing.SetFont(OddFont(salt));
        timing.SetText(QStringLiteral("距离"));
        timing.SetEnabledText(true);
        timing.SetMode(1);
        // Month, day, hour, minute and second run from 5 to 9, so swapping two of them changes the
        // value.
        timing.SetDestDateTime(At(2030, 5, 6, 7, 8, 9));
        timing.SetShowDay(false);
        timing.SetShowMinute(false);
        timing.SetNumberColor(0x00FF00);
        timing.SetUnitColor(0x00FFFF);
        timing.SetTwoLine(true);
        break;
    }
    case TRegionKind::Tempreture: {
        auto &temp = static_cast<TTempretureRegionInfo &>(region);
        temp.SetFont(OddFont(salt));
        temp.SetText(QStringLiteral("温度"));
        temp.SetEnabledText(true);
        temp.SetMode(1);
        // Negative and fractional, so a lost sign or a cut to whole numbers shows. 1.25 has an
        // exact binary form, so storing it as a double adds no rounding.
        temp.SetDelt(-1.25);
        temp.SetNumberColor(0x00FF00);
        temp.SetUnitColor(0x00FFFF);
        temp.SetTwoLine(true);
        break;
    }
    }
    return region;
}

inline TProgramInfo &AddProgram(TLedFactory &screen, int salt)
{
    std::unique_ptr<TProgramInfo> created = screen.NewProgram();
    // As in AddRegion, the reference outlives the move because the list takes over the same
    // object. It must not be used after the program has been removed from the screen.
    TProgramInfo &program = *created;
    screen.Programs().Add(std::move(created));
    program.SetName(QStringLiteral("节目%1").arg(salt));
    program.SetPlayMode(2);
    program.SetHeartInterval(90 + salt);
    program.SetStartDateTime(At(2027, 1, 2, 3, 4, 5));
    program.SetEndDateTime(At(2028, 6, 7, 8, 9, 10));
    program.SetPlayWeekDays(0b1010101);
    program.SetEnabledDynamicBackground(true);
    program.SetDynamicBackgroundStyle(7);
    program.SetDynamicBackgroundSpeed(12);
    program.FlashBorder().SetEnabled(true);
    program.FlashBorder().SetStyleIndex(8);
    // The size is copied from the monitor, so the monitor has to be set up before the first
    // program is added. With MakeScreen this gives 320 by 96; on an untouched monitor it would be
    // the default 1024 by 128.
    program.SetScreenSize(screen.MonitorInfo().Width(), screen.MonitorInfo().Height());
    return program;
}

// The caller owns the screen, which has no programs yet. The scan set is left alone, so its index
// stays at the initial -1 in the screens built here.
inline std::unique_ptr<TLedFactory> MakeScreen(int salt)
{
    auto screen = std::make_unique<TLedFactory>();
    TMonitorInfo &m = screen->MonitorInfo();
    m.SetName(QStringLiteral("屏幕%1").arg(salt));
    m.SetDeviceId(QStringLiteral("SN%1").arg(salt));
    m.SetWidth(320);
    m.SetHeight(96);
    m.SetColorMode(2);
    m.SetColorGrayed(COLORG_32);
    m.SetThreshold(40 + salt);
    // The flag has to be off for the 5 to be visible: while it is on, GetDotFrequency returns the
    // automatic value for the width, and a lost stored value would not be noticed.
    m.SetUseAutoDotFrequency(false);
    m.SetDotFrequency(5);
    m.SetUseAutoLineBlanking(false);
    m.SetLineBlanking(70);
    m.SetInterlaceControl(1);
    m.SetGammaReviseValue(2.5f);
    m.SetUseAdvancedConfig(true);
    m.SetTimingStatus(1);
    m.SetBrightnessStatus(2);
    m.SetOcStatus(2);
    m.DisplayInfo().SetBrightValue(9);
    m.DisplayInfo().SetAutoBright(1);
    m.CommunicationParameter().SetDelay(9);
    m.CommunicationParameter().SetFrameLength(1024);
    m.CommunicationParameter().SetProtocolType(TProtocolType::Udp);
    m.CommunicationParameter().NetWorkParameter().SetIp(QStringLiteral("127.0.0.7"));
    m.ControlCardInfo().SetModel(QStringLiteral("Dravin"));
    m.ControlCardInfo().SetColorCount(3);
    return screen;
}

// Three screens; the first holds every region kind, the others fewer programs.
inline void MakeProject(TLedFactoryList &screens)
{
    // Screens 0, 1 and 2 get 3, 2 and 1 programs. The list is appended to, not cleared, so it
    // should be empty on entry if exactly three screens are wanted.
    for (int s = 0; s < 3; ++s) {
        std::unique_ptr<TLedFactory> screen = MakeScreen(s);
        TLedFactory &ref = *screen;
        screens.Add(std::move(screen));
        for (int p = 0; p < 3 - s; ++p) {
            TProgramInfo &program = AddProgram(ref, p);
            // The first screen takes all seven kinds. Screen 1 keeps those divisible by 2, which
            // are 0, 2, 4 and 6, and screen 2 those divisible by 3, which are 0, 3 and 6. The kind
            // also serves as the salt, so regions of one program differ in name, place and size.
            for (int kind = 0; kind <= 6; ++kind)
                if (s == 0 || kind % (s + 1) == 0)
                    AddRegion(program, kind, kind);
        }
    }
}

// Equality is left to the font's own operator, so a failure names the first font but not the field
// that differs.
inline void ExpectSameFont(const TRegionFont &a, const TRegionFont &b) { EXPECT_TRUE(a == b) << a.Name.toStdString(); }

inline void ExpectSameRegion(const TRegionInfo &a, const TRegionInfo &b)
{
    // This must come first and must be an ASSERT: the switch goes by the kind of a and casts b to
    // the same type, which is valid only if both kinds match. A failed ASSERT leaves this function
    // alone, so the caller goes on with the next region.
    ASSERT_EQ(a.KindNumber(), b.KindNumber());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.GetRect(), b.GetRect());
    EXPECT_EQ(a.BoundingRect(), b.BoundingRect());
    EXPECT_EQ(a.DisplayInfo().StoredModeIndex(), b.DisplayInfo().StoredModeIndex());
    EXPECT_EQ(a.DisplayInfo().Style(), b.DisplayInfo().Style());
    EXPECT_EQ(a.DisplayInfo().ClearMode(), b.DisplayInfo().ClearMode());
    EXPECT_EQ(a.DisplayInfo().StoredSpeed(), b.DisplayInfo().StoredSpeed());
    EXPECT_EQ(a.DisplayInfo().StoredDelay(), b.DisplayInfo().StoredDelay());
    const TRegionFlashBorder &fa = a.GetFlashBorder(), &fb = b.GetFlashBorder();
    EXPECT_EQ(fa.Enabled(), fb.Enabled());
    EXPECT_EQ(fa.Style(), fb.Style());
    EXPECT_EQ(fa.StyleIndex(), fb.StyleIndex());
    EXPECT_EQ(fa.Speed(), fb.Speed());
    EXPECT_EQ(fa.Direction(), fb.Direction());
    switch (a.Kind()) {
    case TRegionKind::Text: {
        auto &x = static_cast<const TTextRegionInfo &>(a);
        auto &y = static_cast<const TTextRegionInfo &>(b);
        EXPECT_EQ(x.Rtf(), y.Rtf());
        EXPECT_EQ(x.RtfInfo().HorzAlignment(), y.RtfInfo().HorzAlignment());
        EXPECT_EQ(x.RtfInfo().VertAlignment(), y.RtfInfo().VertAlignment());
        EXPECT_EQ(x.ContinuousLeft(), y.ContinuousLeft());
        break;
    }
    case TRegionKind::Picture: {
        auto &x = static_cast<const TPictureRegionInfo &>(a);
        auto &y = static_cast<const TPictureRegionInfo &>(b);
        // The loop runs to the count of x and uses the same index in y, so unequal counts have to
        // stop here.
        ASSERT_EQ(x.Items().Count(), y.Items().Count());
        for (int i = 0; i < x.Items().Count(); ++i) {
            const TRtfRegion &p = x.Items().GetItem(i), &q = y.Items().GetItem(i);
            EXPECT_EQ(p.GetRtfType(), q.GetRtfType());
            EXPECT_EQ(p.DisplayModeIndex(), q.DisplayModeIndex());
            EXPECT_EQ(p.GetDisplayDelay(), q.GetDisplayDelay());
            EXPECT_EQ(p.DisplaySpeed(), q.DisplaySpeed());
            EXPECT_EQ(p.ContinuousTop(), q.ContinuousTop());
            EXPECT_EQ(p.Category(), q.Category());
            EXPECT_EQ(p.PictureIndex(), q.PictureIndex());
            // RtfInfo is a pointer and may be null, so the alignment is compared only where an
            // item has one.
            if (p.RtfInfo()) {
                EXPECT_EQ(p.RtfInfo()->VertAlignment(), q.RtfInfo()->VertAlignment());
            }
        }
        break;
    }
    case TRegionKind::Clock: {
        auto &x = static_cast<const TClockRegionInfo &>(a);
        auto &y = static_cast<const TClockRegionInfo &>(b);
        ExpectSameFont(x.Font(), y.Font());
        EXPECT_EQ(x.Text(), y.Text());
        EXPECT_EQ(x.EnabledText(), y.EnabledText());
        // Packs the four sides into one number, one decimal digit each: left 1, top 2, right 3 and
        // bottom 4 give 4321. This tells them apart while each side is a single digit; with larger
        // values two different rectangles could give the same sum.
        EXPECT_EQ(x.TextLeft() + x.TextTop() * 10 + x.TextRight() * 100 + x.TextBottom() * 1000,
                  y.TextLeft() + y.TextTop() * 10 + y.TextRight() * 100 + y.TextBottom() * 1000);
        EXPECT_EQ(x.TimeDelt(), y.TimeDelt());
        EXPECT_EQ(x.MultiLine(), y.MultiLine());
        EXPECT_EQ(x.FieldSpace(), y.FieldSpace());
        EXPECT_EQ(x.DateWeekExchange(), y.DateWeekExchange());
        EXPECT_EQ(x.ShowDate(), y.ShowDate());
        EXPECT_EQ(x.DateFormat(), y.DateFormat());
        EXPECT_EQ(x.DateFormatIndex(), y.DateFormatIndex());
        EXPECT_EQ(x.DateColor(), y.DateColor());
        EXPECT_EQ(x.ShowWeek(), y.ShowWeek());
        EXPECT_EQ(x.WeekFormat(), y.WeekFormat());
        EXPECT_EQ(x.WeekColor(), y.WeekColor());
        EXPECT_EQ(x.ShowTime(), y.ShowTime());
        EXPECT_EQ(x.TimeFormat(), y.TimeFormat());
        EXPECT_EQ(x.TimeFormatIndex(), y.TimeFormatIndex());
        EXPECT_EQ(x.TimeColor(), y.TimeColor());
        break;
    }
    case TRegionKind::Watch: {
        auto &x = static_cast<const TWatchRegionInfo &>(a);
        auto &y = static_cast<const TWatchRegionInfo &>(b);
        ExpectSameFont(x.Font(), y.Font());
        EXPECT_EQ(x.Style(), y.Style());
        EXPECT_EQ(x.HourTick(), y.HourTick());
        EXPECT_EQ(x.Tick369(), y.Tick369());
        EXPECT_EQ(x.MinuteTick(), y.MinuteTick());
        EXPECT_EQ(x.HourHand(), y.HourHand());
        EXPECT_EQ(x.MinuteHand(), y.MinuteHand());
        EXPECT_EQ(x.SecondHand(), y.SecondHand());
        break;
    }
    case TRegionKind::FlashText: {
        auto &x = static_cast<const TFlashTextRegionInfo &>(a);
        auto &y = static_cast<const TFlashTextRegionInfo &>(b);
        ExpectSameFont(x.Font(), y.Font());
        EXPECT_EQ(x.Text(), y.Text());
        break;
    }
    case TRegionKind::Timing: {
        auto &x = static_cast<const TTimingRegionInfo &>(a);
        auto &y = static_cast<const TTimingRegionInfo &>(b);
        ExpectSameFont(x.Font(), y.Font());
        EXPECT_EQ(x.Text(), y.Text());
        EXPECT_EQ(x.EnabledText(), y.EnabledText());
        EXPECT_EQ(x.Mode(), y.Mode());
        EXPECT_EQ(x.DestDateTime(), y.DestDateTime());
        EXPECT_EQ(x.ShowDay(), y.ShowDay());
        EXPECT_EQ(x.ShowHour(), y.ShowHour());
        EXPECT_EQ(x.ShowMinute(), y.ShowMinute());
        EXPECT_EQ(x.ShowSecond(), y.ShowSecond());
        EXPECT_EQ(x.NumberColor(), y.NumberColor());
        EXPECT_EQ(x.UnitColor(), y.UnitColor());
        EXPECT_EQ(x.TwoLine(), y.TwoLine());
        break;
    }
    case TRegionKind::Tempreture: {
        auto &x = static_cast<const TTempretureRegionInfo &>(a);
        auto &y = static_cast<const TTempretureRegionInfo &>(b);
        ExpectSameFont(x.Font(), y.Font());
        EXPECT_EQ(x.Text(), y.Text());
        EXPECT_EQ(x.EnabledText(), y.EnabledText());
        EXPECT_EQ(x.Mode(), y.Mode());
        // Accepts a difference of a few last binary digits, unlike EXPECT_EQ, which demands the
        // same value.
        EXPECT_DOUBLE_EQ(x.Delt(), y.Delt());
        EXPECT_EQ(x.NumberColor(), y.NumberColor());
        EXPECT_EQ(x.UnitColor(), y.UnitColor());
        EXPECT_EQ(x.TwoLine(), y.TwoLine());
        break;
    }
    }
}

// The checks up to the region count are EXPECTs, so one run reports each differing field instead
// of stopping at the first.
inline void ExpectSameProgram(const TProgramInfo &a, const TProgramInfo &b)
{
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.PlayMode(), b.PlayMode());
    EXPECT_EQ(a.HeartInterval(), b.HeartInterval());
    EXPECT_EQ(a.StartDateTime(), b.StartDateTime());
    EXPECT_EQ(a.EndDateTime(), b.EndDateTime());
    EXPECT_EQ(a.GetPlayWeekDays(), b.GetPlayWeekDays());
    EXPECT_EQ(a.EnabledDynamicBackground(), b.EnabledDynamicBackground());
    EXPECT_EQ(a.DynamicBackgroundStyle(), b.DynamicBackgroundStyle());
    EXPECT_EQ(a.DynamicBackgroundSpeed(), b.DynamicBackgroundSpeed());
    EXPECT_EQ(a.FlashBorder().Enabled(), b.FlashBorder().Enabled());
    EXPECT_EQ(a.FlashBorder().StyleIndex(), b.FlashBorder().StyleIndex());
    // Guards the loop below, which pairs regions by index. The same regions in another order
    // therefore count as different.
    ASSERT_EQ(a.Regions().Count(), b.Regions().Count());
    for (int i = 0; i < a.Regions().Count(); ++i)
        ExpectSameRegion(a.Regions().GetItem(i), b.Regions().GetItem(i));
}

inline void ExpectSameScreen(const TLedFactory &a, const TLedFactory &b)
{
    const TMonitorInfo &x = a.MonitorInfo(), &y = b.MonitorInfo();
    EXPECT_EQ(x.Name(), y.Name());
    EXPECT_EQ(x.DeviceId(), y.DeviceId());
    EXPECT_EQ(x.Width(), y.Width());
    EXPECT_EQ(x.Height(), y.Height());
    EXPECT_EQ(x.ColorMode(), y.ColorMode());
    EXPECT_EQ(x.ColorGrayed(), y.ColorGrayed());
    EXPECT_EQ(x.Threshold(), y.Threshold());
    // The getter returns either the stored or the automatic value, so equal results do not prove
    // equal settings: a fixed 1 and an automatic 1 look alike. That is why the flags are compared
    // as well.
    EXPECT_EQ(x.GetDotFrequency(), y.GetDotFrequency());
    EXPECT_EQ(x.GetLineBlanking(), y.GetLineBlanking());
    EXPECT_EQ(x.UseAutoDotFrequency(), y.UseAutoDotFrequency());
    EXPECT_EQ(x.UseAutoLineBlanking(), y.UseAutoLineBlanking());
    EXPECT_EQ(x.InterlaceControl(), y.InterlaceControl());
    EXPECT_FLOAT_EQ(x.GammaReviseValue(), y.GammaReviseValue());
    EXPECT_EQ(x.UseAdvancedConfig(), y.UseAdvancedConfig());
    EXPECT_EQ(x.TimingStatus(), y.TimingStatus());
    EXPECT_EQ(x.BrightnessStatus(), y.BrightnessStatus());
    EXPECT_EQ(x.OcStatus(), y.OcStatus());
    EXPECT_EQ(x.ScanSetIndex(), y.ScanSetIndex());
    EXPECT_EQ(x.DisplayInfo().BrightValue(), y.DisplayInfo().BrightValue());
    EXPECT_EQ(x.CommunicationParameter().Delay(), y.CommunicationParameter().Delay());
    EXPECT_EQ(x.CommunicationParameter().FrameLength(), y.CommunicationParameter().FrameLength());
    EXPECT_EQ(x.CommunicationParameter().ProtocolType(), y.CommunicationParameter().ProtocolType());
    EXPECT_EQ(x.CommunicationParameter().NetWorkParameter().Ip(), y.CommunicationParameter().NetWorkParameter().Ip());
    EXPECT_EQ(x.ControlCardInfo().Model(), y.ControlCardInfo().Model());
    // Programs are paired by index, so the counts must match before the loop. A mismatch ends the
    // comparison of this screen, after its monitor fields have been reported.
    ASSERT_EQ(a.Programs().Count(), b.Programs().Count());
    for (int i = 0; i < a.Programs().Count(); ++i)
        ExpectSameProgram(a.Programs().GetItem(i), b.Programs().GetItem(i));
}

} // namespace fixture
