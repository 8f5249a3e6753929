#pragma once

#include "led/uLedBitmap.h"
#include "led/uPictureBudget.h"
#include "led/uPictureTexts.h"

#include <QSize>
#include <QString>

// The text the bitmap shows when no decoder could read the file ("invalid picture"), in
// the operator's language.
inline QString InvalidPictureText() { return PictureTexts::Invalid.Text(); }

// Fills bitmap with the picture of the file (BMP, JPEG, PNG, GIF, TIFF, ICO ...), read
// through the picture intake (TPictureIntake::OfFile: by content and name, then as BMP,
// JPEG, icon and GIF; its first frame), at the size of Use. Check, when given, is the
// budget the intake hands each reader's shape to before it decodes (it raises to refuse);
// without one nothing is raised. When no reader takes the file the bitmap shows the
// invalid-picture text in the application font, sized to that text, and false is answered.
bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap, const TPictureUse &use = {},
                         const TPictureIntake::TCheck &check = {});

// The placeholder on its own, as LoadPictureToBitmap gives it.
TLedBitmap MakeInvalidPictureBitmap();

// What LoadPictureToBitmap would decode of the file, told by the reader that decodes it,
// nothing decoded.
TPictureShape PictureFileShape(const QString &fileName);
