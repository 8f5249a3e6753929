/*
 * Gives the builders' subjects their names from the model objects they point at, and copies a
 * flash border's settings into a plain value.
 */
#include "matrices/uRegionSubject.h"

#include "uProgramInfo.h"
#include "regions/uRegionFlashBorder.h"
#include "regions/uRegionInfo.h"

QString TRegionSubject::SubjectName() const
{
    // Region must be set here, whereas RegionOf accepts a null one and returns null.
    return Region->Name();
}

QString TProgramSubject::SubjectName() const
{
    return Program->Name();
}

TBorderSource BorderSourceOf(const TRegionFlashBorder &border)
{
    TBorderSource source;
    source.Enabled = border.Enabled();
    source.Thickness = border.GetThickness();
    source.StyleIndex = border.StyleIndex();
    source.SingleColor = border.IsSingleColor();
    source.Direction = border.Direction();
    source.Speed = border.Speed();
    return source;
}
