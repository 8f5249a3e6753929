// The program and animated-background frames, and the background playing on the canvas.
#include "FrameTestFixture.h"

#include "canvas/uBackgroundPreview.h"
#include "effects/uEffectsManager.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionProgram.h"
#include "uDateTimeText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimeEdit>

using namespace frame_test;

// Each test opens a project through OpenRegions, selects nodes so that the window loads the
// frames, works the controls and compares them with the Program() model behind them. A value that
// a test writes straight into the model reaches the controls only after Reselect.
class ProgramFramesTest : public FrameTest
{
protected:
    TFrameOptionProgram &ProgramFrame() { return Frame<TFrameOptionProgram>("frmOptionProgram"); }
    TFrameOptionDynamicBackground &BackgroundFrame()
    {
        return Frame<TFrameOptionDynamicBackground>("frmOptionDynamicBackground");
    }
    // Null when the canvas control is no TRegionImage, so a caller has to check it before use.
    TRegionImage *ProgramCanvas() { return qobject_cast<TRegionImage *>(m_form->MonitorFrame()->CanvasOf(&Program())); }
    // Selects the program again, so that both frames load it afresh.
    void Reselect()
    {
        // Going by way of the screen node makes the second selection a real change of node.
        Select(Node(0));
        Select(Node(0, 0));
    }
};

TEST_F(ProgramFramesTest, LoadingShowsThePlaySettingsAndWritesNothing)
{
    // The settings go into the project before it is saved, so the window reads them from the file
    // and starts unmodified.
    OpenRegions({0}, [](TLedFactory &screen) {
        TProgramInfo &program = *screen.Programs()[0];
        program.SetPlayMode(1);
        program.SetHeartInterval(90);
        program.SetPlayWeekDays(0b0100010); // Monday, Friday
        // The 5 seconds would reveal a time edit that drops seconds while loading.
        program.SetStartDateTime(DateTimeText::WallClock(QDate(2024, 3, 9), QTime(6, 0, 5)));
        program.SetEndDateTime(DateTimeText::WallClock(QDate(2024, 4, 1), QTime(22, 15, 0)));
    });
    Select(Node(0, 0));
    TFrameOptionProgram &f = ProgramFrame();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(f.optPlayModeHeart->isChecked());
    EXPECT_EQ(f.edtHeartInterval->Value(), 90);
    EXPECT_EQ(f.dtStart->date(), QDate(2024, 3, 9));
    EXPECT_EQ(f.timeStart->time(), QTime(6, 0, 5));
    EXPECT_EQ(f.dtEnd->date(), QDate(2024, 4, 1));
    EXPECT_EQ(f.timeEnd->time(), QTime(22, 15, 0));
    // Box i shows bit i, counted from Sunday: 0b0100010 has bits 1 and 5 set, which gives
    // ".x...x.".
    QString ticked;
    for (QCheckBox *day : f.WeekDayBoxes)
        ticked += day->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    EXPECT_EQ(ticked, QStringLiteral(".x...x."));
    // Filling the controls must not pass for an edit by the user, or merely selecting a program
    // would mark the project as changed.
    EXPECT_FALSE(m_form->Modified());
}

TEST_F(ProgramFramesTest, PlayModesEnableTheirControls)
{
    OpenRegions({0}, [](TLedFactory &screen) { screen.Programs()[0]->SetPlayMode(1); });
    Select(Node(0, 0));
    TFrameOptionProgram &f = ProgramFrame();
    struct TCase
    {
        QRadioButton *Button;
        int Mode;
        // Interval and Window say which controls the mode enables: the fixed length in mode 1, the
        // dates, times and week days in mode 2, neither in mode 0.
        bool Interval;
        bool Window;
    };
    // Loaded in mode 1 first, then each button in turn.
    const auto expect = [&](const TCase &c, const char *what) {
        EXPECT_EQ(Program().PlayMode(), c.Mode) << what;
        EXPECT_EQ(f.edtHeartInterval->Edit()->isEnabled(), c.Interval) << what;
        // Three controls stand for the window group: a date, a time and a day box.
        for (QWidget *control : {static_cast<QWidget *>(f.dtStart), static_cast<QWidget *>(f.timeEnd),
                                 static_cast<QWidget *>(f.WeekDayBoxes[3])})
            EXPECT_EQ(control->isEnabled(), c.Window) << what << " " << control->objectName().toStdString();
    };
    // No button has been clicked yet, so this checks the enabling done by loading alone.
    expect({f.optPlayModeHeart, 1, true, false}, "loaded");
    EXPECT_FALSE(m_form->Modified());
    // The mode that was loaded comes last, so every click in the list changes the mode.
    for (const TCase &c : {TCase{f.optPlayModeSetTime, 2, false, true}, TCase{f.optPlayModeNormal, 0, false, false},
                           TCase{f.optPlayModeHeart, 1, true, false}}) {
        Click(c.Button);
        expect(c, c.Button->objectName().toUtf8().constData());
    }
    EXPECT_TRUE(m_form->Modified());
}

