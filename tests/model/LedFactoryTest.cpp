/*
 * Checks how a screen applies the limits of its card model, finds overlapping regions, and passes
 * changes of colour mode and size down to its programs and regions. AddRegion places regions by
 * kind number, where 0 is a text, 1 a picture and 2 a clock. The limit checks take the number of
 * items about to be added, not the resulting total, so each case depends on what the screen or
 * program already holds.
 */
#include "uLedFactory.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRegionFactory.h"

#include <gtest/gtest.h>

namespace {

TCardModelInfo Model(int programs, int regions, bool overlap = false)
{
    TCardModelInfo m;
    m.MaxPrograms = programs;
    m.MaxRegions = regions;
    m.MaxText = 2;
    m.MaxClock = 1;
    m.AllowOverlap = overlap;
    return m;
}

TRegionInfo &AddRegion(TProgramInfo &program, int kind, int x, int y, int w, int h)
{
    auto region = TRegionFactory::Create(kind, 32, 64);
    // Taken before the move, which hands over ownership but leaves the region at its address, so
    // the reference stays valid as long as the program keeps the region.
    TRegionInfo &ref = *region;
    program.Regions().Add(std::move(region));
    ref.BaseInfo().SetWidth(w);
    ref.BaseInfo().SetHeight(h);
    ref.BaseInfo().SetX(x);
    ref.BaseInfo().SetY(y);
    return ref;
}

TEST(LedFactory, CardModelLimits)
{
    TLedFactory screen;
    for (int i = 0; i < 8; ++i)
        screen.Programs().Add(screen.NewProgram());
    TProgramInfo &program = screen.Programs().GetItem(0);
    AddRegion(program, 0, 0, 0, 8, 8);
    AddRegion(program, 2, 0, 0, 8, 8);

    struct TCase
    {
        const char *what;
        bool result;
        bool expected;
    };
    // A value no real limit would have, so the checks below can tell whether a call wrote to it.
    // The table's initialisers run in order, so the clock check is the last to write and leaves 1.
    int limit = -5;
    const TCase cases[] = {
        {"one program more than 8", screen.ExceedsMaxPrograms(1, Model(8, 4)), true},
        {"no program more", screen.ExceedsMaxPrograms(0, Model(8, 4)), false},
        {"unknown model", screen.ExceedsMaxPrograms(1, TCardModelInfo()), true},
        {"regions within", TLedFactory::ExceedsMaxRegions(program, 2, Model(8, 4)), false},
        {"regions beyond", TLedFactory::ExceedsMaxRegions(program, 3, Model(8, 4)), true},
        {"second text", TLedFactory::ExceedsMaxRegionsOfKind(program, 0, 1, limit, Model(8, 4)), false},
        {"second clock", TLedFactory::ExceedsMaxRegionsOfKind(program, 2, 1, limit, Model(8, 4)), true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(limit, 1);
    limit = -5;
    EXPECT_FALSE(TLedFactory::ExceedsMaxRegionsOfKind(program, 7, 100, limit, Model(8, 4)));
    EXPECT_EQ(limit, -5) << "a kind without a limit leaves Limit alone";
}

TEST(LedFactory, OverlapIsTrueIntersection)
{
    struct TCase
    {
        const char *what = nullptr;
        TLedRect a, b;
        bool apart = false;
    };
    // Rectangles are x, y, width, height with an exclusive far edge: 0 plus 10 covers columns 0 to
    // 9, so a neighbour at 9 shares a column and one at 10 only touches. In the cross case neither
    // rectangle has a corner inside the other.
    const TCase cases[] = {
        {"share one column", {0, 0, 10, 10}, {9, 0, 10, 10}, false},
        {"touch", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
        {"cross", {0, 4, 20, 2}, {9, 0, 2, 20}, false},
        {"last row of the second", {0, 9, 10, 5}, {0, 0, 10, 10}, false},
        {"identical", {3, 3, 5, 5}, {3, 3, 5, 5}, false},
        {"far apart", {0, 0, 5, 5}, {30, 20, 5, 5}, true},
    };
    for (const TCase &c : cases) {
        TLedFactory screen;
        screen.MonitorInfo().SetWidth(64);
        screen.MonitorInfo().SetHeight(32);
        screen.Programs().Add(screen.NewProgram());
        TProgramInfo &program = screen.Programs().GetItem(0);
        program.SetName(QStringLiteral("P1"));
        AddRegion(program, 0, c.a.X, c.a.Y, c.a.Width, c.a.Height);
        AddRegion(program, 1, c.b.X, c.b.Y, c.b.Width, c.b.Height);
        QString message;
        EXPECT_EQ(screen.CheckRegionOverlap(message, Model(8, 8)), c.apart) << c.what;
        if (!c.apart) {
            EXPECT_EQ(message, QStringLiteral("操作失败，P1:含有重叠区域。")) << c.what;
        }
        EXPECT_TRUE(screen.CheckRegionOverlap(message, Model(8, 8, true))) << c.what;
    }
}

TEST(LedFactory, CurrentProgramAndScreenChanges)
{
    TLedFactory screen;
    EXPECT_EQ(screen.GetCurrentProgram(), nullptr);
    screen.SetPreviewing(true);
    EXPECT_TRUE(screen.Previewing());
    for (int i = 0; i < 3; ++i)
        screen.Programs().Add(screen.NewProgram());
    // With three programs index 5 is out of range, and the first program is returned instead of
    // null.
    screen.SetCurrentProgramIndex(5);
    EXPECT_EQ(screen.GetCurrentProgram(), &screen.Programs().GetItem(0));

    TProgramInfo &program = screen.Programs().GetItem(1);
    program.SetScreenSize(1024, 128);
    // The right edge at 1000 and the bottom at 128 fit the 1024 by 128 screen, but not the 256 by
    // 64 set below, so the picture has to be moved or shrunk.
    TRegionInfo &picture = AddRegion(program, 1, 600, 100, 400, 28);
    TRegionInfo &text = AddRegion(program, 0, 0, 0, 100, 20);
    int relaidOut = 0;
    static_cast<TPictureRegionInfo &>(picture).SetOnPagesChanged([&](TRegionInfo &) { ++relaidOut; });
    screen.MonitorInfo().SetColorMode(2);
    EXPECT_EQ(picture.ColorMode(), 2);
    EXPECT_EQ(text.ColorMode(), 2);

    // A screen that shrinks takes its regions along.
    screen.MonitorInfo().SetWidth(256);
    screen.MonitorInfo().SetHeight(64);
    EXPECT_LE(picture.GetX() + picture.GetWidth(), 256);
    EXPECT_LE(picture.GetY() + picture.GetHeight(), 64);
    EXPECT_GE(picture.GetX(), 0);

    screen.FitToScreenSize();
    EXPECT_EQ(text.GetRect(), TLedRect::Create(0, 0, 256, 64));
}

} // namespace
