/*
 * Builds clock and dial regions into card records and compares them with positions, pictures and
 * sizes worked out separately here. A test usually places a region, sets its options, runs a
 * builder on it, then reads the fields of the resulting record. CardWordsPicture turns pixel words
 * back into an image whose pixels are counted by colour, and several tests also write the record
 * to bytes and let TCardFileWalker look for structural problems. The later tests go through the
 * process-wide registry and picker and compile whole screens, and one repeats its builds on worker
 * threads.
 */
#include "CardFileWalker.h"
#include "CardWordsPicture.h"
#include "clock/uClockMatrix.h"
#include "clock/uClockTextMaker.h"
#include "clock/uDialMatrix.h"
#include "clock/uWatchMaker.h"
#include "uCardSnapshot.h"
#include "uLedFactory.h"
#include "content/uRCFBinaryFile.h"
#include "regions/uRegionFactory.h"
#include "regionfiles/uClockACFBinaryFile.h"
#include "regionfiles/uDialACFBinaryFile.h"
#include "matrices/uMatrixRegistry.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QtConcurrent>

#include <memory>

// Names of this file stay apart from those of the files it is compiled with.
namespace ClockMatricesTests {

namespace {

// Region colours keep red in the low byte, while QRgb keeps it in bits 16 to 23, so the same red
// is 0x0000FF here and 0xFFFF0000 in a decoded picture. The two lists have to stay in step, since
// regions are set with one and pictures are counted with the other.
constexpr quint32 Red = 0x0000FF, Green = 0x00FF00, Yellow = 0x00FFFF;
constexpr QRgb RedArgb = 0xFFFF0000u, GreenArgb = 0xFF00FF00u, YellowArgb = 0xFFFFFF00u, BlackArgb = 0xFF000000u;
// Passed both to the builder and to CardWordsPicture; the decoder must be given the same value the
// words were built with.
constexpr int FullColour = 3;

// 17 May 2024 really is a Friday, which the expected 星期五 relies on. Its time formats as 07:36:09.
const QDateTime Friday(QDate(2024, 5, 17), QTime(7, 36, 9));

// The zero background is what makes BlackArgb mean an unlit pixel in the counts below.
TMatrixContext Context()
{
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    return context;
}

// Returns a region owned by the caller, with its remaining options at their defaults. The name
// matters to the refusal test, which looks for it in the error text.
template <class Region>
std::unique_ptr<Region> Placed(int x, int y, int width, int height)
{
    auto region = std::make_unique<Region>(1024, 1024);
    region->SetName(QStringLiteral("钟"));
    region->BaseInfo().SetX(x);
    region->BaseInfo().SetY(y);
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    return region;
}

// Uses a new builder for each call, so nothing carries over between two builds in one test. The
// moment is fixed by default, which keeps the results independent of the real clock.
std::unique_ptr<ClockBinaryMatrixInfo> Build(const TClockRegionInfo &clock, const QDateTime &moment = Friday)
{
    ClockMatrix builder;
    builder.SetParameters(Context());
    return builder.MakeClock(clock, FullColour, moment);
}

// The x of each changing character as the builder lays a part out: the width of every
// character's own picture added up.
std::vector<int> ChangingOffsets(const QString &text, const TRegionFont &font, const QStringList &separators)
{
    // A digit takes the glyph box the card draws it in, every other character its own width.
    const TGlyphCells digits = ClockMaker::DigitCells(font);
    // With digit boxes D wide and a colon C wide, 07:36:09 gives 0, D, 2D+C, 3D+C, 4D+2C and
    // 5D+2C. Entries 0, 2 and 4 are therefore where hours, minutes and seconds start.
    std::vector<int> offsets;
    int x = 0;
    for (const QChar c : text) {
        // A separator gets no entry of its own but still moves x on, so the characters after it
        // land in the right place.
        if (!separators.contains(QString(c)))
            offsets.push_back(x);
        x += digits.Holds(c) ? digits.Box.width()
                             : ClockMaker::MakeTextBitmap(font, Red, QString(c), TColorFilterOptions::Disabled()).width();
    }
    return offsets;
}

// Positions are stored as x then y in unsigned 16-bit fields. Going through int16_t restores a
// negative place: 0xFFFE reads as -2.
QPoint Pair(const std::uint16_t *values) { return {static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1])}; }

// Lit pixels of a text's picture: what the still image shows of separators.
int LitOf(const TRegionFont &font, const QString &text)
{
    // The choice of red has no effect on the result, because any pixel that is not black is
    // counted.
    const TLedBitmap picture = ClockMaker::MakeTextBitmap(font, Red, text, TColorFilterOptions::Disabled());
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixel(x, y) != BlackArgb;
    return n;
}

