// The property panel bound to the selected region or program, zoom, alignment, pages and
// the preview lock.
#include "MainFormFixture.h"

#include "controls/uEasySpinEdit.h"
#include "controls/uFlashBorderComboBox.h"
#include "frames/uFrameOptionBase.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uRegionParamsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace ui_fixture;

// Drives the whole main window over a small sample project and checks that the property panel, the
// toolbar and the canvas agree with the project model. A test opens a sample, selects a tree node,
// works a control as a user would, then compares the model object with what the widgets show. A
// region or program has to be selected before Panel() is used, because the region panel is made
// when one is first needed. The window belongs to the fixture as m_form, which the helpers
// dereference, so OpenSample() comes first in each test.
class PropertyPanelTest : public MainFormTest
{
protected:
    TMainForm &OpenSample(const TSampleProject &sample)
    {
        // The project has to be on disk and recorded as the last one before Form() is called,
        // since the window takes its project from there.
        const QString file = ProjectPath(QStringLiteral("panel.qdp"));
        WriteProject(file, sample);
        SetLastProject(file);
        return Form();
    }
    TRegionParamsPanel &Panel() { return *m_form->PropertyPanel().RegionParamsPanel(); }
    // Picks an item of a combo box with the keyboard.
    static void Pick(QComboBox *combo, int index)
    {
        combo->setFocus();
        combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so it
        // is sent by hand to reach handlers that listen for it.
        Q_EMIT combo->activated(index);
    }
    QToolButton *Button(const char *name) { return ui_fixture::FormButton(*m_form, QLatin1String(name)); }
};

// Where the region may go is the document's rule; the panel writes what is typed and then
// shows what the region kept.
TEST_F(PropertyPanelTest, RectangleEditsReachTheRegionAndThePanelShowsWhatItKept)
{
    TMainForm &form = OpenSample({{{{0}}}}); // 256 x 64
    Select(Node(0, 0, 0));
    TRegionInfo &region = *form.Screens()[0]->Programs()[0]->Regions()[0];
    ui_fixture::TypeNumber(Panel().edtRegionHeight, 40);
    EXPECT_EQ(region.GetHeight(), 40);
    EXPECT_TRUE(form.Modified());
    // Far wider than the board, so the region stops at 256. The edit must then be rewritten too,
    // instead of going on showing 9999.
    ui_fixture::TypeNumber(Panel().edtRegionWidth, 9999);
    EXPECT_EQ(region.GetWidth(), 256);
    EXPECT_EQ(Panel().edtRegionWidth->Value(), region.GetWidth());
    // The height is 40 by now, so the lowest place on a board 64 high is 64 - 40 = 24, and the
    // typed 50 comes back as 24. The result depends on the height having been typed first.
    ui_fixture::TypeNumber(Panel().edtRegionY, 50);
    EXPECT_EQ(region.GetY(), 24);
    EXPECT_EQ(Panel().edtRegionY->Value(), region.GetY());
}

