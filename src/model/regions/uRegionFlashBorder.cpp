/*
 * Holds the settings of a moving border and passes them to the canvas, if the owner's slot holds
 * one. Style and index together select the pattern picture, which is kept because its height is
 * the border's thickness. Two events go out: one for the project, and one for the border's look,
 * raised only with a canvas.
 */
#include "regions/uRegionFlashBorder.h"

#include "led/uFlashBorderPatterns.h"
#include "regions/uRegionCanvas.h"

void TRegionFlashBorder::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    if (IRegionCanvas *canvas = Canvas()) {
        canvas->ShowFlashBorder(value);
        RaiseChanged(m_onImageChanged, this);
    }
    RaiseChanged(m_onChanged, this);
}

void TRegionFlashBorder::SetStyle(int value)
{
    // Unlike speed and direction, the same value again still rebuilds the pattern and raises the
    // change.
    m_style = value;
    ApplyPattern();
    RaiseChanged(m_onChanged, this);
}

void TRegionFlashBorder::SetStyleIndex(int value)
{
    if (value < 0)
        return;
    m_styleIndex = value;
    ApplyPattern();
    RaiseChanged(m_onChanged, this);
}

void TRegionFlashBorder::SetSpeed(int value)
{
    if (value == m_speed)
        return;
    m_speed = value;
    RaiseChanged(m_onChanged, this);
    if (IRegionCanvas *canvas = Canvas())
        canvas->SetBorderSpeed(value);
}

void TRegionFlashBorder::SetDirection(int value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    RaiseChanged(m_onChanged, this);
    if (IRegionCanvas *canvas = Canvas())
        canvas->SetBorderDirection(value);
}

const QImage &TRegionFlashBorder::GetPatternBitmap()
{
    m_pattern = FlashBorderPatterns::LoadBorderBitmap(m_style, m_styleIndex);
    return m_pattern;
}

void TRegionFlashBorder::ApplyPattern()
{
    // Done even without a canvas, since GetThickness reads the stored pattern.
    GetPatternBitmap();
    if (IRegionCanvas *canvas = Canvas()) {
        canvas->SetFlashBorderBitmap(m_pattern);
        RaiseChanged(m_onImageChanged, this);
    }
}

void TRegionFlashBorder::Load(bool enabled, int style, int styleIndex, int speed, int direction)
{
    // Only the project handler is set aside; the image handler still fires while the row is
    // applied.
    const TChangedHandler handler = std::move(m_onChanged);
    m_onChanged = nullptr;
    SetEnabled(enabled);
    // The pattern is drawn once, for the stored style and index together.
    m_style = style;
    if (styleIndex >= 0)
        m_styleIndex = styleIndex;
    ApplyPattern();
    SetSpeed(speed);
    SetDirection(direction);
    m_onChanged = handler;
}
