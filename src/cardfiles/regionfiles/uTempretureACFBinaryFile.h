#pragma once

#include "regionfiles/uACFBinaryFile.h"

// Type 8: a temperature read-out. It ends with a UINT16 0, so that the length its
// builder counts (48 fixed bytes) is the length written.
class TempretureACFBinaryFile : public ACFBinaryFile
{
public:
    explicit TempretureACFBinaryFile(const BinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const TempretureBinaryMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const TempretureBinaryMatrixInfo &m_tempreture;
};
