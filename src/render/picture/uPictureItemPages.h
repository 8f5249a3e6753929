#pragma once

#include "uColorFilter.h"
#include "led/uLedBitmap.h"

#include <vector>

class IOfficePages;
class TRtfRegion;

// The pages of one picture-region item at the region's inner size, as the card shows them:
// every page of a document (RTF through the RTF maker, Word and Excel through their office
// pages), a still picture stretched to the size, every frame of a GIF or of an animated
// library picture, a rendered table cut into pages of the inner height.
struct TItemPages
{
    std::vector<TLedBitmap> Pages;
    // The used height of the last page of a document; the page height for the others.
    int LastPageHeight = 0;
    bool Animation = false;
    // Documents only: the item has a file (an item without one gives no pages).
    bool Found = false;
};

class TPictureItemPages
{
public:
    // Office: the office pages to read Word and Excel items from (a card build passes a
    // handler of its own). MapColors: colours are mapped to the screen's palette (off only
    // for a full-colour preview). A picture no reader takes raises TTextException naming
    // the file; a missing file, a table not rendered yet and a library picture that is
    // not there give no pages.
    static TItemPages Make(const TRtfRegion &item, int width, int height, const TColorFilterOptions &options,
                           IOfficePages *office, bool mapColors);

    // The part of a page that holds the last rows of a document: Page cut to Height rows.
    static TLedBitmap CropPage(const TLedBitmap &page, int height);
    // The preview of a document running upward without a seam: after the used part of the
    // last page the pages follow again from the first, on further pages, until a page ends
    // where a page of the document ends (at most one more pass through the document).
    static std::vector<TLedBitmap> JoinUpward(const std::vector<TLedBitmap> &pages, int lastPageHeight, int width,
                                              int height);
};
