/*
 * Checks the rules that regions, their lists, the factory, the program and the flash border
 * patterns keep, working on objects in memory without the editor. Edits go through the public
 * setters, and the tests compare the resulting state with the number of change events raised.
 * TCountedRegion supplies a bounded region with event counters, and TRecordingAnimator stands in
 * for the animator to note the arguments a preview hands over. Many tests run a table of cases,
 * each on a freshly built object, so that no case inherits state from the one before.
 */
#include "led/uFlashBorderPatterns.h"
#include "regions/uPictureRegionInfo.h"
#include "uProgramInfo.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionList.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTextRegionInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A region in the bounds (0, 0)-(63, 31), counting both kinds of notification.
struct TCountedRegion
{
    TTextRegionInfo region{32, 64};
    int changed = 0;
    int baseChanged = 0;

    TCountedRegion(int x, int y, int w, int h)
    {
        // The order matters: edits are held inside the bounds, so the bounds come first, and the
        // size comes before the position because the room left for X and Y depends on it. The
        // callbacks are set last so that this preparation is not counted.
        region.SetBoundingRect(QRect(QPoint(0, 0), QPoint(63, 31)));
        region.BaseInfo().SetWidth(w);
        region.BaseInfo().SetHeight(h);
        region.BaseInfo().SetX(x);
        region.BaseInfo().SetY(y);
        // Both callbacks capture this, so the object must stay where it was built; a copy's region
        // would go on counting into the original.
        region.SetOnChanged([this](const void *) { ++changed; });
        region.SetOnBaseInfoChanged([this](TRegionInfo &) { ++baseChanged; });
    }
};

// One edit, the rectangle expected after it, and how often each of the two events must have fired.
struct TMoveCase
{
    const char *what;
    std::function<void(TRegionInfo &)> edit;
    int x, y, w, h;
    int changed, baseChanged;
};

TEST(RegionBaseInfo, MovesAndSizesStayInsideTheBounds)
{
    // Every case starts at (5, 4) with size 20 x 10 in bounds of 64 x 32. Asking for X 50 gives 64
    // - 20 = 44, and Y 30 gives 32 - 10 = 22. A width of 100 is cut to 64 - 5 = 59, so a size
    // gives way while the position stays. Setting the value already held raises nothing, and a
    // plain move inside the bounds raises only the general event. Shrinking the bounds to 16 x 8
    // changes all four values but still raises each event once.
    const TMoveCase cases[] = {
        {"past the right edge", [](TRegionInfo &r) { r.BaseInfo().SetX(50); }, 44, 4, 20, 10, 1, 1},
        {"before the left edge", [](TRegionInfo &r) { r.BaseInfo().SetX(-3); }, 0, 4, 20, 10, 1, 1},
        {"inside", [](TRegionInfo &r) { r.BaseInfo().SetX(7); }, 7, 4, 20, 10, 1, 0},
        {"same value", [](TRegionInfo &r) { r.BaseInfo().SetX(5); }, 5, 4, 20, 10, 0, 0},
        {"below the bottom", [](TRegionInfo &r) { r.BaseInfo().SetY(30); }, 5, 22, 20, 10, 1, 1},
        {"too wide", [](TRegionInfo &r) { r.BaseInfo().SetWidth(100); }, 5, 4, 59, 10, 1, 1},
        {"align right", [](TRegionInfo &r) { r.AlignRight(); }, 44, 4, 20, 10, 1, 1},
        {"align bottom", [](TRegionInfo &r) { r.AlignBottom(); }, 5, 22, 20, 10, 1, 1},
        {"align left", [](TRegionInfo &r) { r.AlignLeft(); }, 0, 4, 20, 10, 1, 0},
        {"rename", [](TRegionInfo &r) { r.SetName(QStringLiteral("x")); }, 5, 4, 20, 10, 1, 1},
        {"bounds shrink", [](TRegionInfo &r) { r.SetBoundingRect(QRect(QPoint(0, 0), QPoint(15, 7))); }, 0, 0, 16, 8, 1, 1},
    };
    for (const TMoveCase &c : cases) {
        TCountedRegion t(5, 4, 20, 10);
        c.edit(t.region);
        EXPECT_EQ(t.region.GetRect(), TLedRect::Create(c.x, c.y, c.w, c.h)) << c.what;
        EXPECT_EQ(t.changed, c.changed) << c.what;
        EXPECT_EQ(t.baseChanged, c.baseChanged) << c.what;
    }
}

