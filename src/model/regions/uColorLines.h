#pragma once

#include "led/uLedColor.h"

#include <QList>

// Colours of a coloured multi-part text: one list per line, one colour per tab-separated
// part of the line.
using TColorLine = QList<TLedColor>;
using TColorLines = QList<TColorLine>;
