#pragma once

#include <QByteArray>
#include <QRgb>
#include <QSize>

// The PNG file of a picture of one colour, for documents that carry or link a picture.
QByteArray TestPng(int width, int height, QRgb color);

// A PNG that declares a large picture in few bytes: Size pixels of 8 or 16 bits a channel
// (RGB, or RGBA for 16 bits), the left half Left and the right half Right. Written row by
// row, so that making it takes none of the memory that decoding it may.
QByteArray TestLargePng(QSize size, int bitsPerChannel, QRgb left, QRgb right);
