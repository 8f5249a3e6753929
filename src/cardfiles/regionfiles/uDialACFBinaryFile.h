#pragma once

#include "regionfiles/uACFBinaryFile.h"

// Type 3: a dial: face and 60 pictures of each hand.
class DialACFBinaryFile : public ACFBinaryFile
{
public:
    explicit DialACFBinaryFile(const BinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const DialBinaryMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const DialBinaryMatrixInfo &m_dial;
};
