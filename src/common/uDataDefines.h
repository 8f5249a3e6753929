#pragma once

// The small value types every part of the program passes around.
#include "uAutoFreeList.h"
#include "buffers/uBitArray.h"
#include "card/uDigitalsInfo.h"
#include "led/uLedBitmap.h"
#include "led/uLedColor.h"
#include "led/uLedFont.h"
#include "led/uLedRect.h"
#include "uManualResetEvent.h"

#include <QPoint>

#include <cstdint>
#include <vector>

using TUInt16DynArray = std::vector<uint16_t>;
using TLedBitmapDynArray = std::vector<TLedBitmap>;
using TAnsiCharDynArray = std::vector<char>;
using TLedRectDynArray = std::vector<TLedRect>;
using TPointDynArray = std::vector<QPoint>;

// The colour of pixel (x, y); transparent black (ARGB 0) outside the image.
TLedColor GetPixelColor(const QImage &image, int x, int y);

// Every pixel of exactly the ARGB value of color becomes transparent white (ARGB
// 0x00FFFFFF), in place; the image ends up as a TLedBitmap-format image of the same size.
void MakeColorTransparent(QImage &image, TLedColor color);