TEST_F(PropertyPanelTest, PanelShowsTheGroupsOfTheRegionKind)
{
    // The numbers choose the region kinds: 0 is text, 4 is flash text and 2 is a clock.
    TMainForm &form = OpenSample({{{{0, 4, 2}}}});
    Select(Node(0, 0, 0)); // text
    EXPECT_TRUE(Panel().GroupBoxDisplayInfo->isVisibleTo(&form));
    EXPECT_TRUE(Panel().cmbDisplayMode->isVisibleTo(&form));
    // The mode list and the style list exclude each other: text has the first, flash text the
    // second.
    EXPECT_FALSE(Panel().cmbDisplayStyle->isVisibleTo(&form));
    EXPECT_TRUE(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionText"))->isVisibleTo(&form));
    EXPECT_EQ(Panel().PanelRegionInfo->width(), 432);
    Select(Node(0, 0, 1)); // flash text
    EXPECT_FALSE(Panel().cmbDisplayMode->isVisibleTo(&form));
    EXPECT_TRUE(Panel().cmbDisplayStyle->isVisibleTo(&form));
    EXPECT_TRUE(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionFlashText"))->isVisibleTo(&form));
    // The frame of the kind selected before has to go as well, or two option frames would stand in
    // the panel together.
    EXPECT_FALSE(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionText"))->isVisibleTo(&form));
    Select(Node(0, 0, 2)); // clock
    EXPECT_FALSE(Panel().GroupBoxDisplayInfo->isVisibleTo(&form));
    EXPECT_TRUE(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionClock"))->isVisibleTo(&form));
    // Compares pointers: the frame must be bound to the selected region itself, not to another
    // region with equal values.
    EXPECT_EQ(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionClock"))->RegionInfo(),
              form.Screens()[0]->Programs()[0]->Regions()[2]);
    // A program has no base information group, but it brings its own option frame and the
    // background frame, which is bound to the program, not to a region.
    Select(Node(0, 0)); // program
    EXPECT_FALSE(Panel().GroupBoxBaseInfo->isVisibleTo(&form));
    EXPECT_TRUE(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionProgram"))->isVisibleTo(&form));
    EXPECT_TRUE(Panel().PanelDynamicBackground->isVisibleTo(&form));
    EXPECT_EQ(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionDynamicBackground"))->ProgramInfo(),
              form.Screens()[0]->Programs()[0]);
}

TEST_F(PropertyPanelTest, ContinuousLeftIsOfferedForTheContinuousLeftEffectOnly)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0, 0));
    TRegionInfo &region = *form.Screens()[0]->Programs()[0]->Regions()[0];
    // Effect 3 is the one that offers the continuous left box, so it has to be picked before the
    // box can be clicked. Effect 6 below hides the box again.
    Pick(Panel().cmbDisplayMode, 3);
    EXPECT_EQ(region.DisplayInfo().GetModeIndex(), 3);
    EXPECT_TRUE(Panel().chkContinuousLeft->isVisibleTo(&form));
    QTest::mouseClick(Panel().chkContinuousLeft, Qt::LeftButton);
    EXPECT_TRUE(region.DisplayInfo().GetContinuousLeft());
    Pick(Panel().cmbDisplayMode, 6);
    EXPECT_FALSE(Panel().chkContinuousLeft->isVisibleTo(&form));
    // Speeds count from 1 and list items from 0, so item 9 is speed 10, and the last item, 19,
    // reads 20.
    Pick(Panel().cmbSpeed, 9);
    EXPECT_EQ(region.DisplayInfo().GetSpeed(), 10);
    EXPECT_EQ(Panel().cmbSpeed->itemText(0), QStringLiteral("1(最快)"));
    EXPECT_EQ(Panel().cmbSpeed->itemText(19), QStringLiteral("20(最慢)"));
}

TEST_F(PropertyPanelTest, BorderControlsWriteTheSelectedBorderAndEnableTogether)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0));
    TProgramInfo &program = *form.Screens()[0]->Programs()[0];
    // Taken while the border is still off, as the reference for the shrunken area below.
    const QRect before = program.GetInnerRect();
    EXPECT_FALSE(Panel().cmbFlashBorderSpeed->isEnabled());
    QTest::mouseClick(Panel().optFlashBorderFlashColor, Qt::LeftButton); // off: nothing to choose
    QTest::mouseClick(Panel().chkFlashBorderEnabled, Qt::LeftButton);
    EXPECT_TRUE(program.FlashBorder().Enabled());
    EXPECT_TRUE(Panel().cmbFlashBorderSpeed->isEnabled());
    Pick(Panel().cmbFlashBorderOneColor, 20);
    // The border keeps a style and an index within it; a pick from the one colour list sets both,
    // here style 1 and index 20.
    EXPECT_EQ(program.FlashBorder().Style(), 1);
    EXPECT_EQ(program.FlashBorder().StyleIndex(), 20);
    // The canvas lays the shown program's regions out again inside the border.
    const int thickness = program.FlashBorder().GetThickness();
    // With a thickness of 0 the inner rectangle would not change and the comparisons below would
    // prove nothing.
    ASSERT_GT(thickness, 0);
    // Each side moves inwards by the thickness: a border of 2 on an area of 256 x 64 would leave
    // 252 x 60 at (2, 2).
    EXPECT_EQ(program.GetInnerRect(), before.adjusted(thickness, thickness, -thickness, -thickness));
    EXPECT_EQ(program.Regions()[0]->BoundingRect(), program.GetInnerRect());
    Pick(Panel().cmbFlashBorderDirection, 4);
    EXPECT_EQ(program.FlashBorder().Direction(), 4);
    EXPECT_EQ(Panel().cmbFlashBorderDirection->toolTip(), QStringLiteral("闪烁+顺时针转动"));
    // A region shows its own border again.
    Select(Node(0, 0, 0));
    // The program's border is still on here, so an unchecked box shows that the panel was filled
    // again from the region, and the lists are disabled along with it.
    EXPECT_FALSE(Panel().chkFlashBorderEnabled->isChecked());
    EXPECT_FALSE(Panel().cmbFlashBorderOneColor->isEnabled());
}

