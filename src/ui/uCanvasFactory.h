#pragma once

class QWidget;
class TProgramInfo;
class TRegionInfo;

// Makes the canvas controls the editing canvas shows for a program and its regions. A
// canvas fills the model object's canvas slot when it is made and empties it when it is
// destroyed; the screen view owns the widgets and destroys them before the model objects
// they show.
class ICanvasFactory
{
public:
    virtual ~ICanvasFactory() = default;
    virtual QWidget *CreateProgramCanvas(TProgramInfo &program, QWidget *parent) = 0;
    virtual QWidget *CreateRegionCanvas(TRegionInfo &region, QWidget *programCanvas) = 0;
};
