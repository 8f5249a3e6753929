#pragma once

#include <QProcess>

#include <signal.h>
#include <sys/types.h>

// The converters start their program as the leader of a session of its own, so that a
// kill of the group also ends whatever that program started.
namespace ProcessGroup {

inline bool Alive(qint64 group) { return group > 0 && ::kill(static_cast<pid_t>(-group), 0) == 0; }

inline void Kill(QProcess &process, qint64 group)
{
    if (group > 0)
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    process.waitForFinished(3000);
}

} // namespace ProcessGroup
