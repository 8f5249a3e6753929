#pragma once

#include "regions/uRegionFont.h"

#include <QObject>

class QComboBox;
class QHBoxLayout;
class QToolButton;
class QWidget;
class TEasyColorComboBox;

// The font row of the clock, dial, flash-text, timing and temperature frames: face and
// size lists, the colour list and the three style buttons. The frames place the controls;
// this object fills, shows and reads them.
class TFontControls : public QObject
{
    Q_OBJECT
public:
    explicit TFontControls(QWidget *parent);

    QComboBox *cmbFontName;
    QComboBox *cmbFontSize;
    TEasyColorComboBox *cmbFontColor;
    QToolButton *ToolButtonBold;
    QToolButton *ToolButtonItalic;
    QToolButton *ToolButtonUnderline;

    // Face (none when not installed), size (none when not listed), colour and styles,
    // told to no handler.
    void Show(const TRegionFont &font);
    // The one setting the control Sender stands for, taken into Font.
    void Apply(const QObject *sender, TRegionFont &font) const;
    // The same, written into the font of Region (any region with Font and SetFont).
    template <typename R> void ApplyTo(const QObject *sender, R &region) const
    {
        TRegionFont font = region.Font();
        Apply(sender, font);
        region.SetFont(font);
    }
    // Face, size and the three style buttons in one row (the colour is placed apart).
    QHBoxLayout *BuildRow(QWidget *parent) const;
    // Selects the language's default face and size.
    void SelectDefaultFont();

Q_SIGNALS:
    // The user changed one of the controls.
    void Edited(QObject *sender);

private:
    QToolButton *StyleButton(QWidget *parent, const char *name, const QString &text, const QString &hint);
    // Selects the face of that name, or the installed face the system draws it with.
    void SelectFace(const QString &name);
};
