#pragma once

#include <QPainterPath>

// The figures of the particle backgrounds at scale 1, centred on (0, 0), y downward.
namespace BackgroundFigures {

// An eight-armed star of four spokes: arms of 10 along the axes and 8 on the diagonals.
QPainterPath FlakePath();
// A five-pointed star, point up, on a circle of radius 10 (integer points).
QPainterPath StarPath();

} // namespace BackgroundFigures