// Counts exact matches only, so a blended shade would be missing from the total.
int CountOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Returns the distinct pixel values, background included; comparing the set shows that no stray
// shade was drawn.
QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// The expected words add up from parts: 0xF000 for the date, 0x0800 for the week, 0x0600 for the
// time, 0x0100 more when seconds are shown, and 0x0040 in every case. All three parts with seconds
// give 0xF000 + 0x0800 + 0x0700 + 0x0040 = 0xFF40.
TEST(ClockMatrix, FlagsFollowTheShownPartsAndTheTimeFormat)
{
    struct TCase
    {
        bool date, week, time;
        int timeFormat;
        std::uint16_t flags;
    };
    const TCase cases[] = {
        {true, true, true, 0, 0xFF40},
        {true, true, true, 1, 0xFE40},
        {false, false, true, 2, 0x0740},
        {false, false, true, 3, 0x0640},
        {false, false, true, 4, 0x0740},
        {false, false, true, 5, 0x0640},
        {true, false, false, 0, 0xF040},
        {false, true, false, 0, 0x0840},
        {false, false, false, 0, 0x0040},
    };
    // Indexed by timeFormat. Even entries show seconds and odd ones do not, which is why the flags
    // in the table alternate between 7 and 6 in the time bits.
    const char16_t *patterns[] = {u"HH:MM:SS", u"HH:MM", u"HH时MM分SS秒", u"HH时MM分", u"HH時MM分SS秒", u"HH時MM分"};
    for (const TCase &c : cases) {
        auto clock = Placed<TClockRegionInfo>(0, 0, 256, 96);
        clock->SetShowDate(c.date);
        clock->SetShowWeek(c.week);
        clock->SetShowTime(c.time);
        // The pattern and its index are set separately and have to describe the same format; the
        // refusal test below covers pairs that disagree.
        clock->SetTimeFormat(QString::fromUtf16(patterns[c.timeFormat]));
        clock->SetTimeFormatIndexField(c.timeFormat);
        EXPECT_EQ(Build(*clock)->Flags, c.flags) << c.timeFormat << c.date << c.week << c.time;
    }
}

// Works out where hours, minutes and seconds start for all six formats and compares that with the
// record. Date and week are hidden so that the time line alone decides the centring.
TEST(ClockMatrix, TimePositionsForEachFormat)
{
    const char16_t *patterns[] = {u"HH:MM:SS", u"HH:MM", u"HH时MM分SS秒", u"HH时MM分", u"HH時MM分SS秒", u"HH時MM分"};
    for (int format = 0; format < 6; ++format) {
        auto clock = Placed<TClockRegionInfo>(0, 0, 200, 32);
        clock->SetShowDate(false);
        clock->SetShowWeek(false);
        clock->SetTimeFormat(QString::fromUtf16(patterns[format]));
        clock->SetTimeFormatIndexField(format);
        const auto info = Build(*clock);
        const QString text = clock->FormatTime(Friday);
        // The width counts digits in their fixed cells, not at their own widths, so the line does
        // not shift as the time changes.
        const QSize size(ClockMaker::CellsWidth(text, clock->Font(), ClockMaker::DigitCells(clock->Font())),
                         ClockMaker::MeasureText(text, clock->Font()).height());
        const QPoint at((200 - size.width()) / 2, (32 - size.height()) / 2); // stacked: centred across
        // Holds six offsets when seconds are shown and four when they are not.
        const std::vector<int> o = ChangingOffsets(text, clock->Font(), ClockMatrix().Separators());
        EXPECT_EQ(Pair(&info->TimePositions[0]), at + QPoint(o[0], 0)) << format;
        EXPECT_EQ(Pair(&info->TimePositions[2]), at + QPoint(o[2], 0)) << format;
        const bool seconds = format % 2 == 0;
        // Formats without seconds have no o[4]. The conditional evaluates only the chosen side, so
        // the index is not touched for them, and the record is expected to keep zeros in that
        // place.
        EXPECT_EQ(Pair(&info->TimePositions[4]), seconds ? at + QPoint(o[4], 0) : QPoint(0, 0)) << format;
        EXPECT_EQ(info->DatePositions, (std::array<std::uint16_t, 8>{})) << format;
    }
}

