#pragma once

#include <QtGlobal>

// The peak resident memory of this process from the moment the scope starts: Linux lets
// a process reset its own peak (VmHWM) through /proc/self/clear_refs. Tests check with it
// that outside input is refused or handled without a large allocation, not by a timer.
class TPeakMemory
{
public:
    TPeakMemory();
    // False when the kernel does not let the peak be reset, or under AddressSanitizer,
    // which holds freed memory back: tests skip, saying so.
    bool Available() const { return m_available; }
    // How far the peak rose above the resident size at the start, in MiB.
    qint64 GrowthMB() const;

private:
    static qint64 StatusKB(const char *field);
    bool m_available = false;
    qint64 m_startKB = 0;
};
