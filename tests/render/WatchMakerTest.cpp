#include "LedPictureChecks.h"
#include "clock/uWatchMaker.h"
#include "regions/uTimerRegionInfo.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <memory>
#include <tuple>

// Names of this file stay apart from those of the files it is compiled with.
namespace WatchMakerTests {

namespace {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb RedArgb = 0xFFFF0000u;

std::unique_ptr<TWatchRegionInfo> Dial(int width, int height)
{
    auto dial = std::make_unique<TWatchRegionInfo>(height, width);
    dial->BaseInfo().SetX(0);
    dial->BaseInfo().SetY(0);
    dial->BaseInfo().SetWidth(width);
    dial->BaseInfo().SetHeight(height);
    return dial;
}

// Only what the test looks at is drawn.
void NoTicks(TWatchRegionInfo &dial)
{
    dial.SetHourTick({0, 255});
    dial.SetTick369({0, 255});
    dial.SetMinuteTick({0, 255});
}

TLedBitmap Face(const TWatchMaker &maker) { return maker.MakeDialBitmap(); }

TEST(WatchMaker, GeometryFollowsTheSmallerSide)
{
    struct TCase
    {
        int width, height;
        int cx, cy, radius;
        double hour, minute, second;
    };
    const TCase cases[] = {
        {64, 64, 32, 32, 32, 17.0667, 22.4561, 28.4444},
        {100, 40, 50, 20, 20, 10.6667, 14.0351, 17.7778},
        {33, 65, 16, 32, 16, 8.8, 11.5789, 14.6667},
    };
    for (const TCase &c : cases) {
        auto dial = Dial(c.width, c.height);
        const TWatchMaker maker(*dial);
        EXPECT_EQ(maker.CenterX(), c.cx);
        EXPECT_EQ(maker.CenterY(), c.cy);
        EXPECT_EQ(maker.Radius(), c.radius);
        EXPECT_NEAR(maker.HourLength(), c.hour, 1e-3);
        EXPECT_NEAR(maker.MinuteLength(), c.minute, 1e-3);
        EXPECT_NEAR(maker.SecondLength(), c.second, 1e-3);
    }
}

TEST(WatchMaker, MakerTakesTheAreaInsideTheFlashBorder)
{
    auto dial = Dial(64, 48);
    dial->GetFlashBorder().SetStyle(1);
    dial->GetFlashBorder().SetStyleIndex(0);
    dial->GetFlashBorder().SetEnabled(true);
    const int t = dial->GetFlashBorder().GetThickness();
    ASSERT_GT(t, 0);
    const TWatchMaker maker(*dial);
    EXPECT_EQ(maker.Width(), 64 - 2 * t);
    EXPECT_EQ(maker.Height(), 48 - 2 * t);
    EXPECT_EQ(Face(maker).size(), QSize(64 - 2 * t, 48 - 2 * t));
}

TEST(WatchMaker, HandPolygonAndBounds)
{
    auto dial = Dial(64, 64);
    const TWatchMaker maker(*dial);
    // At 12 o'clock a kite 4w wide, reaching L up and 4w down.
    const TWatchMaker::THandPolygon kite = maker.GetHandPolygon(0.0, 17.0f, 2);
    EXPECT_EQ(kite[0], QPointF(36, 32));
    EXPECT_EQ(kite[1], QPointF(32, 40));
    EXPECT_EQ(kite[2], QPointF(28, 32));
    EXPECT_EQ(kite[3], QPointF(32, 15));
    // The right and bottom edges on whole pixels still light those pixels' columns and rows.
    EXPECT_EQ(maker.GetHandBounds(0.0, 17.0f, 2), TLedRect::Create(28, 15, 9, 26));

    // At 3 o'clock the tail points down... to the left, the tip right.
    const double quarter = TWatchMaker::Radians(90);
    const TWatchMaker::THandPolygon right = maker.GetHandPolygon(quarter, 20.0f, 1);
    EXPECT_NEAR(right[3].x(), 52.0, 1e-4);
    EXPECT_NEAR(right[3].y(), 32.0, 1e-4);
    EXPECT_NEAR(right[1].x(), 28.0, 1e-4);
    EXPECT_EQ(maker.GetHandBounds(quarter, 20.0f, 1), TLedRect::Create(28, 30, 25, 5));

    // Edges that fall on a half round to the even pixel: the tip at y 22.5 gives 22.
    EXPECT_EQ(maker.GetHandBounds(0.0, 9.5f, 1).Y, 22);
    EXPECT_EQ(maker.GetHandBounds(0.0, 8.5f, 1).Y, 24);
}

TEST(WatchMaker, HourHandPicturesFollowHoursAndFifthsOfAnHour)
{
    auto dial = Dial(64, 64);
    dial->SetHourHand({2, 0x00FF00});
    const TWatchMaker maker(*dial);
    const TWatchMaker::THands hands = maker.MakeHourHands();
    ASSERT_EQ(hands.Pictures.size(), 60u);
    ASSERT_EQ(hands.Rects.size(), 60u);
    // 7:36 is entry 5 * 7 + 36 / 12.
    const double angle736 = TWatchMaker::Radians((7 + 36 / 60.0) * 30);
    EXPECT_EQ(hands.Rects[38], maker.GetHandBounds(angle736, maker.HourLength(), 2));
    for (std::size_t k = 0; k < 60; ++k) {
        const TLedRect &r = hands.Rects[k];
        EXPECT_EQ(hands.Pictures[k].size(), QSize(r.Width, r.Height)) << k;
        EXPECT_EQ(LedPicture::Colours(hands.Pictures[k]), (QSet<QRgb>{Black, 0xFF00FF00u})) << k;
    }
    // The picture is the hand as the preview fills it, cut out at its rectangle.
    TLedBitmap whole(64, 64);
    whole.fill(Black);
    {
        QPainter painter(&whole);
        painter.translate(0.5, 0.5);
        maker.FillHand(0x00FF00, painter, angle736, maker.HourLength(), 2);
    }
    const TLedRect r = hands.Rects[38];
    EXPECT_EQ(hands.Pictures[38], whole.copy(r.X, r.Y, r.Width, r.Height));
    EXPECT_EQ(LedPicture::LitCount(hands.Pictures[38]), LedPicture::LitCount(whole)) << "the cut-out loses lit pixels";
}

TEST(WatchMaker, MinuteAndSecondHandPictures)
{
    auto dial = Dial(64, 64);
    dial->SetMinuteHand({3, 0x0000FF});
    dial->SetSecondHand({5, 0xFF0000}); // drawn one pixel wide whatever the width
    const TWatchMaker maker(*dial);
    const TWatchMaker::THands minutes = maker.MakeMinuteHands();
    const TWatchMaker::THands seconds = maker.MakeSecondHands();
    ASSERT_EQ(minutes.Rects.size(), 60u);
    ASSERT_EQ(seconds.Rects.size(), 60u);
    for (int k = 0; k < 60; k += 7) {
        const double angle = TWatchMaker::Radians(k * 6.0);
        EXPECT_EQ(minutes.Rects[k], maker.GetHandBounds(angle, maker.MinuteLength(), 3)) << k;
        EXPECT_EQ(seconds.Rects[k], maker.GetHandBounds(angle, maker.SecondLength(), 1)) << k;
        EXPECT_EQ(LedPicture::Colours(seconds.Pictures[k]), (QSet<QRgb>{Black, 0xFF0000FFu})) << k;
    }
    // Every pixel the preview lights for a hand is in its picture, at every position: a
    // rectangle that ends at a rounded edge cuts the last column or row off the board.
    for (int k = 0; k < 60; ++k) {
        for (const auto &[hands, length, width] : {std::tuple(&minutes, maker.MinuteLength(), 3),
                                                   std::tuple(&seconds, maker.SecondLength(), 1)}) {
            TLedBitmap whole(64, 64);
            whole.fill(Black);
            {
                QPainter painter(&whole);
                painter.translate(0.5, 0.5);
                maker.FillHand(0x00FF00, painter, TWatchMaker::Radians(k * 6.0), length, width);
            }
            EXPECT_EQ(LedPicture::LitCount(hands->Pictures[std::size_t(k)]), LedPicture::LitCount(whole))
                << "position " << k << ", width " << width;
        }
    }
}

TEST(WatchMaker, AnInvisibleHourHand)
{
    auto dial = Dial(64, 64);
    NoTicks(*dial);
    dial->SetHourHand({0, 0x00FF00});
    dial->SetMinuteHand({0, 255});
    dial->SetSecondHand({0, 255});
    const TWatchMaker maker(*dial);
    TLedBitmap preview(64, 64);
    preview.fill(Black);
    maker.DrawWatch(preview, 7, 36, 0);
    EXPECT_EQ(LedPicture::LitCount(preview), 0);

    // The card still gets all 60 positions, each as a one-pixel hand in the background.
    const TWatchMaker::THands hands = maker.MakeHourHands();
    ASSERT_EQ(hands.Pictures.size(), 60u);
    for (std::size_t k = 0; k < 60; ++k) {
        const int hour = static_cast<int>(k / 5);
        EXPECT_EQ(hands.Rects[k], maker.GetHandBounds(TWatchMaker::Radians((hour + (k % 5) * 12 / 60.0) * 30),
                                                      maker.HourLength(), 1))
            << k;
        EXPECT_EQ(LedPicture::LitCount(hands.Pictures[k]), 0) << k;
    }
}

// The topmost lit row near the 12 o'clock position, and the lit pixel nearest the
// top edge at one minute past (6 degrees).
int TopAtTwelve(const QImage &face, int cx) { return LedPicture::LitBounds(face, Black, QRect(cx - 3, 0, 7, 8)).top(); }

TEST(WatchMaker, TicksSitAtTheirOffsetsFromTheEdge)
{
    struct TCase
    {
        const char *what;
        int hourTick, tick369, minuteTick;
        int twelveTop; // top row of the 12 o'clock tick
        int hourTop;   // outermost distance of the 1 o'clock tick from the edge, in rows at 12
    };
    const TCase cases[] = {
        {"both 2: one pixel inside", 2, 2, 0, 1, 1},
        {"hour ticks 4 touch the edge, 3-6-9-12 ticks 2 lie 2 inside", 4, 2, 0, 2, 0},
        {"3-6-9-12 ticks 4 touch the edge", 2, 4, 0, 0, 2},
    };
    for (const TCase &c : cases) {
        auto dial = Dial(64, 64);
        dial->SetHourTick({c.hourTick, 255});
        dial->SetTick369({c.tick369, 255});
        dial->SetMinuteTick({c.minuteTick, 255});
        const TLedBitmap face = TWatchMaker(*dial).MakeDialBitmap();
        EXPECT_EQ(TopAtTwelve(face, 32), c.twelveTop) << c.what;
        // The 1 o'clock tick, rotated back to 12: its outermost pixel lies Radius - top from
        // the centre.
        double outermost = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 32; x < 64; ++x) {
                const double a = std::atan2(x - 32.0, 32.0 - y) * 180 / TWatchMaker::Pi;
                if (face.pixel(x, y) != Black && std::abs(a - 30) < 8)
                    outermost = std::max(outermost, std::hypot(x - 32.0, y - 32.0));
            }
        EXPECT_NEAR(32 - outermost, c.hourTop, 1.0) << c.what;
        EXPECT_EQ(LedPicture::Colours(face), (QSet<QRgb>{Black, RedArgb})) << c.what;
    }

