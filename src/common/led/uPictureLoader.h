#pragma once

#include "led/uLedBitmap.h"

#include <QString>

// The text the bitmap shows when no decoder could read the file ("invalid picture").
inline QString InvalidPictureText() { return QStringLiteral("无效图片"); }

// Fills bitmap with the picture of the file (BMP, JPEG, PNG, GIF, TIFF, ICO ...). The
// readers are tried in a fixed order: any format by content and name, then the file read
// as BMP, as JPEG, as an icon and as a GIF (first frame). When all fail the bitmap shows
// the invalid-picture text in the application font, sized to that text, and false is
// answered; nothing is raised.
bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap);

// The placeholder on its own, as LoadPictureToBitmap gives it.
TLedBitmap MakeInvalidPictureBitmap();
