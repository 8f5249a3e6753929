#pragma once

#include <QByteArray>
#include <QString>

// Limits a configuration or language file must keep before an XML reader sees it. The
// readers recurse once per level of nesting and compare every attribute of an element
// with all the others, so a few hundred kilobytes nested deep or with one element of
// a hundred thousand attributes take minutes; the scans here are linear.
class TXmlBounds
{
public:
    // The deepest nesting and the most attributes of one element a file may have; the
    // system's own files stay far below both.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxAttributes = 256;

    // The line where bytes nest deeper than MaxDepth; 0 when they do not.
    static qint64 LineNestedTooDeep(const QByteArray &bytes);
    // The line of the first element with more than MaxAttributes attributes; 0 when none
    // has. Reads the bytes as a plain scan (comments, CDATA sections, processing
    // instructions and quoted values skipped), never through an XML reader.
    static qint64 LineWithTooManyAttributes(const QByteArray &bytes);
    // Both checks: empty when the bytes keep the limits, else why not (with the line).
    static QString Problem(const QByteArray &bytes);
};
