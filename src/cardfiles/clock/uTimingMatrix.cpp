/*
 * Turns a count-down or count-up region into the data from which the card counts and draws by
 * itself. MakeTiming stores the target time, makes a placeholder and a label for each of the four
 * units, and joins them into one units image that leaves gaps for the later values. The whole row
 * is then measured for centring, and ValueMatrix supplies the label image and the place of the
 * first value. The arrays for values, labels, shown units and flag bits share one index: day,
 * hour, minute, second.
 */
#include "clock/uTimingMatrix.h"

#include "clock/uClockTextMaker.h"
#include "matrices/uRegionResult.h"
#include "clock/uValueMatrix.h"
#include "uMonitorInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "regionfiles/uTimingACFBinaryFile.h"
#include "uCardFileTexts.h"

#include <QPainter>

#include <array>

std::unique_ptr<BinaryMatrixInfo> TimingMatrix::Make(const IMatrixSubject &subject, int planeCount, const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TTimingRegionInfo>(subject, CardFileTexts::NoTimingModel);
    if (!region)
        return nullptr;
    // The clock is read once here and handed on, so all texts of one layout belong to the same
    // moment.
    return MakeTiming(*region, planeCount, QDateTime::currentDateTime());
}

std::unique_ptr<TimingBinaryMatrixInfo> TimingMatrix::MakeTiming(const TTimingRegionInfo &region, int planeCount,
                                                                 const QDateTime &now) const
{
    const TLedColor background = Context().Services.BackgroundColor;
    auto info = std::make_unique<TimingBinaryMatrixInfo>();
    const TDateTimeParts target = DecodeDateTimeParts(region.DestDateTime());
    InitClockSetRecord(info->Target, target.Year, target.Month, target.Day, target.WeekDay, target.Hour,
                       target.Minute, target.Second);
    const TLedRect inner = RegionResult::Start(*this, region, *info, planeCount);

    const TRegionFont &font = region.Font();
    TLedBitmap label;
    if (region.EnabledText() && !region.Text().isEmpty())
        label = ClockMaker::MakeTextBitmap(font, font.Color, region.Text(), Context().Services.Filter);

    // Per unit (day, hour, minute, second): a value that only takes room, and its label.
    const QStringList texts = TimingMaker::GetLabelTexts(region, now);
    std::array<TLedBitmap, 4> values, labels;
    const TGlyphCells digits = ClockMaker::DigitCells(font);
    for (std::size_t u = 0; u < 4; ++u) {
        // A value only takes room, a glyph box per digit, as the card draws it.
        const QString &value = texts[2 * static_cast<qsizetype>(u)];
        if (!value.isEmpty()) {
            values[u] = TLedBitmap(ClockMaker::CellsWidth(value, font, digits), digits.Box.height());
            // The fill matters here: the placeholder is painted into the units image below and
            // must look like plain background, the free place for the card's digits.
            values[u].fill(background.GetArgb());
        }
        labels[u] = ClockMaker::MakeTextBitmap(font, region.UnitColor(), texts[2 * static_cast<qsizetype>(u) + 1],
                                               Context().Services.Filter);
        // A unit without a label keeps the LabelWidths entry of the new record.
        if (!labels[u].isNull())
            info->LabelWidths[u] = RegionResult::RegionByte(labels[u].width(), region, CardFileTexts::Field::UnitWidth);
    }

    const std::array<bool, 4> shown = {region.ShowDay(), region.ShowHour(), region.ShowMinute(), region.ShowSecond()};
    // One bit per shown unit, so day and second together give 0x9000.
    const std::array<std::uint16_t, 4> bits = {0x8000, 0x4000, 0x2000, 0x1000};
    int unitsWidth = 0, unitsHeight = 0;
    // Measures the units image before it is made. With hour and minute shown, values 16 wide and
    // labels 10 wide, the first value is left out and the width is 10 + 16 + 10 = 36.
    for (std::size_t u = 0; u < 4; ++u) {
        if (!shown[u])
            continue;
        info->Flags |= bits[u];
        // The first shown unit's value stands before the units image; each later one
        // sits in it, before its label.
        unitsWidth += (unitsWidth > 0 ? values[u].width() : 0) + labels[u].width();
        unitsHeight = labels[u].height();
    }
    // With nothing to show there is no image, and its sizes and words stay as the new record had
    // them.
    if (unitsWidth > 0 && unitsHeight > 0) {
        TLedBitmap units(unitsWidth, unitsHeight);
        units.fill(background.GetArgb());
        {
            QPainter painter(&units);
            int x = 0;
            for (std::size_t u = 0; u < 4; ++u) {
                if (!shown[u])
                    continue;
                // Mirrors the unitsWidth > 0 test of the measuring loop. Both must change
                // together, or the parts no longer fit the image width.
                if (x > 0)
                    ClockMaker::AppendBitmap(values[u], x, painter);
                ClockMaker::AppendBitmap(labels[u], x, painter);
            }
        }
        info->UnitsWidth = ValueMatrix::Size16(unitsWidth, region, CardFileTexts::Field::UnitImageWidth);
        info->UnitsHeight = ValueMatrix::Size16(unitsHeight, region, CardFileTexts::Field::UnitImageHeight);
        info->UnitsWords = BitmapToWords(units, background, planeCount);
    }

    // This block includes the first value, unlike the units image: in the example of 36 pixels it
    // is 16 + 36 = 52 wide. DigitAt therefore marks the left edge of the first value, with the
    // units image following it. Null bitmaps add nothing.
    const QSize parts = TValueLayout::MeasureParts({&values[0], &labels[0], &values[1], &labels[1], &values[2],
                                                    &labels[2], &values[3], &labels[3]});
    const ValueMatrix::TLaidOut laidOut = ValueMatrix::LayOut(TimingMaker::Layout(region, inner.Width), label, parts,
                                                              QSize(inner.Width, inner.Height), background);
    info->ImageWords = BitmapToWords(laidOut.Image, background, planeCount);
    ValueMatrix::FillDigits(info->Digits,
                            TGlyphSet::Build(*this, TGlyphSet::DigitTexts(), font, region.NumberColor(), background, planeCount),
                            laidOut.DigitAt, region);
    // Taken last, when the words and glyphs that make up the body are all in the record.
    info->BodySize = TimingACFBinaryFile::BodySizeOf(*info);
    return info;
}
