#pragma once

#include "dynamic/uDynamicEffectMatrix.h"

// Compiles a program's animated background over the area it covers (the whole screen).
class DynamicBackgroundMatrix : public DynamicEffectMatrix
{
public:
    // Nothing for a subject that is not a program of the model.
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
};
