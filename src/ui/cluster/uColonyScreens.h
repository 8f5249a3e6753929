#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TLedFactory;
class TLedFactoryList;

// How the cluster dialogs find the project's screens: by name, through the main window's
// look-ups (the screen list itself is not theirs).
struct TColonyScreens
{
    std::function<QStringList()> Names;
    std::function<TLedFactory *(const QString &name)> Find;

    // The screens of the names, in the names' order; names of no screen are skipped.
    QList<TLedFactory *> ByNames(const QStringList &names) const;

    // Look-ups over a screen list the caller keeps alive.
    static TColonyScreens Of(const TLedFactoryList &screens);
};
