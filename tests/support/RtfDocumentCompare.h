#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <QTextCharFormat>

class QTextDocument;

// Looks at rich-text documents the way the tests compare them: the text with its
// paragraph and line marks, and every property an editor can set, character by character.
namespace RtfDocumentCompare {

// Blocks joined by "\n", line separators as "|", tables as "[...]" per cell.
QString Text(const QTextDocument &document);
// The pictures of the document's top-level blocks, in order.
QList<QTextImageFormat> Images(const QTextDocument &document);
// The character format of the character at Position.
QTextCharFormat CharAt(const QTextDocument &document, int position);
// One line per character and per block naming each property that differs; empty when
// both documents hold the same text with the same formatting.
QStringList Differences(const QTextDocument &a, const QTextDocument &b);
// The properties the reader and writer carry, as text, for messages.
QString Describe(const QTextCharFormat &format);

} // namespace RtfDocumentCompare
