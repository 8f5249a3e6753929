/*
 * Checks the countdown and temperature regions, where the file holds a still image plus glyphs and
 * a position from which the card draws the changing value. The Build overloads compile a region
 * with a fixed time and no colour filter, and the tests work out the expected places from text
 * sizes measured the same way. Words are turned back into pictures to see which colours were
 * drawn, and finished files go through the walker. The last cases check that builds leave their
 * region untouched and that unit labels come from the current language.
 */
#include "CardFileWalker.h"
#include "CardWordsPicture.h"
#include "clock/uClockTextMaker.h"
#include "clock/uTempretureMatrix.h"
#include "clock/uTimingMatrix.h"
#include "regionfiles/uTempretureACFBinaryFile.h"
#include "regions/uTempretureRegionInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "language/uLanguageHandler.h"
#include "regionfiles/uTimingACFBinaryFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <memory>

// Names of this file stay apart from those of the files it is compiled with.
namespace ValueMatricesTests {

namespace {

// Region colours keep red in the lowest byte, QRgb keeps blue there. Yellow is therefore 0x00FFFF
// in the one form and 0xFFFFFF00 in the other, while green looks the same in both.
constexpr quint32 Green = 0x00FF00, Yellow = 0x00FFFF;
constexpr QRgb RedArgb = 0xFFFF0000u, YellowArgb = 0xFFFFFF00u, BlackArgb = 0xFF000000u;

const QDateTime Now(QDate(2026, 3, 1), QTime(12, 0, 0));
// 86400 + 2 x 3600 + 3 x 60 + 4 = 93784 seconds. Four different values make a mix-up of units
// visible.
constexpr qint64 OneDayTwoHoursThreeMinutesFour = 93784;
// The space between the label and the value, in pixels; it enters each expected position of a
// region with a label.
constexpr int Gap = 5;

TMatrixContext Context()
{
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    return context;
}

template <class Region>
std::unique_ptr<Region> Placed(int width, int height)
{
    auto region = std::make_unique<Region>(1024, 1024);
    region->SetName(QStringLiteral("计时"));
    region->BaseInfo().SetX(0);
    region->BaseInfo().SetY(0);
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    return region;
}

// The target is set relative to Now, so the remaining time is always 1 day, 02:03:04, whenever the
// test runs.
std::unique_ptr<TTimingRegionInfo> Timer(int width, int height)
{
    auto timing = Placed<TTimingRegionInfo>(width, height);
    timing->SetDestDateTime(Now.addSecs(OneDayTwoHoursThreeMinutesFour));
    timing->SetUnitColor(Yellow);
    timing->SetNumberColor(Green);
    return timing;
}

// The time is passed in, so the result does not depend on the clock of the machine.
std::unique_ptr<TimingBinaryMatrixInfo> Build(const TTimingRegionInfo &timing)
{
    TimingMatrix builder;
    builder.SetParameters(Context());
    return builder.MakeTiming(timing, 3, Now);
}

std::unique_ptr<TempretureBinaryMatrixInfo> Build(const TTempretureRegionInfo &temp)
{
    TempretureMatrix builder;
    builder.SetParameters(Context());
    return builder.MakeTempreture(temp, 3);
}

// Measured with the colour filter disabled, as Context sets none either; with different filters
// the sizes might not be comparable.
QSize Measure(const QString &text, const TRegionFont &font)
{
    return ClockMaker::MakeTextBitmap(font, 255, text, TColorFilterOptions::Disabled()).size();
}

QPoint DigitAt(const DigitalsInfo &d) { return {d.OriginX, d.OriginY}; }

// The field at offset 4 counts the whole file, while the body size leaves out the 10-byte head.
// Both are checked before the walker goes through the contents.
void ExpectSoundFile(const QByteArray &bytes, std::int64_t bodySize)
{
    EXPECT_EQ(bytes.size(), bodySize + 10);
    EXPECT_EQ(U32(bytes, 4), static_cast<quint32>(bytes.size()));
    TCardFileWalker walker;
    walker.WalkFile(bytes, QStringLiteral("p0_r0.acf"));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

// Each shown unit sets one flag bit: day 0x8000, hour 0x4000, minute 0x2000, second 0x1000.
// Minutes with seconds thus give 0x3000.
TEST(TimingMatrix, ShownUnitsSetFlagsLabelWidthsAndTheUnitsImage)
{
    struct TCase
    {
        const char *what;
        bool day, hour, minute, second;
        std::uint16_t flags;
        // The image starts with the label of the first shown unit. That unit's own value stands
        // before the image and is not part of it, while each later value takes the room of its two
        // digits: the day's "1" is missing, but "02", "03" and "04" are listed.
        std::vector<QString> units; // the units image left to right
    };
    const QString d = QStringLiteral("天"), h = QStringLiteral("时"), m = QStringLiteral("分"), s = QStringLiteral("秒");
    const TCase cases[] = {
        {"all", true, true, true, true, 0xF000, {d, QStringLiteral("02"), h, QStringLiteral("03"), m, QStringLiteral("04"), s}},
        {"minutes and seconds", false, false, true, true, 0x3000, {m, QStringLiteral("04"), s}},
        {"only seconds", false, false, false, true, 0x1000, {s}},
        {"none", false, false, false, false, 0x0000, {}},
    };
    for (const TCase &c : cases) {
        auto timing = Timer(256, 32);
        timing->SetShowDay(c.day);
        timing->SetShowHour(c.hour);
        timing->SetShowMinute(c.minute);
        timing->SetShowSecond(c.second);
        const auto info = Build(*timing);
        const TRegionFont &font = timing->Font();
        EXPECT_EQ(info->Flags, c.flags) << c.what;
        const bool shown[] = {c.day, c.hour, c.minute, c.second};
        const QString labels[] = {d, h, m, s};
        // The widths are indexed day, hour, minute, second, and a hidden unit keeps its place with
        // width 0.
        for (int u = 0; u < 4; ++u)
            EXPECT_EQ(info->LabelWidths[u], shown[u] ? Measure(labels[u], font).width() : 0) << c.what << u;
        int width = 0;
        for (const QString &part : c.units)
            width += Measure(part, font).width();
        EXPECT_EQ(info->UnitsWidth, width) << c.what;
        EXPECT_EQ(info->UnitsHeight, c.units.empty() ? 0 : Measure(s, font).height()) << c.what;
        EXPECT_EQ(info->UnitsWords.empty(), c.units.empty()) << c.what;
        // Without units the image is 0 x 0 and has no pixels to look at.
        if (!c.units.empty()) {
            // Labels in the unit colour; the values between them only take room.
            const QImage units = CardWordsPicture(info->UnitsWords, info->UnitsWidth, info->UnitsHeight, 3);
            QSet<QRgb> colours;
            for (int y = 0; y < units.height(); ++y)
                for (int x = 0; x < units.width(); ++x)
                    colours.insert(units.pixel(x, y));
            // An exact match is needed. Green would mean that values were drawn into the image,
            // and black alone that the labels are missing.
            EXPECT_EQ(colours, (QSet<QRgb>{BlackArgb, YellowArgb})) << c.what;
        }
        ExpectSoundFile(TimingACFBinaryFile(*info).ToBytes(), info->BodySize);
    }
}

TEST(TimingMatrix, ValuePlaceInOneLineAndInTwo)
{
    auto timing = Timer(200, 64);
    timing->SetText(QStringLiteral("距开业"));
    timing->SetEnabledText(true);
    timing->SetShowDay(false);
    // A hidden unit is carried into the next smaller one that is shown: 1 day and 2 hours make 26
    // hours, 3 minutes and 4 seconds make 184 seconds. The values therefore take two and three
    // digit boxes.
    timing->SetShowMinute(false); // values "26" hours and "184" seconds
    const TRegionFont &font = timing->Font();
    const QSize label = Measure(QStringLiteral("距开业"), font);
    // The values take a glyph box per digit, as the card draws them.
    const int box = ClockMaker::DigitCells(font).Box.width();
    // The parts from left to right: two boxes for the hours, their label, three boxes for the
    // seconds, their label.
    const int partsWidth = 2 * box + Measure(QStringLiteral("时"), font).width() + 3 * box
                           + Measure(QStringLiteral("秒"), font).width();
    const int partsHeight = Measure(QStringLiteral("秒"), font).height();

    // One line: the label at X0, the value after it and the gap; centred on the parts' height.
    timing->SetTwoLine(false);
    auto info = Build(*timing);
    // The label, the gap and the parts are centred as one block, with the odd pixel dropped by the
    // division. The card's first digit then comes right after label and gap.
    const int x0 = (200 - (label.width() + Gap + partsWidth)) / 2;
    const int y0 = (64 - partsHeight) / 2;
    EXPECT_EQ(DigitAt(info->Digits), QPoint(x0 + label.width() + Gap, y0));
    QImage image = CardWordsPicture(info->ImageWords, 200, 64, 3);
    EXPECT_EQ(image.pixel(0, 0), BlackArgb);
    QRect lit;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) != BlackArgb)
                lit |= QRect(x, y, 1, 1);
    // With nothing drawn, lit would stay a null rectangle, which no rectangle contains, so this
    // also proves that the label is there.
    EXPECT_TRUE(QRect(QPoint(x0, y0), label).contains(lit)) << "only the label is drawn";