TEST(ClockMatrix, DatePositionsByFormatIndex)
{
    // First two year digits, last two year digits, month, day.
    struct TCase
    {
        int index;
        const char16_t *pattern;
        // Indexes into the eight digit offsets, in the order the record stores its pairs. For
        // 05/17/2024 the digits are 0 5 1 7 2 0 2 4, so the year halves start at 4 and 6, the
        // month at 0 and the day at 2.
        std::array<std::size_t, 4> order;
    };
    const TCase cases[] = {
        {0, u"YYYY/MM/DD", {0, 2, 4, 6}},
        {1, u"MM/DD/YYYY", {4, 6, 0, 2}},
        {2, u"DD/MM/YYYY", {4, 6, 2, 0}},
        {3, u"YYYY年MM月DD日", {0, 2, 4, 6}},
    };
    for (const TCase &c : cases) {
        auto clock = Placed<TClockRegionInfo>(0, 0, 256, 32);
        // Single-line layout with week and time hidden leaves the date alone on the line, so its
        // left edge is half of the spare width.
        clock->SetMultiLine(false);
        clock->SetShowWeek(false);
        clock->SetShowTime(false);
        clock->SetDateFormat(QString::fromUtf16(c.pattern));
        clock->SetDateFormatIndexField(c.index);
        const auto info = Build(*clock);
        const QString text = clock->FormatDate(Friday);
        const QSize size(ClockMaker::CellsWidth(text, clock->Font(), ClockMaker::DigitCells(clock->Font())),
                         ClockMaker::MeasureText(text, clock->Font()).height());
        const QPoint at((256 - size.width()) / 2, (32 - size.height()) / 2);
        const std::vector<int> o = ChangingOffsets(text, clock->Font(), ClockMatrix().Separators());
        // Must stop the test on a wrong count, because the loop below reads offsets up to index 6.
        ASSERT_EQ(o.size(), 8u) << c.index;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Pair(&info->DatePositions[2 * i]), at + QPoint(o[c.order[i]], 0)) << c.index << " pair " << i;
    }
    // An index beyond the list stores nothing.
    auto clock = Placed<TClockRegionInfo>(0, 0, 256, 32);
    clock->SetDateFormatIndexField(7);
    EXPECT_EQ(Build(*clock)->DatePositions, (std::array<std::uint16_t, 8>{}));
}

// Computes the stack by hand: the three heights and two gaps are added, and half of what is left
// of the 96 rows goes above the first line. Each line is then centred across the 160 columns on
// its own width.
TEST(ClockMatrix, StackedPartsAreCentredOnTheWholeRegionAndExchangeable)
{
    auto clock = Placed<TClockRegionInfo>(4, 2, 160, 96);
    clock->SetFieldSpace(3);
    const auto info = Build(*clock);
    // The first pair of each part is used. For date and time that is the left edge of the line,
    // for the week it is the day's character behind the fixed prefix.
    const QPoint date = Pair(&info->DatePositions[0]), week = Pair(&info->WeekPosition[0]),
                 time = Pair(&info->TimePositions[0]);
    const TRegionFont &font = clock->Font();
    const QSize d = ClockMaker::MeasureText(clock->FormatDate(Friday), font);
    const QSize w = ClockMaker::MeasureText(QStringLiteral("星期五"), font);
    const QSize t = ClockMaker::MeasureText(clock->FormatTime(Friday), font);
    const int y0 = (96 - (d.height() + 3 + w.height() + 3 + t.height())) / 2;
    EXPECT_EQ(date, QPoint((160 - d.width()) / 2, y0));
    EXPECT_EQ(week.y(), y0 + d.height() + 3);
    EXPECT_EQ(time, QPoint((160 - t.width()) / 2, y0 + d.height() + 3 + w.height() + 3));
    // The week's changing character is the one after 星期.
    EXPECT_EQ(week.x(), (160 - w.width()) / 2 + ChangingOffsets(QStringLiteral("星期五"), font, ClockMatrix().Separators())[0]);

    // Swapping date and week changes the order but not the total height, so the stack still starts
    // at y0 and the time line must not move.
    clock->SetDateWeekExchange(true);
    const auto exchanged = Build(*clock);
    EXPECT_EQ(Pair(&exchanged->WeekPosition[0]).y(), y0);
    EXPECT_EQ(Pair(&exchanged->DatePositions[0]).y(), y0 + w.height() + 3);
    EXPECT_EQ(Pair(&exchanged->TimePositions[0]), time);
}

