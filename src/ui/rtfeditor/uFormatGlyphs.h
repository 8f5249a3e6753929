#pragma once

#include <QIcon>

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

} // namespace FormatGlyphs
