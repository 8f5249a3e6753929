#pragma once

#include "matrices/uMatrixBase.h"

#include <QDateTime>
#include <QStringList>

class TClockRegionInfo;

// Compiles a digital clock region. The card keeps the time and draws the changing
// characters itself, so the region becomes one still image of the inner area (label and
// separators, the places of the changing characters left dark), three glyph sets (date
// digits, week-day names, time digits) and the places where the card draws them.
class ClockMatrix : public MatrixBase
{
public:
    ClockMatrix();

    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &area) override;
    // The same for the clock texts of Moment (a build takes the PC clock's present).
    std::unique_ptr<ClockBinaryMatrixInfo> MakeClock(const TClockRegionInfo &region, int planeCount,
                                                     const QDateTime &moment) const;

    // The characters drawn into the still image; every other one changes on the card.
    const QStringList &Separators() const { return m_separators; }

private:
    QStringList m_separators;
};