TEST_F(ProgramFramesTest, WeekDaysKeepTheEighthBit)
{
    OpenRegions({0});
    struct TCase
    {
        int Stored;
        int Day;
        int After;
    };
    // The eighth bit has no box, so a click may change only its own day's bit. Storing 0xFF and
    // clicking day 0 gives 0xFE; a value rebuilt from the seven boxes would give 0x7E. Likewise
    // 0x80 with day 1 gives 0x82.
    for (const TCase &c : {TCase{127, 0, 126}, TCase{0xFF, 0, 0xFE}, TCase{0b0000010, 6, 0b1000010},
                           TCase{0x80, 1, 0x82}}) {
        Program().SetPlayWeekDays(c.Stored);
        Reselect();
        // The day boxes are enabled only in mode 2, and Click fails on a disabled button.
        Click(ProgramFrame().optPlayModeSetTime);
        Click(ProgramFrame().WeekDayBoxes[static_cast<std::size_t>(c.Day)]);
        EXPECT_EQ(Program().PlayWeekDays(), c.After) << c.Stored << " day " << c.Day;
    }
    // All seven days, then only Monday, as the boxes show them.
    Program().SetPlayWeekDays(127);
    Reselect();
    for (QCheckBox *day : ProgramFrame().WeekDayBoxes)
        EXPECT_TRUE(day->isChecked());
    Program().SetPlayWeekDays(0b10);
    Reselect();
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(ProgramFrame().WeekDayBoxes[static_cast<std::size_t>(day)]->isChecked(), day == 1) << day;
}

TEST_F(ProgramFramesTest, IntervalAndWindowAreWrittenAsPicked)
{
    OpenRegions({0}, [](TLedFactory &screen) {
        TProgramInfo &program = *screen.Programs()[0];
        // Mode 2 enables the date and time edits; a disabled edit would ignore the key press
        // below.
        program.SetPlayMode(2);
        program.SetStartDateTime(DateTimeText::WallClock(QDate(2024, 3, 9), QTime(6, 0, 5)));
    });
    Select(Node(0, 0));
    TFrameOptionProgram &f = ProgramFrame();
    f.timeStart->setFocus();
    // Up steps the current section only: 06:00:05 becomes 06:01:05, with the date and the seconds
    // kept.
    f.timeStart->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClick(f.timeStart, Qt::Key_Up);
    EXPECT_EQ(DateTimeText::Format(Program().StartDateTime()), QStringLiteral("2024-03-09 06:01:05"));
    f.dtEnd->setFocus();
    // Date and time are two edits of one stored value, so setting one must keep the other's part.
    f.dtEnd->setDate(QDate(2024, 12, 31));
    f.timeEnd->setTime(QTime(23, 59, 59));
    EXPECT_EQ(DateTimeText::Format(Program().EndDateTime()), QStringLiteral("2024-12-31 23:59:59"));

    // The interval field takes typing and arrow clicks only in mode 1.
    Click(f.optPlayModeHeart);
    // The fixed length stays within 1 .. 65535, stepped or typed.
    TypeInto(f.edtHeartInterval->Edit(), QStringLiteral("65535"));
    Arrow(f.edtHeartInterval, true);
    EXPECT_EQ(Program().HeartInterval(), 65535);
    TypeInto(f.edtHeartInterval->Edit(), QStringLiteral("1"));
    Arrow(f.edtHeartInterval, false);
    EXPECT_EQ(Program().HeartInterval(), 1);
}

TEST_F(ProgramFramesTest, HiddenFramesWriteNothing)
{
    OpenRegions({0});
    // Showing the program first has both frames made and loaded before they are hidden.
    Select(Node(0, 0));
    Select(Node(0, 0, 0)); // the region's frame replaces the program's
    TFrameOptionProgram &f = ProgramFrame();
    TFrameOptionDynamicBackground &b = BackgroundFrame();
    ASSERT_FALSE(f.isVisible());
    ASSERT_FALSE(b.isVisible());
    f.WeekDayBoxes[0]->click();
    // click() needs no visible button, unlike a mouse event, so the change arrives while the frame
    // is hidden and the stored mode has to stay 0.
    f.optPlayModeSetTime->click();
    b.chkEnabledDynamicBackground->click();
    EXPECT_EQ(Program().PlayWeekDays(), 127);
    EXPECT_EQ(Program().PlayMode(), 0);
    EXPECT_FALSE(Program().EnabledDynamicBackground());
}

