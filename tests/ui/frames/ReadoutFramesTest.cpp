// The flash-text, timing and temperature frames.
#include "FrameTestFixture.h"

#include "controls/uEasyColorComboBox.h"
#include "controls/uEasySpinFloatEdit.h"
#include "frames/uFontControls.h"
#include "frames/uFrameControls.h"
#include "frames/uFrameOptionFlashText.h"
#include "frames/uFrameOptionTempreture.h"
#include "frames/uFrameOptionTiming.h"
#include "frames/uReadoutControls.h"
#include "regions/uFlashTextRegionInfo.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "uDateTimeText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTimeEdit>

using namespace frame_test;

namespace {

// Flattens the settings that timing and temperature regions share into named text values, so two
// snapshots can be compared field by field. It is a template because it needs nothing but the
// getters called here. A setting missing from this list can change without ExpectOnly noticing, so
// a new shared setting belongs here too.
template <typename R> TFields ReadoutFields(const R &r)
{
    const TRegionFont &f = r.Font();
    return {{QStringLiteral("EnabledText"), Text(r.EnabledText())},
            {QStringLiteral("Text"), r.Text()},
            {QStringLiteral("TwoLine"), Text(r.TwoLine())},
            {QStringLiteral("Mode"), Text(r.Mode())},
            {QStringLiteral("NumberColor"), Text(r.NumberColor())},
            {QStringLiteral("UnitColor"), Text(r.UnitColor())},
            {QStringLiteral("Font.Name"), f.Name},
            {QStringLiteral("Font.Size"), Text(f.Size)},
            {QStringLiteral("Font.Color"), Text(f.Color)},
            {QStringLiteral("Font.Bold"), Text(f.Bold)},
            {QStringLiteral("Font.Italic"), Text(f.Italic)},
            {QStringLiteral("Font.Underline"), Text(f.Underline)}};
}

// Starts from the shared fields and adds what a countdown has of its own. The target goes in as
// formatted text, so a changed date or time of day shows up as the single field "Dest".
TFields TimingFields(const TTimingRegionInfo &r)
{
    TFields fields = ReadoutFields(r);
    fields.insert({{QStringLiteral("Dest"), DateTimeText::Format(r.DestDateTime())},
                   {QStringLiteral("ShowDay"), Text(r.ShowDay())},
                   {QStringLiteral("ShowHour"), Text(r.ShowHour())},
                   {QStringLiteral("ShowMinute"), Text(r.ShowMinute())},
                   {QStringLiteral("ShowSecond"), Text(r.ShowSecond())}});
    return fields;
}

// The shared fields plus the correction, which is the one value a temperature region adds here.
TFields TempretureFields(const TTempretureRegionInfo &r)
{
    TFields fields = ReadoutFields(r);
    fields[QStringLiteral("Delt")] = Text(r.Delt());
    return fields;
}

// Sets the default locale for the frames made while it lives.
class TLocaleScope
{
public:
    // The body runs after m_saved is initialised, so the old default is already kept when the new
    // one replaces it. An instance has to exist before the window is opened for the frames to be
    // built under its locale.
    explicit TLocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(m_saved); }

private:
    // Has no initialiser on purpose: a default-constructed QLocale takes the default locale of
    // that moment, which is the one to put back.
    QLocale m_saved;
};

} // namespace

class ReadoutFramesTest : public FrameTest
{
protected:
    // Runs one user action and checks that exactly the named fields changed and that the region's
    // picture changed with them. Region and field function must agree on R, so TimingFields cannot
    // be paired with a temperature region. An action that leaves the value or the picture as it
    // was fails here, so callers have to choose a value that differs from the present one.
    template <typename R> void ExpectOnly(R &region, TFields (*fields)(const R &), const char *what,
                                          const std::function<void()> &act, const QStringList &changed)
    {
        const TFields before = fields(region);
        const QImage canvas = Canvas(region);
        act();
        // Lets queued events run first, so that changes delivered through the event loop are
        // included in both comparisons.
        QCoreApplication::processEvents();
        EXPECT_EQ(Names(ChangedFields(before, fields(region))), Names(changed)) << what;
        EXPECT_NE(Canvas(region), canvas) << what << ": the canvas did not follow";
    }
};

