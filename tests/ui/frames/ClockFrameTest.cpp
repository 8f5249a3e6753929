// The clock and dial frames: loading shows the region and writes nothing; each control
// writes exactly its own field and redraws the canvas.
#include "FrameTestFixture.h"

#include "../../cardfiles/CardWordsPicture.h"
#include "clock/uClockMatrix.h"
#include "clock/uClockTextMaker.h"
#include "controls/uEasyColorComboBox.h"
#include "frames/uFontControls.h"
#include "frames/uFrameOptionClock.h"
#include "frames/uFrameOptionWatch.h"
#include "regions/uTimerRegionInfo.h"
#include "regionfiles/uClockACFBinaryFile.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>

using namespace frame_test;

namespace {

// Turns the settings that the clock and the dial share into names and texts, so that two snapshots
// can be compared field by field. The four label offsets form one entry, TextRect, so any of them
// changing counts as one changed field.
TFields CommonFields(const TTimerRegionInfo &r)
{
    const TRegionFont &f = r.Font();
    return {{QStringLiteral("TimeDeltAhead"), Text(r.TimeDeltAhead())},
            {QStringLiteral("TimeDeltHours"), Text(r.TimeDeltHours())},
            {QStringLiteral("TimeDeltMinutes"), Text(r.TimeDeltMinutes())},
            {QStringLiteral("EnabledText"), Text(r.EnabledText())},
            {QStringLiteral("Text"), r.Text()},
            {QStringLiteral("TextRect"), QStringLiteral("%1,%2,%3,%4")
                                             .arg(r.TextLeft())
                                             .arg(r.TextTop())
                                             .arg(r.TextRight())
                                             .arg(r.TextBottom())},
            {QStringLiteral("Font.Name"), f.Name},
            {QStringLiteral("Font.Size"), Text(f.Size)},
            {QStringLiteral("Font.Color"), Text(f.Color)},
            {QStringLiteral("Font.Bold"), Text(f.Bold)},
            {QStringLiteral("Font.Italic"), Text(f.Italic)},
            {QStringLiteral("Font.Underline"), Text(f.Underline)}};
}

// Adds the settings only the clock has to the shared ones. A format's text and its list index are
// separate entries, so a pick that changes both must name both.
TFields ClockFields(const TClockRegionInfo &r)
{
    TFields fields = CommonFields(r);
    fields.insert({{QStringLiteral("MultiLine"), Text(r.MultiLine())},
                   {QStringLiteral("FieldSpace"), Text(r.FieldSpace())},
                   {QStringLiteral("DateWeekExchange"), Text(r.DateWeekExchange())},
                   {QStringLiteral("ShowDate"), Text(r.ShowDate())},
                   {QStringLiteral("DateFormat"), r.DateFormat()},
                   {QStringLiteral("DateFormatIndex"), Text(r.DateFormatIndex())},
                   {QStringLiteral("DateColor"), Text(r.DateColor())},
                   {QStringLiteral("ShowWeek"), Text(r.ShowWeek())},
                   {QStringLiteral("WeekFormat"), Text(r.WeekFormat())},
                   {QStringLiteral("WeekColor"), Text(r.WeekColor())},
                   {QStringLiteral("ShowTime"), Text(r.ShowTime())},
                   {QStringLiteral("TimeFormat"), r.TimeFormat()},
                   {QStringLiteral("TimeFormatIndex"), Text(r.TimeFormatIndex())},
                   {QStringLiteral("TimeColor"), Text(r.TimeColor())}});
    return fields;
}

TFields WatchFields(const TWatchRegionInfo &r)
{
    TFields fields = CommonFields(r);
    fields[QStringLiteral("Style")] = Text(r.Style());
    // The pairs refer to the pens inside the region without copying them; they are used up before
    // the function returns.
    const std::pair<const char *, const TWatchPen &> pens[] = {
        {"HourTick", r.HourTick()},
        {"Tick369", r.Tick369()},
        {"MinuteTick", r.MinuteTick()},
        {"HourHand", r.HourHand()},
        {"MinuteHand", r.MinuteHand()},
        {"SecondHand", r.SecondHand()}};
    // Width and colour share one entry, such as 5 and the colour text joined by a slash, so
    // changing either one counts as a change of that pen.
    for (const auto &[name, pen] : pens)
        fields[QLatin1String(name)] = QStringLiteral("%1/%2").arg(pen.Width).arg(Text(pen.Color));
    return fields;
}

// One user action and the fields it must change (and nothing else).
struct TStep
{
    // Printed with a failure to tell which step it was.
    const char *What;
    std::function<void()> Act;
    // Names as in the snapshots; one missing and one too many both fail the step.
    QStringList Fields;
    // False leaves out the picture check for a step whose effect cannot be seen; it does not
    // demand that the canvas stays the same.
    bool CanvasChanges = true;
};

} // namespace