// The still picture holds what does not change with time. Giving date and time colours of their
// own lets the lit pixels be attributed to a part by colour, while the label is expected in red
// without a colour being set.
TEST(ClockMatrix, StillImageShowsLabelAndSeparatorsButNoDigits)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 256, 64);
    clock->SetShowWeek(false);
    clock->SetDateFormat(QStringLiteral("YYYY年MM月DD日"));
    clock->SetDateFormatIndexField(3);
    clock->SetDateColor(Green);
    clock->SetTimeColor(Yellow);
    clock->SetText(QStringLiteral("北京"));
    clock->SetEnabledText(true);
    const auto info = Build(*clock);
    ClockACFBinaryFile file(*info);
    const QByteArray bytes = file.ToBytes();
    TCardFileWalker walker;
    walker.WalkFile(bytes, QStringLiteral("p0_r0.acf"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    // The written file is ten bytes longer than BodySize; the other size checks rely on the same
    // difference.
    EXPECT_EQ(bytes.size(), info->BodySize + 10);

    // Byte 20 holds the offset of the still picture and byte 64 the offset where it ends. The
    // distance is in bytes, so it is halved to get the number of 16-bit words.
    const qsizetype still = U32(bytes, 20);
    const QImage picture = CardWordsPicture(FileWords(bytes, still, (U32(bytes, 64) - still) / 2), 256, 64, FullColour);
    const TRegionFont &font = clock->Font();
    EXPECT_EQ(CountOf(picture, RedArgb), LitOf(font, QStringLiteral("北")) + LitOf(font, QStringLiteral("京")));
    EXPECT_EQ(CountOf(picture, GreenArgb),
              LitOf(font, QStringLiteral("年")) + LitOf(font, QStringLiteral("月")) + LitOf(font, QStringLiteral("日")));
    // 07:36:09 has two colons. A digit drawn into the still picture by mistake would raise this
    // count.
    EXPECT_EQ(CountOf(picture, YellowArgb), 2 * LitOf(font, QStringLiteral(":")));
    EXPECT_EQ(Colours(picture), (QSet<QRgb>{BlackArgb, RedArgb, GreenArgb, YellowArgb}));
}

// All glyphs of a set share one box, so the widest text decides the width and narrower ones are
// centred in it. The test checks the box sizes first and then decodes the pictures.
TEST(ClockMatrix, GlyphSetsAreBoxedToTheWidestGlyph)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 128, 64);
    clock->SetWeekFormat(1);
    clock->SetWeekColor(Yellow);
    clock->SetTimeColor(Green);
    const auto info = Build(*clock);
    const TRegionFont &font = clock->Font();
    int widest = 0;
    for (const QString &name : clock->GetWeekNames())
        widest = std::max(widest, ClockMaker::MeasureText(name, font).width());
    EXPECT_EQ(info->WeekChars.GlyphWidth, widest);
    // These counts are asserted because glyphs are picked by index further down: seven days, and
    // ten digits each for date and time.
    ASSERT_EQ(info->WeekChars.GlyphWords.size(), 7u);
    ASSERT_EQ(info->DateChars.GlyphWords.size(), 10u);
    ASSERT_EQ(info->TimeChars.GlyphWords.size(), 10u);
    const QSize digit = ClockMaker::MeasureText(QStringLiteral("0"), font);
    EXPECT_EQ(info->TimeChars.GlyphWidth, digit.width());
    EXPECT_EQ(info->TimeChars.GlyphHeight, digit.height());

    // Each glyph decodes to its text centred in the box, in the part's colour only.
    const QSize box(info->TimeChars.GlyphWidth, info->TimeChars.GlyphHeight);
    for (int d = 0; d < 10; ++d) {
        const QImage glyph = CardWordsPicture(info->TimeChars.GlyphWords[d], box.width(), box.height(), FullColour);
        // QImage equality also compares the pixel format, so the reference drawing is converted to
        // the decoded glyph's format first.
        EXPECT_EQ(glyph, ClockMaker::DrawTextInBox(box, font, QString::number(d), Green).convertToFormat(glyph.format()))
            << d;
        EXPECT_EQ(Colours(glyph), (QSet<QRgb>{BlackArgb, GreenArgb})) << d;
    }
    const QImage tuesday = CardWordsPicture(info->WeekChars.GlyphWords[2], info->WeekChars.GlyphWidth,
                                            info->WeekChars.GlyphHeight, FullColour);
    EXPECT_EQ(Colours(tuesday), (QSet<QRgb>{BlackArgb, YellowArgb}));
}

