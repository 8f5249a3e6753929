/*
 * Exercises the region canvas with simulated mouse input and compares its geometry, notices and
 * pixels with worked-out values. Two units run through the tests: bounds, content and border
 * thickness are in LED pixels, while geometry and minimum or maximum sizes are in screen pixels,
 * which are LED pixels times the zoom. The mouse tests use TCanvasFixture, whose Drag presses,
 * moves and releases; the release snaps the control to whole LED pixels and the counters show
 * which notices came. The picture tests build a canvas directly, give it content through Repaint,
 * and compare ComposeImage, grab or render with a picture computed in the test.
 */
#include "ManualFrameClock.h"
#include "animation/uBlinks.h"
#include "animation/uConsecutiveMove.h"
#include "canvas/uRegionImage.h"
#include "led/uFlashBorderPatterns.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

namespace {

// A shown panel with one canvas on it, placed in parent pixels, with its bounds in LED
// pixels.
struct TCanvasFixture
{
    QWidget panel;
    // Owned by the panel as its parent, so it is freed with the panel and must not be deleted
    // here.
    TRegionImage *canvas;
    int selects = 0;
    int moves = 0;
    int resizes = 0;
    int doubleClicks = 0;

    // The zoom goes first because the bounds are in LED pixels and need it to become screen limits
    // for the placement. The callbacks are attached after the setup, so the counters start at zero
    // whatever notices the setup raises.
    TCanvasFixture(int zoom, const QRect &bounds, const QRect &place)
    {
        panel.resize(400, 300);
        canvas = new TRegionImage(&panel);
        canvas->SetCanvasZoom(zoom);
        canvas->SetCanvasBounds(bounds);
        canvas->PlaceImage(place);
        canvas->OnSelect = [this](TRegionImage &) { ++selects; };
        canvas->OnMoved = [this](TRegionImage &) { ++moves; };
        canvas->OnResized = [this](TRegionImage &) { ++resizes; };
        canvas->OnDoubleClick = [this](TRegionImage &) { ++doubleClicks; };
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // A left drag from a point of the canvas by (dx, dy) in parent pixels, in steps, the
    // pointer followed as a user's hand would (positions are taken relative to the canvas
    // where it is at each step).
    void Drag(QPoint from, int dx, int dy, int steps = 4)
    {
        // Kept in parent coordinates, which stay fixed while the canvas moves or changes its left
        // and top edges under the pointer.
        const QPoint start = canvas->mapToParent(from);
        QTest::mouseMove(canvas, from);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QPoint pointer = start;
        for (int i = 1; i <= steps; ++i) {
            // Computed from the start each time, not added up, so integer division loses nothing
            // by the last step. For dx = -7 in 4 steps the offsets are -1, -3, -5 and -7.
            pointer = start + QPoint(dx * i / steps, dy * i / steps);
            // Mapped afresh at each step, because the previous step may have moved the canvas and
            // the same parent point then has other local coordinates.
            QTest::mouseMove(canvas, canvas->mapFromParent(pointer));
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->mapFromParent(pointer));
    }
};

} // namespace

TEST(RegionImage, HitZonesInTheirOrder)
{
    struct Case
    {
        int x, y;
        TRegionImage::TZone zone;
    };
    // A 40 x 20 control: five-pixel edge bands, corners first, then the inside, then edges.
    const Case cases[] = {
        {39, 19, TRegionImage::ZoneBottomRight},
        {35, 15, TRegionImage::ZoneBottomRight},
        {2, 2, TRegionImage::ZoneTopLeft},
        {37, 2, TRegionImage::ZoneTopRight},
        {2, 17, TRegionImage::ZoneBottomLeft},
        {20, 10, TRegionImage::ZoneMove},
        {2, 10, TRegionImage::ZoneLeft},
        {20, 2, TRegionImage::ZoneTop},
        {37, 10, TRegionImage::ZoneRight},
        {20, 17, TRegionImage::ZoneBottom},
        {0, 10, TRegionImage::ZoneNone},
        {5, 10, TRegionImage::ZoneNone},
        {20, 0, TRegionImage::ZoneNone},
        {20, 5, TRegionImage::ZoneNone},
        {35, 2, TRegionImage::ZoneTop},
        {2, 15, TRegionImage::ZoneLeft},
    };
    // The table pins the limits of the bands. Across the left side, x = 2 is in the edge band but
    // 0 and 5 belong to no zone. The corners are not symmetric: 35 already counts for the bottom
    // right corner at (35, 15), while (35, 2) is still the top edge.
    for (const Case &c : cases)
        EXPECT_EQ(TRegionImage::ZoneAt(c.x, c.y, 40, 20), c.zone) << c.x << "," << c.y;

    // The pointer over the control picks zone and cursor.
    TCanvasFixture f(1, QRect(0, 0, 200, 100), QRect(10, 10, 40, 20));
    const struct
    {
        QPoint at;
        Qt::CursorShape shape = Qt::ArrowCursor;
    } pointers[] = {{{20, 10}, Qt::SizeAllCursor},
                    {{2, 2}, Qt::SizeFDiagCursor},
                    {{37, 2}, Qt::SizeBDiagCursor},
                    {{2, 10}, Qt::SizeHorCursor},
                    {{20, 17}, Qt::SizeVerCursor},
                    {{0, 10}, Qt::ArrowCursor}};
    // The last entry goes back to an arrow after a resize cursor, which shows that leaving the
    // zones resets the cursor.
    for (const auto &p : pointers) {
        QTest::mouseMove(f.canvas, p.at);
        EXPECT_EQ(f.canvas->cursor().shape(), p.shape) << p.at.x() << "," << p.at.y();
    }
}

TEST(RegionImage, MovesStayInsideTheBounds)
{
    // Bounds (5, 5)-(104, 54) at zoom 1; the control is 40 x 20.
    TCanvasFixture f(1, QRect(QPoint(5, 5), QPoint(104, 54)), QRect(30, 20, 40, 20));
    f.Drag({20, 10}, -7, 4);
    // 30 - 7 = 23 across and 20 + 4 = 24 down, with the size untouched.
    EXPECT_EQ(f.canvas->geometry(), QRect(23, 24, 40, 20));
    // The drag took four pointer steps but gives one move notice. The resize notice comes too,
    // although the size is the same.
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(f.resizes, 1);
    f.Drag({20, 10}, -100, -100);
    EXPECT_EQ(f.canvas->pos(), QPoint(5, 5)) << "a move past the top left stops at the bounds";
    f.Drag({20, 10}, 500, 500);
    // The inclusive corner (104, 54) puts the 40 x 20 control at Left 104 - 40 + 1 = 65 and Top 54
    // - 20 + 1 = 35.
    EXPECT_EQ(f.canvas->geometry().bottomRight(), QPoint(104, 54));
    // A release without a move raises no move notice, but the resize notice still follows.
    const int moves = f.moves;
    f.Drag({20, 10}, 0, 0, 1);
    EXPECT_EQ(f.moves, moves);
    // Four drags so far, each ending in one resize notice, the one without movement included.
    EXPECT_EQ(f.resizes, 4);
}

TEST(RegionImage, EdgeDragsRespectBoundsAndMinimum)
{
    struct Case
    {
        // Printed when a case fails, to tell which drag it was.
        const char *what = nullptr;
        // The press point in the control's own coordinates. It picks the zone and so decides which
        // edges follow the pointer.
        QPoint from;
        int dx = 0, dy = 0;
        QRect result;
    };
    // Zoom 1, bounds (0, 0)-(99, 59), control at (30, 20) 40 x 20, minimum 8 x 8.
    const Case cases[] = {
        {"right edge past the bound", {37, 10}, 80, 0, QRect(30, 20, 70, 20)},
        {"right edge in", {37, 10}, -10, 0, QRect(30, 20, 30, 20)},
        {"bottom edge past the bound", {20, 17}, 0, 90, QRect(30, 20, 40, 40)},
        {"left edge below the minimum keeps the right edge", {2, 10}, 39, 0, QRect(62, 20, 8, 20)},
        {"left edge past the bound", {2, 10}, -50, 0, QRect(0, 20, 70, 20)},
        {"top edge below the minimum", {20, 2}, 0, 30, QRect(30, 32, 40, 8)},
        {"top-left corner", {2, 2}, -4, -6, QRect(26, 14, 44, 26)},
        {"bottom-right corner", {39, 19}, 5, 7, QRect(30, 20, 45, 27)},
        {"top-right corner", {37, 2}, 6, -3, QRect(30, 17, 46, 23)},
        {"bottom-left corner", {2, 17}, -3, 4, QRect(27, 20, 43, 24)},
    };
    // A new fixture for each case, since a drag changes the geometry and the counters that the
    // next case relies on. Two of the results worked out: the right edge at 70 dragged by 80 stops
    // at the bound of 100, which leaves a width of 70; the left edge dragged by 39 would leave a
    // width of 1, so Left stops at 70 - 8 = 62 and the right edge stays.
    for (const Case &c : cases) {
        TCanvasFixture f(1, QRect(0, 0, 100, 60), QRect(30, 20, 40, 20));
        f.Drag(c.from, c.dx, c.dy);
        EXPECT_EQ(f.canvas->geometry(), c.result) << c.what;
        // Dragging the left or top edge changes the position as well, yet it counts as a resize
        // and raises no move notice.
        EXPECT_EQ(f.moves, 0) << c.what;
        EXPECT_EQ(f.resizes, 1) << c.what;
    }
}

TEST(RegionImage, ReleaseSnapsToLedPixelsInsideTheBounds)
{
    // Zoom 3: a drag that leaves Left at 10 snaps it up to 12; 9 stays 9.
    {
        TCanvasFixture f(3, QRect(0, 0, 60, 30), QRect(12, 12, 30, 24));
        // Done in a single step, so Left goes straight from 12 to 10 before the release rounds it.
        f.Drag({15, 12}, -2, 0, 1);
        EXPECT_EQ(f.canvas->pos(), QPoint(12, 12));
    }
    {
        TCanvasFixture f(3, QRect(0, 0, 60, 30), QRect(12, 12, 30, 24));
        f.Drag({15, 12}, -3, 0, 1);
        EXPECT_EQ(f.canvas->pos(), QPoint(9, 12));
    }
    // Rounding up must not carry the control past the bounds: LED columns 0..20 are 63
    // screen pixels; Left 31 and Width 31 would round to 33 and 33, ending at 65.
    {
        TCanvasFixture f(3, QRect(QPoint(0, 0), QPoint(20, 20)), QRect(30, 0, 31, 24));
        f.Drag({15, 12}, 1, 0, 1);
        const QRect g = f.canvas->geometry();
        // The width goes from 31 up to 33, the next multiple of 3. Left must then give way: 30 +
        // 33 - 1 = 62 is the last pixel inside, and 30 is itself a multiple of 3, so both rules
        // hold.
        EXPECT_EQ(g.width(), 33);
        EXPECT_EQ(g.right(), 62);
        EXPECT_EQ(g.x() % 3, 0);
    }
    // A right-edge drag to the bound of a zoomed canvas ends on the bound's last pixel.
    {
        TCanvasFixture f(2, QRect(0, 0, 50, 50), QRect(20, 20, 40, 20));
        f.Drag({37, 10}, 100, 0);
        // 50 LED columns at zoom 2 are 100 screen pixels, numbered 0 to 99. Left stays at 20 and
        // the width becomes 80.
        EXPECT_EQ(f.canvas->geometry().right(), 99);
    }
}

TEST(RegionImage, PressSelectsAndOnlyAnEditableCanvasDrags)
{
    TCanvasFixture f(1, QRect(0, 0, 200, 100), QRect(10, 10, 40, 20));
    // Created later, so it lies above the fixture's canvas and comes last among the panel's
    // children. Without it the check for coming to the front would pass with no change of order.
    // It needs its own show because the panel is already visible.
    auto *other = new TRegionImage(&f.panel);
    other->PlaceImage(QRect(20, 15, 40, 20));
    other->show();
    f.canvas->SetSelected(false);
    EXPECT_EQ(f.canvas->FrameColor(), TRegionImage::UnselectedFrameColor);
    // Without editing a press still selects, but it starts no drag, so the move that follows must
    // leave the position alone.
    f.canvas->SetEditable(false);
    QTest::mousePress(f.canvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.canvas->Selected());
    EXPECT_EQ(f.canvas->FrameColor(), TRegionImage::SelectedFrameColor);
    EXPECT_EQ(f.panel.children().last(), f.canvas) << "a selected canvas comes to the front";
    EXPECT_EQ(f.selects, 1);
    EXPECT_FALSE(f.canvas->Dragging());
    QTest::mouseMove(f.canvas, QPoint(30, 10));
    QTest::mouseRelease(f.canvas, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(f.canvas->pos(), QPoint(10, 10));
    // The right button and a preview leave it alone; a double click only reports itself.
    QTest::mousePress(f.canvas, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.canvas, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.selects, 1);
    QTest::mouseDClick(f.canvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f.doubleClicks, 1);
    // Read again because the double click may have raised select notices of its own.
    const int selects = f.selects;
    f.canvas->SetPreviewing(true);
    // Cleared first, so that a press which still selected during a preview would be seen.
    f.canvas->SetSelected(false);
    QTest::mousePress(f.canvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.canvas->Selected());
    EXPECT_EQ(f.selects, selects);
}

TEST(RegionImage, BorderSetsTheMinimumAndContentSize)
{
    // Pattern of thickness 2 at zoom 2: the minimum is 8 x 8 screen pixels and the content
    // bitmap is 4 LED pixels smaller than the control in each axis.
    TCanvasFixture f(2, QRect(0, 0, 100, 100), QRect(0, 0, 40, 20));
    EXPECT_EQ(f.canvas->minimumSize(), QSize(16, 16)) << "eight LED pixels without a border";
    f.canvas->SetFlashBorderBitmap(FlashBorderPatterns::LoadBorderBitmap(1, 10));
    EXPECT_EQ(f.canvas->BorderThickness(), 2);
    // Remembered so that the check sees the notice raised by enabling the border and nothing from
    // before.
    const int resizes = f.resizes;
    f.canvas->SetFlashBorderEnabled(true);
    EXPECT_EQ(f.resizes, resizes + 1);
    // 8 screen pixels are 4 LED pixels at zoom 2, just the room for two border sides of thickness
    // 2.
    EXPECT_EQ(f.canvas->minimumSize(), QSize(8, 8));
    EXPECT_EQ(f.canvas->BackBitmapSize(), QSize(20, 10));
    // The control is 40 / 2 by 20 / 2 = 20 x 10 LED pixels. Two sides of 2 come off each axis,
    // which leaves 16 x 6.
    EXPECT_EQ(f.canvas->ContentBitmap().size(), QSize(16, 6));
    // An assertion that stops the test, because the next line indexes the pages.
    ASSERT_EQ(f.canvas->BorderPages().size(), 4u);
    // The page for the left side stands upright: its width is the thickness and its length runs
    // down the side.
    EXPECT_EQ(f.canvas->BorderPages()[2].size(), QSize(2, 64));
}

TEST(RegionImage, BorderDirectionPicksTheSideAnimations)
{
    using namespace EntryAnimation;
    struct Case
    {
        int direction;
        std::array<const char *, 4> kinds; // top, bottom, left, right
    };
    // Names the concrete class of an effect for the table below. The first match wins, so a class
    // derived from another one listed here has to be tested before its base. A null effect gives
    // "none", which is what direction 0 expects on all sides.
    const auto kindOf = [](const Effect *e) -> const char * {
        if (!e)
            return "none";
        if (dynamic_cast<const Animator889 *>(e))
            return "889";
        if (dynamic_cast<const Animator890 *>(e))
            return "890";
        if (dynamic_cast<const Animator891 *>(e))
            return "891";
        if (dynamic_cast<const Animator892 *>(e))
            return "892";
        if (dynamic_cast<const Animator49 *>(e))
            return "49";
        if (dynamic_cast<const Animator50 *>(e))
            return "50";
        if (dynamic_cast<const Animator51 *>(e))
            return "51";
        if (dynamic_cast<const Animator52 *>(e))
            return "52";
        if (dynamic_cast<const Animator888 *>(e))
            return "888";
        return "other";
    };
    // Directions 1 and 2 use the same four classes with top and bottom swapped and left and right
    // swapped. Directions 4 and 5 do the same with another four, and direction 3 uses one class
    // for every side.
    const Case cases[] = {
        {0, {"none", "none", "none", "none"}},
        {1, {"49", "50", "52", "51"}},
        {2, {"50", "49", "51", "52"}},
        {3, {"888", "888", "888", "888"}},
        {4, {"889", "890", "892", "891"}},
        {5, {"890", "889", "891", "892"}},
    };
    for (const Case &c : cases) {
        // Declared before the canvas, so the canvas is destroyed first and takes itself off the
        // panel. In the other order the panel would try to delete an object on the stack.
        QWidget panel;
        TRegionImage canvas(&panel);
        // Each side has an animator that owns its clock, so four clocks are needed. They are never
        // stepped, which leaves the effects as they were at the start.
        for (int side = 0; side < 4; ++side)
            canvas.BorderAnimator(side).SetClock(std::make_unique<TManualFrameClock>());
        canvas.SetFlashBorderBitmap(FlashBorderPatterns::LoadBorderBitmap(1, 10));
        canvas.SetFlashBorderEnabled(true);
        canvas.SetBorderSpeed(7);
        canvas.SetBorderDirection(c.direction);
        canvas.SetPreviewing(true);
        for (int side = 0; side < 4; ++side) {
            // Compared as text, since equal literals need not share an address.
            EXPECT_STREQ(kindOf(canvas.BorderAnimator(side).CurrentEffect()), c.kinds[std::size_t(side)])
                << "direction " << c.direction << " side " << side;
            // Direction 0 starts no animation, so it has no interval to check. The others run at
            // the border speed of 7 times ten.
            if (c.direction > 0) {
                EXPECT_EQ(canvas.BorderAnimator(side).FrameInterval(), 70);
            }
        }
        canvas.SetPreviewing(false);
        for (int side = 0; side < 4; ++side)
            EXPECT_FALSE(canvas.BorderAnimator(side).Running());
    }
}

// A bordered region at zoom 2, checked pixel by pixel: grid lines, the four border sides in
// their orientations, the content inside, the outline.
TEST(RegionImage, PictureOfABorderedRegion)
{
    const int z = 2;
    QWidget panel;
    TRegionImage canvas(&panel);
    canvas.SetCanvasZoom(z);
    canvas.SetCanvasBounds(QRect(0, 0, 100, 100));
    canvas.PlaceImage(QRect(0, 0, 40 * z, 20 * z));
    const QImage pattern = FlashBorderPatterns::LoadBorderBitmap(1, 20); // 64 x 3
    canvas.SetFlashBorderBitmap(pattern);
    canvas.SetFlashBorderEnabled(true);
    // The content area is what the 3-pixel border leaves of 40 x 20: 40 - 6 = 34 by 20 - 6 = 14.
    QImage content(34, 14, QImage::Format_ARGB32);
    // Every pixel gets its own colour, with the column in red and the row in green, so content
    // shifted by a single pixel is noticed.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 34; ++x)
            content.setPixel(x, y, 0xFF000000u | uint(x + 1) << 16 | uint(y + 1) << 8 | 0x40u);
    canvas.Repaint(content);
    canvas.SetSelected(false);
    const QImage shot = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(80, 40));
    const QRgb outline = TRegionImage::UnselectedFrameColor;
    const QImage bottom = canvas.BorderPages()[1];
    const QImage left = canvas.BorderPages()[2];
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb p = shot.pixel(x, y);
            const int lx = x / z;
            const int ly = y / z;
            QRgb want;
            // The order of the branches is the order of layers: the outline covers the grid, and
            // the grid covers border and content. At zoom 2 the grid takes the even rows and
            // columns, so one screen pixel in four shows the picture, such as (7, 7) for LED pixel
            // (3, 3), the first of the content.
            if (x == 0 || y == 0 || x == 79 || y == 39)
                want = outline;
            else if (x % z == 0 || y % z == 0)
                want = TRegionImage::GridColor;
            else if (ly < 3)
                want = pattern.pixel(lx % 64, ly);
            else if (ly >= 17)
                want = bottom.pixel(lx % 64, ly - 17);
            else if (lx < 3)
                want = left.pixel(lx, (ly - 3) % 64);
            else if (lx >= 37)
                want = canvas.BorderPages()[3].pixel(lx - 37, (ly - 3) % 64);
            else
                want = content.pixel(lx - 3, ly - 3);
            // The alpha byte is set on both sides, so the comparison is about colour alone.
            ASSERT_EQ(p | 0xFF000000u, want | 0xFF000000u) << "pixel " << x << "," << y;
        }
    }
    // The composed image must match the painted widget, outline and grid included.
    EXPECT_EQ(canvas.ComposeImage(), shot);
}

