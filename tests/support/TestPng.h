#pragma once

#include <QByteArray>
#include <QRgb>

// The PNG file of a picture of one colour, for documents that carry or link a picture.
QByteArray TestPng(int width, int height, QRgb color);
