/*
 * Turns secrets into marked text and back with AES-256-GCM under a key file that belongs to one
 * user. Protect and Unprotect both get the key from Key, which caches it under the mutex and makes
 * the file only when Protect asks. Encrypt and Decrypt share one layout, nonce then cipher text
 * then tag, and must change together. Failures to get the key are raised as TSecretError;
 * Unprotect turns those into a missing value, which a caller can tell from an empty secret.
 */
#include "uSecretProtector.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Encrypt and Decrypt cut blobs by these sizes and ReadKeyFile accepts no other key length, so
// changing one makes existing values or key files unusable.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Stored values are recognised by this text alone. With another marker, Unprotect would take
// existing values for plain ones and return their stored text as the secret.
const QString kMarker = QStringLiteral("{AES256GCM}");
// Binds every value to this use, so a blob made for something else does not open here.
const QByteArray kAssociated = QByteArrayLiteral("pavix-config-secret-v1");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw TSecretError("cannot create a cipher context");
    return ctx;
}

const unsigned char *Bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

unsigned char *Bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

// Returns nonce, cipher text and tag in one array: a 3-byte secret gives 12 + 3 + 16 = 31 bytes.
// The nonce is drawn anew for each call, because GCM loses its protection when a nonce repeats
// under the same key.
QByteArray Encrypt(const QByteArray &key, const QByteArray &plain)
{
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(Bytes(nonce), kNonceSize) != 1)
        throw TSecretError("no random bytes for a nonce");
    CipherContext ctx = NewContext();
    QByteArray out(plain.size() + kTagSize, '\0');
    int len = 0;
    int total = 0;
    // The order matters: cipher, nonce length, key and nonce, associated data (null output), then
    // the text. The first failure skips the rest.
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
              && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) == 1
              && EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(kAssociated), int(kAssociated.size())) == 1
              && EVP_EncryptUpdate(ctx.get(), Bytes(out), &len, Bytes(plain), int(plain.size())) == 1;
    // len now counts the text, having overwritten the count from the associated data. GCM adds no
    // padding, so total ends as plain.size() and the tag fills the last 16 bytes of out.
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(out) + total) == 1;
    if (!ok)
        throw TSecretError("encryption failed");
    out.resize(total + kTagSize);
    return nonce + out;
}

std::optional<QByteArray> Decrypt(const QByteArray &key, const QByteArray &blob)
{
    // Fewer than 28 bytes cannot hold a nonce and a tag, and the length passed to mid would be
    // negative. Exactly 28 is the blob of an empty text.
    if (blob.size() < kNonceSize + kTagSize)
        return std::nullopt;
    const QByteArray nonce = blob.left(kNonceSize);
    const QByteArray cipher = blob.mid(kNonceSize, blob.size() - kNonceSize - kTagSize);
    QByteArray tag = blob.right(kTagSize);
    CipherContext ctx = NewContext();
    QByteArray out(cipher.size() + 1, '\0');
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
              && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) == 1
              && EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(kAssociated), int(kAssociated.size())) == 1
              && EVP_DecryptUpdate(ctx.get(), Bytes(out), &len, Bytes(cipher), int(cipher.size())) == 1;
    const int total = len;
    // The tag must be set before the final call, which checks it. Until that succeeds, out holds
    // unverified text, hence the wipe on failure.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) == 1
         && EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + total, &len) == 1;
    if (!ok) {
        OPENSSL_cleanse(out.data(), size_t(out.size()));
        return std::nullopt;
    }
    out.resize(total + len);
    return out;
}

std::string SystemText(const QString &what, const QString &path)
{
    const QString text = what + QStringLiteral(" ") + path + QStringLiteral(": ")
                         + QString::fromLocal8Bit(std::strerror(errno));
    return text.toStdString();
}

std::string PathText(const QString &what, const QString &path)
{
    const QString text = what + QStringLiteral(" ") + path;
    return text.toStdString();
}

// Owns one descriptor and closes it on every way out of the scope, including a throw. A negative
// value means the open failed, and nothing is closed. Copying is disabled because two owners would
// close the same number twice.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

TSecretProtector::TSecretProtector(const QString &keyFilePath) : m_keyFilePath(keyFilePath) {}

TSecretProtector::~TSecretProtector()
{
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
}

QString TSecretProtector::DefaultKeyFilePath()
{
    // $XDG_CONFIG_HOME when set, else ~/.config (a private folder in Qt's test mode).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/pavix/secret.key");
}

TSecretProtector &TSecretProtector::Default()
{
    static TSecretProtector protector(DefaultKeyFilePath());
    return protector;
}

