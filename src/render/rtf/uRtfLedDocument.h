#pragma once

#include "rtf/uRtfTextDocument.h"

#include <QRgb>

// Readies a rich-text document for LED pages: laid out at 96 DPI with no margin, every
// glyph without antialiasing, pictures drawn from the document's own resources (no
// pixmaps, so it works on any thread). Text without a colour of its own is drawn in the
// default colour of the rich edit, red.
namespace RtfLedDocument {

constexpr QRgb DefaultTextColor = 0xFFFF0000;

// Once per document, before its first layout.
void Prepare(QTextDocument &document);
// After new content: every character drawn without antialiasing.
void SetNoAntialiasing(QTextDocument &document);
// Every use of one colour (text, highlight, shading, borders) becomes another.
void ReplaceColor(QTextDocument &document, QRgb from, QRgb to);

} // namespace RtfLedDocument