TEST_F(ProgramFramesTest, BackgroundSettingsAndTheirLists)
{
    OpenRegions({0});
    Select(Node(0, 0));
    TFrameOptionDynamicBackground &b = BackgroundFrame();
    ASSERT_TRUE(b.isVisible());
    // Speeds run from 1 to 20, so the index is the speed less one: item 0 stores 1. Styles are
    // stored as their index, so item 3 stores 3.
    EXPECT_EQ(b.cmbDynamicBackgroundSpeed->count(), 20);
    EXPECT_EQ(b.cmbDynamicBackgroundSpeed->currentText(), QStringLiteral("5")) << "a stored speed of 5";
    EXPECT_EQ(b.cmbDynamicBackgroundStyle->count(), 12);
    EXPECT_FALSE(b.cmbDynamicBackgroundStyle->isEnabled());
    EXPECT_FALSE(b.cmbDynamicBackgroundSpeed->isEnabled());
    EXPECT_FALSE(m_form->Modified());

    // Both lists stay disabled until the background is switched on, and Pick fails on a disabled
    // list.
    Click(b.chkEnabledDynamicBackground);
    EXPECT_TRUE(Program().EnabledDynamicBackground());
    EXPECT_TRUE(b.cmbDynamicBackgroundSpeed->isEnabled());
    Pick(b.cmbDynamicBackgroundSpeed, 0);
    EXPECT_EQ(b.cmbDynamicBackgroundSpeed->currentText(), QStringLiteral("1(最快)"));
    EXPECT_EQ(Program().DynamicBackgroundSpeed(), 1);
    Pick(b.cmbDynamicBackgroundStyle, 3);
    EXPECT_EQ(Program().DynamicBackgroundStyle(), 3);
    // Loading again shows that the lists come back from the stored values: speed 1 as index 0,
    // style 3 as index 3.
    Reselect();
    EXPECT_TRUE(b.chkEnabledDynamicBackground->isChecked());
    EXPECT_EQ(b.cmbDynamicBackgroundStyle->currentIndex(), 3);
    EXPECT_EQ(b.cmbDynamicBackgroundSpeed->currentIndex(), 0);
}

TEST_F(ProgramFramesTest, TheBackgroundPlaysOnTheCanvasAsTheCardData)
{
    OpenRegions({0});
    Select(Node(0, 0));
    TFrameOptionDynamicBackground &b = BackgroundFrame();
    TRegionImage *canvas = ProgramCanvas();
    ASSERT_NE(canvas, nullptr);
    // Before the first use there may be no preview at all, which counts as not playing.
    EXPECT_FALSE(canvas->BackgroundPreview() && canvas->BackgroundPreview()->Playing());

    Click(b.chkEnabledDynamicBackground);
    Pick(b.cmbDynamicBackgroundStyle, 11); // single scan: no random draws, so two builds agree
    // Fetched only after the background is switched on, since the pointer may be null before that.
    TBackgroundPreview *preview = canvas->BackgroundPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Playing()) << preview->Error().toStdString();
    EXPECT_EQ(preview->Interval(), 5 * TBackgroundPreview::MillisecondsPerSpeed);
    // Reaching frame 3 proves that the preview moves on by itself.
    ASSERT_TRUE(ui_fixture::WaitFor([&] { return preview->FrameIndex() >= 3; }));

    // The frame shown is the frame the card plays from the same program's card data.
    const auto card = EffectsManager::Instance().MakeBackgroundEffectBinary(Program(), TLedRect{0, 0, 256, 64});
    EXPECT_EQ(preview->FrameCount(), card->FrameCount());
    int count = 0;
    // The index is read once, and no events run before Frame() is compared, so the preview cannot
    // step to another frame in between.
    const int shown = preview->FrameIndex();
    EXPECT_EQ(preview->Frame(), card->GetFrameBitmap(shown, count)) << "frame " << shown;
    // Beside the region (its right half) the canvas shows the lit elements.
    const QImage picture = canvas->ComposeImage();
    // The region covers x 0 to 127, so the search starts at 128. A pixel counts only if it is not
    // black and equals the preview's, as black would also match where nothing is drawn.
    bool lit = false;
    for (int y = 0; y < picture.height() && !lit; ++y)
        for (int x = 128; x < picture.width() && !lit; ++x)
            lit = (picture.pixel(x, y) & 0xFFFFFF) != 0 && QColor(picture.pixel(x, y)) == preview->Frame().pixelColor(x, y);
    EXPECT_TRUE(lit);

    // Item 19 is speed 20, and the running preview has to take the new interval without a restart
    // by the test.
    Pick(b.cmbDynamicBackgroundSpeed, 19);
    EXPECT_EQ(preview->Interval(), 20 * TBackgroundPreview::MillisecondsPerSpeed);
    Click(b.chkEnabledDynamicBackground);
    // Switching off stops the preview and empties its frame, but the object itself stays, so the
    // pointer is still good here.
    EXPECT_FALSE(preview->Playing());
    EXPECT_TRUE(preview->Frame().isNull());
}
