/*
 * Finds project screens by name through two replaceable look-ups, which Of builds over a screen
 * list and ByNames then uses one name at a time.
 */
#include "uColonyScreens.h"

#include "uLedFactory.h"

QList<TLedFactory *> TColonyScreens::ByNames(const QStringList &names) const
{
    QList<TLedFactory *> screens;
    for (const QString &name : names)
        if (TLedFactory *screen = Find ? Find(name) : nullptr)
            screens.append(screen);
    return screens;
}

TColonyScreens TColonyScreens::Of(const TLedFactoryList &screens)
{
    TColonyScreens lookups;
    // Both look-ups hold a reference and walk the list at call time, so a screen added or renamed
    // later is found under its present name.
    lookups.Names = [&screens] {
        QStringList names;
        for (const auto &screen : screens.Items())
            names.append(screen->MonitorInfo().Name());
        return names;
    };
    lookups.Find = [&screens](const QString &name) -> TLedFactory * {
        for (const auto &screen : screens.Items())
            if (screen->MonitorInfo().Name() == name)
                return screen.get();
        return nullptr;
    };
    return lookups;
}