// Without a region around it the base info has no bounds to keep to, so negative positions stay as
// given, and setting them raises no change event here.
TEST(RegionBaseInfo, FreeStandingCopyKeepsAnyValue)
{
    TRegionBaseInfo info;
    int changed = 0;
    info.SetOnChanged([&](const void *) { ++changed; });
    info.SetX(-7);
    info.SetY(-9);
    EXPECT_EQ(info.X(), -7);
    EXPECT_EQ(info.Y(), -9);
    EXPECT_EQ(changed, 0);
}

TEST(RegionDisplayInfo, DisplayEffectAndDelayFollowTheContinuousRuns)
{
    TTextRegionInfo text(32, 64);
    // The delay is stored but reads as 0 while the continuous run, effect 51, is active. Choosing
    // mode 4 ends the run, and the stored 7 shows again.
    text.DisplayInfo().SetDelay(7);
    EXPECT_EQ(text.DisplayInfo().GetDisplayEffect(), 51);
    EXPECT_EQ(text.DisplayInfo().GetDelay(), 0);
    text.DisplayInfo().SetModeIndex(4);
    EXPECT_EQ(text.DisplayInfo().GetDisplayEffect(), 4);
    EXPECT_EQ(text.DisplayInfo().GetDelay(), 7);

    TPictureRegionInfo picture(32, 64);
    TRtfRegion *item = picture.AddItem(rtRtf, QStringLiteral("a.rtf"), false, false);
    ASSERT_NE(item, nullptr);
    // The setting reaches the item already in the region: its effect becomes 52 and its text is
    // aligned to the top.
    picture.DisplayInfo().SetContinuousUp(true);
    EXPECT_EQ(item->GetDisplayEffect(), 52);
    EXPECT_EQ(item->RtfInfo()->VertAlignment(), vaTop);
    // With a current item the speed goes to that item, and the value stored for the region stays
    // at 1.
    picture.DisplayInfo().SetSpeed(9);
    EXPECT_EQ(item->DisplaySpeed(), 9) << "a current item takes the display settings";
    EXPECT_EQ(picture.DisplayInfo().StoredSpeed(), 1);
    // A kind the picture region does not take yields a null pointer and adds no item, which the
    // count of 1 below confirms.
    for (int kind : {4, 7, 8, 9, 11, -1})
        EXPECT_EQ(picture.AddItem(kind, QStringLiteral("x"), false, false), nullptr) << kind;
    EXPECT_EQ(picture.Items().Count(), 1);
    picture.DeleteCurrentItem();
    EXPECT_EQ(picture.CurrentItemIndex(), -1);
}

