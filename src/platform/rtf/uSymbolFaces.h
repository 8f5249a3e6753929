#pragma once

#include <QString>

// The bullets of the symbol faces word processors write list labels in (Symbol,
// Wingdings, StarBats), as the characters they draw. Such a face numbers its glyphs
// 0x20..0xFF, and documents often move the numbers to the private area (U+F020..U+F0FF);
// no installed face has glyphs there, so a label kept as it came shows nothing.
class TSymbolFaces
{
public:
    // Text in the face Face: where SymbolCharset is set (the face's character set is the
    // symbol set) every character is a glyph number, else only those in the private area.
    // Numbers of bullets the face is known to draw become those characters; a face of
    // another name gets the bullets of the faces a label is most often in. Everything
    // else stays as it is.
    static QString ToUnicode(QString text, const QString &face, bool symbolCharset);
    // True for the faces whose glyphs are known here: their text is glyph numbers even
    // where the document names no symbol set for them.
    static bool IsSymbolFace(const QString &face);
};