// Covers two ways of splitting the week. In Chinese the prefix stays in the still picture and one
// character changes; with format 2 the whole English name changes.
TEST(ClockMatrix, ChineseWeekAndTheLongestEnglishName)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 160, 32);
    clock->SetShowDate(false);
    clock->SetShowTime(false);
    clock->SetWeekColor(Yellow);
    const auto chinese = Build(*clock);
    const TRegionFont &font = clock->Font();
    // 星期 in the week colour, the day's character left dark.
    const QImage still = CardWordsPicture(chinese->StillWords, 160, 32, FullColour);
    EXPECT_EQ(CountOf(still, YellowArgb), LitOf(font, QStringLiteral("星")) + LitOf(font, QStringLiteral("期")));
    // The glyph box fits the widest single day character, since the prefix is not part of the
    // glyph.
    int box = 0;
    for (const char16_t *day : {u"日", u"一", u"二", u"三", u"四", u"五", u"六"})
        box = std::max(box, ClockMaker::MeasureText(QString::fromUtf16(day), font).width());
    EXPECT_EQ(chinese->WeekChars.GlyphWidth, box);

    clock->SetWeekFormat(2);
    // Three and five days after Friday are Monday and Wednesday, a short name and the longest one.
    const auto monday = Build(*clock, Friday.addDays(3));
    const auto wednesday = Build(*clock, Friday.addDays(5));
    const QSize wed = ClockMaker::MeasureText(QStringLiteral("Wednesday"), font);
    // Monday is placed as if it were Wednesday. Centring on the longest name keeps one position
    // right for all days, so neither the position nor the still picture may depend on the day of
    // the build.
    EXPECT_EQ(Pair(&monday->WeekPosition[0]), QPoint((160 - wed.width()) / 2, (32 - wed.height()) / 2));
    EXPECT_EQ(monday->WeekPosition, wednesday->WeekPosition);
    EXPECT_EQ(monday->StillWords, wednesday->StillWords);
}

// Hiding a part clears its flag bits and leaves its positions zero, but its glyph set is still
// built: 10 date digits, 7 days and 10 time digits.
TEST(ClockMatrix, LabelOnlyStillBuildsEveryGlyphSet)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 96, 32);
    clock->SetShowDate(false);
    clock->SetShowWeek(false);
    clock->SetShowTime(false);
    clock->SetText(QStringLiteral("营业中"));
    clock->SetEnabledText(true);
    const auto info = Build(*clock);
    EXPECT_EQ(info->Flags, 0x0040);
    EXPECT_EQ(info->DatePositions, (std::array<std::uint16_t, 8>{}));
    EXPECT_EQ(info->WeekPosition, (std::array<std::uint16_t, 2>{}));
    EXPECT_EQ(info->TimePositions, (std::array<std::uint16_t, 6>{}));
    EXPECT_EQ(info->DateChars.GlyphWords.size(), 10u);
    EXPECT_EQ(info->WeekChars.GlyphWords.size(), 7u);
    EXPECT_EQ(info->TimeChars.GlyphWords.size(), 10u);
    EXPECT_GT(CountOf(CardWordsPicture(info->StillWords, 96, 32, FullColour), RedArgb), 0);
}

// Centring content wider than the region gives a negative start. Content 100 wide in these 40
// columns would start at (40 - 100) / 2 = -30, which is stored as 0xFFE2, above 0x8000.
TEST(ClockMatrix, ContentWiderThanTheAreaWrapsItsPlaces)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 40, 16);
    clock->SetMultiLine(false);
    const auto info = Build(*clock);
    // The date starts left of the area: a negative X in 16 bits.
    EXPECT_GT(info->DatePositions[0], 0x8000);
    EXPECT_LT(static_cast<std::int16_t>(info->DatePositions[0]), 0);
}

// Each case spoils one setting and expects ECardFileError with a text that names both the region
// and the cause. The first two shorten a pattern while its index stays at the default.
TEST(ClockMatrix, TextsThatDoNotFitTheirFormatOrTheCardAreRefused)
{
    struct TCase
    {
        const char *what;
        std::function<void(TClockRegionInfo &)> set;
        const char16_t *message;
    };
    const TCase cases[] = {
        {"date pattern shorter than its index", [](TClockRegionInfo &c) { c.SetDateFormat(QStringLiteral("YYYY")); },
         u"日期"},
        {"time pattern shorter than its index", [](TClockRegionInfo &c) { c.SetTimeFormat(QStringLiteral("HH")); },
         u"时间"},
        {"glyph box wider than a byte",
         [](TClockRegionInfo &c) {
             // The longest English name at size 60 needs a box of more than 255 pixels, the limit
             // the message quotes.
             TRegionFont font = c.Font();
             font.Size = 60;
             c.SetFont(font);
             c.SetWeekFormat(2);
         },
         u"255"},
    };
    for (const TCase &c : cases) {
        auto clock = Placed<TClockRegionInfo>(0, 0, 64, 32);
        c.set(*clock);
        try {
            Build(*clock);
            // Reached only when nothing was thrown. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << ": built";
        } catch (const ECardFileError &e) {
            EXPECT_TRUE(e.Text().contains(QStringLiteral("区域“钟”"))) << e.Text().toStdString();
            EXPECT_TRUE(e.Text().contains(QString::fromUtf16(c.message))) << e.Text().toStdString();
        }
    }
}

