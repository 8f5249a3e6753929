#pragma once

#include <QByteArray>
#include <QString>

// One test of the running test executable run again in a process of its own, with an
// environment variable telling it what to do: what a fresh process costs or gives (its peak
// memory, the bytes it writes) is measured there, apart from what this process holds.
struct TChildTestRun
{
    bool Finished = false;
    int ExitCode = -1;
    QByteArray Output; // standard output and error together

    // The value a child printed on a line "Key: value", empty when it printed none.
    QByteArray Value(const QByteArray &key) const;
};

// Runs Test (Suite.Name) with Variable=Value on the offscreen platform, waiting for it to
// end (at most five minutes: the machine may be busy).
TChildTestRun RunChildTest(const QString &test, const QString &variable, const QString &value);
