#pragma once

#include "matrices/uMatrixBase.h"

class TWatchRegionInfo;

// Compiles an analogue dial region: the face without hands and 60 pre-drawn positions of
// each hand with their rectangles; the card turns the hands itself.
class DialMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
    std::unique_ptr<DialBinaryMatrixInfo> MakeDial(const TWatchRegionInfo &region, int planeCount) const;
};
