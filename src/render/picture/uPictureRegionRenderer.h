#pragma once

#include "picture/uPictureItemPages.h"
#include "regions/uRegionRenderer.h"

class TPictureRegionInfo;

// The drawing of a picture region: the current item laid out into pages of the region's
// inner size (its documents, pictures, animations, library pictures and tables), the page
// shown inside the flash border. While the region previews, a document that runs upward
// continues from its end to its beginning without a seam.
class TPictureRegionRenderer : public IRegionRenderer
{
public:
    explicit TPictureRegionRenderer(TPictureRegionInfo &region) : m_region(region) {}

    int LayOut() override;
    void DrawPage(int page, QImage &target) override;
    TLedBitmap NextFrame() override { return {}; }
    // A preview begins: a document running upward gets its joined pages.
    void RestartFrames() override;

    const std::vector<TLedBitmap> &Pages() const { return m_pages; }

private:
    int LayOutCurrent();
    QRect Inner() const;

    TPictureRegionInfo &m_region;
    std::vector<TLedBitmap> m_pages;
};
