#pragma once

#include "matrices/uBinaryMatrixInfo.h"
#include "uCardFileError.h"
#include "uCardFileTexts.h"
#include "matrices/uRegionSubject.h"
#include "matrices/uMatrixBase.h"

#include <array>
#include <cstdint>

class TTimerRegionInfo;

// What the clock, dial, timing and temperature builders share: the typed region behind a
// subject, the start of every result (name, rectangle, border) and the time offset bytes.
namespace RegionResult {

// The region of a subject as the kind the builder compiles; null when the subject holds
// no region, an error naming the record when it holds another kind.
template <class Region>
const Region *RegionOf(const IMatrixSubject &subject, const TMessageText &wrongKindText)
{
    const auto *regionSubject = dynamic_cast<const TRegionSubject *>(&subject);
    if (regionSubject && !regionSubject->Region)
        return nullptr;
    const auto *region = regionSubject ? dynamic_cast<const Region *>(regionSubject->Region) : nullptr;
    if (!region)
        throw ECardFileError(wrongKindText.Text());
    return region;
}

// Name, rectangle and border of the result; returns the inner area.
TLedRect Start(const MatrixBase &builder, const TRegionInfo &region, BinaryMatrixInfo &info, int planeCount);

// Ahead flag (1 ahead of the PC clock), hours, minutes, seconds.
std::array<std::uint8_t, 4> TimeOffsetOf(const TTimerRegionInfo &region);

// A value of the region that must fit one byte of its card file (a glyph size, a time offset).
std::uint8_t RegionByte(int value, const TRegionInfo &region, const TMessageText &what);

} // namespace RegionResult
