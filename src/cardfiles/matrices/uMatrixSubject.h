#pragma once

#include "led/uLedRect.h"

#include <QString>

// What a matrix builder compiles: a program or a region, handed over by the object that
// knows the model. Each builder takes the subject kind it understands.
class IMatrixSubject
{
public:
    virtual ~IMatrixSubject() = default;
    virtual QString SubjectName() const = 0;
};

// The flash border of a program or region as the border step needs it.
struct TBorderSource
{
    bool Enabled = false;
    int Thickness = 0;
    int StyleIndex = 0;
    bool SingleColor = true;
    int Direction = 0;
    int Speed = 0;
};