// At every zoom the canvas shows what a painter stretching the content and drawing the
// grid line by line would, pixels with alpha among them; a paint of part of the canvas (the
// rest scrolled out of view) shows that part of the same picture.
TEST(RegionImage, ZoomedPictureAndPartialPaints)
{
    for (const int z : {1, 2, 3, 4}) {
        SCOPED_TRACE(z);
        QWidget panel;
        TRegionImage canvas(&panel);
        canvas.SetCanvasZoom(z);
        canvas.SetCanvasBounds(QRect(0, 0, 100, 100));
        canvas.PlaceImage(QRect(0, 0, 37 * z, 11 * z));
        QImage content(37, 11, QImage::Format_ARGB32);
        // The factors keep each channel within 0 to 255: 36 * 7 = 252, 10 * 23 = 230 and 200 - 36
        // * 5 = 20. Every third column is partly transparent.
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 37; ++x)
                content.setPixel(x, y, qRgba(x * 7, y * 23, 200 - x * 5, x % 3 ? 255 : 40 + x));
        canvas.Repaint(content);
        canvas.SetSelected(true);

        QImage want(37 * z, 11 * z, QImage::Format_RGB32);
        QPainter painter(&want);
        // The image was never filled, so blending the transparent pixels would mix in undefined
        // memory. Source mode overwrites instead.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(want.rect(), content);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // At zoom 1 a grid line on every pixel would hide the picture, so the condition on z skips
        // both loops.
        for (int line = 0; z > 1 && line < want.height(); line += z)
            painter.fillRect(0, line, want.width(), 1, QColor::fromRgba(TRegionImage::GridColor));
        for (int line = 0; z > 1 && line < want.width(); line += z)
            painter.fillRect(line, 0, 1, want.height(), QColor::fromRgba(TRegionImage::GridColor));
        painter.setPen(QColor::fromRgba(TRegionImage::SelectedFrameColor));
        // A one-pixel pen draws the right and bottom lines at x + width and y + height, hence the
        // - 1 to keep them inside the image.
        painter.drawRect(0, 0, want.width() - 1, want.height() - 1);
        painter.end();
        const QImage whole = canvas.ComposeImage();
        ASSERT_EQ(whole.size(), want.size());
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                ASSERT_EQ(whole.pixel(x, y), want.pixel(x, y)) << "pixel " << x << "," << y;

        // The parts start off the grid, start on a grid line, and cover one column at full height,
        // so the clipping meets LED pixels cut at various places.
        for (const QRect part : {QRect(5, 3, 20, 6), QRect(z, z, 3 * z + 1, 2 * z + 1), QRect(17, 0, 1, 11 * z)}) {
            QImage shown(want.size(), QImage::Format_RGB32);
            // A marker colour, so that anything painted beyond the part can be told from untouched
            // pixels.
            shown.fill(0xFF123456u);
            // The target offset equals the part's own corner, so a pixel has the same coordinates
            // in both images.
            canvas.render(&shown, part.topLeft(), QRegion(part), QWidget::DrawChildren);
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    ASSERT_EQ(shown.pixel(x, y), want.pixel(x, y))
                        << "pixel " << x << "," << y << " of part " << part.x() << "," << part.y();
            EXPECT_EQ(shown.pixel(part.right() + 1, part.top()), 0xFF123456u) << "painted outside the exposed part";
        }
    }
}

