#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// RTF for the rendering tests: one paragraph per line, in a face and size given, with an
// optional fixed line height (twips) and colour table entries.
namespace RtfTestText {

inline QString Document(const QString &body, const QString &colors = QStringLiteral("\\red255\\green0\\blue0;"))
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                          "{\\f1\\fnil\\fcharset0 Arial;}{\\f2\\fnil\\fcharset0 Courier New;}}{\\colortbl ;")
           + colors + QStringLiteral("}") + body + QStringLiteral("}");
}

// Lines of text, each a paragraph of font F at half-points Size, colour 1.
inline QString Lines(const QStringList &lines, int font = 1, int halfPoints = 24, int exactTwips = 0)
{
    QString body;
    for (const QString &line : lines) {
        body += QStringLiteral("\\pard");
        if (exactTwips > 0)
            body += QStringLiteral("\\sl-%1\\slmult0").arg(exactTwips);
        body += QStringLiteral("\\plain\\f%1\\fs%2\\cf1 ").arg(font).arg(halfPoints) + line + QStringLiteral("\\par ");
    }
    return Document(body);
}

} // namespace RtfTestText
