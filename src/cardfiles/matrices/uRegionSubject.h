#pragma once

#include "matrices/uMatrixSubject.h"

class TProgramInfo;
class TRegionFlashBorder;
class TRegionInfo;

// A region of the model as its builder reads it. The model object must outlive the build
// (the job keeps the project open and the editor locked while it runs).
class TRegionSubject : public IMatrixSubject
{
public:
    TRegionSubject(const TRegionInfo &region, const TProgramInfo &program)
        : Region(&region), Program(&program) {}
    QString SubjectName() const override;

    const TRegionInfo *Region;
    const TProgramInfo *Program;
};

// A program's animated background as its builder reads it.
class TProgramSubject : public IMatrixSubject
{
public:
    explicit TProgramSubject(const TProgramInfo &program) : Program(&program) {}
    QString SubjectName() const override;

    const TProgramInfo *Program;
};

// A flash border of the model as the border step of a build needs it.
TBorderSource BorderSourceOf(const TRegionFlashBorder &border);
