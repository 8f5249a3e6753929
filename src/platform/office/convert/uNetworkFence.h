#pragma once

#include <QString>
#include <QStringList>

// Runs a program where it has no network at all: in a network namespace of its own, whose
// only device (loopback) is down, entered through a user namespace so that no privilege is
// needed. The program is exec'd in place of the fence's launcher (no fork, no process
// namespace), so it keeps the process and the process group it was started with, and is
// killed with that group like any other child.
//
// The kernel may refuse (user namespaces switched off, or limited by a security module);
// whether it lets a program through is tried once per launcher for the whole process.
class TNetworkFence
{
public:
    // Unshare: the util-linux launcher; empty looks it up on PATH and in the system folders.
    explicit TNetworkFence(const QString &unshare = {});

    static QString FindUnshare();
    const QString &Unshare() const { return m_unshare; }

    bool IsAvailable() const;
    // The program to start and its arguments, for Program with Arguments run behind the fence.
    QString Launcher() const { return m_unshare; }
    QStringList Arguments(const QString &program, const QStringList &arguments) const;

private:
    static bool Probe(const QString &unshare);

    QString m_unshare;
};
