/*
 * Runs AnimatorImage from start to end and checks how many frames it delivers, which intervals it
 * asks its clock for, and when it reports the end or a failure. Tests that need exact timing put a
 * TManualFrameClock into the animator before StartAnimation, then step it, so a whole run plays
 * without waiting. TRecorder counts what the callbacks report, while the clock's Intervals shows
 * the pacing. The later tests go through a region and its TRegionImage canvas, covering previews,
 * the order of destruction and frames sent from a second thread. Two tests wait on the Qt event
 * loop instead of stepping.
 */
#include "ManualFrameClock.h"
#include "TestRegion.h"
#include "canvas/uAnimatorImage.h"
#include "canvas/uRegionImage.h"
#include "uLogHandler.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <thread>

namespace {

TLedBitmap Picture(int w = 10, int h = 4) { return TTestRegion::Page(w, h, 0); }

struct TRecorder
{
    int frames = 0;
    int finished = 0;
    int failed = 0;
    QString error;

    // The lambdas hold this recorder's address, so it must not be copied or moved away while the
    // animator can still call them. A test may assign one callback again afterwards; the other two
    // keep counting.
    void Attach(AnimatorImage &animator)
    {
        animator.OnFrame = [this](const QImage &, int) { ++frames; };
        animator.OnFinished = [this](AnimatorImage &) { ++finished; };
        animator.OnFailed = [this](AnimatorImage &, const QString &e) {
            ++failed;
            error = e;
        };
    }
};

TManualFrameClock *UseManualClock(AnimatorImage &animator)
{
    auto clock = std::make_unique<TManualFrameClock>();
    // Taken before the move, because the animator owns the clock from SetClock on. The pointer is
    // good as long as the animator keeps this clock.
    TManualFrameClock *raw = clock.get();
    animator.SetClock(std::move(clock));
    return raw;
}

} // namespace

TEST(AnimatorImage, PacingRuleOfEachMode)
{
    struct Case
    {
        int speed;
        int interval;
    };
    // Automatic mode: speed - 5, at least 1 ms (100, for animated pictures, gives 95).
    for (const Case c : {Case{3, 1}, Case{6, 1}, Case{12, 7}, Case{100, 95}}) {
        AnimatorImage animator(c.speed, 0);
        TManualFrameClock *clock = UseManualClock(animator);
        animator.StartAnimation(18, Picture(), {});
        EXPECT_EQ(animator.FrameInterval(), c.interval) << c.speed;
        clock->Step();
        // Starting asks for 0 ms, and the first tick asks for the paced interval. With speed 12
        // that gives 0, then 12 - 5 = 7.
        EXPECT_EQ(clock->Intervals, (std::vector<int>{0, c.interval})) << c.speed;
        // Chained runs keep the owner's speed.
        animator.StartAnimation(18, Picture(), {});
        // The reduced value must not be written back into Speed: 12 would then give 7 on the first
        // run and 2 on the second.
        EXPECT_EQ(animator.FrameInterval(), c.interval);
        EXPECT_EQ(animator.Speed(), c.speed);
    }
    // Fixed mode keeps what the owner set: the border speed times ten.
    auto side = AnimatorImage::CreateWithMode(2);
    EXPECT_EQ(side->ModeIndex(), 2);
    EXPECT_EQ(side->Speed(), 0);
    EXPECT_EQ(side->Delay(), 0);
    side->SetSpeed(50);
    UseManualClock(*side);
    side->StartAnimation(49, Picture(64, 2), {});
    // In mode 2 nothing is subtracted: 50 stays 50, where automatic mode would give 45.
    EXPECT_EQ(side->FrameInterval(), 50);
    EXPECT_EQ(side->CurrentEffect()->ModeIndex(), 2);
}