class ClockFrameTest : public FrameTest
{
protected:
    // An unchecked cast: it holds only when the test opened region kind 2. Watch needs kind 3 in
    // the same way.
    TClockRegionInfo &Clock() { return static_cast<TClockRegionInfo &>(Region(0)); }
    TWatchRegionInfo &Watch() { return static_cast<TWatchRegionInfo &>(Region(0)); }

    // Does the steps in order on one region, so each starts from what the previous ones left. The
    // fields function is passed in because the clock and the dial have different snapshots.
    template <typename R>
    void RunSteps(R &region, TFields (*fields)(const R &), const std::vector<TStep> &steps)
    {
        for (const TStep &step : steps) {
            const TFields before = fields(region);
            const QImage canvas = Canvas(region);
            step.Act();
            // Lets queued updates finish before the fields and the canvas are compared with the
            // state before the step.
            QCoreApplication::processEvents();
            EXPECT_EQ(Names(ChangedFields(before, fields(region))), Names(step.Fields)) << step.What;
            if (step.CanvasChanges) {
                EXPECT_NE(Canvas(region), canvas) << step.What << ": the canvas did not follow";
            }
        }
        // Asked once after all steps, so it shows that the edits marked the form, not which of
        // them did.
        EXPECT_TRUE(m_form->Modified());
    }
};

TEST_F(ClockFrameTest, LoadingShowsTheClockAndWritesNothing)
{
    OpenRegions({2}, [](TLedFactory &screen) {
        auto &clock = static_cast<TClockRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        clock.SetMultiLine(false);
        clock.SetFieldSpace(7);
        clock.SetDateWeekExchange(true);
        // The hidden date is what the disabled format and colour lists below depend on.
        clock.SetShowDate(false);
        clock.SetDateFormat(QStringLiteral("YYYY年MM月DD日"));
        // The index is stored beside the text, so both are set to agree: item 3 of the list is
        // this format.
        clock.SetDateFormatIndexField(3);
        clock.SetWeekFormat(2);
        clock.SetWeekColor(Lime);
        clock.SetTimeFormat(QStringLiteral("HH:MM"));
        clock.SetTimeColor(Yellow);
        clock.SetTimeDeltAhead(false);
        clock.SetTimeDeltHours(8);
        clock.SetTimeDeltMinutes(15);
        clock.SetEnabledText(true);
        clock.SetText(QStringLiteral("北京"));
        TRegionFont font = clock.Font();
        font.Bold = true;
        font.Size = 16;
        clock.SetFont(font);
    });
    // Taken before the region is selected, because selecting it fills the controls, and that
    // filling must not write back.
    const TFields stored = ClockFields(Clock());
    Select(Node(0, 0, 0));
    auto &frame = Frame<TFrameOptionClock>("frmOptionClock");
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.optOneLine->isChecked());
    EXPECT_EQ(frame.edtFieldSpace->Value(), 7);
    EXPECT_TRUE(frame.chkDateWeekExchange->isChecked());
    EXPECT_FALSE(frame.chkShowDate->isChecked());
    EXPECT_EQ(frame.cmbDateFormat->currentIndex(), 3);
    EXPECT_FALSE(frame.cmbDateFormat->isEnabled()) << "a hidden date part disables its lists on load";
    EXPECT_FALSE(frame.cmbDateColor->isEnabled());
    EXPECT_EQ(frame.cmbWeekFormat->currentIndex(), 2);
    EXPECT_EQ(frame.cmbWeekColor->GetSelectedColor(), Lime);
    EXPECT_EQ(frame.cmbTimeFormat->currentText(), QStringLiteral("HH:MM"));
    EXPECT_EQ(frame.cmbTimeColor->GetSelectedColor(), Yellow);
    // The first item stands for behind, matching the false given to TimeDeltAhead above.
    EXPECT_EQ(frame.cmbDeltType->currentIndex(), 0);
    EXPECT_EQ(frame.cmbDeltHour->currentText(), QStringLiteral("8"));
    EXPECT_EQ(frame.cmbDeltMinute->currentText(), QStringLiteral("15"));
    EXPECT_TRUE(frame.chkEnabledText->isChecked());
    EXPECT_EQ(frame.edtText->text(), QStringLiteral("北京"));
    EXPECT_TRUE(frame.edtText->isEnabled());
    EXPECT_EQ(frame.FontControls->cmbFontSize->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(frame.FontControls->ToolButtonBold->isChecked());
    EXPECT_FALSE(frame.FontControls->ToolButtonItalic->isChecked());
    // Filling a control can look like a user's change to its handler; equal fields and an
    // unmodified form show that loading is kept apart from editing.
    EXPECT_EQ(ClockFields(Clock()), stored);
    EXPECT_FALSE(m_form->Modified());
}

