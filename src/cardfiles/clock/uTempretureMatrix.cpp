#include "clock/uTempretureMatrix.h"

#include "clock/uClockTextMaker.h"
#include "matrices/uRegionResult.h"
#include "clock/uValueMatrix.h"
#include "regionfiles/uTempretureACFBinaryFile.h"
#include "regions/uTempretureRegionInfo.h"
#include "uCardFileTexts.h"

#include <QPainter>

std::unique_ptr<BinaryMatrixInfo> TempretureMatrix::Make(const IMatrixSubject &subject, int planeCount,
                                                         const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TTempretureRegionInfo>(subject, CardFileTexts::NoTempretureModel);
    if (!region)
        return nullptr;
    return MakeTempreture(*region, planeCount);
}

std::unique_ptr<TempretureBinaryMatrixInfo> TempretureMatrix::MakeTempreture(const TTempretureRegionInfo &region,
                                                                             int planeCount) const
{
    const TLedColor background = Context().Services.BackgroundColor;
    auto info = std::make_unique<TempretureBinaryMatrixInfo>();
    info->Value = TempretureBinaryMatrixInfo::ValueOf(region.Delt());
    info->Flags = region.Mode() == 1 ? 0x8000 : 0;
    // Start must run before the layout: the inner rectangle it returns, without the border, is the
    // area in which everything below is centred.
    const TLedRect inner = RegionResult::Start(*this, region, *info, planeCount);

    const TRegionFont &font = region.Font();
    TLedBitmap label;
    // An empty label stays a null bitmap, which the layout skips, so it takes neither room nor
    // gap.
    if (region.EnabledText() && !region.Text().isEmpty())
        label = ClockMaker::MakeTextBitmap(font, font.Color, region.Text(), Context().Services.Filter);
    // Entry 0 is the sample value and entry 1 the unit. value() gives an empty string for a
    // missing index where operator[] would not be allowed.
    const QStringList texts = TempretureMaker::GetLabelTexts(region);
    const TLedBitmap unit =
        ClockMaker::MakeTextBitmap(font, region.UnitColor(), texts.value(1), Context().Services.Filter);
    // Without a unit the size fields and words keep the state they had in the new record.
    if (unit.width() > 0 && unit.height() > 0) {
        TLedBitmap image(unit.width(), unit.height());
        // The unit is painted over the background colour, so pixels it leaves transparent become
        // background before the conversion to words.
        image.fill(background.GetArgb());
        {
            // The inner scope ends the painter before the image is read by BitmapToWords.
            QPainter painter(&image);
            painter.drawImage(QPoint(0, 0), unit);
        }
        info->UnitWidth = ValueMatrix::Size16(unit.width(), region, CardFileTexts::Field::UnitImageWidth);
        info->UnitHeight = ValueMatrix::Size16(unit.height(), region, CardFileTexts::Field::UnitImageHeight);
        info->UnitWords = BitmapToWords(image, background, planeCount);
    }

    // The card draws the value from its place, a glyph box per character, and the unit
    // after it. The block of both is centred as the canvas centres the sample value and
    // its unit; centred on the unit alone, the card showed the read-out half a value to
    // the right.
    const TGlyphCells cells = ClockMaker::DigitCells(font, QStringLiteral(".-"));
    const QString sample = texts.value(0);
    TLedBitmap value;
    // Only the size of this bitmap counts: it reserves the room of the sample value and never
    // reaches the card.
    if (!sample.isEmpty()) {
        value = TLedBitmap(ClockMaker::CellsWidth(sample, font, cells), cells.Box.height());
        value.fill(background.GetArgb());
    }
    // Widths add up and the last bitmap present gives the height: a value of 30 x 16 and a unit of
    // 12 x 14 make a block of 42 x 14.
    const QSize parts = TValueLayout::MeasureParts({&value, &unit});
    const ValueMatrix::TLaidOut laidOut = ValueMatrix::LayOut(TempretureMaker::Layout(region, inner.Width), label,
                                                              parts, QSize(inner.Width, inner.Height), background);
    info->ImageWords = BitmapToWords(laidOut.Image, background, planeCount);
    QStringList glyphs;
    // The glyph order follows cells.Chars, the same cells that measured the value.
    for (const QChar c : cells.Chars)
        glyphs << QString(c);
    ValueMatrix::FillDigits(info->Digits,
                            TGlyphSet::Build(*this, glyphs, font, region.NumberColor(), background, planeCount),
                            laidOut.DigitAt, region);
    info->BodySize = TempretureACFBinaryFile::BodySizeOf(*info);
    return info;
}
