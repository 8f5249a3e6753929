#pragma once

#include <QIcon>

class QToolBar;
class QToolButton;

// The tool-bar glyphs of the two text editors (the text option frame and the RTF editor),
// drawn at 19 x 19 so that no image files are needed.
namespace FormatGlyphs {

enum class TGlyph {
    AlignLeft,
    AlignCenter,
    AlignRight,
    Bold,
    Italic,
    Underline,
    AlignTop,
    AlignVCenter,
    AlignBottom,
};

QIcon Icon(TGlyph glyph);
// A check button of the glyph (26 x 25, no keyboard focus, so the editor keeps it) on Bar.
QToolButton *AddButton(QToolBar *bar, const char *name, TGlyph glyph, const QString &hint);

} // namespace FormatGlyphs
