#pragma once

#include "regionfiles/uACFBinaryFile.h"

// Type 2: a clock: still image, date, week-day and time glyphs.
class ClockACFBinaryFile : public ACFBinaryFile
{
public:
    explicit ClockACFBinaryFile(const BinaryMatrixInfo &info);
    static std::int64_t BodySizeOf(const ClockBinaryMatrixInfo &info);

protected:
    void WriteBody(TCardFileBuffer &buffer) override;

private:
    const ClockBinaryMatrixInfo &m_clock;
};
