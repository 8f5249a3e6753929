#pragma once

#include "matrices/uMatrixBase.h"

#include <QDateTime>

class TTimingRegionInfo;

// Compiles a count-down or count-up region. The card counts itself from the target date
// and time; the region becomes the label image, the unit labels as one image, the digit
// glyphs and the place where the value starts.
class TimingMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
    // The layout of the texts at Now (a build takes the PC clock's present).
    std::unique_ptr<TimingBinaryMatrixInfo> MakeTiming(const TTimingRegionInfo &region, int planeCount,
                                                       const QDateTime &now) const;
};