TEST(AnimatorImage, RunThatEndsNotifiesOnceAfterItsLastFrameAndStay)
{
    AnimatorImage animator(12, 5);
    TManualFrameClock *clock = UseManualClock(animator);
    TRecorder recorder;
    recorder.Attach(animator);
    animator.StartAnimation(6, Picture(10, 4), {});
    EXPECT_TRUE(animator.Running());
    clock->Run();
    EXPECT_EQ(recorder.frames, 11);
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_FALSE(animator.Running());
    // First frame at once, then 7 ms between frames; the ending frame sets Done, so the
    // stay of 5 x 100 ms comes before the notice.
    std::vector<int> expected{0};
    expected.insert(expected.end(), 11, 7);
    expected.push_back(500);
    EXPECT_EQ(clock->Intervals, expected);

    // A blink ends without a stay.
    clock->Intervals.clear();
    animator.StartAnimation(18, Picture(), {});
    clock->Run();
    EXPECT_EQ(recorder.finished, 2);
    // The animator still has a delay of 5, so a last interval of 500 here would mean that the
    // blink had waited.
    EXPECT_EQ(clock->Intervals.back(), 7);
}

TEST(AnimatorImage, StopEndsAtOnceWhateverTheStayTime)
{
    AnimatorImage animator(8, 600); // a minute of stay time
    TManualFrameClock *clock = UseManualClock(animator);
    TRecorder recorder;
    recorder.Attach(animator);
    int page = 0;
    // The renderer hands out a differently numbered page on each call, so the run has a next
    // picture to go on with.
    animator.StartAnimation(3, Picture(12, 4), [&](int, int) { return QImage(TTestRegion::Page(12, 4, ++page)); });
    for (int i = 0; i < 12; ++i)
        clock->Step();
    ASSERT_TRUE(animator.CurrentEffect()->Done()) << "a page is in place: the long stay is pending";
    // The stay is added to the normal pace here: 600 x 100 ms plus 8 - 5 = 3 ms.
    EXPECT_EQ(clock->Intervals.back(), 60000 + 3);
    animator.StopAnimation();
    EXPECT_EQ(recorder.finished, 1) << "the notice comes before Stop returns";
    EXPECT_FALSE(animator.Running());
    EXPECT_FALSE(clock->Pending());
    EXPECT_EQ(recorder.frames, 12);
    animator.StopAnimation();
    EXPECT_EQ(recorder.finished, 1) << "stopping an idle animator tells nothing";
}

TEST(AnimatorImage, NoPictureFinishesLaterWithoutFrames)
{
    AnimatorImage animator(10, 0);
    TManualFrameClock *clock = UseManualClock(animator);
    TRecorder recorder;
    recorder.Attach(animator);
    // An owner that chains from the notice must not recurse.
    int starts = 0;
    // Replaces the recorder's own callback, so it has to count the notice itself. The first start
    // comes from the test and two more from here, which makes three notices in all.
    animator.OnFinished = [&](AnimatorImage &a) {
        ++recorder.finished;
        if (++starts < 3)
            a.StartAnimation(6, QImage(), {});
    };
    animator.StartAnimation(6, QImage(), {});
    // The notice has to come from a clock tick and not from inside StartAnimation. Otherwise each
    // chained start would nest in the one before it.
    EXPECT_EQ(recorder.finished, 0);
    clock->Run();
    EXPECT_EQ(recorder.finished, 3);
    EXPECT_EQ(recorder.frames, 0);
}

TEST(AnimatorImage, KindWithoutClassStartsNothing)
{
    AnimatorImage animator(10, 0);
    TManualFrameClock *clock = UseManualClock(animator);
    TRecorder recorder;
    recorder.Attach(animator);
    EXPECT_THROW(animator.StartAnimation(0, Picture(), {}), TTextException);
    EXPECT_FALSE(animator.Running());
    EXPECT_FALSE(clock->Pending());
    // The region's way in reports it instead.
    animator.StartAnimation(77, Picture(), std::function<QImage()>(), 10, 0);
    // This overload takes a renderer, speed and delay, and turns the unknown kind into an OnFailed
    // call where the one above throws.
    EXPECT_EQ(recorder.failed, 1);
    EXPECT_TRUE(recorder.error.contains(QStringLiteral("not found")));
    EXPECT_EQ(recorder.finished, 0);
}