// The owner draws its bitmap again and again and hands it over after each drawing; the
// canvas keeps pixels of its own: it shows what it was last given, never the owner's
// drawing under way, and a picture composed earlier stays as it was.
TEST(RegionImage, ShowsTheContentItWasLastGiven)
{
    QWidget panel;
    TRegionImage canvas(&panel);
    canvas.SetCanvasZoom(1);
    canvas.SetCanvasBounds(QRect(0, 0, 100, 100));
    canvas.PlaceImage(QRect(0, 0, 24, 12));
    QImage owner(24, 12, QImage::Format_ARGB32);
    const auto draw = [&owner](QRgb colour, int column) {
        owner.fill(0xFF000000u);
        for (int y = 0; y < owner.height(); ++y)
            owner.setPixel(column, y, colour);
    };
    // Composes anew on each call, so it sees the canvas as it is at that moment.
    const auto shown = [&canvas](int x) { return canvas.ComposeImage().pixel(x, 5) | 0xFF000000u; };
    struct Step
    {
        QRgb Colour;
        int Column;
    };
    // The third step returns to column 3 in another colour, so pixels left over from the first
    // step would be noticed.
    const Step steps[] = {{0xFFFF0000u, 3}, {0xFF00FF00u, 7}, {0xFF0000FFu, 3}, {0xFFFFFF00u, 20}};
    QImage earlier;
    int lastColumn = -1;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Column);
        draw(step.Colour, step.Column);
        if (lastColumn >= 0) {
            // Drawn, not yet handed over.
            EXPECT_EQ(shown(lastColumn), earlier.pixel(lastColumn, 5) | 0xFF000000u);
            // The owner's bitmap already has the new column, but until Repaint both columns must
            // look as they did in the earlier picture.
            EXPECT_EQ(shown(step.Column), earlier.pixel(step.Column, 5) | 0xFF000000u);
        }
        canvas.Repaint(owner);
        const QImage composed = canvas.ComposeImage();
        EXPECT_EQ(composed.pixel(step.Column, 5) | 0xFF000000u, step.Colour);
        if (lastColumn >= 0 && lastColumn != step.Column) {
            EXPECT_EQ(composed.pixel(lastColumn, 5) | 0xFF000000u, 0xFF000000u);
            // The loop variable refers into the array, so the pointer difference is the index of
            // this step, and one less is the step before. For the second step that is red at
            // column 3, which the earlier picture must still hold.
            EXPECT_EQ(earlier.pixel(lastColumn, 5) | 0xFF000000u, steps[&step - steps - 1].Colour)
                << "a picture composed before changed with the next one";
        }
        earlier = composed;
        lastColumn = step.Column;
    }
    // A bitmap of another size is taken as it comes.
    QImage wide(30, 12, QImage::Format_ARGB32);
    wide.fill(0xFF00FFFFu);
    canvas.Repaint(wide);
    // The canvas is 24 wide and the bitmap 30. It is kept whole, neither cut nor scaled.
    EXPECT_EQ(canvas.ContentBitmap(), wide);
}

