#pragma once

#include <QByteArray>

// The page keys SQLCipher derives from a passphrase and a file's salt, derived here once
// per passphrase and salt in a run. The derivation is SQLCipher's own (its algorithm and
// iteration count, asked of the library), so a file keyed with such a raw key is the same
// file the passphrase makes and opens everywhere with the passphrase; only the repeated
// derivation is saved when one file is opened again (a save reopens the file it wrote,
// the open after a save reads it once more). Derived keys stay in memory only, like the
// passphrase they come from. Safe from any thread.
class TSqlPageKeys
{
public:
    static constexpr int kSaltSize = 16;

    // SQLCipher's raw key form with the salt, x'<key><salt>' in hexadecimal; empty when the
    // derivation of the linked SQLCipher is not known or the salt is not kSaltSize bytes.
    static QByteArray RawKey(const QByteArray &passphrase, const QByteArray &salt);
    // A salt for a new file, from the system's random source; empty when it gives none.
    static QByteArray NewSalt();
    // The salt of an existing database file (its first bytes); empty when the file is
    // shorter or cannot be read.
    static QByteArray SaltOfFile(const QString &path);
};
