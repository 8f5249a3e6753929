#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Whether this user may open the serial devices of this machine. A device this user may
// not open is left out of the system's port list (the serial driver's ports cannot even
// be probed), so the editor asks here to say why a port is missing and what to do.
class TSerialPortAccess
{
public:
    // True when this user may read and write the device.
    static bool MayOpen(const QString &path);
    // The group whose members may read and write the device ("dialout" on Debian); empty
    // when joining a group cannot help: the device's group is root's, or its mode gives
    // the group no reading and writing (a root device of mode 0600).
    static QString OwningGroup(const QString &path);
    // The device's owner ("root").
    static QString Owner(const QString &path);
    // Why the user may not open the port, in the chosen language: the group to join, or
    // that only its owner may open it.
    static QString NoPermissionText(const QString &path);

    // The serial devices of this machine (sorted paths) that this user may not open.
    static QStringList ForbiddenPorts();
    // The same over a tty class folder (its entries with a device behind them; a serial
    // driver's port whose "type" is 0 has no hardware) and a device folder, asking mayOpen.
    static QStringList FindForbidden(const QString &ttyClassFolder, const QString &deviceFolder,
                                     const std::function<bool(const QString &)> &mayOpen);

    using TSource = std::function<QStringList()>;
    // Replaces the system's answer (an empty source puts it back). Safe from any thread.
    static void SetForbiddenSource(TSource source);
};
