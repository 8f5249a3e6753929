#pragma once

#include "files/uBinaryFileBase.h"
#include "matrices/uBinaryMatrixInfo.h"

#include <cstdint>

// The background file "s_p<i>_b.bcf": the moving elements of a program's animated
// background.
class BCFBinaryFile : public BinaryFileBase
{
public:
    explicit BCFBinaryFile(const DynamicBinaryMatrixInfo &background);
    static std::int64_t BodySizeOf(const DynamicBinaryMatrixInfo &background);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;
    void ReadBody(TCardFileBuffer &) override { ThrowNotImplemented("NotImplemented"); }

private:
    const DynamicBinaryMatrixInfo &m_background;
};