TEST_F(ClockFrameTest, EachClockControlWritesItsOwnField)
{
    // As wide as the screen, so that every part stays in view on one line.
    OpenRegions({2}, [](TLedFactory &screen) { screen.Programs()[0]->Regions()[0]->BaseInfo().SetWidth(256); });
    // The order of the steps below matters: the label gets its text before its colour, so the
    // colour can be seen, and week and date go off last, since a hidden part would not show a new
    // format or colour.
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionClock>("frmOptionClock");
    TFontControls &font = *f.FontControls;
    // clang-format off
    RunSteps<TClockRegionInfo>(
        Clock(), ClockFields,
        {
            {"one line", [&] { Click(f.optOneLine); }, {QStringLiteral("MultiLine")}},
            {"spacing arrow", [&] { Arrow(f.edtFieldSpace, true, 3); }, {QStringLiteral("FieldSpace")}},
            // The label leads the line, where it is always in view.
            {"label on", [&] { Click(f.chkEnabledText); }, {QStringLiteral("EnabledText")}, false},
            {"label text", [&] { TypeInto(f.edtText, QStringLiteral("AB")); }, {QStringLiteral("Text")}},
            {"label colour", [&] { Pick(font.cmbFontColor, 2); }, {QStringLiteral("Font.Color")}},
            {"week before date", [&] { Click(f.chkDateWeekExchange); }, {QStringLiteral("DateWeekExchange")}},
            {"date format", [&] { Pick(f.cmbDateFormat, 3); },
             {QStringLiteral("DateFormat"), QStringLiteral("DateFormatIndex")}},
            {"week format", [&] { Pick(f.cmbWeekFormat, 2); }, {QStringLiteral("WeekFormat")}},
            {"time format", [&] { Pick(f.cmbTimeFormat, 1); },
             {QStringLiteral("TimeFormat"), QStringLiteral("TimeFormatIndex")}},
            {"date colour", [&] { Pick(f.cmbDateColor, 1); }, {QStringLiteral("DateColor")}},
            {"week colour", [&] { Pick(f.cmbWeekColor, 2); }, {QStringLiteral("WeekColor")}},
            {"time colour", [&] { Pick(f.cmbTimeColor, 1); }, {QStringLiteral("TimeColor")}},
            {"hours ahead", [&] { Pick(f.cmbDeltHour, 8); }, {QStringLiteral("TimeDeltHours")}},
            {"behind", [&] { Pick(f.cmbDeltType, 0); }, {QStringLiteral("TimeDeltAhead")}},
            {"minutes", [&] { Pick(f.cmbDeltMinute, 30); }, {QStringLiteral("TimeDeltMinutes")}},
            {"bold", [&] { Click(font.ToolButtonBold); }, {QStringLiteral("Font.Bold")}},
            {"italic", [&] { Click(font.ToolButtonItalic); }, {QStringLiteral("Font.Italic")}},
            {"size", [&] { Pick(font.cmbFontSize, 11); }, {QStringLiteral("Font.Size")}},
            {"several lines", [&] { Click(f.optMultiLine); }, {QStringLiteral("MultiLine")}},
            {"week off", [&] { Click(f.chkShowWeek); }, {QStringLiteral("ShowWeek")}},
            {"date off", [&] { Click(f.chkShowDate); }, {QStringLiteral("ShowDate")}},
        });
    // clang-format on
    EXPECT_EQ(Clock().DateFormat(), QStringLiteral("YYYY年MM月DD日"));
    // Picking item 3 has to store the format's text and its index together.
    EXPECT_EQ(Clock().DateFormatIndex(), 3);
    EXPECT_EQ(Clock().TimeFormat(), QStringLiteral("HH:MM"));
    // Set by picking the first item of the direction list.
    EXPECT_FALSE(Clock().TimeDeltAhead());
    EXPECT_EQ(Clock().TimeDeltMinutes(), 30);
    // Item 11 of the size list is 16 points: the stored value is the size, not the list position.
    EXPECT_EQ(Clock().Font().Size, 16);
    EXPECT_EQ(Clock().Text(), QStringLiteral("AB"));
    // Unticking a part disables its lists at once.
    EXPECT_FALSE(f.cmbDateFormat->isEnabled());
    // Only the lists of the hidden date are off; the time is still shown and keeps its list.
    EXPECT_FALSE(f.cmbDateColor->isEnabled());
    EXPECT_TRUE(f.cmbTimeFormat->isEnabled());
}

