#pragma once

#include <QByteArray>
#include <QSize>

// Small files whose readers would be told one shape and decode another, or decode more than
// the file's size suggests, as crafted files are.

// An icon whose directory says Side x Side for its one entry, which is the PNG Png.
QByteArray IconWithPngEntry(const QByteArray &png, int side = 16);
// An 8-bit run-length BMP of Size, all red: two bytes a run of 255 pixels.
QByteArray RunLengthBmp(QSize size);
// A baseline TIFF of two grey pages, the first First and the second Second, whose pixel
// data is left out: the pages are told, never read.
QByteArray TwoPageTiff(QSize first, QSize second);
