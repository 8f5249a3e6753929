/*
 * Turns a passphrase and a file's salt into the raw key text that sqlite3_key accepts in place of
 * the passphrase. The linked library is asked once for its derivation settings, PBKDF2 then runs
 * with them, and the result is kept in a process-wide cache behind a mutex. Failures come back as
 * an empty array, which TSqlConnection::Open answers by keying with the passphrase itself.
 */
#include "sql/uSqlPageKeys.h"

#include "sql/uSqliteApi.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kKeySize = 32; // AES-256, SQLCipher's cipher in every version

// How the linked SQLCipher derives a page key from a passphrase.
struct TDerivation
{
    const EVP_MD *digest = nullptr; // null: unknown, raw keys are not used
    int iterations = 0;
};

QByteArray PragmaText(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *statement = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        if (const auto *text = sqlite3_column_text(statement, 0))
            value = QByteArray(reinterpret_cast<const char *>(text));
    }
    sqlite3_finalize(statement);
    return value;
}

TDerivation AskLibrary()
{
    TDerivation derivation;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return derivation;
    }
    const QByteArray version = PragmaText(db, "PRAGMA cipher_version");
    const int iterations = PragmaText(db, "PRAGMA cipher_default_kdf_iter").toInt();
    // Version 3 knows no choice of algorithm and derives with SHA-1; later versions name it.
    const QByteArray algorithm = PragmaText(db, "PRAGMA cipher_default_kdf_algorithm");
    sqlite3_close(db);
    if (version.isEmpty() || iterations <= 0)
        return derivation;
    if ((algorithm.isEmpty() && version.startsWith("3.")) || algorithm == "PBKDF2_HMAC_SHA1")
        derivation.digest = EVP_sha1();
    else if (algorithm == "PBKDF2_HMAC_SHA256")
        derivation.digest = EVP_sha256();
    else if (algorithm == "PBKDF2_HMAC_SHA512")
        derivation.digest = EVP_sha512();
    derivation.iterations = iterations;
    return derivation;
}

const TDerivation &LibraryDerivation()
{
    // Initialised once, even with several threads calling; a failed answer is also kept for the
    // whole run.
    static const TDerivation derivation = AskLibrary();
    return derivation;
}

// Derived keys by salt and passphrase. A run opens few files; the bound keeps a long run
// that opens many from growing without end.
class TKeyCache
{
public:
    static constexpr qsizetype kCapacity = 32;

    ~TKeyCache() { Forget(); }

    bool Find(const QByteArray &id, QByteArray &key)
    {
        const QMutexLocker locker(&m_lock);
        const auto found = m_keys.constFind(id);
        if (found == m_keys.constEnd())
            return false;
        key = *found;
        return true;
    }

    void Add(const QByteArray &id, const QByteArray &key)
    {
        const QMutexLocker locker(&m_lock);
        // The cache is emptied whole, not by age: with 32 entries held, the next Add leaves just
        // its own.
        if (m_keys.size() >= kCapacity)
            Forget();
        m_keys.insert(id, key);
    }

private:
    // Add calls this with m_lock held; taking the non-recursive mutex again here would deadlock.
    void Forget()
    {
        for (QByteArray &key : m_keys)
            OPENSSL_cleanse(key.data(), std::size_t(key.size()));
        m_keys.clear();
    }

    QMutex m_lock;
    QHash<QByteArray, QByteArray> m_keys;
};

TKeyCache &Cache()
{
    static TKeyCache cache;
    return cache;
}

} // namespace

QByteArray TSqlPageKeys::RawKey(const QByteArray &passphrase, const QByteArray &salt)
{
    const TDerivation &derivation = LibraryDerivation();
    if (!derivation.digest || salt.size() != kSaltSize || passphrase.isEmpty())
        return {};
    // The salt's length was checked above, so two different pairs cannot join into the same id.
    const QByteArray id = salt + passphrase;
    QByteArray key;
    // The lock is not held while deriving: two threads may both miss, and the second stores an
    // equal key.
    if (!Cache().Find(id, key)) {
        key.resize(kKeySize);
        if (PKCS5_PBKDF2_HMAC(passphrase.constData(), int(passphrase.size()),
                              reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                              derivation.iterations, derivation.digest, kKeySize,
                              reinterpret_cast<unsigned char *>(key.data()))
            != 1)
            return {};
        Cache().Add(id, key);
    }
    QByteArray material = key + salt;
    // SQLCipher takes the x'...' form as key and salt without deriving: 32 key bytes give 64 hex
    // digits, then the salt's follow.
    QByteArray raw = "x'" + material.toHex().toUpper() + '\'';
    OPENSSL_cleanse(material.data(), std::size_t(material.size()));
    return raw;
}

QByteArray TSqlPageKeys::NewSalt()
{
    QByteArray salt(kSaltSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltSize) != 1)
        return {};
    return salt;
}

QByteArray TSqlPageKeys::SaltOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltSize);
    // A file shorter than a salt yields an empty one, which RawKey rejects by its size.
    return salt.size() == kSaltSize ? salt : QByteArray();
}
