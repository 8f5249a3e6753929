#pragma once

#include "uMessageText.h"

#include "matrices/uMatrixBase.h"

class TPictureRegionInfo;
class TRtfRegion;

// Compiles a picture region into the pages of all its items in list order: documents page
// by page, pictures as one page, animations frame by frame, library pictures, rendered
// tables cut into pages of the inner height. Items whose file is missing give no pages.
class TeleTextMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;

    // The show record of a still page of Item, and of an animation frame in a region whose
    // display speed is RegionSpeed. Values the card cannot hold stop the build.
    // The program, region and item (counted from 1) a page belongs to, as its messages name them.
    struct TItemPlace
    {
        QString Program;
        QString Region;
        int Item = 0;
        QString Field(const TMessageText &field) const;
    };
    static SHOWPARADCB StillRecord(const TRtfRegion &item, const TItemPlace &where);
    static SHOWPARADCB FrameRecord(int regionSpeed, const TItemPlace &where);
};