TEST_F(ClockFrameTest, AFormatNotInTheListShowsNoItemAndStays)
{
    OpenRegions({2}, [](TLedFactory &screen) {
        auto &clock = static_cast<TClockRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        // This format and the time format below are in neither list, as a project might bring
        // them.
        clock.SetDateFormat(QStringLiteral("DD.MM.YYYY"));
        clock.SetTimeFormat(QStringLiteral("HH.MM"));
    });
    Select(Node(0, 0, 0));
    auto &frame = Frame<TFrameOptionClock>("frmOptionClock");
    // Qt uses -1 for no selected item. If loading wrote that state back, the stored text would be
    // lost.
    EXPECT_EQ(frame.cmbDateFormat->currentIndex(), -1);
    EXPECT_EQ(frame.cmbTimeFormat->currentIndex(), -1);
    EXPECT_EQ(Clock().DateFormat(), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(Clock().TimeFormat(), QStringLiteral("HH.MM"));
    EXPECT_FALSE(m_form->Modified());
}

TEST_F(ClockFrameTest, PartsInTheirColoursReachTheRegionFile)
{
    OpenRegions({2}, [](TLedFactory &screen) {
        screen.Programs()[0]->Regions()[0]->BaseInfo().SetWidth(256);
    });
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionClock>("frmOptionClock");
    Pick(f.FontControls->cmbFontSize, 4); // 9 points: label, date, week and time stacked fit 64 rows
    Pick(f.cmbDateFormat, 3);             // YYYY年MM月DD日
    Pick(f.cmbDateColor, 1);              // yellow
    Pick(f.cmbWeekColor, 2);              // lime
    Click(f.chkEnabledText);              // the label in the font colour, red
    TypeInto(f.edtText, QStringLiteral("京"));
    // The red count below includes the colons, which are drawn in the time colour, so the test
    // depends on that colour being red.
    ASSERT_EQ(Clock().TimeColor(), Red);

    // Builds the region file directly from the edited clock. The black background keeps unlit
    // pixels out of the colour counts.
    ClockMatrix builder;
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    builder.SetParameters(context);
    // A fixed date and time makes the file the same on every run.
    const auto info = builder.MakeClock(Clock(), 2, QDateTime(QDate(2024, 5, 17), QTime(7, 36, 9)));
    const QByteArray bytes = ClockACFBinaryFile(*info).ToBytes();
    // The 32-bit values at offsets 20 and 64 bound the slice that holds the still picture; half
    // its length in bytes is the number of 16-bit words handed to the picture reader.
    const qsizetype still = U32(bytes, 20);
    const QImage picture = CardWordsPicture(FileWords(bytes, still, (U32(bytes, 64) - still) / 2), 256, 64, 2);
    // Counts the pixels a text lights in the clock's font. Drawing in red does not tie the number
    // to one colour, since every pixel that is not black counts.
    const auto lit = [&](const QString &text) {
        const TLedBitmap glyphs =
            ClockMaker::MakeTextBitmap(Clock().Font(), Red, text, TColorFilterOptions::Disabled());
        int n = 0;
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < glyphs.width(); ++x)
                n += glyphs.pixel(x, y) != 0xFF000000u;
        return n;
    };
    // Counts pixels of exactly this colour. Glyphs that do not overlap light the same number
    // wherever they stand, so the counts can be compared without knowing the layout.
    const auto count = [&](QRgb colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) == colour;
        return n;
    };
    // The still picture has the fixed characters but not the changing digits, so the red pixels
    // are those of the label and of two colons.
    EXPECT_EQ(count(0xFFFF0000u), lit(QStringLiteral("京")) + 2 * lit(QStringLiteral(":"))) << "label and colons red";
    EXPECT_EQ(count(0xFFFFFF00u), lit(QStringLiteral("年")) + lit(QStringLiteral("月")) + lit(QStringLiteral("日")))
        << "date separators yellow";
    // The character that names the day changes and is missing from the still picture; only the two
    // in front of it are counted.
    EXPECT_EQ(count(0xFF00FF00u), lit(QStringLiteral("星")) + lit(QStringLiteral("期"))) << "week day lime";
}

