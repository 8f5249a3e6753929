#pragma once

#include "matrices/uMatrixBase.h"

// Compiles a text region: its RTF laid out as one running line at the inner size, cut
// into screens, each screen a page of the picture/text region file.
class TextMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;

    // The columns of page Index (0-based, of Count) that hold text: the page width but
    // where the text ends short of it, Gap columns before the edge, on the side the
    // horizontal alignment leaves open (0 left: the last page, 1 right: the first, 2
    // centre: both, by half the gap).
    static int ExtentX(int index, int count, int pageWidth, int gap, int horzAlignment);
};
