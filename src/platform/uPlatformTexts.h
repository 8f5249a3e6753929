#pragma once

#include <QString>
#include <QVariantList>

// The texts of this layer that the user sees, in the language the user chose: the language
// files are read by a layer above, which puts its lookup here. Without one (a program or a
// test that reads no language file) every text is its built-in one.
class TPlatformTexts
{
public:
    // Key: a dotted key of the language file's messages ("Comm.OfficeNoFence"); BuiltIn and
    // the file's text are patterns whose "%s" and "%d" take Values in order.
    using TLookup = QString (*)(const QString &key, const QString &builtIn, const QVariantList &values);

    static void SetLookup(TLookup lookup);
    static QString Format(const QString &key, const QString &builtIn, const QVariantList &values);
};
