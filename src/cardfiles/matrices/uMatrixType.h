#pragma once

#include <QString>

// The kinds of matrix builders. The values are fixed: each names its builder class, the
// value name without "mt" followed by "Matrix" ("mtClock" -> "ClockMatrix").
enum class MatrixType {
    mtProgram,
    mtText,
    mtTeleText,
    mtClock,
    mtDial,
    mtDynamicText,
    mtDynamicBackground,
    mtTiming,
    mtLunar,
    mtTempreture,
};

QString MatrixTypeName(MatrixType type);
// "ClockMatrix" for mtClock.
QString MatrixClassName(MatrixType type);
