#pragma once

#include <QByteArray>

struct TLanguageNode;

// Reads a language file into its element tree in one pass over the text, with the limits
// on nesting and attributes checked on the way. It reads the plain XML language files are
// written in: UTF-8, an optional declaration, comments, elements with attributes, text with
// the five named and the numeric references, CDATA sections. Anything else (a document
// type, a processing instruction, another encoding, names with prefixes or outside ASCII,
// more nesting or attributes than allowed) and every fault make it answer false without a
// reason: the general reader then reads the file and says what is wrong with it. What it
// accepts, it reads exactly as the general reader would, text pieces and all.
class TLanguageXmlReader
{
public:
    // True with the document element in root; false when the general reader must decide.
    static bool Read(const QByteArray &bytes, TLanguageNode &root);
};
