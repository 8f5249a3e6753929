#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

class QPaintDevice;

// Fonts for LED output. Projects name Windows faces ("宋体", "黑体", "Arial"); at start they
// are mapped to the installed Noto CJK and Liberation faces, each with a CJK fallback so a
// Latin face still draws Chinese. Layout and drawing for the card happen at 96 DPI whatever
// the display says, and without antialiasing (an LED is on or off).
class TLedFonts
{
public:
    static constexpr int Dpi = 96;

    // Registers the face substitutions; safe to call more than once, from the main thread
    // before any drawing starts.
    static void InstallSubstitutes();

    // The face a stored name stands for on this system (the name itself when no
    // substitution is known).
    static QString InstalledFace(const QString &storedName);
    // The Windows face names projects use that have a substitute here, in a fixed order.
    static QStringList StoredFaces();

    // A paint device at 96 DPI for measuring; shared, read-only, safe from any thread.
    static QPaintDevice *Device();
    static QFontMetrics Metrics(const QFont &font);
    static QFontMetricsF MetricsF(const QFont &font);

    // The font as LED output draws it: no antialiasing, no hinting that depends on the
    // screen.
    static QFont ForLed(QFont font);
};