bool TSecretProtector::IsProtected(const QString &stored)
{
    return stored.startsWith(kMarker);
}

QString TSecretProtector::Protect(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    QByteArray bytes = plain.toUtf8();
    const QByteArray blob = Encrypt(Key(true), bytes);
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    return kMarker + QString::fromLatin1(blob.toBase64());
}

std::optional<QString> TSecretProtector::Unprotect(const QString &stored) const
{
    if (!IsProtected(stored))
        return stored;
    // Bad base64 decodes to an empty array here, which Decrypt then rejects as too short.
    const QByteArray blob = QByteArray::fromBase64(stored.mid(kMarker.size()).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    QByteArray key;
    try {
        key = Key(false);
    } catch (const TSecretError &) {
        return std::nullopt;
    }
    // Key(false) gives an empty key, without an error, when the key file does not exist.
    if (key.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> plain = Decrypt(key, blob);
    if (!plain)
        return std::nullopt;
    const QString text = QString::fromUtf8(*plain);
    OPENSSL_cleanse(plain->data(), size_t(plain->size()));
    return text;
}

QByteArray TSecretProtector::Key(bool create) const
{
    // The lock is held through reading or creating, so two threads sharing this object cannot both
    // make a key. A throw leaves m_key empty, and the next call tries again.
    QMutexLocker lock(&m_lock);
    if (!m_key.isEmpty())
        return m_key;
    if (QFileInfo::exists(m_keyFilePath))
        m_key = ReadKeyFile();
    else if (create)
        m_key = CreateKeyFile();
    return m_key;
}

QByteArray TSecretProtector::ReadKeyFile() const
{
    const QByteArray path = QFile::encodeName(m_keyFilePath);
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        throw TSecretError(SystemText(QStringLiteral("cannot open key file"), m_keyFilePath));
    // The checks run on the open descriptor, not the path, so they describe the same file that is
    // read below.
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw TSecretError(SystemText(QStringLiteral("not a key file"), m_keyFilePath));
    if (info.st_uid != ::geteuid())
        throw TSecretError(PathText(QStringLiteral("key file belongs to another user:"), m_keyFilePath));
    if (info.st_size != kKeySize)
        throw TSecretError(PathText(QStringLiteral("key file is damaged (wrong size):"), m_keyFilePath));
    // A key readable by others is no longer the user's alone; close it again.
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd.get(), S_IRUSR | S_IWUSR);
    QByteArray key(kKeySize, '\0');
    if (::read(fd.get(), key.data(), kKeySize) != kKeySize)
        throw TSecretError(SystemText(QStringLiteral("cannot read key file"), m_keyFilePath));
    return key;
}

QByteArray TSecretProtector::CreateKeyFile() const
{
    const QString folder = QFileInfo(m_keyFilePath).absolutePath();
    // Only a folder made here gets owner-only permissions; an existing one keeps its own.
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw TSecretError(PathText(QStringLiteral("cannot create key folder"), folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    }
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(Bytes(key), kKeySize) != 1)
        throw TSecretError("no random bytes for a key");
    // The key is written whole under a private name, then linked into place: a reader never
    // sees half a key, and of two programs starting at once the first link wins.
    // The draft's name is random apart from the key: no part of the key is ever written
    // where a directory listing shows it.
    const QByteArray path = QFile::encodeName(m_keyFilePath);
    QByteArray tag(8, '\0');
    if (RAND_bytes(Bytes(tag), int(tag.size())) != 1)
        throw TSecretError("no random bytes for a file name");
    const QByteArray draft = path + ".new-" + QByteArray::number(qint64(::getpid())) + '-' + tag.toHex();
    bool written = false;
    {
        FileDescriptor fd(::open(draft.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        written = fd.get() >= 0 && ::write(fd.get(), key.constData(), kKeySize) == kKeySize
                  && ::fsync(fd.get()) == 0;
    }
    // link fails with EEXIST when the name is taken, where rename would replace the other
    // program's key and make values already encrypted under it unreadable.
    const int linked = written ? ::link(draft.constData(), path.constData()) : -1;
    // unlink may change errno, so it is saved first.
    const int linkError = errno;
    ::unlink(draft.constData());
    if (linked == 0)
        return key;
    OPENSSL_cleanse(key.data(), kKeySize);
    // written is tested too because opening the draft with O_EXCL can also give EEXIST, which says
    // nothing about the key file.
    if (written && linkError == EEXIST)
        return ReadKeyFile(); // another program made it first
    errno = linkError;
    throw TSecretError(SystemText(QStringLiteral("cannot create key file"), m_keyFilePath));
}
