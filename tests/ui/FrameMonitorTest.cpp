// The editing canvas: size by screen and zoom, centring, programs shown one at a time.
#include "MainFormFixture.h"

#include <QScrollArea>

// Names of this file stay apart from those of the files it is compiled with.
namespace FrameMonitorTests {

using namespace ui_fixture;

namespace {

std::unique_ptr<TLedFactoryList> Screens(const TSampleProject &sample)
{
    auto screens = std::make_unique<TLedFactoryList>();
    BuildProject(*screens, sample);
    return screens;
}

} // namespace

TEST(FrameMonitorTest, PanelIsScreenTimesZoomAndTheFrameSixteenMore)
{
    auto screens = Screens({{{{0}}}, QStringLiteral("Dravin"), 1024, 128});
    QWidget host;
    TFrameMonitor frame(&host);
    host.show();
    frame.ShowScreen(screens->First(), 0, 0, false);
    EXPECT_EQ(frame.PanelProgramMonitor()->size(), QSize(1024, 128));
    frame.SetZoom(2);
    EXPECT_EQ(frame.PanelProgramMonitor()->size(), QSize(2048, 256));
    EXPECT_EQ(frame.size(), QSize(2064, 272));
    EXPECT_EQ(frame.PanelProgramMonitor()->pos(), QPoint(8, 8));
    EXPECT_EQ(screens->First()->Programs()[0]->CanvasWidth(), 2048);
    for (int refused : {0, 5, 2}) {
        frame.SetZoom(refused);
        EXPECT_EQ(frame.Zoom(), 2);
    }
    // A larger frame centres the panel, rounding down.
    frame.resize(2065, 300);
    EXPECT_EQ(frame.PanelProgramMonitor()->pos(), QPoint(8, 22));
}

TEST(FrameMonitorTest, OneProgramOfTheShownScreenIsVisible)
{
    auto screens = Screens({{{{0, 0}, {0}}, {{0}}}});
    QWidget host;
    TFrameMonitor frame(&host);
    int resized = 0;
    frame.OnResized = [&]() { ++resized; };
    TLedFactory &first = *screens->First();
    frame.ShowScreen(&first, 1, 0, false);
    EXPECT_EQ(frame.ProgramIndex(), 1);
    EXPECT_EQ(first.CurrentProgramIndex(), 1);
    EXPECT_TRUE(first.Programs()[1]->Visible());
    EXPECT_FALSE(first.Programs()[0]->Visible());
    EXPECT_GT(resized, 0);
    frame.ShowProgram(0, 1);
    EXPECT_TRUE(first.Programs()[0]->Regions()[1]->Selected());
    EXPECT_FALSE(first.Programs()[0]->Regions()[0]->Selected());
    // The same screen again keeps the program and its selection.
    frame.ShowScreen(&first, 1, 0, false);
    EXPECT_EQ(frame.ProgramIndex(), 0);
    // A program index past the list hides the shown one and shows nothing new.
    frame.ShowProgram(7, 0);
    EXPECT_EQ(frame.ProgramIndex(), -1);
    EXPECT_FALSE(first.Programs()[0]->Visible());
    // Another screen hides every program of the first.
    frame.ShowProgram(0, 0);
    frame.ShowScreen(screens->Last(), -1, -1, false);
    EXPECT_EQ(frame.ShownScreen(), screens->Last());
    EXPECT_EQ(frame.ProgramIndex(), 0);
    EXPECT_FALSE(first.Programs()[0]->Visible());
    EXPECT_TRUE(screens->Last()->Programs()[0]->Visible());
}

TEST(FrameMonitorTest, BorderOfTheShownProgramShrinksTheRegionBoundsAtOnce)
{
    auto screens = Screens({{{{0}}}});
    QWidget host;
    TFrameMonitor frame(&host);
    TLedFactory &screen = *screens->First();
    frame.ShowScreen(&screen, 0, 0, false);
    TProgramInfo &program = *screen.Programs()[0];
    program.FlashBorder().SetStyle(1);
    program.FlashBorder().SetStyleIndex(30);
    program.FlashBorder().SetEnabled(true);
    frame.FlashBorderChanged(&program.FlashBorder());
    const int t = program.FlashBorder().GetThickness();
    ASSERT_GT(t, 0);
    EXPECT_EQ(program.Regions()[0]->BoundingRect(), QRect(QPoint(t, t), QPoint(255 - t, 63 - t)));
    EXPECT_GE(program.Regions()[0]->GetX(), t);
}

} // namespace FrameMonitorTests