TEST(PictureRegion, ItemsMoveByExchangeAndADeletedCurrentItemHandsOnToThePreviousOne)
{
    const auto names = [](const TPictureRegionInfo &picture) {
        QStringList result;
        for (int i = 0; i < picture.Items().Count(); ++i)
            result << picture.Items().GetItem(i).FileName();
        return result;
    };
    // Names the items by position, a.png, b.png, c.png, so the order of names shows which item
    // went where.
    const auto filled = [](TPictureRegionInfo &picture, int count) {
        for (int i = 0; i < count; ++i)
            picture.AddItem(rtPicture, QString(QChar(u'a' + i)) + QStringLiteral(".png"), false, false);
    };
    // After a deletion the index steps back by one, from 2 to 1 or from 1 to 0. Deleting the first
    // item keeps index 0, which now means the former second item, and an emptied list gives -1.
    const struct
    {
        const char *what;
        int count;
        int current;
        int after;
        QStringList left;
    } deletions[] = {
        {"the last of three", 3, 2, 1, {u"a.png"_qs, u"b.png"_qs}},
        {"the middle of three", 3, 1, 0, {u"a.png"_qs, u"c.png"_qs}},
        {"the first of three", 3, 0, 0, {u"b.png"_qs, u"c.png"_qs}},
        {"the only one", 1, 0, -1, {}},
    };
    for (const auto &c : deletions) {
        SCOPED_TRACE(c.what);
        TPictureRegionInfo picture(32, 64);
        filled(picture, c.count);
        picture.SetCurrentItemIndex(c.current);
        picture.DeleteCurrentItem();
        EXPECT_EQ(picture.CurrentItemIndex(), c.after);
        EXPECT_EQ(names(picture), c.left);
    }

    // Only the two named items trade places; the others do not shift. An index of -1 or 3, outside
    // the three items, leaves the order alone, as does exchanging an item with itself.
    const struct
    {
        int a;
        int b;
        QStringList order;
    } exchanges[] = {
        {0, 2, {u"c.png"_qs, u"b.png"_qs, u"a.png"_qs}},
        {2, 1, {u"a.png"_qs, u"c.png"_qs, u"b.png"_qs}},
        {1, 1, {u"a.png"_qs, u"b.png"_qs, u"c.png"_qs}},
        {0, 3, {u"a.png"_qs, u"b.png"_qs, u"c.png"_qs}},
        {-1, 0, {u"a.png"_qs, u"b.png"_qs, u"c.png"_qs}},
    };
    for (const auto &c : exchanges) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        TPictureRegionInfo picture(32, 64);
        filled(picture, 3);
        picture.ExchangeItems(c.a, c.b);
        EXPECT_EQ(names(picture), c.order);
    }
}

TEST(PictureRegion, PreviewWalksPagesThenItems)
{
    TPictureRegionInfo picture(32, 64);
    EXPECT_TRUE(picture.GetNextFrame().isNull()) << "no items, no frames";
    picture.AddItem(rtPicture, QStringLiteral("a.png"), false, false);
    picture.AddItem(rtPicture, QStringLiteral("b.png"), false, false);
    picture.SetCurrentItemIndex(0);
    // With two pages laid out, the first call moves on to page 2 and returns its frame. The second
    // finds no further page, so it selects item 1, sets the page back to 0 and returns a null
    // image. A null frame therefore marks the change of item as well as an empty region.
    picture.SetLaidOutPages(2);
    EXPECT_FALSE(picture.GetNextFrame().isNull());
    EXPECT_EQ(picture.CurrentPage(), 2);
    EXPECT_TRUE(picture.GetNextFrame().isNull()) << "the next item starts with its own entry";
    EXPECT_EQ(picture.CurrentItemIndex(), 1);
    EXPECT_EQ(picture.CurrentPage(), 0);
}

TEST(RegionFlashBorder, PatternsGiveTheThickness)
{
    TRegionFlashBorder border;
    EXPECT_EQ(border.GetThickness(), 0);
    // The thickness is looked up from the pattern: index 20 belongs to the patterns three pixels
    // thick. A rejected index leaves the earlier pattern in force.
    border.SetStyleIndex(20);
    EXPECT_EQ(border.GetThickness(), 3);
    border.SetStyleIndex(-1);
    EXPECT_EQ(border.StyleIndex(), 20) << "a negative index is ignored";
    EXPECT_TRUE(border.IsSingleColor());
}

TEST(RegionList, SelectOnlyAndEvents)
{
    int changes = 0; // before the list: it raises its events while it is destroyed too
    TRegionList list;
    list.SetOnChanged([&](const void *) { ++changes; });
    for (int kind = 0; kind < 3; ++kind)
        list.Add(TRegionFactory::Create(kind, 32, 64));
    EXPECT_EQ(changes, 3);
    list.SelectOnly(1);
    EXPECT_TRUE(list.GetItem(1).Selected());
    list.SelectOnly(3);
    EXPECT_TRUE(list.GetItem(1).Selected()) << "an index outside the list changes nothing";
    EXPECT_THROW(list.GetItem(3), std::out_of_range);
    // The total goes from 3 to 4 here, which also shows that neither SelectOnly call above raised
    // the change event.
    list.Delete(0);
    EXPECT_EQ(changes, 4);
}

