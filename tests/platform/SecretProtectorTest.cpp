/*
 * Exercises the sealing of secrets with a key kept in a file: Protect turns text into a marked
 * string, and Unprotect gives the text back or nullopt when it cannot. Each test works in its own
 * temporary folder, so keys are not shared between tests. A further protector on the same path
 * plays the part of a later run that has just the key file to go on. Besides the round trip, the
 * tests cover damaged values and keys, file permissions, and several threads needing the first key
 * at once.
 */
#include "uSecretProtector.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Just the temporary folder itself exists at first; the user and pavix folders below it have to be
// made before a key can be stored.
QString KeyPath(const QTemporaryDir &dir, const QString &user)
{
    return dir.path() + QStringLiteral("/") + user + QStringLiteral("/pavix/secret.key");
}

unsigned Mode(const QString &path)
{
    struct stat info = {};
    // The failure value lies outside what the 0777 mask can give, so a missing file cannot pass
    // for one with the expected mode.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0xFFFF;
    return info.st_mode & 0777;
}

} // namespace

TEST(SecretProtector, RoundTripsSecretsAndNeverStoresThemPlain)
{
    QTemporaryDir dir;
    TSecretProtector protector(KeyPath(dir, QStringLiteral("alice")));
    const QStringList secrets = {QStringLiteral("593"), QStringLiteral("p"),
                                 QStringLiteral("管理员密码"),
                                 QStringLiteral("with , ; and spaces "),
                                 QString(300, QLatin1Char('x'))};
    for (const QString &secret : secrets) {
        const QString stored = protector.Protect(secret);
        EXPECT_TRUE(TSecretProtector::IsProtected(stored)) << stored.toStdString();
        // A secret as short as "p" can turn up in the encoded text by chance, so containment is
        // checked for the longer ones only.
        if (secret.size() > 3) {
            EXPECT_FALSE(stored.contains(secret));
        }
        EXPECT_NE(stored, protector.Protect(secret)) << "a fresh nonce every time";
        // Comparing optionals makes a nullopt an ordinary mismatch, with no dereference of an
        // empty value.
        EXPECT_EQ(protector.Unprotect(stored), std::optional<QString>(secret));
        // A second protector on the same file (a later run) reads it too.
        TSecretProtector later(protector.KeyFilePath());
        EXPECT_EQ(later.Unprotect(stored), std::optional<QString>(secret));
    }
    // An empty secret stays empty and gets no marker; Unprotect likewise maps empty to empty in
    // the table of cases below.
    EXPECT_EQ(protector.Protect(QString()), QString());
}

TEST(SecretProtector, KeyFileIsTheUsersAloneAndMadeOnFirstProtect)
{
    QTemporaryDir dir;
    const QString path = KeyPath(dir, QStringLiteral("bob"));
    TSecretProtector protector(path);
    // Reading makes no key: a protected value without a key is simply unreadable.
    EXPECT_EQ(protector.Unprotect(QStringLiteral("{AES256GCM}AAAA")), std::nullopt);
    // Has to be checked before the Protect below, which is what creates the key.
    EXPECT_FALSE(QFileInfo::exists(path));
    protector.Protect(QStringLiteral("secret"));
    const QFileInfo key(path);
    ASSERT_TRUE(key.exists());
    // 32 bytes are the 256 bits of an AES-256 key.
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(Mode(path), 0600);
    // The folder needs the owner's execute bit to be entered, hence 0700 where the file has 0600.
    EXPECT_EQ(Mode(key.absolutePath()), 0700);
}

