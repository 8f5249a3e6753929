#pragma once

#include "led/uLedBitmap.h"
#include "led/uLedColor.h"

#include <QImage>
#include <QList>

#include <functional>
#include <mutex>

class TMonitorInfo;
class TProgramInfo;
class TRegionInfo;

// The settings one conversion runs with: the screen's colour mode and grey mode, its
// threshold, and the two temporary switches (picture threshold, text palette) that the
// makers use around a single conversion. Being a value, it is never shared between
// threads, so renders of different screens can run at once.
struct TColorFilterOptions
{
    static constexpr int PictureThresholdValue = 150;

    // Card colour mode: 1 single, 2 double, 3 full colour; 0 before any screen was set.
    int ColorMode = 0;
    // 0 no grey, 1 32 levels, 2 256 levels.
    int GreyLevel = 0;
    int Threshold = 28;
    // The screen's gamma, with which a card of grey levels stores each colour component.
    float Gamma = 3.0f;
    bool PictureThreshold = false;
    bool TextPalette = false;

    // Filtering is on (no grey levels and a colour mode was set).
    bool Enabled() const { return m_configured && GreyLevel <= 0; }
    // Filtering is on and the palette is single or double colour.
    bool LimitedPalette() const { return Enabled() && ColorMode < 3; }
    int EffectiveThreshold() const;

    // The options of a screen: its colour mode, grey mode, threshold and gamma.
    static TColorFilterOptions ForScreen(int colorMode, int colorGrayed, int threshold, float gamma = 3.0f);
    static TColorFilterOptions ForScreen(const TMonitorInfo &screen);
    // The options of the screen a region or program is on, whichever screen the editor
    // shows; unconfigured (every pixel as it is) for one on no screen.
    static TColorFilterOptions ForRegion(const TRegionInfo &region);
    static TColorFilterOptions ForProgram(const TProgramInfo &program);
    // Unconfigured: every pixel passes unchanged.
    static TColorFilterOptions Disabled() { return {}; }

    TColorFilterOptions WithPictureThreshold() const;
    TColorFilterOptions WithTextPalette() const;

    // The colours a pixel is matched against and the colours written for a match.
    QList<TLedColor> MatchPalette() const;
    QList<TLedColor> OutputPalette() const;

    bool operator==(const TColorFilterOptions &) const = default;

private:
    bool m_configured = false;
};

// Maps pixels to the nearest colour of the screen's LED palette, or to the LED background
// colour when nothing is near enough. One instance per process holds the settings of the
// screen the editor shows; every conversion takes the options it runs with.
class TColorFilter
{
public:
    static TColorFilter &Instance();

    static TLedColor KeyColor() { return TLedColor::Create(0); }
    static TLedColor BackgroundColor() { return TLedColor::Create(0); }

    // The editor's current screen (card colour mode, grey level, threshold).
    void SetColorMode(int colorMode, int greyLevel);
    void SetThreshold(int threshold);
    TColorFilterOptions CurrentOptions() const;

    static TLedColor FindNearestColor(const TLedColor &source, const TColorFilterOptions &options);
    // Distance of Source to a palette colour; a negative value when the colour cannot be
    // measured against it.
    static double ColorDistance(const TLedColor &source, const TLedColor &palette);
    // A new bitmap of the image's size with every pixel filtered; the source is unchanged.
    static TLedBitmap ApplyColorFilter(const QImage &image, bool textMode, bool keepColors,
                                       const TColorFilterOptions &options);
    // The same, filtering an image nobody else holds in place (no copy of its pixels).
    static TLedBitmap ApplyColorFilter(QImage &&image, bool textMode, bool keepColors,
                                       const TColorFilterOptions &options);
    // The same for a 32-bit image whose rows outside FromRow..ToRow - 1 hold nothing but
    // the background the filter makes of black: only the rows between are filtered.
    static TLedBitmap ApplyColorFilterToRows(QImage &&image, int fromRow, int toRow, bool textMode, bool keepColors,
                                             const TColorFilterOptions &options);

    // How a row was filled: its pixels written; nothing written, the row being the row
    // above again (answered only when aboveAtHand: that row was filled in the same pass); or
    // refused, which gives the whole conversion up.
    enum class TFilled {
        Written,
        AsAbove,
        Refused
    };
    using TRowFill = std::function<TFilled(int y, QRgb *line, bool aboveAtHand)>;
    // A new bitmap of the size whose rows Fill writes (32-bit pixels whose alpha is
    // ignored), each filtered while it is still in the cache: no pass over the whole
    // picture between them. Rows are filled on several threads at once. Null when a row
    // was refused.
    static TLedBitmap FilterFilledRows(const QSize &size, const TRowFill &fill, bool textMode, bool keepColors,
                                       const TColorFilterOptions &options);

private:
    TColorFilter() = default;

    mutable std::mutex m_lock;
    TColorFilterOptions m_current;
};