TEST_F(ClockFrameTest, LoadingShowsTheDialAndWritesNothing)
{
    // Region kind 3 is the dial. The first and the last pen get values of their own, so a shifted
    // order of the pen lines would show.
    OpenRegions({3}, [](TLedFactory &screen) {
        auto &dial = static_cast<TWatchRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        dial.SetHourTick({5, Yellow});
        dial.SetSecondHand({1, Lime});
        dial.SetTextRect(2, 0, 0, 1);
    });
    const TFields stored = WatchFields(Watch());
    Select(Node(0, 0, 0));
    auto &frame = Frame<TFrameOptionWatch>("frmOptionWatch");
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.PenLines()[0].Width->Value(), 5);
    EXPECT_EQ(frame.PenLines()[0].Color->GetSelectedColor(), Yellow);
    EXPECT_EQ(frame.PenLines()[5].Width->Value(), 1);
    EXPECT_EQ(frame.PenLines()[5].Color->GetSelectedColor(), Lime);
    // The style was not set above, so the list shows its first item.
    EXPECT_EQ(frame.cmbStyle->currentIndex(), 0);
    // Without the label its edit, colour and the five move buttons are off.
    for (QWidget *control : std::initializer_list<QWidget *>{frame.edtText, frame.FontControls->cmbFontColor,
                                                             frame.btnTextLeft, frame.btnTextDown, frame.btnTextUp,
                                                             frame.btnTextRight, frame.btnTextCenter})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(WatchFields(Watch()), stored);
    EXPECT_FALSE(m_form->Modified());
}

TEST_F(ClockFrameTest, EachDialControlWritesItsOwnPen)
{
    OpenRegions({3});
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionWatch>("frmOptionWatch");
    // In the order of the frame's pen lines; the names are also the keys of the dial's snapshot.
    const char *pens[] = {"HourTick", "Tick369", "MinuteTick", "HourHand", "MinuteHand", "SecondHand"};
    // Each pen gives two steps, first width and then colour. The colour pick is 1 plus the current
    // index modulo 2: 0 goes to 1, 1 to 2 and 2 to 1, so it always differs from the current one.
    std::vector<TStep> steps;
    for (int i = 0; i < TFrameOptionWatch::PenCount; ++i) {
        // The steps capture a copy of this line, not the reference, because they run after the
        // loop has ended.
        const TFrameOptionWatch::TPenLine &line = f.PenLines()[static_cast<std::size_t>(i)];
        // The minute ticks and the second hand, whose width limit is 1. The direction is chosen
        // when the step runs, from the width shown then.
        const bool thin = i == 2 || i == 5;
        // The thin pens start at their limit or below it: step down from 1, up from 0.
        steps.push_back({pens[i],
                         [line, thin] { Arrow(line.Width, !thin || line.Width->Value() == 0); },
                         {QLatin1String(pens[i])}});
        // The second hand is stepped down to width 0 above: its new colour shows nowhere.
        steps.push_back({pens[i],
                         [line] { Pick(line.Color, 1 + line.Color->currentIndex() % 2); },
                         {QLatin1String(pens[i])},
                         i != 5});
    }
    // Ticking the label changes its flag alone; the text step after it is the one that must show
    // on the canvas.
    steps.push_back({"label on", [&] { Click(f.chkEnabledText); }, {QStringLiteral("EnabledText")}, false});
    steps.push_back({"label text", [&] { TypeInto(f.edtText, QStringLiteral("XY")); }, {QStringLiteral("Text")}});
    RunSteps<TWatchRegionInfo>(Watch(), WatchFields, steps);
}