TEST_F(ReadoutFramesTest, FlashTextShowsItsRegionAndKeepsToTwentyFiveCharacters)
{
    // The 4 has to be the kind that makes a flash-text region, because the static_cast below is
    // unchecked. Values are set on the region itself, so what the frame shows later can only come
    // from loading.
    OpenRegions({4}, [](TLedFactory &screen) {
        auto &flash = static_cast<TFlashTextRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        flash.SetText(QStringLiteral("欢迎光临"));
        // Works on a copy of the font and hands it back whole, so the name and size keep their
        // defaults.
        TRegionFont font = flash.Font();
        font.Italic = true;
        font.Color = Yellow;
        flash.SetFont(font);
    });
    auto &flash = static_cast<TFlashTextRegionInfo &>(Region(0));
    Select(Node(0, 0, 0));
    auto &frame = Frame<TFrameOptionFlashText>("frmOptionFlashText");
    EXPECT_EQ(frame.edtFlashText->text(), QStringLiteral("欢迎光临"));
    EXPECT_TRUE(frame.FontControls->ToolButtonItalic->isChecked());
    EXPECT_EQ(frame.FontControls->cmbFontColor->GetSelectedColor(), Yellow);
    // Filling the controls from the region must not count as an edit by the user.
    EXPECT_FALSE(m_form->Modified());

    QImage canvas = Canvas(flash);
    // Types 26 letters and 4 digits, 30 characters in all. The first 25 are kept, so the stored
    // text ends at Y.
    TypeInto(frame.edtFlashText, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    EXPECT_EQ(flash.Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_NE(Canvas(flash), canvas);
    // Takes a fresh picture, so the next comparison shows the effect of bold and not that of the
    // typed text.
    canvas = Canvas(flash);
    Click(frame.FontControls->ToolButtonBold);
    EXPECT_TRUE(flash.Font().Bold);
    // Italic came from the stored font, so this shows that the bold button changes its own flag
    // and leaves the others alone.
    EXPECT_TRUE(flash.Font().Italic);
    EXPECT_NE(Canvas(flash), canvas);
    Pick(frame.FontControls->cmbFontColor, 2);
    EXPECT_EQ(flash.Font().Color, Lime);
    EXPECT_TRUE(m_form->Modified());
}

TEST_F(ReadoutFramesTest, TimingLoadsAndEachControlWritesItsField)
{
    OpenRegions({5}, [](TLedFactory &screen) {
        auto &timing = static_cast<TTimingRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        timing.SetDestDateTime(DateTimeText::WallClock(QDate(2013, 5, 1), QTime(8, 30, 14)));
        timing.SetMode(1);
        timing.SetShowDay(false);
        timing.SetUnitColor(Yellow);
    });
    auto &timing = static_cast<TTimingRegionInfo &>(Region(0));
    // Taken before the node is selected, to prove further down that loading the frame writes
    // nothing back, not even a rounded or reformatted target.
    const TFields stored = TimingFields(timing);
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionTiming>("frmOptionTiming");
    TReadoutControls &r = *f.Readout;
    EXPECT_TRUE(f.optCountUp->isChecked());
    EXPECT_EQ(f.DestDate->date(), QDate(2013, 5, 1));
    EXPECT_EQ(f.DestTime->time(), QTime(8, 30, 14));
    EXPECT_FALSE(f.chkShowDay->isChecked());
    EXPECT_TRUE(f.chkShowHour->isChecked());
    EXPECT_EQ(r.cmbUnitColor->GetSelectedColor(), Yellow);
    // The label is off in this region, so its text box and the own-line box are both locked until
    // the label is ticked.
    EXPECT_FALSE(r.edtText->isEnabled());
    EXPECT_FALSE(r.chkTwoLine->isEnabled());
    EXPECT_EQ(TimingFields(timing), stored);
    EXPECT_FALSE(m_form->Modified());

    // Counting up from the target, so that a new target shows at once.
    f.DestTime->setFocus();
    // The arrow key steps the current section, so the minute has to be chosen first. 08:30:14 then
    // becomes 08:31:14, with date and seconds kept.
    f.DestTime->setCurrentSection(QDateTimeEdit::MinuteSection);
    ExpectOnly(timing, TimingFields, "target minute", [&] { QTest::keyClick(f.DestTime, Qt::Key_Up); },
               {QStringLiteral("Dest")});
    EXPECT_EQ(DateTimeText::Format(timing.DestDateTime()), QStringLiteral("2013-05-01 08:31:14"));
    ExpectOnly(timing, TimingFields, "count down", [&] { Click(f.optCountDown); }, {QStringLiteral("Mode")});
    ExpectOnly(timing, TimingFields, "days", [&] { Click(f.chkShowDay); }, {QStringLiteral("ShowDay")});
    ExpectOnly(timing, TimingFields, "seconds", [&] { Click(f.chkShowSecond); }, {QStringLiteral("ShowSecond")});
    ExpectOnly(timing, TimingFields, "number colour", [&] { Pick(r.cmbNumberColor, 2); },
               {QStringLiteral("NumberColor")});
    ExpectOnly(timing, TimingFields, "unit colour", [&] { Pick(r.cmbUnitColor, 0); }, {QStringLiteral("UnitColor")});
    // Two fields change in one action because the text box accepts typing only once the label is
    // ticked.
    ExpectOnly(
        timing, TimingFields, "label",
        [&] {
            Click(r.chkEnabledText);
            TypeInto(r.edtText, QStringLiteral("距离"));
        },
        {QStringLiteral("EnabledText"), QStringLiteral("Text")});
    // Has to come after the label step, since the own-line box is disabled while the label is off.
    ExpectOnly(timing, TimingFields, "own line", [&] { Click(r.chkTwoLine); }, {QStringLiteral("TwoLine")});
    ExpectOnly(timing, TimingFields, "underline", [&] { Click(r.FontControls->ToolButtonUnderline); },
               {QStringLiteral("Font.Underline")});
}

TEST_F(ReadoutFramesTest, TargetPickersCombineWhateverTheLocale)
{
    // A locale of other digits, another calendar order and a long date with words.
    const TLocaleScope locale(QLocale(QLocale::Arabic, QLocale::Egypt));
    OpenRegions({5}, [](TLedFactory &screen) {
        static_cast<TTimingRegionInfo &>(*screen.Programs()[0]->Regions()[0])
            .SetDestDateTime(DateTimeText::WallClock(QDate(2013, 5, 1), QTime(8, 30, 15)));
    });
    auto &timing = static_cast<TTimingRegionInfo &>(Region(0));
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionTiming>("frmOptionTiming");
    EXPECT_EQ(f.DestDate->date(), QDate(2013, 5, 1));
    f.DestDate->setFocus();
    f.DestDate->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(f.DestDate, Qt::Key_Up);
    // Stops the test if the key did not step the picker, as the checks on the stored target would
    // then say nothing about combining.
    ASSERT_EQ(f.DestDate->date(), QDate(2013, 5, 2));
    // A new day keeps the time of day, 08:30:15.
    EXPECT_EQ(DateTimeText::Format(timing.DestDateTime()), QStringLiteral("2013-05-02 08:30:15"));
    f.DestTime->setFocus();
    f.DestTime->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(f.DestTime, Qt::Key_Down);
    // The hour goes from 8 to 7 and the day stays at the 2nd, so the time picker combines with the
    // date as already changed.
    EXPECT_EQ(DateTimeText::Format(timing.DestDateTime()), QStringLiteral("2013-05-02 07:30:15"));
}

// Needs no window, as the function under test works from a locale alone.
TEST(DatePickerFormTest, LongDateLosesOnlyTheWeekDay)
{
    struct TCase
    {
        QLocale Locale;
        const char16_t *Form;
    };
    // The weekday stands at the front in some of these locales and at the end in others. US
    // English "dddd, MMMM d, yyyy", for example, has to lose the comma and space after the weekday
    // as well.
    const TCase cases[] = {
        {QLocale::c(), u"d MMMM yyyy"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"MMMM d, yyyy"},
        {QLocale(QLocale::Chinese, QLocale::China), u"yyyy年M月d日"},
        {QLocale(QLocale::German, QLocale::Germany), u"d. MMMM yyyy"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), u"d MMMM yyyy"},
    };
    for (const TCase &c : cases) {
        // The message prints the locale's own long form, so a failure caused by different locale
        // data in Qt can be told from one in the trimming.
        EXPECT_EQ(FrameControls::LongDateWithoutWeekDay(c.Locale), QString::fromUtf16(c.Form))
            << c.Locale.name().toStdString() << " long form " << c.Locale.dateFormat(QLocale::LongFormat).toStdString();
    }
}

TEST_F(ReadoutFramesTest, UntickingTheLabelTakesItsOwnLineAway)
{
    // Timing and temperature alike: the label box belongs to both.
    OpenRegions({5, 6}, [](TLedFactory &screen) {
        // The order of {5, 6} decides which index holds which type. These casts, the Region values
        // in the cases and the cast in the loop all depend on it.
        auto &timing = static_cast<TTimingRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        auto &tempreture = static_cast<TTempretureRegionInfo &>(*screen.Programs()[0]->Regions()[1]);
        timing.SetEnabledText(true);
        timing.SetText(QStringLiteral("还有"));
        timing.SetTwoLine(true);
        tempreture.SetEnabledText(true);
        tempreture.SetText(QStringLiteral("室温"));
        tempreture.SetTwoLine(true);
    });
    struct TCase
    {
        int Region;
        const char *Frame;
    };
    for (const TCase &c : {TCase{0, "frmOptionTiming"}, TCase{1, "frmOptionTempreture"}}) {
        Select(Node(0, 0, c.Region));
        // Looks the shared controls up by type, so one loop body serves both frames.
        TReadoutControls *r = m_form->PropertyPanel().OptionFrame(QLatin1String(c.Frame))->findChild<TReadoutControls *>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->chkTwoLine->isChecked()) << c.Frame;
        // The label starts ticked, so this click unticks it. The own line must then be cleared in
        // the box and in the region, not just greyed out.
        Click(r->chkEnabledText);
        EXPECT_FALSE(r->chkTwoLine->isChecked()) << c.Frame;
        EXPECT_FALSE(r->chkTwoLine->isEnabled()) << c.Frame;
        const TRegionInfo &region = Region(c.Region);
        // TwoLine is read through the concrete type, so the index picks the cast.
        const bool twoLine = c.Region == 0 ? static_cast<const TTimingRegionInfo &>(region).TwoLine()
                                           : static_cast<const TTempretureRegionInfo &>(region).TwoLine();
        EXPECT_FALSE(twoLine) << c.Frame;
        Click(r->chkEnabledText);
        EXPECT_FALSE(r->chkTwoLine->isChecked()) << c.Frame << ": ticking again keeps the own line off";
        EXPECT_TRUE(r->chkTwoLine->isEnabled()) << c.Frame;
    }
}