TEST(SecretProtector, OtherKeysDamagedValuesAndPlainOldValues)
{
    QTemporaryDir dir;
    TSecretProtector alice(KeyPath(dir, QStringLiteral("alice")));
    TSecretProtector mallory(KeyPath(dir, QStringLiteral("mallory")));
    // Gives mallory a key. Without one, the nullopt expected below would come from a missing key
    // and say nothing about a wrong one.
    mallory.Protect(QStringLiteral("own"));
    const QString stored = alice.Protect(QStringLiteral("hunter2"));

    QString flipped = stored;
    // Base64 may end in up to two '=' signs; the third character from the end is therefore data,
    // not padding.
    const qsizetype last = flipped.size() - 3;
    // Picks B when the character is already A, so the value changes whatever was there.
    flipped[last] = flipped[last] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    struct Case
    {
        const char *what;
        TSecretProtector *reader;
        QString stored;
        std::optional<QString> expected;
    };
    // The marker takes 11 characters, so the value cut to 20 keeps just 9 of its payload. A value
    // without the marker is handed back unchanged, which lets plain entries of older files still
    // be read.
    const Case cases[] = {
        {"another user's key", &mallory, stored, std::nullopt},
        {"changed byte", &alice, flipped, std::nullopt},
        {"cut short", &alice, stored.left(20), std::nullopt},
        {"not base64", &alice, QStringLiteral("{AES256GCM}***"), std::nullopt},
        {"plain value of an older file", &alice, QStringLiteral("oldpass"), QStringLiteral("oldpass")},
        {"plain empty", &mallory, QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.reader->Unprotect(c.stored), c.expected) << c.what;
}

TEST(SecretProtector, DamagedKeyFileIsAnErrorAndIsKept)
{
    QTemporaryDir dir;
    const QString path = KeyPath(dir, QStringLiteral("carol"));
    TSecretProtector first(path);
    const QString stored = first.Protect(QStringLiteral("s"));
    {
        // The inner scope closes the file, so the extra byte is on disk before the next protector
        // reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    TSecretProtector damaged(path);
    // Protect has no way to report failure in its result, so it throws, while Unprotect answers
    // nullopt. Making a new key instead would leave values sealed with the old one unreadable for
    // good.
    EXPECT_THROW(damaged.Protect(QStringLiteral("s")), TSecretError);
    EXPECT_EQ(damaged.Unprotect(stored), std::nullopt);
    EXPECT_EQ(QFileInfo(path).size(), 33) << "a damaged key is never replaced";
}

TEST(SecretProtector, KeyOpenedToOthersIsClosedAgain)
{
    QTemporaryDir dir;
    const QString path = KeyPath(dir, QStringLiteral("dave"));
    TSecretProtector first(path);
    const QString stored = first.Protect(QStringLiteral("s"));
    // Widens the mode to 0644. The Unprotect that follows is the only call made afterwards, so
    // reading alone must bring back 0600.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TSecretProtector later(path);
    EXPECT_EQ(later.Unprotect(stored), std::optional<QString>(QStringLiteral("s")));
    EXPECT_EQ(Mode(path), 0600);
}

TEST(SecretProtector, ProgramsStartingAtOnceAgreeOnOneKey)
{
    QTemporaryDir dir;
    const QString path = KeyPath(dir, QStringLiteral("erin"));
    constexpr int kRacers = 8;
    std::vector<std::unique_ptr<TSecretProtector>> protectors;
    // Sized before the threads start: each one writes its own element and the vector does not
    // reallocate, so no lock is needed.
    std::vector<QString> stored(kRacers);
    std::vector<QThread *> threads;
    protectors.reserve(kRacers);
    threads.reserve(kRacers);
    for (int i = 0; i < kRacers; ++i)
        protectors.push_back(std::make_unique<TSecretProtector>(path));
    for (int i = 0; i < kRacers; ++i)
        threads.push_back(QThread::create([&, i]() {
            stored[std::size_t(i)] = protectors[std::size_t(i)]->Protect(QString::number(i));
        }));
    // Started in a loop of their own, after all protectors and threads exist, so that the first
    // calls to Protect overlap as much as possible.
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        // The wait comes before the delete, since a running QThread must not be destroyed, and it
        // also makes the stored values ready to read.
        t->wait();
        delete t;
    }
    // Holds whichever key ended up in the file. A racer that had sealed its value with another key
    // would show up here as nullopt.
    TSecretProtector reader(path);
    for (int i = 0; i < kRacers; ++i)
        EXPECT_EQ(reader.Unprotect(stored[std::size_t(i)]), std::optional<QString>(QString::number(i)));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1)
        << "no drafts left behind";
}

TEST(SecretProtector, TheKeysDraftFileIsNamedWithoutTheKey)
{
    QTemporaryDir dir;
    const QString path = KeyPath(dir, QStringLiteral("carol"));
    // inotify can only watch a folder that exists, so it is made here ahead of the protector.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The names of the files made in the key folder, as anyone watching it sees them.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_CREATE), 0);
    TSecretProtector protector(path);
    protector.Protect(QStringLiteral("secret"));
    QFile keyFile(path);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll();
    QStringList created;
    // The kernel's records are read in place through inotify_event pointers, so the buffer needs
    // that type's alignment. The descriptor is non-blocking: once the queue is empty, read returns
    // -1 and the loop ends.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            if (event->len > 0)
                created << QString::fromLocal8Bit(event->name);
            // Records vary in length: len counts the name and its padding, which follow the fixed
            // header.
            p += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    // With no names recorded, the loop below would pass without having checked anything.
    ASSERT_FALSE(created.isEmpty());
    // Slides a window of four bytes over the key and looks for its eight hex digits, so even a
    // part of the key in a name is found. For 32 bytes the window starts at 0 to 28.
    for (const QString &name : created)
        for (int at = 0; at + 4 <= key.size(); ++at)
            EXPECT_FALSE(name.contains(QString::fromLatin1(key.mid(at, 4).toHex()))) << name.toStdString();
}
