// A build takes its colours from the screen it builds, never from the screen the editor
// shows: a double-colour screen's clock with a label that measures no width (drawn through
// the text palette) gives the same card files while a full-colour screen is shown as while
// its own screen is shown.
#include "MainFormFixture.h"

#include "clock/uClockTextMaker.h"
#include "regions/uTimerRegionInfo.h"
#include "files/uBinaryFilesManager.h"
#include "uCardSnapshot.h"
#include "uColorFilter.h"
#include "content/uRCFBinaryFile.h"

#include <QtConcurrent/QtConcurrentRun>

using namespace ui_fixture;

namespace ScreenOwnColoursTests {

constexpr quint32 Yellow = 0x00FFFF;
// A combining mark alone: it measures no width but draws its accent.
const QString kZeroWidthLabel = QString(QChar(0x0301));

class ScreenOwnColoursTest : public MainFormTest
{
protected:
    // Screen 1 full colour with a text region, screen 2 double colour with the clock.
    void WriteTwoScreens(const QString &path)
    {
        TLedFactoryList screens;
        BuildProject(screens, TSampleProject{{{{0}}, {{2}}}});
        screens[0]->MonitorInfo().SetColorMode(2);
        screens[1]->MonitorInfo().SetColorMode(1);
        auto &clock = static_cast<TTimerRegionInfo &>(*screens[1]->Programs()[0]->Regions()[0]);
        TRegionFont font = clock.Font();
        font.Color = Yellow;
        clock.SetFont(font);
        clock.SetText(kZeroWidthLabel);
        clock.SetEnabledText(true);
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, path);
    }

    // Screen 2's content container as a build worker makes it: the snapshot taken on the
    // interface thread, the files built on a thread of their own.
    QByteArray BuildSecondScreen()
    {
        const TCardScreen content = TCardSnapshot::ScreenOf(*m_form->Screens()[1]);
        return QtConcurrent::run([content] {
                   const TCardFileOptions options = BinaryFilesManager::ForDriveExport();
                   TCardScreen screen = content;
                   return RCFBinaryFile(screen, options).ToBytes(options);
               })
            .result();
    }
};

TEST_F(ScreenOwnColoursTest, AScreenBuiltWhileAnotherIsShownGivesTheFilesItGivesShownItself)
{
    const QString path = ProjectPath(QStringLiteral("two-screens.qdp"));
    WriteTwoScreens(path);
    SetLastProject(path);
    TMainForm &form = Form();
    ASSERT_EQ(form.Screens().Count(), 2);

    // The label's picture differs between the two screens' palettes: a build that took the
    // shown screen's colours would differ from one that took its own.
    const auto &clock = static_cast<const TTimerRegionInfo &>(*form.Screens()[1]->Programs()[0]->Regions()[0]);
    ASSERT_EQ(ClockMaker::MeasureText(kZeroWidthLabel, clock.Font()).width(), 0);
    ASSERT_NE(ClockMaker::MakeTextBitmap(clock.Font(), Yellow, kZeroWidthLabel,
                                         TColorFilterOptions::ForScreen(form.Screens()[0]->MonitorInfo())),
              ClockMaker::MakeTextBitmap(clock.Font(), Yellow, kZeroWidthLabel,
                                         TColorFilterOptions::ForScreen(form.Screens()[1]->MonitorInfo())))
        << "the label draws alike in full and double colour: the test shows nothing";

    ClickNode(Node(0));
    ASSERT_EQ(TColorFilter::Instance().CurrentOptions().ColorMode, 3) << "the full-colour screen is shown";
    const QByteArray whileOtherShown = BuildSecondScreen();
    ClickNode(Node(1));
    ASSERT_EQ(TColorFilter::Instance().CurrentOptions().ColorMode, 2) << "the double-colour screen is shown";
    const QByteArray whileShown = BuildSecondScreen();

    ASSERT_FALSE(whileShown.isEmpty());
    EXPECT_TRUE(whileOtherShown == whileShown) << "the card files differ with the screen shown ("
                                               << whileOtherShown.size() << " and " << whileShown.size() << " bytes)";
    EXPECT_EQ(BoxCount(), 0) << (BoxCount() ? BoxTexts().front().toStdString() : std::string());
}

} // namespace ScreenOwnColoursTests
