#pragma once

#include <QByteArray>
#include <QString>

// The cards' and servers' "ANSI" text is the Chinese code page GBK (CP936).
class AnsiText
{
public:
    // Characters GBK cannot hold become '?'.
    static QByteArray Encode(const QString &text);
    // Byte sequences that are not GBK become U+FFFD.
    static QString Decode(const QByteArray &bytes);
};
