#pragma once

#include "matrices/uMatrixBase.h"

// Compiles a program's own flash border; the program file adds the region names.
class ProgramMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
};
