/*
 * Supplies the sorted serial port list, from the system or from a source put in its place: List
 * copies the source under g_sourceLock, calls it and sorts what it returns.
 */
#include "uSerialPortNames.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_sourceLock;
TSerialPortNames::TSource g_source;

} // namespace

QStringList TSerialPortNames::SystemPorts()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names.append(port.systemLocation());
    return names;
}

void TSerialPortNames::Sort(QStringList &names)
{
    // Names that differ only in case keep their incoming order.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void TSerialPortNames::SetSource(TSource source)
{
    std::lock_guard<std::mutex> guard(g_sourceLock);
    g_source = std::move(source);
}

QStringList TSerialPortNames::List()
{
    TSource source;
    {
        std::lock_guard<std::mutex> guard(g_sourceLock);
        source = g_source;
    }
    // Called after the lock is released, since a source that itself called SetSource would
    // otherwise deadlock.
    QStringList names = source ? source() : SystemPorts();
    Sort(names);
    return names;
}

void GetSerialPortNames(QStringList &strings)
{
    strings = TSerialPortNames::List();
}
