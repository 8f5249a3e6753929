/*
 * Declares the timer's region file, which keeps a typed reference to the same record its base
 * holds as m_info.
 */
#pragma once

#include "regionfiles/uACFBinaryFile.h"

// Type 4: a count-down or count-up timer.
class TimingACFBinaryFile : public ACFBinaryFile
{
public:
    explicit TimingACFBinaryFile(const BinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const TimingBinaryMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const TimingBinaryMatrixInfo &m_timing;
};