namespace {

// Counts occurrences of the text, so a line holding it twice counts as two. An unreadable log
// gives -1, and -1 on both reads still fails the caller's comparison with the first count plus
// one.
int LogLinesWith(const QString &text)
{
    QFile log(TLogHandler::Instance().FilePath());
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromUtf8(log.readAll()).count(text));
}

} // namespace

TEST(AnimatorImage, FrameErrorEndsTheRunOnce)
{
    // The log may already hold this text from earlier runs, so the test compares the growth and
    // not the total.
    const int logged = LogLinesWith(QStringLiteral("renderer broke"));
    AnimatorImage animator(10, 0);
    TManualFrameClock *clock = UseManualClock(animator);
    TRecorder recorder;
    recorder.Attach(animator);
    int calls = 0;
    // The first page renders and the second throws. A count that stays at 2 shows that the
    // renderer is not asked again after the failure.
    animator.StartAnimation(3, Picture(8, 2), [&](int, int) -> QImage {
        if (++calls == 2)
            throw std::runtime_error("renderer broke");
        return TTestRegion::Page(8, 2, calls);
    });
    clock->Run();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(recorder.failed, 1);
    EXPECT_EQ(recorder.error, QStringLiteral("renderer broke"));
    EXPECT_EQ(recorder.finished, 0) << "a failed run is not chained again";
    EXPECT_FALSE(animator.Running());
    EXPECT_EQ(LogLinesWith(QStringLiteral("renderer broke")), logged + 1) << "one logged message";
}

// Each run owns its effect: a run started from the previous run's notice is never freed or
// advanced by the one that ended.
TEST(AnimatorImage, ChainedRunsEachPlayWhole)
{
    AnimatorImage animator(10, 0);
    TManualFrameClock *clock = UseManualClock(animator);
    std::vector<int> framesPerRun;
    int frames = 0;
    animator.OnFrame = [&](const QImage &, int) { ++frames; };
    // Stores the frames of the run that just ended and clears the counter before starting the
    // next, so each entry belongs to one run.
    animator.OnFinished = [&](AnimatorImage &a) {
        framesPerRun.push_back(frames);
        frames = 0;
        if (framesPerRun.size() < 3)
            a.StartAnimation(8, Picture(10, 4), {});
    };
    animator.StartAnimation(8, Picture(10, 4), {});
    clock->Run();
    EXPECT_EQ(framesPerRun, (std::vector<int>{5, 5, 5}));
    // Replacing a running run gives no notice for the replaced one.
    framesPerRun.clear();
    animator.OnFinished = [&](AnimatorImage &) { framesPerRun.push_back(frames); };
    animator.StartAnimation(8, Picture(10, 4), {});
    clock->Step();
    animator.StartAnimation(18, Picture(10, 4), {});
    // Cleared after the replacement, so the 9 counts the blink's frames alone. The single entry in
    // framesPerRun shows that the replaced run gave no notice.
    frames = 0;
    clock->Run();
    EXPECT_EQ(framesPerRun, (std::vector<int>{9}));
}

TEST(AnimatorImage, RealTimerDeliversFramesAndOneNotice)
{
    AnimatorImage animator(3, 0);
    TRecorder recorder;
    recorder.Attach(animator);
    animator.StartAnimation(18, Picture(), {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.finished > 0; }, 10000));
    EXPECT_EQ(recorder.frames, 9);
    // Speed 3 means a 1 ms interval, so 20 ms more of the event loop is ample time for a wrong
    // second notice to show up.
    QTest::qWait(20);
    EXPECT_EQ(recorder.finished, 1);
}

