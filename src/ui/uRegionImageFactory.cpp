/*
 * Makes program and region canvases from one widget class, naming each and binding it to its
 * program or region before returning it; a region canvas gets the program canvas as its parent.
 */
#include "uRegionImageFactory.h"

#include "uProgramInfo.h"
#include "canvas/uRegionImage.h"
#include "regions/uRegionInfo.h"

QWidget *TRegionImageFactory::CreateProgramCanvas(TProgramInfo &program, QWidget *parent)
{
    auto *canvas = new TRegionImage(parent);
    canvas->setObjectName(QStringLiteral("ProgramCanvas"));
    canvas->BindProgram(&program);
    return canvas;
}

QWidget *TRegionImageFactory::CreateRegionCanvas(TRegionInfo &region, QWidget *programCanvas)
{
    auto *canvas = new TRegionImage(programCanvas);
    canvas->setObjectName(QStringLiteral("RegionCanvas"));
    canvas->BindRegion(&region);
    return canvas;
}
