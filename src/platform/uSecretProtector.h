#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <optional>
#include <stdexcept>

// Failure to make, read or use the per-user key (the text names the key file, never a key
// or a secret).
class TSecretError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Protects secrets (passwords) stored in configuration files, for the current user only:
// AES-256-GCM under a random key kept in a 0600 file of the user's config folder. A
// protected value is text: the marker "{AES256GCM}" followed by the base64 of nonce,
// cipher text and tag. Values without the marker are plain values of older files and are
// read as they stand. Thread-safe.
class TSecretProtector
{
public:
    explicit TSecretProtector(const QString &keyFilePath);
    ~TSecretProtector();
    TSecretProtector(const TSecretProtector &) = delete;
    TSecretProtector &operator=(const TSecretProtector &) = delete;

    // pavix/secret.key in the user's config folder ($XDG_CONFIG_HOME or ~/.config).
    static QString DefaultKeyFilePath();
    // The process-wide protector on the default key file.
    static TSecretProtector &Default();

    static bool IsProtected(const QString &stored);

    // The stored form of a secret; empty stays empty. Makes the key file on first use.
    // Raises TSecretError when the key cannot be made or read.
    QString Protect(const QString &plain);

    // The secret of a stored value: a plain value as it is, a protected one decrypted.
    // Empty (no value) when the value is protected but cannot be read with this user's
    // key: another user's key, a damaged value, or no key file.
    std::optional<QString> Unprotect(const QString &stored) const;

    QString KeyFilePath() const { return m_keyFilePath; }

private:
    QByteArray Key(bool create) const;
    QByteArray ReadKeyFile() const;
    QByteArray CreateKeyFile() const;

    QString m_keyFilePath;
    mutable QMutex m_lock;
    mutable QByteArray m_key;
};