// The region's preview through its canvas: frames shown while previewing, the still picture
// after a failure, and no use of a region that is gone.
TEST(AnimatorImage, RegionPreviewThroughItsCanvas)
{
    QWidget panel;
    panel.resize(200, 100);
    TTestRegion region(100, 200);
    region.BaseInfo().SetWidth(16);
    region.BaseInfo().SetHeight(8);
    region.DisplayInfo().SetModeIndex(6);
    auto *canvas = new TRegionImage(&panel);
    // The clock has to be in place before previewing starts, since the first tick is scheduled at
    // the start.
    TManualFrameClock *clock = UseManualClock(canvas->PreviewAnimator());
    canvas->BindRegion(&region);
    region.RefreshImage();
    EXPECT_EQ(canvas->ComposeImage().pixel(4, 4), TTestRegion::StillColor);

    region.SetPreviewing(true);
    EXPECT_TRUE(canvas->Previewing());
    for (int i = 0; i < 17; ++i)
        clock->Step();
    // Overlap from the left: all 16 columns of page 1 are in after 16 frames.
    EXPECT_EQ(canvas->ComposeImage().pixel(15, 4), TTestRegion::Page(1, 1, 1).pixel(0, 0));
    // The limit is needed because every finished run starts another, so the clock never runs out
    // of pending ticks.
    clock->Run(200);
    EXPECT_GT(region.Frames, 3) << "each finished run chains the next with a new page";

    region.SetPreviewing(false);
    EXPECT_FALSE(canvas->PreviewAnimator().Running());
    EXPECT_EQ(canvas->ComposeImage().pixel(4, 4), TTestRegion::StillColor);

    // A broken frame: one logged end, and the still picture while still previewing.
    region.Frames = 0;
    region.FailAt = 3;
    region.DisplayInfo().SetModeIndex(3);
    region.SetPreviewing(true);
    clock->Run(100);
    EXPECT_FALSE(canvas->PreviewAnimator().Running());
    EXPECT_EQ(region.Frames, 3);
    EXPECT_TRUE(canvas->Previewing());
    EXPECT_EQ(canvas->ComposeImage().pixel(4, 4), TTestRegion::StillColor);
    region.SetPreviewing(false);
}

TEST(AnimatorImage, RegionAndCanvasMayGoInEitherOrder)
{
    QWidget panel;
    {
        auto region = std::make_unique<TTestRegion>(100, 200);
        region->DisplayInfo().SetModeIndex(3);
        QPointer<TRegionImage> canvas = new TRegionImage(&panel);
        canvas->BindRegion(region.get());
        region->SetPreviewing(true);
        region.reset();
        ASSERT_FALSE(canvas.isNull());
        // The panel is never shown, so isVisible would be false in any case. isVisibleTo tells
        // whether the canvas itself was hidden.
        EXPECT_FALSE(canvas->isVisibleTo(&panel)) << "a canvas whose region went is hidden";
        EXPECT_FALSE(canvas->PreviewAnimator().Running());
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(3, 3)); // reaches no region
        delete canvas;
    }
    {
        TTestRegion region(100, 200);
        region.DisplayInfo().SetModeIndex(3);
        auto *canvas = new TRegionImage(&panel);
        canvas->BindRegion(&region);
        region.SetPreviewing(true);
        delete canvas;
        EXPECT_EQ(region.Canvas(), nullptr);
        region.SetPreviewing(false);
        region.SetPreviewing(true); // no animator any more: nothing runs, nothing breaks
    }
}

TEST(AnimatorImage, FramesFromAnotherThreadArriveOnTheCanvasThread)
{
    QWidget panel;
    auto *canvas = new TRegionImage(&panel);
    canvas->PlaceImage(QRect(0, 0, 16, 8));
    canvas->SetPreviewing(true);
    const TLedBitmap page = TTestRegion::Page(16, 8, 4);
    // The main thread blocks in join while the sender runs, so ShowAnimatorFrame must queue the
    // frame and return. Waiting for the canvas thread there would deadlock. The event loop in
    // qWaitFor then delivers it.
    std::thread sender([&] { canvas->ShowAnimatorFrame(page); });
    sender.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->ComposeImage().pixel(3, 3) == page.pixel(0, 0); }, 5000));
}