    // Two lines: the label centred on the region at the top of the block, the values below.
    timing->SetTwoLine(true);
    info = Build(*timing);
    const int top = (64 - (label.height() + Gap + partsHeight)) / 2;
    // In two lines the parts are centred by their own width; the label's width no longer moves
    // them.
    EXPECT_EQ(DigitAt(info->Digits), QPoint((200 - partsWidth) / 2, top + label.height() + Gap));

    // The card counts from the target itself.
    EXPECT_EQ(info->Target.Year, 2026);
    EXPECT_EQ(info->Target.Month, 3);
    EXPECT_EQ(info->Target.Day, 2);
    EXPECT_EQ(info->Target.WeekDay, 1); // a Monday
    EXPECT_EQ(info->Target.Hour, 14);
    EXPECT_EQ(info->Target.Minute, 3);
    EXPECT_EQ(info->Target.Second, 4);
}

TEST(TimingMatrix, NoUnitStillHasAPlaceAndTenDigits)
{
    auto timing = Timer(64, 32);
    // Switches all four units off through pointers to their setters.
    for (auto set : {&TTimingRegionInfo::SetShowDay, &TTimingRegionInfo::SetShowHour, &TTimingRegionInfo::SetShowMinute,
                     &TTimingRegionInfo::SetShowSecond})
        (timing.get()->*set)(false);
    const auto info = Build(*timing);
    EXPECT_EQ(info->LabelWidths, (std::array<std::uint8_t, 4>{}));
    // Value and units have no size here, so centring them leaves the middle of the region: 64 / 2
    // and 32 / 2.
    EXPECT_EQ(DigitAt(info->Digits), QPoint(32, 16));
    ASSERT_TRUE(info->Digits.Digits);
    // The glyphs are there even with nothing shown, and a digit's glyph stands at the index of its
    // value, as the check of "4" relies on.
    EXPECT_EQ(info->Digits.Digits->Count(), 10);
    const QSize box = ClockMaker::MeasureText(QStringLiteral("0"), timing->Font());
    EXPECT_EQ(info->Digits.DigitWidth, box.width());
    EXPECT_EQ(info->Digits.DigitHeight2, box.height());
    // A glyph is its digit centred in the box in the number colour.
    const QImage four = CardWordsPicture(*(*info->Digits.Digits)[4], box.width(), box.height(), 3);
    // Images of different formats never compare equal, so the expected one is converted first.
    EXPECT_EQ(four, ClockMaker::DrawTextInBox(box, timing->Font(), QStringLiteral("4"), Green).convertToFormat(four.format()));
    ExpectSoundFile(TimingACFBinaryFile(*info).ToBytes(), info->BodySize);
}

// The value is the offset in tenths, cut toward zero and stored in 16 bits as two's complement:
// -1.25 gives -12, which is 0xFFF4, and 2.57 gives 25, which is 0x0019. Of the three modes used,
// mode 1 alone sets the flag 0x8000.
TEST(TempretureMatrix, ValueFlagsAndGlyphs)
{
    struct TCase
    {
        double delt;
        int mode;
        std::uint16_t value;
        std::uint16_t flags;
    };
    const TCase cases[] = {
        {-1.25, 0, 0xFFF4, 0x0000},
        {-1.5, 1, 0xFFF1, 0x8000},
        {2.57, 2, 0x0019, 0x0000},
        {2.3, 0, 23, 0x0000},
        {-0.7, 1, 0xFFF9, 0x8000},
        {0, 0, 0, 0},
    };
    for (const TCase &c : cases) {
        auto temp = Placed<TTempretureRegionInfo>(96, 32);
        temp->SetDelt(c.delt);
        temp->SetMode(c.mode);
        const auto info = Build(*temp);
        EXPECT_EQ(info->Value, c.value) << c.delt;
        EXPECT_EQ(info->Flags, c.flags) << c.mode;
        ASSERT_TRUE(info->Digits.Digits);
        // Ten digits, the point and the minus sign.
        EXPECT_EQ(info->Digits.Digits->Count(), 12);
        ExpectSoundFile(TempretureACFBinaryFile(*info).ToBytes(), info->BodySize);
    }
}

// The value starts the block of value and unit, centred with the label as the canvas
// centres the sample value; the unit follows the value on the card.
TEST(TempretureMatrix, TheValueStartsTheCentredBlockOfValueAndUnit)
{
    auto temp = Placed<TTempretureRegionInfo>(128, 48);
    temp->SetUnitColor(Yellow);
    temp->SetMode(1);
    temp->SetText(QStringLiteral("室温"));
    temp->SetEnabledText(true);
    const auto info = Build(*temp);
    const TRegionFont &font = temp->Font();
    const QSize unit = Measure(QStringLiteral("℉"), font), label = Measure(QStringLiteral("室温"), font);
    EXPECT_EQ(info->UnitWidth, unit.width());
    EXPECT_EQ(info->UnitHeight, unit.height());
    // The sample the canvas shows, 68.0 Fahrenheit, a glyph box per character.
    const TGlyphCells cells = ClockMaker::DigitCells(font, QStringLiteral(".-"));
    const int value = ClockMaker::CellsWidth(QStringLiteral("68.0"), font, cells);
    // The block is laid out for the sample value, as the real one is known only to the card. The
    // unit counts toward the width but has no position of its own in these checks.
    const int x0 = (128 - (label.width() + Gap + value + unit.width())) / 2;
    EXPECT_EQ(DigitAt(info->Digits), QPoint(x0 + label.width() + Gap, (48 - unit.height()) / 2));
    const QImage unitImage = CardWordsPicture(info->UnitWords, unit.width(), unit.height(), 3);
    int yellow = 0;
    for (int y = 0; y < unitImage.height(); ++y)
        for (int x = 0; x < unitImage.width(); ++x)
            yellow += unitImage.pixel(x, y) == YellowArgb;
    // At least one pixel in the unit colour shows that the unit was drawn, and not in the font
    // colour.
    EXPECT_GT(yellow, 0);
    // The image holds the label alone, in the font colour.
    const QImage image = CardWordsPicture(info->ImageWords, 128, 48, 3);
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 128 x 48 = 6144 of them.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_TRUE(image.pixel(x, y) == BlackArgb || image.pixel(x, y) == RedArgb);
    // The box is the widest of the twelve texts.
    int widest = 0;
    // All glyphs share one box, so the widest of them sets its width and the narrow point and
    // minus are given the same room.
    for (const char *t : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-"})
        widest = std::max(widest, ClockMaker::MeasureText(QString::fromLatin1(t), font).width());
    EXPECT_EQ(info->Digits.DigitWidth, widest);
}

// Builds run on workers while the editor keeps drawing the same regions: they read the
// region and write nothing into it (the colour lines the preview draws with stay shared).
TEST(ValueMatrices, BuildsOnlyReadTheirRegion)
{
    auto timing = Timer(128, 32);
    timing->SetText(QStringLiteral("开业"));
    timing->SetEnabledText(true);
    auto temp = Placed<TTempretureRegionInfo>(96, 32);
    temp->SetText(QStringLiteral("室温"));
    temp->SetEnabledText(true);
    // The copies share their data with the region's lines. A write to those lines during a build
    // would detach them, and isSharedWith would then be false at the end.
    const TColorLines timingLines = timing->ColorLines(), tempLines = temp->ColorLines();
    // The return type is spelled out so that the sum becomes real bytes before the temporaries are
    // gone, even where Qt's string builder makes + an unevaluated expression.
    const auto build = [&](int) -> QByteArray {
        return TimingACFBinaryFile(*Build(*timing)).ToBytes() + TempretureACFBinaryFile(*Build(*temp)).ToBytes();
    };
    // Waits for all workers, so the regions captured by reference stay alive, and the sharing
    // checks below see the state after the last build.
    const QList<QByteArray> files = QtConcurrent::blockingMapped(QList<int>{1, 2, 3, 4}, std::function(build));
    for (const QByteArray &file : files)
        EXPECT_EQ(file, files.front());
    EXPECT_TRUE(timing->ColorLines().isSharedWith(timingLines));
    EXPECT_TRUE(temp->ColorLines().isSharedWith(tempLines));
}

// The unit labels drawn for the card are the language's texts.
TEST(TimingMatrix, UnitLabelsFollowTheLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("Languages.ini"), "[Defines]\nTest=xx.xml\n");
    // Only the day and second labels are given; hour and minute are left out on purpose to reach
    // the built-in texts.
    write(QStringLiteral("xx.xml"), "<Language><Messages><Comm><TimingDayLabel>days</TimingDayLabel>"
                                    "<TimingSecondLabel>s</TimingSecondLabel></Comm></Messages></Language>");
    TLanguageSettings settings;
    settings.userFolder = dir.filePath(QStringLiteral("user"));
    settings.shippedFolders = {dir.path()};
    settings.systemLocale = QStringLiteral("zh_CN");
    TLanguageHandler language(settings);
    // The global pointer now refers to a local object. Everything that should see this language,
    // the build as well as the unit texts, has to run before it is reset.
    TLanguageHandler::SetGlobal(&language);
    auto timing = Timer(256, 32);
    const auto info = Build(*timing);
    const std::array<QString, 8> texts = timing->GetUnitTexts(Now);
    // Reset before language is destroyed at the end of the test; later tests would otherwise
    // follow a dangling pointer.
    TLanguageHandler::SetGlobal(nullptr);

    // Labels stand at the odd indexes, day at 1, hour at 3 and second at 7, so index 2u + 1 here
    // goes with LabelWidths[u] below.
    EXPECT_EQ(texts[1], QStringLiteral("days"));
    EXPECT_EQ(texts[3], QStringLiteral("时")); // not in the file: the built-in text
    EXPECT_EQ(texts[7], QStringLiteral("s"));
    const TRegionFont &font = timing->Font();
    EXPECT_EQ(info->LabelWidths[0], Measure(QStringLiteral("days"), font).width());
    EXPECT_EQ(info->LabelWidths[3], Measure(QStringLiteral("s"), font).width());
}

} // namespace

} // namespace ValueMatricesTests
