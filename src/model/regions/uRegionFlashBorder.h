#pragma once

#include "uModelBase.h"

#include <QImage>

class IRegionCanvas;

// The moving border drawn around a region or a program. Its thickness is the height of the
// pattern picture of (Style, StyleIndex).
class TRegionFlashBorder
{
public:
    explicit TRegionFlashBorder(IRegionCanvas *const *canvas = nullptr) : m_canvas(canvas) {}

    bool Enabled() const { return m_enabled; }
    int Style() const { return m_style; }
    int StyleIndex() const { return m_styleIndex; }
    int Speed() const { return m_speed; }
    int Direction() const { return m_direction; }
    const QImage &Pattern() const { return m_pattern; }

    void SetEnabled(bool value);
    void SetStyle(int value);
    void SetStyleIndex(int value);
    void SetSpeed(int value);
    void SetDirection(int value);
    // Rebuilds the pattern of (Style, StyleIndex) and returns it (null when there is none).
    const QImage &GetPatternBitmap();
    int GetThickness() const { return m_pattern.isNull() ? 0 : m_pattern.height(); }
    bool IsSingleColor() const { return m_style == 1; }

    // Loading applies the stored row through the setters but without project events.
    void Load(bool enabled, int style, int styleIndex, int speed, int direction);

    void SetOnChanged(TChangedHandler handler) { m_onChanged = std::move(handler); }
    // Raised after the border's look on the canvas changed (shown, hidden, new pattern).
    void SetOnImageChanged(TChangedHandler handler) { m_onImageChanged = std::move(handler); }

private:
    IRegionCanvas *Canvas() const { return m_canvas ? *m_canvas : nullptr; }
    void ApplyPattern();

    // The owner's canvas slot, read each time so the editor may fill it later.
    IRegionCanvas *const *m_canvas;
    bool m_enabled = false;
    int m_style = 1;
    int m_styleIndex = 0;
    int m_speed = 5;
    int m_direction = 1;
    QImage m_pattern;
    TChangedHandler m_onChanged;
    TChangedHandler m_onImageChanged;
};