TEST(RegionImage, ZoomRescalesPlaceAndLimits)
{
    TCanvasFixture f(1, QRect(0, 0, 100, 50), QRect(3, 4, 20, 10));
    const int resizes = f.resizes;
    f.canvas->SetZoom(3);
    // The LED rectangle (3, 4) 20 x 10 times 3. The limits scale alike: 100 x 50 gives 300 x 150,
    // and the minimum of 8 gives 24.
    EXPECT_EQ(f.canvas->geometry(), QRect(9, 12, 60, 30));
    EXPECT_EQ(f.canvas->maximumSize(), QSize(300, 150));
    EXPECT_EQ(f.canvas->minimumSize(), QSize(24, 24));
    EXPECT_EQ(f.canvas->BackBitmapSize(), QSize(20, 10));
    EXPECT_EQ(f.resizes, resizes) << "zooming is no resize by the user";
    f.canvas->SetZoom(2);
    // Going from 3 to 2 still lands on whole LED pixels: 9 / 3 * 2 = 6 and 60 / 3 * 2 = 40.
    EXPECT_EQ(f.canvas->geometry(), QRect(6, 8, 40, 20));
    // A zoom of zero is refused and the previous one stays in force.
    f.canvas->SetZoom(0);
    EXPECT_EQ(f.canvas->Zoom(), 2);
}

