#pragma once

#include "matrices/uBinaryMatrixInfo.h"
#include "led/uLedRect.h"
#include "matrices/uMatrixContext.h"
#include "matrices/uMatrixSubject.h"

#include <memory>

// A builder that compiles one kind of content into a matrix-info record.
class IMatrix
{
public:
    virtual ~IMatrix() = default;
    // Nothing when the subject yields nothing to show.
    virtual std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                                   const TLedRect &area) = 0;
    virtual void SetParameters(const TMatrixContext &context) = 0;
};
