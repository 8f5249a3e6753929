#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// How many pixels an italic text reaches beyond its advance behind the last character,
// so text boxes can be widened by it. 0 for an upright font, an empty text, or a last
// character above code 255. Measured for device, or at 96 DPI when none is given.
int GetItalicOverhang(const QFont &font, const QString &text, QPaintDevice *device = nullptr);
