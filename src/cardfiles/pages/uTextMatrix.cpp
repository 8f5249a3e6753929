/*
 * Lays a text region's RTF out as one line and compiles it screen by screen into page words, each
 * with a show record and an extent. The screens share the region's effect, speed and stay, while
 * their extents differ where the text ends short of the edge. SetRtfText comes first; the trailing
 * gap, the last page height and the rendered screens are then taken from the same maker.
 */
#include "pages/uTextMatrix.h"

#include "matrices/uRegionResult.h"
#include "rtf/uSafeRtfMaker.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardFieldCheck.h"
#include "uProgramInfo.h"
#include "regions/uTextRegionInfo.h"
#include "uCardFileTexts.h"

// Three pages of 64 columns with a gap of 10 give 64, 64, 54 for left, 54, 64, 64 for right and
// 59, 64, 59 for centre. A single page is both first and last, yet centre still takes off only 5.
int TextMatrix::ExtentX(int index, int count, int pageWidth, int gap, int horzAlignment)
{
    const bool first = index == 0, last = index == count - 1;
    switch (horzAlignment) {
    case 0: return last ? pageWidth - gap : pageWidth;
    case 1: return first ? pageWidth - gap : pageWidth;
    case 2: return first || last ? pageWidth - gap / 2 : pageWidth;
    default: return pageWidth;
    }
}

std::unique_ptr<BinaryMatrixInfo> TextMatrix::Make(const IMatrixSubject &subject, int planeCount, const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TTextRegionInfo>(subject, CardFileTexts::NoTextModel);
    if (!region)
        return nullptr;
    auto info = std::make_unique<HyperTextMatrixInfo>();
    const TLedRect inner = RegionResult::Start(*this, *region, *info, planeCount);

    // Laid out without wrapping, as the card shows it, in the screen's colours.
    SafeRtfMaker maker(true, true, Context().Services.Filter);
    const int count = maker.SetRtfText(region->Rtf(), inner.Width, 0, inner.Height);
    const int alignment = region->RtfInfo().VertAlignment();
    const int gap = maker.GetTrailingGap();
    int used = maker.GetLastPageHeight();
    // Without a usable text height the whole inner height counts as used.
    if (used <= 0)
        used = inner.Height;

    // The subject is known to hold a region here, but its program may be null; error texts then
    // carry an empty program name.
    const auto *regionSubject = dynamic_cast<const TRegionSubject *>(&subject);
    const QString programName = regionSubject && regionSubject->Program ? regionSubject->Program->Name() : QString();
    auto owner = [&](const TMessageText &field) {
        return CardFileTexts::ProgramRegionField.Text({programName, region->Name(), field.Text()});
    };
    const TRegionDisplayInfo &display = region->DisplayInfo();
    // Checked ahead of the loop, so a value that does not fit its byte stops the build before any
    // screen is rendered.
    const std::uint8_t effect = CheckedByte(display.GetDisplayEffect(), owner(CardFileTexts::Field::DisplayEffect));
    const std::uint8_t speed = CheckedByte(display.GetSpeed(), owner(CardFileTexts::Field::Speed));
    const std::uint8_t stay = CheckedByte(static_cast<std::int64_t>(display.GetDelay()) * 5,
                                          owner(CardFileTexts::Field::StayFifths));
    // A screen at a time: a long text on a large screen is many megabytes of screens.
    for (int i = 0; i < count; ++i) {
        // RenderLinePage counts pages from 1, ExtentX from 0.
        const TLedBitmap page = maker.RenderLinePage(i + 1, alignment);
        info->PageWords.push_back(BitmapToWords(page, Context().Services.BackgroundColor, planeCount));
        SHOWPARADCB show;
        InitShowRecord(show, effect, 0, speed, stay, 0, 0, 0, 0);
        info->ShowRecords.push_back(show);
        SHOWPARAEXDCB extent;
        // The height is the used rows plus half of those left over: a page of 32 rows with 20 used
        // gives 6 + 20 = 26.
        InitShowExRecord(extent, ExtentX(i, count, page.width(), gap, region->RtfInfo().HorzAlignment()),
                         (page.height() - used) / 2 + used);
        info->ShowExRecords.push_back(extent);
    }
    info->BodySize = TeleTextACFBinaryFile::BodySizeOf(*info);
    return info;
}
