/*
 * Compiles a picture region item by item into parallel lists of page words, show records and
 * extents, with one entry in each list per page. Make settles the border and the inner area first,
 * has every item laid out to that area, packs the resulting pages and works out the body size at
 * the end. Field errors name the program, region and item through TItemPlace.
 */
#include "pages/uTeleTextMatrix.h"

#include "matrices/uRegionResult.h"
#include "picture/uPictureItemPages.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardFieldCheck.h"
#include "regions/uPictureRegionInfo.h"
#include "uProgramInfo.h"
#include "office/uOfficeHandler.h"
#include "uTextException.h"
#include "uCardFileTexts.h"

namespace {

TeleTextMatrix::TItemPlace Where(const TProgramInfo *program, const TRegionInfo &region, int item)
{
    // The list counts items from 0, the messages from 1. Without a program its name stays empty.
    return {program ? program->Name() : QString(), region.Name(), item + 1};
}

} // namespace

QString TeleTextMatrix::TItemPlace::Field(const TMessageText &field) const
{
    return CardFileTexts::ItemField.Text({Program, Region, Item, field.Text()});
}

SHOWPARADCB TeleTextMatrix::StillRecord(const TRtfRegion &item, const TItemPlace &where)
{
    using namespace CardFileTexts;
    SHOWPARADCB record;
    // The stay is stored in fifths, so a delay of 3 becomes 15, and 51 (255 fifths) is the largest
    // that fits the byte. Multiplying in 64 bits keeps a huge delay from overflowing before the
    // check sees it.
    InitShowRecord(record, CheckedByte(item.GetDisplayEffect(), where.Field(Field::DisplayMode)), 0,
                   CheckedByte(item.DisplaySpeed(), where.Field(Field::Speed)),
                   CheckedByte(static_cast<std::int64_t>(item.GetDisplayDelay()) * 5, where.Field(Field::StayFifths)),
                   0, 0, 0, 0);
    return record;
}

SHOWPARADCB TeleTextMatrix::FrameRecord(int regionSpeed, const TItemPlace &where)
{
    SHOWPARADCB record;
    // A frame has effect 1 and speed 0; the region's speed goes, unscaled, into the argument that
    // holds the stay of a still page.
    InitShowRecord(record, 1, 0, 0, CheckedByte(regionSpeed, where.Field(CardFileTexts::Field::AnimationSpeed)), 0, 0,
                   0, 0);
    return record;
}

std::unique_ptr<BinaryMatrixInfo> TeleTextMatrix::Make(const IMatrixSubject &subject, int planeCount, const TLedRect &)
{
    const auto *region = RegionResult::RegionOf<TPictureRegionInfo>(subject, CardFileTexts::NoTeleTextModel);
    if (!region)
        return nullptr;
    // The static_cast holds because RegionOf returns a region only when the subject is a
    // TRegionSubject.
    const TProgramInfo *program = static_cast<const TRegionSubject &>(subject).Program;
    auto info = std::make_unique<HyperTextMatrixInfo>();
    const TLedRect inner = RegionResult::Start(*this, *region, *info, planeCount);
    const int width = inner.Width;
    const int height = inner.Height;
    // The colours of the screen being built, whichever screen the editor shows.
    const TColorFilterOptions &options = Context().Services.Filter;
    const TLedColor background = Context().Services.BackgroundColor;
    // Documents are laid out here with a handler of this build's own: the item's handler
    // belongs to the editor; the office import shares the pages between them.
    TOfficeHandler officePages;
    const TRtfRegionList &items = region->Items();
    for (int n = 0; n < items.Count(); ++n) {
        const TRtfRegion &item = items.GetItem(n);
        TItemPages pages;
        try {
            pages = TPictureItemPages::Make(item, width, height, options, &officePages, true);
        } catch (const TTextException &e) {
            // A picture that cannot be read: the build stops and names it.
            const TItemPlace place = Where(program, *region, n);
            throw ECardFileError(CardFileTexts::ItemFileError.Text({place.Program, place.Region, place.Item, e.Text()}));
        }
        // The import result counts only for Word and Excel items that were found yet gave no
        // pages, so a missing document is passed over and does not stop the build.
        const bool office = item.GetRtfType() == rtWord || item.GetRtfType() == rtExcel;
        // A document the office import could not convert stops the build and says why.
        if (office && pages.Found && pages.Pages.empty() && !officePages.LastResult().Ok())
            throw ECardFileError(officePages.LastResult().Message);
        const TItemPlace where = Where(program, *region, n);
        const bool document = office || item.GetRtfType() == rtRtf;
        for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
            // The three lists must grow together: TeleTextACFBinaryFile::WriteBody throws when
            // their lengths differ.
            info->PageWords.push_back(BitmapToWords(pages.Pages[i], background, planeCount));
            // The byte checks run once per page, so an item without pages cannot stop the build
            // through its display values.
            info->ShowRecords.push_back(pages.Animation ? FrameRecord(region->DisplayInfo().GetSpeed(), where)
                                                        : StillRecord(item, where));
            // Only the last page of a document may be shorter: three pages at inner height 32, the
            // last filled to 10, get the heights 32, 32 and 10.
            const bool last = i + 1 == pages.Pages.size();
            SHOWPARAEXDCB extent;
            InitShowExRecord(extent, width, document && last ? pages.LastPageHeight : height);
            info->ShowExRecords.push_back(extent);
        }
    }
    // Has to follow the loop, since the size depends on the number of pages and their words.
    info->BodySize = TeleTextACFBinaryFile::BodySizeOf(*info);
    return info;
}
