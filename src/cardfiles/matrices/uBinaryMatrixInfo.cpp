#include "matrices/uBinaryMatrixInfo.h"
#include "uCardFileTexts.h"

#include <cmath>

std::int64_t DynamicBinaryMatrixInfo::LocusCount() const
{
    std::int64_t count = 0;
    for (const auto &path : Loci)
        count += static_cast<std::int64_t>(path.size());
    return count;
}

std::int64_t DynamicBinaryMatrixInfo::SectionBytes() const
{
    return 12 * static_cast<std::int64_t>(Elements.size())
           + 8 * static_cast<std::int64_t>(Icons.size()) + 8 * LocusCount()
           + GetWordListsSize(ElementWords);
}

ClockBinaryMatrixInfo::ClockBinaryMatrixInfo(qint64 x, qint64 y, qint64 width, qint64 height)
{
    InitRectangleRecord(Rect, x, y, width, height);
}

std::uint16_t TempretureBinaryMatrixInfo::ValueOf(double delt)
{
    // Corrections are typed in tenths, but 2.3 x 10 is 22.999999999999996 in binary: a
    // nudge far below a tenth keeps such values from losing a tenth to the truncation.
    const double tenths = std::trunc(delt * 10.0 + std::copysign(1e-9, delt));
    if (!(tenths >= -32768.0 && tenths <= 32767.0))
        throw RecordFieldException(CardFileTexts::TemperatureDelta.Text({QString::number(delt)}));
    return RecordSignedWord(static_cast<qint64>(tenths), "Value");
}