TEST_F(ClockFrameTest, PenWidthsStopAtTheirLimits)
{
    OpenRegions({3});
    Select(Node(0, 0, 0));
    auto &frame = Frame<TFrameOptionWatch>("frmOptionWatch");
    // In pen-line order; the two entries of 1 are the minute ticks and the second hand.
    const int limits[] = {9, 9, 1, 9, 9, 1};
    // Pointers to the getters in the same order as the limits, so that one index picks the line,
    // its limit and the stored pen.
    const TWatchPen &(TWatchRegionInfo::*pens[])() const = {
        &TWatchRegionInfo::HourTick, &TWatchRegionInfo::Tick369, &TWatchRegionInfo::MinuteTick,
        &TWatchRegionInfo::HourHand, &TWatchRegionInfo::MinuteHand, &TWatchRegionInfo::SecondHand};
    for (int i = 0; i < TFrameOptionWatch::PenCount; ++i) {
        TEasySpinEdit *width = frame.PenLines()[static_cast<std::size_t>(i)].Width;
        // Twelve steps are more than the widest range of 0 to 9, so the value must stop at its
        // limit from any start.
        Arrow(width, true, 12);
        EXPECT_EQ((Watch().*pens[i])().Width, limits[i]) << i;
        // From 9 or from 1, twelve steps down have to stop at 0 and not go negative.
        Arrow(width, false, 12);
        EXPECT_EQ((Watch().*pens[i])().Width, 0) << i;
        // A typed width over the limit is refused.
        TypeInto(width->Edit(), QStringLiteral("12"));
        // Tab leaves the field and ends the typing, so a late acceptance of 12 would be caught as
        // well.
        QTest::keyClick(width->Edit(), Qt::Key_Tab);
        // Only the limit is required here; which width remains after the refused 12 is left open.
        EXPECT_LE((Watch().*pens[i])().Width, limits[i]) << i;
    }
}

TEST_F(ClockFrameTest, LabelButtonsMoveTheDialLabelByTheirSides)
{
    OpenRegions({3});
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionWatch>("frmOptionWatch");
    // The move buttons are off without the label, so it has to be ticked before any of them is
    // clicked.
    Click(f.chkEnabledText);
    TypeInto(f.edtText, QStringLiteral("QD"));
    // Reference picture with the text in place and no button clicked yet.
    const QImage centred = Canvas(Watch());
    for (int i = 0; i < 3; ++i)
        Click(f.btnTextLeft);
    // Three clicks left and one right are counted on their own sides; they do not cancel each
    // other in the stored values.
    Click(f.btnTextRight);
    // Each side's offset counts its clicks: the label sits (right - left) = 2 pixels left.
    EXPECT_EQ(Watch().TextLeft(), 3);
    EXPECT_EQ(Watch().TextRight(), 1);
    EXPECT_EQ(Watch().TextRight() - Watch().TextLeft(), -2);
    // One click up and two down leave bottom minus top at 2 - 1 = 1, one pixel down.
    Click(f.btnTextUp);
    Click(f.btnTextDown);
    Click(f.btnTextDown);
    EXPECT_EQ(Watch().TextBottom() - Watch().TextTop(), 1);
    EXPECT_NE(Canvas(Watch()), centred);
    // Centring sets all four counts back to 0, not just the differences between opposite sides.
    Click(f.btnTextCenter);
    EXPECT_EQ(CommonFields(Watch())[QStringLiteral("TextRect")], QStringLiteral("0,0,0,0"));
    // Unticking the label turns the buttons off again.
    Click(f.chkEnabledText);
    EXPECT_FALSE(f.btnTextLeft->isEnabled());
    EXPECT_FALSE(f.edtText->isEnabled());
}