TEST_F(PropertyPanelTest, PageIndicatorShowsPageAndCount)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0, 0));
    auto *label = form.findChild<QLabel *>(QStringLiteral("LabelRegionPageInfos"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("第1页 / 共1页"));
    Select(Node(0));
    // A screen node has no pages: the text is cleared and the holder shrinks to width 0, so it
    // takes no room.
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("PanelRegionPageInfos"))->width(), 0);
}

TEST_F(PropertyPanelTest, ZoomStaysBetweenOneAndFour)
{
    TMainForm &form = OpenSample({{{{0}}}});
    TFrameMonitor &frame = *form.MonitorFrame();
    // Zoom in lowers the factor and zoom out raises it. At 1, the lower end, this click changes
    // nothing.
    QTest::mouseClick(Button("ToolButtonZoomIn"), Qt::LeftButton);
    EXPECT_EQ(frame.Zoom(), 1);
    // Five clicks from 1 would reach 6; the factor stops at 4, which makes the 256 x 64 board 1024
    // x 256.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(Button("ToolButtonZoomOut"), Qt::LeftButton);
    EXPECT_EQ(frame.Zoom(), 4);
    EXPECT_EQ(frame.PanelProgramMonitor()->size(), QSize(1024, 256));
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions()[0]->Zoom(), 4);
    QTest::mouseClick(Button("ToolButtonZoomInit"), Qt::LeftButton);
    EXPECT_EQ(frame.Zoom(), 1);
}