TEST_F(ReadoutFramesTest, TempretureLoadsAndEachControlWritesItsField)
{
    OpenRegions({6}, [](TLedFactory &screen) {
        auto &tempreture = static_cast<TTempretureRegionInfo &>(*screen.Programs()[0]->Regions()[0]);
        tempreture.SetMode(1);
        tempreture.SetDelt(-2.5);
        tempreture.SetNumberColor(Lime);
    });
    auto &tempreture = static_cast<TTempretureRegionInfo &>(Region(0));
    // Compared again after selection, so that showing -2.5 as text and reading it back cannot
    // alter the region unnoticed.
    const TFields stored = TempretureFields(tempreture);
    Select(Node(0, 0, 0));
    auto &f = Frame<TFrameOptionTempreture>("frmOptionTempreture");
    TReadoutControls &r = *f.Readout;
    EXPECT_TRUE(f.optFahrenheit->isChecked());
    EXPECT_EQ(f.edtDelt->Edit()->text(), QStringLiteral("-2.5"));
    EXPECT_EQ(r.cmbNumberColor->GetSelectedColor(), Lime);
    EXPECT_EQ(TempretureFields(tempreture), stored);
    EXPECT_FALSE(m_form->Modified());

    ExpectOnly(tempreture, TempretureFields, "celsius", [&] { Click(f.optCelsius); }, {QStringLiteral("Mode")});
    ExpectOnly(tempreture, TempretureFields, "unit colour", [&] { Pick(r.cmbUnitColor, 1); },
               {QStringLiteral("UnitColor")});
    ExpectOnly(tempreture, TempretureFields, "correction up", [&] { Click(f.edtDelt->Arrows()->UpButton()); },
               {QStringLiteral("Delt")});
    // One step is 0.1, from -2.5 to -2.4. The comparison allows for the tiny rounding error of
    // binary fractions.
    EXPECT_DOUBLE_EQ(tempreture.Delt(), -2.4);
    ExpectOnly(tempreture, TempretureFields, "size", [&] { Pick(r.FontControls->cmbFontSize, 10); },
               {QStringLiteral("Font.Size")});

    // The correction stops at its limits, typed or stepped.
    struct TCase
    {
        const char *Typed;
        double Stored;
    };
    // Values beyond 100 either way are pulled back to the nearer limit, so 150 is stored as 100,
    // while 12.3 lies within and is stored unchanged.
    for (const TCase &c : {TCase{"150", 100.0}, TCase{"-150", -100.0}, TCase{"12.3", 12.3}}) {
        TypeInto(f.edtDelt->Edit(), QLatin1String(c.Typed));
        EXPECT_DOUBLE_EQ(tempreture.Delt(), c.Stored) << c.Typed;
    }
    // Starts exactly on the upper limit, where a step up must change nothing. ExpectOnly would
    // fail here because it demands a new picture.
    TypeInto(f.edtDelt->Edit(), QStringLiteral("100"));
    Click(f.edtDelt->Arrows()->UpButton());
    EXPECT_DOUBLE_EQ(tempreture.Delt(), 100.0);
}
