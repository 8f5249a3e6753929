#pragma once

#include "led/uLedBitmap.h"
#include "led/uPictureBudget.h"
#include "led/uPictureTexts.h"

#include <QSize>
#include <QString>

// The text the bitmap shows when no decoder could read the file ("invalid picture"), in
// the operator's language.
inline QString InvalidPictureText() { return PictureTexts::Invalid.Text(); }

// Where a still picture is shown, so that it is decoded no larger than it is seen.
struct TPictureUse
{
    QSize Size;              // invalid: the picture is used whole
    bool KeepAspect = false; // fitted into Size keeping its aspect (and maybe turned),
                             // rather than stretched to it
};

// Fills bitmap with the picture of the file (BMP, JPEG, PNG, GIF, TIFF, ICO ...). The
// readers are tried in a fixed order: any format by content and name, then the file read
// as BMP, as JPEG, as an icon and as a GIF (first frame). When all fail the bitmap shows
// the invalid-picture text in the application font, sized to that text, and false is
// answered; nothing is raised. A picture larger than TPictureBudget lets a still picture
// be decoded whole comes at the size of Use, where its reader can decode it so (a GIF
// always can: its rows are read straight into that size); the decoded frame becomes the
// bitmap in place.
bool LoadPictureToBitmap(const QString &fileName, TLedBitmap &bitmap, const TPictureUse &use = {});

// The placeholder on its own, as LoadPictureToBitmap gives it.
TLedBitmap MakeInvalidPictureBitmap();

// What LoadPictureToBitmap would decode of the file, told by the first reader of its chain
// that takes it (a GIF by its blocks), nothing decoded: for the budget's check first.
TPictureShape PictureFileShape(const QString &fileName);