TEST(RegionFactory, CreatesEveryKindByNumber)
{
    // The numbers 0 to 6 are the whole range; a number on either side of it gives a null pointer,
    // so callers must check the result.
    for (int kind = 0; kind <= 6; ++kind) {
        auto region = TRegionFactory::Create(kind, 32, 64);
        ASSERT_NE(region, nullptr) << kind;
        EXPECT_EQ(region->KindNumber(), kind);
    }
    EXPECT_EQ(TRegionFactory::Create(7, 32, 64), nullptr);
    EXPECT_EQ(TRegionFactory::Create(-1, 32, 64), nullptr);
}

// A slot as the editor's animator would fill it, recording what it was asked.
struct TRecordingAnimator : IRegionAnimator
{
    // The values start at -1 so that a preview that never started cannot pass for one that asked
    // for animation 0.
    int started = 0;
    int animation = -1;
    int speed = -1;
    int delay = -1;
    void StartAnimation(int a, const QImage &, std::function<QImage()>, int s, int d) override
    {
        ++started;
        animation = a;
        speed = s;
        delay = d;
    }
    void StopAnimation() override {}
};

TEST(RegionPreview, StartsTheAnimatorByKind)
{
    // Declared before the regions, so it is destroyed after them; they are given only its address.
    TRecordingAnimator animator;
    TTempretureRegionInfo temperature(32, 64);
    temperature.SetAnimator(&animator);
    temperature.SetPreviewing(true);
    EXPECT_TRUE(temperature.Previewing());
    EXPECT_EQ(animator.started, 0) << "temperatures are never animated";

    // All regions share one recorder, so the count of 1 below belongs to the clock alone.
    auto clock = TRegionFactory::Create(2, 32, 64);
    clock->SetAnimator(&animator);
    clock->SetPreviewing(true);
    EXPECT_EQ(animator.started, 1);
    EXPECT_EQ(animator.animation, 1);
    EXPECT_EQ(animator.speed, 1);
    EXPECT_EQ(animator.delay, 10) << "a clock preview ticks every second";
    EXPECT_EQ(clock->DisplayInfo().GetDelay(), 1000) << "the card keeps its stay time";

    auto text = TRegionFactory::Create(0, 32, 64);
    text->SetAnimator(&animator);
    text->SetPreviewing(true);
    EXPECT_EQ(animator.animation, 3) << "the seamless run previews as a plain move left";

    // A picture item in automatic mode draws a random entry animation, whatever effect
    // the region itself has.
    TPictureRegionInfo picture(32, 64);
    // The region's own effect 7 and the item's mode 0 differ on purpose: the item's mode must
    // decide.
    picture.DisplayInfo().SetModeIndex(7);
    TRtfRegion *item = picture.AddItem(rtPicture, QStringLiteral("/none/p.png"), false, false);
    ASSERT_TRUE(item);
    item->SetDisplayModeIndex(0);
    picture.SetAnimator(&animator);
    std::set<int> seen;
    // Each run switches the preview off again so that the next one starts afresh and draws anew.
    // The bounds 6 and 46 allow 41 animations, so 40 even draws that all agree are practically
    // impossible, and more than one value must turn up.
    for (int run = 0; run < 40; ++run) {
        picture.SetPreviewing(true);
        EXPECT_GE(animator.animation, 6);
        EXPECT_LE(animator.animation, 46);
        seen.insert(animator.animation);
        picture.SetPreviewing(false);
    }
    EXPECT_GT(seen.size(), 1u) << "always " << *seen.begin();
}

