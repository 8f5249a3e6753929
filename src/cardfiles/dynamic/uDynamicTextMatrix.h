#pragma once

#include "dynamic/uDynamicEffectMatrix.h"

// Compiles a flash-text region: the element images, start records and paths of its text
// effect, its flash border, speed and stay time.
class DynamicTextMatrix : public DynamicEffectMatrix
{
public:
    // Nothing for a subject that is not a flash-text region.
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
};
