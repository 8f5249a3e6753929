#pragma once

#include "matrices/uMatrixBase.h"

class TTempretureRegionInfo;

// Compiles a temperature region. The card measures and draws the value itself; the region
// becomes the label image, the unit image, the glyphs of the digits, "." and "-", the
// correction and the unit flag.
class TempretureMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
    std::unique_ptr<TempretureBinaryMatrixInfo> MakeTempreture(const TTempretureRegionInfo &region,
                                                               int planeCount) const;
};