TEST(ProgramInfo, InnerRectangleLosesTheBorder)
{
    TProgramInfo program(32, 64);
    // Both corner points of a QRect built this way are inside it, so (0, 0)-(63, 31) is the full
    // 64 x 32.
    EXPECT_EQ(program.GetInnerRect(), QRect(QPoint(0, 0), QPoint(63, 31)));
    EXPECT_EQ(program.GetMaxSquareSide(), 32);
    // Pattern 8 is two pixels thick and takes that much from each side: the corners move to (2, 2)
    // and (61, 29), and the square side falls from 32 to 32 - 4 = 28.
    program.FlashBorder().SetStyleIndex(8);
    program.FlashBorder().SetEnabled(true);
    EXPECT_EQ(program.GetInnerRect(), QRect(QPoint(2, 2), QPoint(61, 29)));
    EXPECT_EQ(program.GetMaxSquareSide(), 28);
    EXPECT_EQ(program.PlayMode(), 0);
    EXPECT_EQ(program.HeartInterval(), 600);
    EXPECT_EQ(program.GetPlayWeekDays(), 127);
    EXPECT_EQ(program.EndDateTime(), program.StartDateTime().addDays(1));
}

TEST(FlashBorderPatterns, NamesSizesAndCounts)
{
    // Indexed by thickness 1 to 8; slot 0 stays unused.
    int perThickness[9] = {};
    for (int index = 0; index < FlashBorderPatterns::PatternCount; ++index) {
        const QImage single = FlashBorderPatterns::LoadBorderBitmap(1, index);
        const QImage flash = FlashBorderPatterns::LoadBorderBitmap(2, index);
        ASSERT_FALSE(single.isNull()) << index;
        EXPECT_EQ(single.width(), 64);
        EXPECT_EQ(single.height(), FlashBorderPatterns::ThicknessOf(index));
        EXPECT_EQ(flash.size(), single.size());
        EXPECT_NE(single, flash);
        ++perThickness[single.height()];
    }
    // These counts add up to 61, the number of names checked below, so the valid indices run from
    // 0 to 60.
    const int expected[9] = {0, 8, 10, 12, 11, 5, 5, 5, 5};
    for (int t = 1; t <= 8; ++t)
        EXPECT_EQ(perThickness[t], expected[t]) << t;
    // A name is made of the kind, the thickness and the index: pattern 10 is two pixels thick,
    // hence wb1_2_10. Kind 0 gives the prefix wb2. ItemText returns just the thickness part.
    EXPECT_EQ(FlashBorderPatterns::GetBorderName(1, 10), QStringLiteral("wb1_2_10"));
    EXPECT_EQ(FlashBorderPatterns::GetBorderName(0, 60), QStringLiteral("wb2_8_60"));
    const QStringList names = FlashBorderPatterns::BorderNames(1);
    ASSERT_EQ(names.size(), 61);
    EXPECT_EQ(FlashBorderPatterns::ItemText(names[10]), QStringLiteral("2"));
    EXPECT_EQ(FlashBorderPatterns::ItemText(names[60]), QStringLiteral("8"));
    EXPECT_TRUE(FlashBorderPatterns::LoadBorderBitmap(1, 61).isNull());
    EXPECT_TRUE(FlashBorderPatterns::LoadBorderBitmap(1, -1).isNull());
    // One pattern yields four images: two lie flat at 64 x 3 and two are turned to 3 x 64, for the
    // horizontal and vertical sides.
    const QList<QImage> turned = FlashBorderPatterns::LoadBorderImages(3, 20, true);
    ASSERT_EQ(turned.size(), 4);
    EXPECT_EQ(turned[0].size(), QSize(64, 3));
    EXPECT_EQ(turned[1].size(), QSize(64, 3));
    EXPECT_EQ(turned[2].size(), QSize(3, 64));
    EXPECT_EQ(turned[3].size(), QSize(3, 64));
    // The kind is not numbered as in LoadBorderBitmap, which loaded a picture for 2 above; here 2
    // finds nothing and gives an empty list.
    EXPECT_TRUE(FlashBorderPatterns::LoadBorderImages(2, 20, true).isEmpty()) << "no pattern of that name";
}

} // namespace
