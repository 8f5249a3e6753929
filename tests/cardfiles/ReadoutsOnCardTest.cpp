// Clocks, dials, timers and temperature read-outs as the card shows them, read back from
// the screen's card files at a known moment or value, against what the canvas draws at
// that moment: LED for LED inside the region's border, colour for colour where the board
// has the colours.
#include "CardReadoutPicture.h"

#include "clock/uWatchMaker.h"
#include "uCardSnapshot.h"
#include "uDateTimeText.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "content/uRCFBinaryFile.h"
#include "matrices/uTypeMatrixPickerManager.h"
#include "TestLanguage.h"
#include "regions/uRegionFactory.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <optional>

// Names of this file stay apart from those of the files it is compiled with.
namespace ReadoutsOnCardTests {

namespace readouts_on_card {

constexpr quint32 Red = 0x0000FF, Green = 0x00FF00, Yellow = 0x00FFFF;

// One region on a screen of its own, compiled as a send compiles it.
class TReadoutScreen
{
public:
    TReadoutScreen(int kind, int colourMode, QSize size, int borderStyle)
    {
        TypeMatrixPickerManager::Instance().Clear();
        m_screen.MonitorInfo().SetWidth(256);
        m_screen.MonitorInfo().SetHeight(128);
        m_screen.MonitorInfo().SetColorMode(colourMode);
        m_screen.Programs().Add(m_screen.NewProgram());
        auto region = TRegionFactory::Create(kind, 128, 256);
        region->SetName(QStringLiteral("读数"));
        region->BaseInfo().SetX(8);
        region->BaseInfo().SetY(4);
        region->BaseInfo().SetWidth(size.width());
        region->BaseInfo().SetHeight(size.height());
        if (borderStyle >= 0) {
            region->GetFlashBorder().SetStyle(1);
            region->GetFlashBorder().SetStyleIndex(borderStyle);
            region->GetFlashBorder().SetEnabled(true);
        }
        m_region = region.get();
        m_screen.Programs().GetItem(0).Regions().Add(std::move(region));
    }

    TRegionInfo &Region() { return *m_region; }
    int Planes() const { return m_screen.MonitorInfo().ColorMode() + 1; }
    // The inner area, relative to the region.
    QRect Inner() const
    {
        const TLedRect inner = m_region->GetInnerRect();
        return QRect(int(inner.X - m_region->GetX()), int(inner.Y - m_region->GetY()), int(inner.Width),
                     int(inner.Height));
    }

    // The region's file as it goes into the container.
    QByteArray CardFile()
    {
        TCardScreen snapshot = TCardSnapshot::ScreenOf(m_screen);
        RCFBinaryFile rcf(snapshot, {});
        for (const auto &member : rcf.Members())
            if (member.Name == QStringLiteral("p0_r0.acf"))
                return member.Bytes;
        return {};
    }

    // The canvas's drawing of the inner area, drawn within one second of the clock; the
    // moment it shows goes to Moment.
    QImage CanvasInner(QDateTime &moment)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QDateTime before = DateTimeText::Now();
            m_region->UpdateContent();
            const QImage drawn = m_region->ContentBitmap().convertToFormat(QImage::Format_ARGB32);
            if (DateTimeText::Now().toSecsSinceEpoch() == before.toSecsSinceEpoch()) {
                moment = before;
                return drawn.copy(Inner());
            }
        }
        return {};
    }

private:
    TLedFactory m_screen;
    TRegionInfo *m_region = nullptr;
};

// Pixels that differ: lit against dark on a single-colour board, colour against colour
// on the others; the first few places go to Where.
int DifferingLeds(const QImage &canvas, const QImage &card, int planes, QString &where)
{
    if (canvas.size() != card.size()) {
        where = QStringLiteral("sizes %1x%2 vs %3x%4")
                    .arg(canvas.width())
                    .arg(canvas.height())
                    .arg(card.width())
                    .arg(card.height());
        return canvas.width() * canvas.height() + 1;
    }
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb a = canvas.pixel(x, y) & 0xFFFFFF, b = card.pixel(x, y) & 0xFFFFFF;
            const bool same = planes == 1 ? (a != 0) == (b != 0) : a == b;
            if (same)
                continue;
            if (++differing <= 4)
                where += QStringLiteral(" (%1,%2) canvas %3 card %4")
                             .arg(x)
                             .arg(y)
                             .arg(a, 6, 16, QLatin1Char('0'))
                             .arg(b, 6, 16, QLatin1Char('0'));
        }
    return differing;
}