// The offset is stored as a direction byte followed by hours, minutes and seconds, with 0 when the
// clock is not ahead. The rectangle is stored as height, width, x, y, so 128 x 48 at (16, 8)
// becomes {48, 128, 16, 8}.
TEST(ClockMatrix, OffsetRectangleAndBorderGoIntoTheRecord)
{
    auto clock = Placed<TClockRegionInfo>(16, 8, 128, 48);
    clock->SetTimeDeltAhead(false);
    clock->SetTimeDeltHours(1);
    clock->SetTimeDeltMinutes(30);
    clock->SetTimeDeltSecondsField(45);
    clock->GetFlashBorder().SetStyle(1);
    clock->GetFlashBorder().SetStyleIndex(0);
    clock->GetFlashBorder().SetEnabled(true);
    const int t = clock->GetFlashBorder().GetThickness();
    // Without a real thickness the inner area would equal the region and the size check below
    // would prove nothing.
    ASSERT_GT(t, 0);
    ClockMatrix builder;
    // Takes the context a screen snapshot would make instead of the bare one from Context(), as
    // this region has a border to build.
    builder.SetParameters(TCardSnapshot::MatrixContextOf(TMonitorInfo()));
    const auto info = builder.MakeClock(*clock, 1, Friday);
    EXPECT_EQ(info->TimeOffset, (std::array<std::uint8_t, 4>{0, 1, 30, 45}));
    EXPECT_EQ(info->Rect, (RECTANGULARPARADCB{48, 128, 16, 8}));
    EXPECT_EQ(info->BorderWords.size(), 4u);
    // The still image covers the inner area: one plane of rows padded to 16 pixels.
    const int w = 128 - 2 * t, h = 48 - 2 * t;
    EXPECT_EQ(info->StillWords.size(), static_cast<std::size_t>((w + 15) / 16 * h));
    const QByteArray bytes = ClockACFBinaryFile(*info).ToBytes();
    EXPECT_EQ(bytes.size(), info->BodySize + 10);
    TCardFileWalker walker;
    walker.WalkFile(bytes, QStringLiteral("p0_r0.acf"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

// Checks that a dial record holds a face plus 60 positions for each hand, each with a rectangle
// and its own picture words. The region is 64 x 64 with a hidden hour hand, whose pictures must be
// present yet blank.
TEST(DialMatrix, FaceAndSixtyPositionsOfEachHand)
{
    auto dial = Placed<TWatchRegionInfo>(2, 3, 64, 64);
    dial->SetHourHand({0, 255}); // invisible: every picture in the background
    dial->SetTimeDeltHours(2);
    DialMatrix builder;
    builder.SetParameters(Context());
    const auto info = builder.MakeDial(*dial, 1);
    // The leading 1 is the ahead direction, which this region has by default, followed by the two
    // hours set above.
    EXPECT_EQ(info->TimeOffset, (std::array<std::uint8_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(info->Rect, (RECTANGULARPARADCB{64, 64, 2, 3}));
    ASSERT_EQ(info->HourHands.size(), 60u);
    ASSERT_EQ(info->MinuteHands.size(), 60u);
    ASSERT_EQ(info->SecondHands.size(), 60u);
    ASSERT_EQ(info->HourHandWords.size(), 60u);
    for (const TWordList &words : info->HourHandWords)
        for (const std::uint16_t w : words)
            EXPECT_EQ(w, 0);
    // Each record is the rectangle of its picture; the minute hand at 7 minutes is the
    // hand at 42 degrees.
    const TWatchMaker maker(*dial);
    // One of the 60 positions is 6 degrees, so index 7 stands at 7 * 6 = 42.
    const TLedRect seven = maker.GetHandBounds(TWatchMaker::Radians(42), maker.MinuteLength(), 1);
    EXPECT_EQ(info->MinuteHands[7], (RECTANGULARPARADCB{static_cast<std::uint16_t>(seven.Height),
                                                        static_cast<std::uint16_t>(seven.Width),
                                                        static_cast<std::uint16_t>(seven.X),
                                                        static_cast<std::uint16_t>(seven.Y)}));
    // The words carry no size of their own, so the picture has to be decoded with the width and
    // height of the same rectangle record.
    const QImage minute7 = CardWordsPicture(info->MinuteHandWords[7], seven.Width, seven.Height, 1);
    EXPECT_GT(CountOf(minute7, RedArgb), 0);
    // A row of 64 pixels in one plane takes 4 words, over 64 rows.
    EXPECT_EQ(info->FaceWords.size(), static_cast<std::size_t>(4 * 64));

    std::int64_t handBytes = 0;
    for (const TWordLists *lists : {&info->HourHandWords, &info->MinuteHandWords, &info->SecondHandWords})
        handBytes += GetWordListsSize(*lists);
    // The 180 is three hands at 60 positions, each with a 12-byte entry, which makes 2160 bytes.
    // The hidden hour hand counts in full, both here and in handBytes.
    EXPECT_EQ(info->BodySize, 32 + GetWordListSize(info->FaceWords) + std::int64_t{12} * 180 + handBytes);
    const QByteArray bytes = DialACFBinaryFile(*info).ToBytes();
    EXPECT_EQ(bytes.size(), info->BodySize + 10);
    EXPECT_EQ(U32(bytes, 24), static_cast<quint32>(bytes.size())); // no border: the offset ends the file
    TCardFileWalker walker;
    walker.WalkFile(bytes, QStringLiteral("p0_r0.acf"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ClockMatrices, RegisteredByClassNameAndPickedForTheirRegions)
{
    // The builders are looked up by these exact strings, so renaming a class or its registration
    // shows up here.
    for (const char *name : {"ClockMatrix", "DialMatrix", "TimingMatrix", "TempretureMatrix"})
        EXPECT_TRUE(TMatrixRegistry::Instance().IsRegistered(QString::fromLatin1(name))) << name;
    auto clock = Placed<TClockRegionInfo>(0, 0, 64, 32);
    TProgramInfo program(1024, 1024);
    const TRegionSubject subject(*clock, program);
    // Goes through the picker as a real build does. The result comes back through a more general
    // type, hence the dynamic_cast that shows a clock record was made.
    auto result = TypeMatrixPickerManager::Instance().Pick(MatrixType::mtClock, subject, 1, TLedRect::Create(0, 0, 64, 32),
                                                           Context());
    EXPECT_NE(dynamic_cast<ClockBinaryMatrixInfo *>(result.get()), nullptr);
    // A dial subject handed to the clock builder is refused, not misread.
    auto dial = Placed<TWatchRegionInfo>(0, 0, 64, 64);
    const TRegionSubject wrong(*dial, program);
    EXPECT_THROW(TypeMatrixPickerManager::Instance().Pick(MatrixType::mtClock, wrong, 1, {}, Context()), ECardFileError);
}

// Card builds run on worker threads, several screens at once.
TEST(ClockMatrices, BuildsOnWorkerThreadsMatchTheInterfaceThread)
{
    auto clock = Placed<TClockRegionInfo>(0, 0, 192, 64);
    clock->SetWeekFormat(2);
    auto dial = Placed<TWatchRegionInfo>(0, 0, 96, 96);
    dial->SetText(QStringLiteral("上海"));
    dial->SetEnabledText(true);
    // The argument is only the mapped list element and is ignored. Each call creates its own
    // builders, while the two regions are shared by reference and read by several threads at once.
    auto build = [&](int) -> QByteArray {
        ClockMatrix clocks;
        clocks.SetParameters(Context());
        DialMatrix dials;
        dials.SetParameters(Context());
        return ClockACFBinaryFile(*clocks.MakeClock(*clock, 2, Friday)).ToBytes()
               + DialACFBinaryFile(*dials.MakeDial(*dial, 2)).ToBytes();
    };
    // Built on the calling thread before any worker starts, as the reference for the others.
    const QByteArray expected = build(0);
    // Blocks until all six builds are done, so the regions captured by reference outlive their
    // use.
    const QList<QByteArray> results = QtConcurrent::blockingMapped(QList<int>{1, 2, 3, 4, 5, 6}, std::function(build));
    for (const QByteArray &bytes : results)
        EXPECT_TRUE(SameBytes(bytes, expected));
}

// Compiles one region of each time kind into a full container, then checks member order, the type
// each region file carries and the structure of the result.
TEST(ClockMatrices, AScreenOfEveryTimeKindCompilesIntoSoundRegionFiles)
{
    // The picker manager is a single instance shared by the whole process, so whatever earlier
    // tests left in it is cleared first.
    TypeMatrixPickerManager::Instance().Clear();
    TLedFactory screen;
    screen.MonitorInfo().SetWidth(256);
    screen.MonitorInfo().SetHeight(128);
    screen.MonitorInfo().SetColorMode(2);
    screen.Programs().Add(screen.NewProgram());
    TProgramInfo &program = screen.Programs().GetItem(0);
    int y = 0;
    for (int kind : {2, 3, 5, 6}) {
        // The factory is given the screen height before the width, here 128 and then 256.
        auto region = TRegionFactory::Create(kind, 128, 256);
        region->SetName(QStringLiteral("r%1").arg(kind));
        region->BaseInfo().SetX(0);
        region->BaseInfo().SetY(y);
        // Kind 3 is the dial and gets a narrower area. Four regions of 32 rows fill the 128 rows
        // of the screen without overlapping.
        region->BaseInfo().SetWidth(kind == 3 ? 64 : 256);
        region->BaseInfo().SetHeight(32);
        y += 32;
        program.Regions().Add(std::move(region));
    }
    TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
    RCFBinaryFile rcf(snapshot, {});
    EXPECT_EQ(rcf.MemberNames(), (QStringList{QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf"),
                                              QStringLiteral("p0_r0.acf"), QStringLiteral("p0_r1.acf"),
                                              QStringLiteral("p0_r2.acf"), QStringLiteral("p0_r3.acf")}));
    // The type in the file is not the region kind: kinds 2, 3, 5 and 6 are written as 2, 3, 4 and
    // 8, read at byte 10 of each region file.
    const std::uint16_t types[] = {2, 3, 4, 8};
    // Members 0 and 1 are the program list and the program file, so region files start at index 2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(U16(rcf.Members()[static_cast<std::size_t>(2 + i)].Bytes, 10), types[i]);
    TCardFileWalker walker;
    walker.WalkContainer(rcf.ToBytes());
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

// A border thicker than half its region leaves no inner area: every kind still compiles,
// the dial with a face and hand pictures of no size, placed inside the region.
TEST(ClockMatrices, ARegionNoLargerThanItsBorderCompilesWithAnEmptyInnerArea)
{
    TypeMatrixPickerManager::Instance().Clear();
    for (int kind : {2, 3, 5, 6}) {
        // Adds the kind to any failure message inside the loop, which would otherwise not tell
        // which pass failed.
        SCOPED_TRACE(kind);
        TLedFactory screen;
        screen.MonitorInfo().SetWidth(64);
        screen.MonitorInfo().SetHeight(32);
        screen.Programs().Add(screen.NewProgram());
        auto region = TRegionFactory::Create(kind, 32, 64);
        region->SetName(QStringLiteral("small"));
        region->BaseInfo().SetX(0);
        region->BaseInfo().SetY(0);
        region->BaseInfo().SetWidth(12);
        region->BaseInfo().SetHeight(12);
        region->GetFlashBorder().SetStyle(1);
        region->GetFlashBorder().SetStyleIndex(56);
        region->GetFlashBorder().SetEnabled(true);
        // The case depends on this value: 12 - 2 * 8 = -4 leaves no inner area. Should the border
        // style get thinner, the test stops here instead of passing for the wrong reason.
        ASSERT_EQ(region->GetFlashBorder().GetThickness(), 8);
        if (kind == 3) {
            DialMatrix builder;
            builder.SetParameters(Context());
            const auto info = builder.MakeDial(static_cast<const TWatchRegionInfo &>(*region), 1);
            EXPECT_TRUE(info->FaceWords.empty());
            // Even without an area the record keeps its 60 entries per hand, all of them zero in
            // size and position.
            for (const auto *hands : {&info->HourHands, &info->MinuteHands, &info->SecondHands}) {
                ASSERT_EQ(hands->size(), 60u);
                for (const RECTANGULARPARADCB &rect : *hands)
                    EXPECT_EQ(rect, (RECTANGULARPARADCB{0, 0, 0, 0}));
            }
        }
        // Ownership moves to the program here, so the direct dial check above has to come first.
        screen.Programs().GetItem(0).Regions().Add(std::move(region));
        TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
        QByteArray bytes;
        EXPECT_NO_THROW(bytes = RCFBinaryFile(snapshot, {}).ToBytes());
        TCardFileWalker walker;
        walker.WalkContainer(bytes);
        EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

} // namespace ClockMatricesTests
