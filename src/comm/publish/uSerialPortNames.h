#pragma once

#include <QStringList>

#include <functional>

// The serial ports the editor offers and searches: the system's serial devices by path
// (/dev/ttyS0, /dev/ttyUSB0 ...), sorted as text without regard to case, so /dev/ttyS10
// comes before /dev/ttyS2. Tests put their pseudo-terminals in place of the system's list.
class TSerialPortNames
{
public:
    using TSource = std::function<QStringList()>;

    // The current list, sorted.
    static QStringList List();
    // Replaces the system's list (an empty source puts it back). Safe from any thread.
    static void SetSource(TSource source);
    // The system's serial devices, unsorted.
    static QStringList SystemPorts();
    static void Sort(QStringList &names);
};

// Replaces the contents of strings with the sorted port list.
void GetSerialPortNames(QStringList &strings);
