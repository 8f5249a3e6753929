#pragma once

#include "uRtfContent.h"

#include <QTextCursor>

#include <vector>

class QTextDocument;

// Writes what the reader collected into a document at a cursor: paragraphs as blocks,
// tables as QTextTable on a column grid made of every cell edge of the table, merged
// cells joined, pictures as document resources.
class TRtfDocumentBuilder
{
public:
    // Twips to layout pixels at 96 DPI.
    static qreal Pixels(int twips) { return twips / 15.0; }

    // Replaces the whole document.
    static void Build(std::vector<RtfContent::TItem> &items, QTextDocument &document);
    // Inserts at the cursor (a pasted fragment, a replaced selection).
    static void Insert(std::vector<RtfContent::TItem> &items, QTextCursor &cursor);
};
