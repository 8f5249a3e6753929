/*
 * Draws clock, timer and temperature regions and checks where their parts land. Each part gets a
 * colour of its own, Where turns a colour into the rectangle it covers, and the tests compare the
 * edges of those rectangles instead of exact pixels, so they do not depend on the shapes of the
 * glyphs. Two parts in one colour would merge into one rectangle and make a check meaningless. The
 * last test draws nothing itself: it hands the regions an animator that records how the preview is
 * started.
 */
#include "LedPictureChecks.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"

#include <gtest/gtest.h>

#include <memory>

// Names of this file stay apart from those of the files it is compiled with.
namespace TimerPreviewTests {

namespace {

// The region setters take red in the lowest byte, while QRgb has blue there. Yellow is thus
// 0x00FFFF for a setter and 0xFFFFFF00 in the picture.
constexpr quint32 Red = 0x0000FF, Green = 0x00FF00, Yellow = 0x00FFFF, White = 0xFFFFFF;
constexpr QRgb RedArgb = 0xFFFF0000u, GreenArgb = 0xFF00FF00u, YellowArgb = 0xFFFFFF00u,
               WhiteArgb = 0xFFFFFFFFu;

// Takes width before height, the reverse of the region constructors it calls.
template <class Region>
std::unique_ptr<Region> Placed(int width, int height)
{
    auto region = std::make_unique<Region>(height, width);
    region->BaseInfo().SetX(0);
    region->BaseInfo().SetY(0);
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    return region;
}

// Rows and columns that hold a colour.
QRect Where(const QImage &image, QRgb colour)
{
    // Starts as a null rectangle, which the first match replaces and later ones widen. If no pixel
    // has exactly this colour, alpha included, it stays null and isEmpty() is true.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(ClockPreview, PartsStackInTheirColoursBelowTheLabel)
{
    // Columns run from 0 to 159, so a part centred in the region has left + right = 159. The
    // tolerance of 3 on that sum is a shift of one and a half pixels.
    auto clock = Placed<TClockRegionInfo>(160, 96);
    clock->SetText(QStringLiteral("北京"));
    clock->SetEnabledText(true);
    TRegionFont font = clock->Font();
    font.Name = QStringLiteral("宋体");
    font.Size = 12;
    // The label is drawn in the font's colour, so white marks it off from the three parts below.
    font.Color = White;
    clock->SetFont(font);
    clock->SetDateColor(Green);
    clock->SetWeekColor(Yellow);
    clock->SetTimeColor(Red);
    const TLedBitmap frame = clock->MakeBitmap();
    const QRect label = Where(frame, WhiteArgb), date = Where(frame, GreenArgb), week = Where(frame, YellowArgb),
                time = Where(frame, RedArgb);
    // A null rectangle has bottom -1 and top 0, so the order checks below could pass for a part
    // that was not drawn at all.
    ASSERT_FALSE(label.isEmpty() || date.isEmpty() || week.isEmpty() || time.isEmpty());
    EXPECT_LT(label.bottom(), date.top());
    EXPECT_LT(date.bottom(), week.top());
    EXPECT_LT(week.bottom(), time.top());
    // Each line centred across the region.
    for (const QRect &r : {label, date, week, time})
        EXPECT_LE(std::abs((r.left() + r.right()) - 159), 3);

    // The week before the date when exchanged.
    clock->SetDateWeekExchange(true);
    const TLedBitmap exchanged = clock->MakeBitmap();
    EXPECT_LT(Where(exchanged, YellowArgb).bottom(), Where(exchanged, GreenArgb).top());
}

TEST(ClockPreview, AnEmptyLabelKeepsItsLineAndTheDateItsColour)
{
    auto clock = Placed<TClockRegionInfo>(160, 64);
    clock->SetEnabledText(true); // the label is on but has no text
    clock->SetDateColor(Green);
    clock->SetWeekColor(Yellow);
    clock->SetShowTime(false);
    const QString text = clock->GetDisplayText(QDateTime(QDate(2024, 5, 17), QTime(8, 0)));
    EXPECT_EQ(text, QStringLiteral("2024/05/17\n星期五"));
    EXPECT_EQ(clock->ColorLines()[1][0], TLedColor::Create(Green));
    EXPECT_EQ(clock->ColorLines()[2][0], TLedColor::Create(Yellow));
    const TLedBitmap frame = clock->MakeBitmap();
    EXPECT_FALSE(Where(frame, GreenArgb).isEmpty());
    EXPECT_LT(Where(frame, GreenArgb).bottom(), Where(frame, YellowArgb).top());
    // Red is the time's colour when none is set, which the one-line test relies on, so a time
    // drawn by mistake would show here.
    EXPECT_TRUE(Where(frame, RedArgb).isEmpty());
}

TEST(ClockPreview, OneLineSetsThePartsSideBySide)
{
    auto clock = Placed<TClockRegionInfo>(320, 32);
    clock->SetMultiLine(false);
    clock->SetFieldSpace(9);
    clock->SetDateColor(Green);
    clock->SetWeekColor(Yellow);
    const TLedBitmap frame = clock->MakeBitmap();
    const QRect date = Where(frame, GreenArgb), week = Where(frame, YellowArgb), time = Where(frame, RedArgb);
    // QRect::right() is the last column inside, hence the - 1: a date ending at column 100 and a
    // week starting at 110 leave 9 columns free. Two columns less than the set space are accepted.
    EXPECT_GE(week.left() - date.right() - 1, 9 - 2);
    EXPECT_GE(time.left() - week.right() - 1, 9 - 2);
    EXPECT_LE(std::abs(date.center().y() - week.center().y()), 2);
}

TEST(TimerPreview, NumbersAndUnitsTakeTheirColours)
{
    auto timing = Placed<TTimingRegionInfo>(192, 48);
    // Two days and an hour from now, so the target stays ahead while the test runs. The digits
    // depend on the moment of drawing, and the checks look at positions alone.
    timing->SetDestDateTime(QDateTime::currentDateTime().addSecs(2 * 86400 + 3600));
    timing->SetNumberColor(Green);
    timing->SetUnitColor(Yellow);
    timing->SetText(QStringLiteral("距开业"));
    timing->SetEnabledText(true);
    TRegionFont font = timing->Font();
    font.Color = White;
    timing->SetFont(font);

    timing->SetTwoLine(true);
    TLedBitmap frame = timing->MakeBitmap();
    const QRect label = Where(frame, WhiteArgb), numbers = Where(frame, GreenArgb), units = Where(frame, YellowArgb);
    ASSERT_FALSE(label.isEmpty() || numbers.isEmpty() || units.isEmpty());
    EXPECT_LT(label.bottom(), numbers.top());
    EXPECT_LT(numbers.left(), units.left());   // a number starts the line
    EXPECT_GT(units.right(), numbers.right()); // a unit ends it

    // Side by side: the label left of the values, 5 pixels or more apart.
    timing->SetTwoLine(false);
    // MakeBitmap returns a finished picture, so the new layout needs a new one.
    frame = timing->MakeBitmap();
    EXPECT_GE(Where(frame, GreenArgb).left() - Where(frame, WhiteArgb).right() - 1, 5 - 2);
}

TEST(TempreturePreview, ValueAndUnitBesideTheLabelOrBelowIt)
{
    auto temp = Placed<TTempretureRegionInfo>(128, 48);
    temp->SetNumberColor(Green);
    temp->SetUnitColor(Yellow);
    // The label is not switched on yet, so the number and its unit are alone in the picture.
    const QRect aloneNumber = Where(temp->ContentBitmap(), GreenArgb);
    ASSERT_FALSE(aloneNumber.isEmpty());
    EXPECT_LT(aloneNumber.right(), Where(temp->ContentBitmap(), YellowArgb).left());

    temp->SetEnabledText(true); // an empty label still takes line 0 in the font colour
    EXPECT_TRUE(Where(temp->ContentBitmap(), RedArgb).isEmpty());
    EXPECT_FALSE(Where(temp->ContentBitmap(), GreenArgb).isEmpty());

    temp->SetText(QStringLiteral("温度"));
    // The font colour is left as it was, and red finds the label. ContentBitmap is read again
    // after each setter and shows the change without a separate update call.
    const QRect label = Where(temp->ContentBitmap(), RedArgb), number = Where(temp->ContentBitmap(), GreenArgb);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_GE(number.left() - label.right() - 1, 5 - 2);
    temp->SetTwoLine(true);
    EXPECT_LT(Where(temp->ContentBitmap(), RedArgb).bottom(), Where(temp->ContentBitmap(), GreenArgb).top());
}

// Stands in for a player: it notes what StartAnimation was given and does not call the frame
// function, so no time passes in the test.
class TRecordingAnimator : public IRegionAnimator
{
public:
    void StartAnimation(int animation, const QImage &firstFrame, std::function<QImage()>, int, int delay) override
    {
        Animation = animation;
        Delay = delay;
        FirstFrame = firstFrame;
        ++Starts;
    }
    void StopAnimation() override {}
    // Starting at -1 keeps a value that was not recorded apart from the expected ones.
    int Animation = -1;
    int Delay = -1;
    int Starts = 0;
    QImage FirstFrame;
};

TEST(TimerPreview, StepsOnceASecondWhateverTheStoredStay)
{
    std::vector<std::unique_ptr<TRegionInfo>> regions;
    regions.push_back(Placed<TClockRegionInfo>(64, 32));
    regions.push_back(Placed<TWatchRegionInfo>(64, 64));
    regions.push_back(Placed<TTimingRegionInfo>(128, 32));
    for (auto &region : regions) {
        // A new animator for each region, so that Starts counts one region's calls.
        TRecordingAnimator animator;
        // Set before previewing begins, so that the start reaches this animator.
        region->SetAnimator(&animator);
        region->SetPreviewing(true);
        EXPECT_EQ(animator.Starts, 1) << region->KindNumber();
        // 10 units of 100 ms are the 1000 ms that GetDelay reports below.
        EXPECT_EQ(animator.Delay, 10) << region->KindNumber(); // 100 ms units
        EXPECT_EQ(animator.Animation, 1) << region->KindNumber();
        EXPECT_EQ(region->DisplayInfo().GetDelay(), 1000) << region->KindNumber();
        EXPECT_GT(LedPicture::LitCount(animator.FirstFrame), 0) << region->KindNumber();
        region->SetPreviewing(false);
        // The region outlives this animator, so its pointer is cleared before the loop body ends.
        region->SetAnimator(nullptr);
    }
    auto temp = Placed<TTempretureRegionInfo>(64, 32);
    TRecordingAnimator animator;
    temp->SetAnimator(&animator);
    temp->SetPreviewing(true);
    // A temperature region does not start an animation when previewed, unlike the three above.
    EXPECT_EQ(animator.Starts, 0);
    // Locals are destroyed in reverse order, the animator before temp, so the region must let go
    // of it first.
    temp->SetAnimator(nullptr);
}

} // namespace

} // namespace TimerPreviewTests