TEST(RegionImage, BoundingRectPullsTheControlInside)
{
    struct Case
    {
        QRect place;
        QRect bounds; // inclusive LED rectangle
        QPoint result;
    };
    const Case cases[] = {
        {QRect(0, 0, 20, 10), QRect(QPoint(4, 2), QPoint(99, 49)), QPoint(4, 2)},
        {QRect(90, 45, 20, 10), QRect(QPoint(0, 0), QPoint(99, 49)), QPoint(80, 40)},
        {QRect(30, 20, 20, 10), QRect(QPoint(0, 0), QPoint(99, 49)), QPoint(30, 20)},
    };
    for (const Case &c : cases) {
        // The first bounds are wide enough for every starting place, so a change of position comes
        // from SetBoundingRect. In the second case 90 + 20 passes column 99, so Left becomes 100 -
        // 20 = 80 and Top 50 - 10 = 40.
        TCanvasFixture f(1, QRect(0, 0, 200, 100), c.place);
        f.canvas->SetBoundingRect(c.bounds.left(), c.bounds.top(), c.bounds.right(), c.bounds.bottom());
        EXPECT_EQ(f.canvas->pos(), c.result);
        EXPECT_EQ(f.canvas->BoundingRect(), c.bounds);
        EXPECT_EQ(f.canvas->maximumSize(), c.bounds.size());
        // The notice comes once even in the third case, where the control already lies inside and
        // does not move.
        EXPECT_EQ(f.moves, 1);
    }
}