int Lit(const QImage &picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += (picture.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

TRegionFont Face(const char16_t *name, int size)
{
    TRegionFont font;
    font.Name = QString::fromUtf16(name);
    font.Size = size;
    font.Color = Red;
    return font;
}

struct TReadoutCase
{
    const char *What;
    int ColourMode;
    int BorderStyle; // -1: none
    bool Stacked;
    bool Label;
    const char16_t *FaceName;
    int FaceSize;
    bool Latin; // a Latin face with Latin texts and the English unit labels
};

void SavePictures(const QString &name, const QImage &canvas, const QImage &card)
{
    const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
    if (folder.isEmpty())
        return;
    const QString dir = QString::fromLocal8Bit(folder);
    QDir().mkpath(dir);
    canvas.scaled(canvas.size() * 4).save(dir + QStringLiteral("/%1-canvas.png").arg(name));
    card.scaled(card.size() * 4).save(dir + QStringLiteral("/%1-card.png").arg(name));
}

// Border style 0 is a thin border, 56 one of 8 LEDs. With the thick border the stacked
// clock and timer are taller than the area inside it: both cut them at the same rows.
const TReadoutCase ReadoutCases[] = {
    {"one line, single colour", 0, -1, false, true, u"宋体", 12, false},
    {"one line, bordered, double colour", 1, 0, false, true, u"黑体", 12, false},
    {"stacked, bordered, full colour", 2, 0, true, true, u"宋体", 12, false},
    {"stacked, thick border, single colour", 0, 56, true, true, u"黑体", 14, false},
    {"stacked, no border, double colour", 1, -1, true, true, u"黑体", 12, false},
    {"one line without label, thick border, full colour", 2, 56, false, false, u"宋体", 12, false},
    {"stacked without label, bordered, double colour", 1, 0, true, false, u"黑体", 12, false},
    {"Latin face, stacked, bordered, double colour", 1, 0, true, true, u"Arial", 12, true},
    {"Latin face, one line, thick border, full colour", 2, 56, false, true, u"Arial", 14, true},
};

// The English unit labels, as the shipped English language file has them.
const QByteArray EnglishUnits = "<Comm><TimingDayLabel>d</TimingDayLabel>"
                                "<TimingHourLabel>h</TimingHourLabel>"
                                "<TimingMinuteLabel>m</TimingMinuteLabel>"
                                "<TimingSecondLabel>s</TimingSecondLabel></Comm>";

// Compares the canvas's inner area with the card's at the moment the canvas drew.
void ExpectTheCardShowsTheCanvas(TReadoutScreen &screen, const QString &name,
                                 const std::function<TCardReadout(TCardReadoutReader &, const QDateTime &)> &read)
{
    const QByteArray file = screen.CardFile();
    ASSERT_FALSE(file.isEmpty()) << "the container has no file of the region";
    QDateTime moment;
    const QImage canvas = screen.CanvasInner(moment);
    ASSERT_TRUE(moment.isValid()) << "the canvas never drew within one second of the clock";
    TCardReadoutReader reader(file, screen.Inner().size(), screen.Planes());
    const TCardReadout card = read(reader, moment);
    ASSERT_TRUE(card.Problem.isEmpty()) << card.Problem.toStdString();
    SavePictures(name, canvas, card.Picture);
    EXPECT_GT(Lit(canvas), 0) << "the canvas shows nothing";
    QString where;
    EXPECT_EQ(DifferingLeds(canvas, card.Picture, screen.Planes(), where), 0)
        << "LEDs lit differently on the card and on the canvas:" << where.toStdString();
}

// The same for a read-out of the moment the canvas drew.
void ExpectTheCardShowsTheCanvas(TReadoutScreen &screen, const QString &name,
                                 TCardReadout (TCardReadoutReader::*read)(const QDateTime &))
{
    ExpectTheCardShowsTheCanvas(screen, name, [read](TCardReadoutReader &reader, const QDateTime &moment) {
        return (reader.*read)(moment);
    });
}

TEST(ReadoutsOnCard, TheClockShowsOnTheCardWhatTheCanvasDraws)
{
    for (const TReadoutCase &c : ReadoutCases) {
        SCOPED_TRACE(c.What);
        TReadoutScreen screen(2, c.ColourMode, QSize(200, 96), c.BorderStyle);
        auto &clock = static_cast<TClockRegionInfo &>(screen.Region());
        clock.SetFont(Face(c.FaceName, c.FaceSize));
        clock.SetMultiLine(c.Stacked);
        clock.SetFieldSpace(c.Stacked ? 2 : 4);
        // In a Latin face the Chinese characters come from a fallback face of other heights.
        clock.SetText(c.Latin ? QStringLiteral("Paris 巴黎") : QStringLiteral("北京"));
        clock.SetEnabledText(c.Label);
        clock.SetDateColor(Green);
        clock.SetWeekColor(Yellow);
        clock.SetTimeColor(c.ColourMode == 0 ? Red : Green);
        // The week's day names are Chinese; one line leaves the date out to fit.
        clock.SetShowWeek(!c.Latin);
        clock.SetShowDate(c.Stacked);
        ExpectTheCardShowsTheCanvas(screen, QStringLiteral("clock-%1").arg(&c - ReadoutCases), &TCardReadoutReader::Clock);
    }
}

TEST(ReadoutsOnCard, TheDialShowsOnTheCardWhatTheCanvasDraws)
{
    for (const TReadoutCase &c : ReadoutCases) {
        SCOPED_TRACE(c.What);
        TReadoutScreen screen(3, c.ColourMode, QSize(72, 64), c.BorderStyle);
        auto &dial = static_cast<TWatchRegionInfo &>(screen.Region());
        dial.SetFont(Face(c.FaceName, 9));
        dial.SetText(c.Latin ? QStringLiteral("Paris") : QStringLiteral("北京"));
        dial.SetEnabledText(c.Label);
        dial.SetHourTick({2, c.ColourMode == 0 ? Red : Yellow});
        dial.SetMinuteTick({1, Red});
        dial.SetHourHand({3, Red});
        dial.SetMinuteHand({2, c.ColourMode == 0 ? Red : Green});
        dial.SetSecondHand({1, c.ColourMode == 0 ? Red : Yellow});
        ExpectTheCardShowsTheCanvas(screen, QStringLiteral("dial-%1").arg(&c - ReadoutCases), &TCardReadoutReader::Dial);
    }
}

// The face, layout, label and colours of a timer or a temperature read-out.
template <class Region>
void DressValueReadout(Region &region, const TReadoutCase &c, const QString &label)
{
    region.SetFont(Face(c.FaceName, c.FaceSize));
    region.SetTwoLine(c.Stacked);
    region.SetText(label);
    region.SetEnabledText(c.Label);
    region.SetUnitColor(Yellow);
    region.SetNumberColor(c.ColourMode == 0 ? Red : Green);
}

// The timer counts down to Seconds from now, in whole seconds as the card gets the target.
void CountDownFromNow(TTimingRegionInfo &timer, int seconds)
{
    const QDateTime now = DateTimeText::Now();
    const QDateTime target(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
    timer.SetDestDateTime(target.addSecs(seconds));
}

TEST(ReadoutsOnCard, TheTimerShowsOnTheCardWhatTheCanvasDraws)
{
    for (const TReadoutCase &c : ReadoutCases) {
        SCOPED_TRACE(c.What);
        std::optional<TTestLanguage> english;
        if (c.Latin)
            english.emplace(EnglishUnits);
        TReadoutScreen screen(5, c.ColourMode, QSize(200, 64), c.BorderStyle);
        auto &timer = static_cast<TTimingRegionInfo &>(screen.Region());
        DressValueReadout(timer, c, c.Latin ? QStringLiteral("Opening in") : QStringLiteral("距开业"));
        // Days carried into the hours: a first value of more than two digits.
        timer.SetShowDay(false);
        CountDownFromNow(timer, 5 * 86400 + 3 * 3600 + 47 * 60 + 30);
        ExpectTheCardShowsTheCanvas(screen, QStringLiteral("timer-%1").arg(&c - ReadoutCases), &TCardReadoutReader::Timer);
    }
}

TEST(ReadoutsOnCard, TheTemperatureShowsOnTheCardWhatTheCanvasDraws)
{
    for (const TReadoutCase &c : ReadoutCases) {
        SCOPED_TRACE(c.What);
        TReadoutScreen screen(6, c.ColourMode, QSize(160, 64), c.BorderStyle);
        auto &temp = static_cast<TTempretureRegionInfo &>(screen.Region());
        DressValueReadout(temp, c, c.Latin ? QStringLiteral("Room") : QStringLiteral("室温"));
        temp.SetMode(c.Latin ? 1 : 0);
        temp.SetDelt(c.Stacked ? -3.5 : 0.7);
        // The canvas shows the correction on 20 degrees Celsius, 68 Fahrenheit.
        const int measured = c.Latin ? 680 : 200;
        ExpectTheCardShowsTheCanvas(screen, QStringLiteral("temp-%1").arg(&c - ReadoutCases),
                                    [measured](TCardReadoutReader &reader, const QDateTime &) {
                                        return reader.Tempreture(measured);
                                    });
    }
}

// Labels of a character that takes no room (a zero-width space) or of a combining mark
// (the enclosing circle, alone or on a letter): what the mark draws past its advance is
// the label's on the card as on the canvas.
TEST(ReadoutsOnCard, LabelsOfMarksWithoutWidthShowOnTheCardAsOnTheCanvas)
{
    const QString labels[] = {QStringLiteral("\u20DD"), QStringLiteral("t\u20DD"), QStringLiteral("a\u200Bb")};
    const TReadoutCase c = ReadoutCases[0];
    for (const QString &label : labels) {
        SCOPED_TRACE(label.toStdString());
        {
            SCOPED_TRACE("clock");
            TReadoutScreen screen(2, c.ColourMode, QSize(200, 96), c.BorderStyle);
            auto &clock = static_cast<TClockRegionInfo &>(screen.Region());
            clock.SetFont(Face(c.FaceName, c.FaceSize));
            clock.SetText(label);
            clock.SetEnabledText(true);
            clock.SetShowWeek(false);
            clock.SetShowDate(false);
            ExpectTheCardShowsTheCanvas(screen, QStringLiteral("mark-clock"), &TCardReadoutReader::Clock);
        }
        {
            SCOPED_TRACE("timer");
            TReadoutScreen screen(5, c.ColourMode, QSize(200, 64), c.BorderStyle);
            auto &timer = static_cast<TTimingRegionInfo &>(screen.Region());
            DressValueReadout(timer, c, label);
            CountDownFromNow(timer, 2 * 86400 + 3 * 3600 + 47 * 60 + 30);
            ExpectTheCardShowsTheCanvas(screen, QStringLiteral("mark-timer"), &TCardReadoutReader::Timer);
        }
        {
            SCOPED_TRACE("temperature");
            TReadoutScreen screen(6, c.ColourMode, QSize(160, 64), c.BorderStyle);
            auto &temp = static_cast<TTempretureRegionInfo &>(screen.Region());
            DressValueReadout(temp, c, label);
            ExpectTheCardShowsTheCanvas(screen, QStringLiteral("mark-temp"),
                                        [](TCardReadoutReader &reader, const QDateTime &) { return reader.Tempreture(200); });
        }
    }
}

// A timer in an area two LEDs high: the digits stand where the card puts them, cut at the
// same rows, whatever the face's height and a label of marks beside them.
TEST(ReadoutsOnCard, ATimerTwoLedsHighShowsOnTheCardAsOnTheCanvas)
{
    for (const char16_t *face : {u"宋体", u"黑体", u"Arial"}) {
        for (const int size : {9, 10, 11, 12, 14, 16}) {
            for (const QString &text : {QString(), QStringLiteral("距开业"), QStringLiteral("t\u20DD"), QStringLiteral("\u20DD")}) {
                const bool label = !text.isEmpty();
                SCOPED_TRACE(testing::Message() << QString::fromUtf16(face).toStdString() << " " << size << " label "
                                                << text.toStdString());
                TReadoutScreen screen(5, 1, QSize(200, 2), -1);
                auto &timer = static_cast<TTimingRegionInfo &>(screen.Region());
                DressValueReadout(timer, TReadoutCase{"", 1, -1, false, label, face, size, false}, text);
                CountDownFromNow(timer, 2 * 86400 + 3 * 3600 + 47 * 60 + 30);
                ExpectTheCardShowsTheCanvas(screen, QStringLiteral("timer-2px"), &TCardReadoutReader::Timer);
            }
        }
    }
}

} // namespace readouts_on_card

} // namespace ReadoutsOnCardTests