TEST_F(PropertyPanelTest, EveryRegionKeepsItsPlaceAndSizeAtEveryZoom)
{
    TMainForm &form = OpenSample({{{{0, 1, 2}}}});
    TProgramInfo &program = *form.Screens()[0]->Programs()[0];
    // Side by side, one lower on the board and one at its bottom right corner.
    const QRect places[] = {QRect(0, 0, 64, 32), QRect(70, 30, 40, 34), QRect(200, 40, 56, 24)};
    for (int i = 0; i < 3; ++i) {
        TRegionBaseInfo &base = program.Regions()[i]->BaseInfo();
        // The size first: a place is kept inside the board for the size of the moment.
        base.SetWidth(places[i].width());
        base.SetHeight(places[i].height());
        // With the width already 40, X may go up to 256 - 40 = 216, so 70 is kept. At a width of
        // 256 only X 0 would fit.
        base.SetX(places[i].x());
        base.SetY(places[i].y());
        // The model may adjust what it is given, so the places are confirmed before the canvas is
        // measured against them. The last one ends exactly at the corner: 200 + 56 = 256 and 40 +
        // 24 = 64.
        ASSERT_EQ(QRect(base.X(), base.Y(), base.Width(), base.Height()), places[i]) << i;
    }
    TFrameMonitor &frame = *form.MonitorFrame();
    const auto check = [&](int zoom) {
        // Adds the zoom to each failure message, since the same checks run for many zooms. A
        // failed ASSERT leaves only this lambda, and the test goes on to the next zoom.
        SCOPED_TRACE(zoom);
        ASSERT_EQ(frame.Zoom(), zoom);
        QWidget *area = frame.CanvasOf(&program);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->size(), QSize(256, 64) * zoom) << "the program area grows with the zoom";
        for (int i = 0; i < 3; ++i) {
            QWidget *canvas = frame.CanvasOf(program.Regions()[i]);
            ASSERT_NE(canvas, nullptr);
            // Place and size are both multiplied: at zoom 3 the second region, 40 x 34 at (70,
            // 30), is expected as 120 x 102 at (210, 90).
            const QRect expected(places[i].topLeft() * zoom, places[i].size() * zoom);
            EXPECT_EQ(canvas->geometry(), expected) << i;
            EXPECT_TRUE(canvas->isVisibleTo(area)) << i;
            EXPECT_TRUE(area->rect().contains(canvas->geometry())) << i;
        }
    };
    check(1);
    for (int zoom = 2; zoom <= 4; ++zoom) {
        QTest::mouseClick(Button("ToolButtonZoomOut"), Qt::LeftButton);
        check(zoom);
    }
    // The way back is checked step by step too, so a canvas that grows correctly but shrinks
    // wrongly is caught.
    for (int zoom = 3; zoom >= 1; --zoom) {
        QTest::mouseClick(Button("ToolButtonZoomIn"), Qt::LeftButton);
        check(zoom);
    }
    // Up to 3 and then straight to 1, a jump that the single steps above do not make.
    QTest::mouseClick(Button("ToolButtonZoomOut"), Qt::LeftButton);
    QTest::mouseClick(Button("ToolButtonZoomOut"), Qt::LeftButton);
    QTest::mouseClick(Button("ToolButtonZoomInit"), Qt::LeftButton);
    check(1);
}

TEST_F(PropertyPanelTest, AlignButtonsMoveTheSelectedRegionToTheEdges)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0, 0));
    TRegionInfo &region = *form.Screens()[0]->Programs()[0]->Regions()[0];
    QTest::mouseClick(Button("ToolButtonRegionRight"), Qt::LeftButton);
    QTest::mouseClick(Button("ToolButtonRegionBottom"), Qt::LeftButton);
    EXPECT_EQ(region.GetX() + region.GetWidth(), 256);
    EXPECT_EQ(region.GetY() + region.GetHeight(), 64);
    // The move came from a toolbar button, not from the panel, so the edit has to be refreshed
    // from the region.
    EXPECT_EQ(Panel().edtRegionX->Value(), region.GetX());
    QTest::mouseClick(Button("ToolButtonRegionLeft"), Qt::LeftButton);
    QTest::mouseClick(Button("ToolButtonRegionTop"), Qt::LeftButton);
    EXPECT_EQ(region.GetX(), 0);
    EXPECT_EQ(region.GetY(), 0);
}

