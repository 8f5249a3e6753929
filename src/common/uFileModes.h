#pragma once

#include <QString>

#include <optional>

// The permission bits of the files a save makes beside a project (its draft, its lock):
// they get the project's own bits from the moment they exist, so a private project's
// draft is never readable by others, not even while it is written or after a kill.
class TFileModes
{
public:
    // The permission bits (rwx for owner, group, others) of an existing file.
    static std::optional<unsigned> Of(const QString &path);
    // Opens Path (O_RDWR, close-on-exec, never through a symbolic link), creating it when
    // missing, or only creating it with Exclusive. A file made here is owner-only at
    // first; then, like an existing one of ours, it is given Mode. Without a mode a new
    // file gets what any new file gets (0666 less the umask). -1 on failure (errno set).
    static int Open(const QString &path, std::optional<unsigned> mode, bool exclusive);
    // Creates an empty file that did not exist, with Mode as above; false when it
    // existed or could not be made.
    static bool CreateEmpty(const QString &path, std::optional<unsigned> mode);
};
