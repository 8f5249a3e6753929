#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// The texts this layer shows the user, in the language the user chose. The language texts
// live in a layer above; it hands this one its lookup when a language becomes the
// program's. Until then, and in programs without one, every text is its built-in default.
// Safe from any thread.
class TPlatformTexts
{
public:
    // The text of Key (a key of the "Messages" section of the language files) with its
    // placeholders (%s, %d) filled from Args in order, or Default filled when the language
    // has no such text or its text does not fit the arguments.
    using TLookup = std::function<QString(const QString &key, const QString &def, const QVariantList &args)>;

    static void SetLookup(TLookup lookup);
    static QString Format(const QString &key, const QString &def, const QVariantList &args = {});
};
