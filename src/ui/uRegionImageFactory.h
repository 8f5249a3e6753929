#pragma once

#include "uCanvasFactory.h"

// The editing canvas's controls: one TRegionImage for the area of a program, and one on
// top of it for each of its regions.
class TRegionImageFactory : public ICanvasFactory
{
public:
    QWidget *CreateProgramCanvas(TProgramInfo &program, QWidget *parent) override;
    QWidget *CreateRegionCanvas(TRegionInfo &region, QWidget *programCanvas) override;
};
