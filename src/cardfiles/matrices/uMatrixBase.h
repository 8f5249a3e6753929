#pragma once

#include "matrices/uIMatrix.h"

#include <QImage>

#include <vector>

// Base of every builder: the screen it works for, the conversion of bitmaps into card
// words, the frames of a flash border and the sizes of word lists.
class MatrixBase : public IMatrix
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &, int, const TLedRect &) override
    {
        return nullptr;
    }
    void SetParameters(const TMatrixContext &context) override { m_context = context; }
    const TMatrixContext &Context() const { return m_context; }

    // Pixels equal to the background give 0 bits.
    TWordList BitmapToWords(const QImage &bitmap, TLedColor background, int planeCount) const;
    TWordLists MakeWordLists(const std::vector<QImage> &bitmaps, TLedColor background,
                             int planeCount) const;
    // Fills the border record of info and, when the border shows, its frames' words.
    void MakeBorderMatrices(const TBorderSource &border, BinaryMatrixInfo &info,
                            int planeCount) const;
    // The region rectangle less its border, never negative.
    static TLedRect GetInnerRect(const TLedRect &region, const TBorderSource &border);

private:
    std::vector<QImage> LoadBorderFrames(const TBorderSource &border) const;

    TMatrixContext m_context;
};