TEST_F(PropertyPanelTest, PreviewLocksEditingUntilItStops)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0, 0, 0));
    // The same action starts and stops the preview, so it is triggered again below to unlock the
    // window.
    Trigger("ActionPreview");
    ASSERT_TRUE(form.CurrentScreen()->Previewing());
    EXPECT_FALSE(form.menuBar()->isEnabled());
    EXPECT_FALSE(Button("ToolButtonAddText")->isEnabled());
    EXPECT_FALSE(Button("ToolButtonRegionLeft")->isEnabled());
    // The preview button must stay usable or the preview could not be stopped from the toolbar;
    // zooming stays available as well.
    EXPECT_TRUE(Button("ToolButtonPreview")->isEnabled());
    EXPECT_TRUE(Button("ToolButtonZoomOut")->isEnabled());
    EXPECT_EQ(Button("ToolButtonPreview")->text(), QStringLiteral("停止"));
    // Shortcuts of locked actions do nothing.
    Trigger("ActionAddText");
    Trigger("ActionAddProgram");
    Trigger("ActionShowDialogAbout");
    EXPECT_EQ(form.Screens()[0]->Programs().Count(), 1);
    EXPECT_EQ(form.Screens()[0]->Programs()[0]->Regions().Count(), 1);
    // Called directly, past the disabled action, so the refusal has to come from the method
    // itself.
    EXPECT_FALSE(form.ActionSaveProjectExecute());
    Trigger("ActionPreview");
    EXPECT_FALSE(form.CurrentScreen()->Previewing());
    EXPECT_TRUE(form.menuBar()->isEnabled());
    EXPECT_TRUE(Button("ToolButtonAddText")->isEnabled());
    EXPECT_TRUE(Button("ToolButtonSend")->isEnabled());
    // Unlocking gives each action the state it should have instead of switching everything on.
    EXPECT_FALSE(form.Action(QStringLiteral("ActionModifyCardIp"))->isEnabled()) << "an action still off stays off";
    EXPECT_EQ(Button("ToolButtonPreview")->text(), QStringLiteral("预览"));
}

TEST_F(PropertyPanelTest, AddActionsFollowTheCardModel)
{
    TSampleProject sample{{{{0}}}};
    // The model is part of the project file, so it is set before OpenSample() writes it.
    sample.Model = QStringLiteral("Corvel"); // no dials, no animated backgrounds
    TMainForm &form = OpenSample(sample);
    Select(Node(0));
    EXPECT_FALSE(form.Action(QStringLiteral("ActionAddWatch"))->isEnabled());
    EXPECT_FALSE(form.Action(QStringLiteral("ActionAddAmimateBackground"))->isEnabled());
    // Text stays available, which shows that only what the card lacks is switched off.
    EXPECT_TRUE(form.Action(QStringLiteral("ActionAddText"))->isEnabled());
    EXPECT_FALSE(Button("ToolButtonAddWatch")->isEnabled());
}

TEST_F(PropertyPanelTest, ScreenInformationShowsTheSelectedScreen)
{
    TMainForm &form = OpenSample({{{{0}}}});
    Select(Node(0));
    EXPECT_TRUE(form.PropertyPanel().MonitorParams().isVisibleTo(&form));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("txtCardModel"))->text(), QStringLiteral("Dravin"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("txtMonitorWidth"))->text(), QStringLiteral("256"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("txtMonitorHeight"))->text(), QStringLiteral("64"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("txtMonitorColorMode"))->text(), QStringLiteral("单基色"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("txtMonitorConnectMode"))->text(), QStringLiteral("串口"));
}

TEST_F(PropertyPanelTest, TheWindowGoesWhileASpinEditOfThePanelHasFocus)
{
    // Destroyed while an edit of the region panel has focus and a typed value: the edit
    // lost its focus when the window's children went and committed into the half-gone
    // window (an ASan run of the window tests found it).
    OpenSample({{{{0}}}});
    // Keyboard focus is only given inside an active window, so the test waits for activation
    // before it focuses the edit.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    Select(Node(0, 0, 0));
    QLineEdit *edit = Panel().edtRegionWidth->Edit();
    edit->setFocus();
    // No Return follows, so the typed digit is still uncommitted when the window goes.
    QTest::keyClicks(edit, QStringLiteral("7"));
    ASSERT_TRUE(edit->hasFocus());
    // QPointer turns null when its object is destroyed, so the edit can be asked about after the
    // window is gone.
    QPointer<QLineEdit> watched(edit);
    // Destroys the window at the very moment under test. Panel() and Button() must not be called
    // after this, as m_form is empty.
    m_form.reset();
    EXPECT_TRUE(watched.isNull());
}
