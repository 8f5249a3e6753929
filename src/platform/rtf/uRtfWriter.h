#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

// Writes a document as standard RTF that rich edits, word processors and TRtfReader read:
// code page 936, every non-ASCII character as \uN followed by its GBK bytes (or "?" when
// GBK has none), font and colour tables, character and paragraph formatting, tables with
// their borders, shading and merged cells, pictures as PNG (JPEG kept as it came).
class TRtfWriter
{
public:
    static QByteArray Write(const QTextDocument &document);
    // The selection as a document of its own, its pictures included.
    static QByteArray WriteSelection(const QTextCursor &selection);
};