    // Minute dots, once switched on, lie at the same offset; at 0, 15, 30 and 45 minutes
    // there is none (the hour ticks stand there).
    auto dial = Dial(64, 64);
    dial->SetHourTick({0, 255});
    dial->SetTick369({4, 255});
    dial->SetMinuteTick({1, 0x00FF00});
    const TLedBitmap face = TWatchMaker(*dial).MakeDialBitmap();
    EXPECT_EQ(LedPicture::CountOf(face, 0xFF00FF00u), 48);
    // One minute past: 6 degrees on the circle of radius 32 - 2.
    const double a = TWatchMaker::Radians(6);
    EXPECT_EQ(face.pixel(qRound(32 + 30 * std::sin(a)), qRound(32 - 30 * std::cos(a))), 0xFF00FF00u);
}

TEST(WatchMaker, LabelSitsInTheLowerHalfMovedByItsRectangle)
{
    auto dial = Dial(96, 96);
    NoTicks(*dial);
    dial->SetText(QStringLiteral("北京"));
    dial->SetEnabledText(true);
    const QRect centred = LedPicture::LitBounds(TWatchMaker(*dial).MakeDialBitmap());
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_GT(centred.top(), 48);
    EXPECT_LE(std::abs(centred.center().x() - 48), 2);
    dial->SetTextRect(0, 0, 3, 0);
    EXPECT_EQ(LedPicture::LitBounds(TWatchMaker(*dial).MakeDialBitmap()), centred.translated(3, 0));
    dial->SetTextRect(1, 2, 0, 0);
    EXPECT_EQ(LedPicture::LitBounds(TWatchMaker(*dial).MakeDialBitmap()), centred.translated(-1, -2));
}

TEST(WatchMaker, PreviewAddsTheHandsToTheFace)
{
    auto dial = Dial(64, 64);
    dial->SetHourHand({2, 0x00FF00});
    dial->SetMinuteHand({1, 0xFF0000});
    dial->SetSecondHand({1, 0x00FFFF});
    const TWatchMaker maker(*dial);
    const TLedBitmap face = maker.MakeDialBitmap();
    TLedBitmap watch(64, 64);
    watch.fill(Black);
    maker.DrawWatch(watch, 15, 0, 30); // 3 o'clock, minute hand up, second hand down
    EXPECT_EQ(LedPicture::CountOf(face, 0xFF00FF00u), 0);
    EXPECT_GT(LedPicture::CountOf(watch, 0xFF00FF00u), 0);
    const QRect hour = LedPicture::LitBounds(watch, Black, QRect(36, 24, 28, 16));
    EXPECT_GE(hour.right(), 32 + 16);
    EXPECT_EQ(watch.pixel(32, 20), 0xFF0000FFu); // minute hand above the centre
    EXPECT_EQ(watch.pixel(32, 56), 0xFFFFFF00u); // second hand below it

    // Nothing at all for a maker without size.
    TWatchMaker empty(*dial);
    empty.SetSize(0, 10);
    QImage untouched(5, 5, QImage::Format_ARGB32);
    untouched.fill(Black);
    empty.DrawWatch(untouched, 1, 2, 3);
    EXPECT_EQ(untouched.size(), QSize(5, 5));
    EXPECT_EQ(LedPicture::LitCount(untouched), 0);
}

// With a flash border the editor shows the dial the card gets: inside the border, at the
// inner area's size, not the whole region's dial with its edge under the border.
TEST(WatchMaker, PreviewDrawsTheCardsDialInsideTheFlashBorder)
{
    auto dial = Dial(64, 48);
    dial->GetFlashBorder().SetStyle(1);
    dial->GetFlashBorder().SetStyleIndex(20);
    dial->GetFlashBorder().SetEnabled(true);
    const int t = dial->GetFlashBorder().GetThickness();
    ASSERT_GT(t, 1);
    dial->SetHourHand({0, 255});
    dial->SetMinuteHand({0, 255});
    dial->SetSecondHand({0, 255});
    const TLedBitmap face = TWatchMaker(*dial).MakeDialBitmap();
    const TLedBitmap preview = dial->MakeBitmap();
    ASSERT_EQ(preview.size(), QSize(64, 48));
    EXPECT_EQ(preview.copy(t, t, face.width(), face.height()), face);
    EXPECT_EQ(LedPicture::LitCount(preview), LedPicture::LitCount(face));
}

TEST(WatchMaker, AWideHandIsCroppedToTheFace)
{
    auto dial = Dial(32, 32);
    dial->SetHourHand({10, 0x00FF00}); // base 40 wide, tail 40 long: past three edges
    const TWatchMaker maker(*dial);
    const TLedRect whole = maker.GetHandBounds(0.0, maker.HourLength(), 10);
    ASSERT_LT(whole.X, 0);
    const TWatchMaker::THands hands = maker.MakeHourHands();
    for (std::size_t k = 0; k < 60; ++k) {
        const TLedRect &r = hands.Rects[k];
        EXPECT_GE(r.X, 0) << k;
        EXPECT_GE(r.Y, 0) << k;
        EXPECT_LE(r.X + r.Width, 32) << k;
        EXPECT_LE(r.Y + r.Height, 32) << k;
        EXPECT_EQ(hands.Pictures[k].size(), QSize(r.Width, r.Height)) << k;
    }
    EXPECT_EQ(hands.Rects[0], TLedRect::Create(0, 7, 32, 25)); // tip at 7.47, tail cut at the bottom
}

} // namespace

} // namespace WatchMakerTests
