#pragma once

#include "uEffect.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace EntryAnimation {

// The entry-animation classes by name ("Animator49", "Animator06" ...), in the order of
// their values: Animator01, Animator49..52, Animator06..48, Animator888..892. The table is
// built once on first use and never changes, so any thread may create effects from it.
class TEffectRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Effect>()>;

    // The class of that name, newly made; raises TTextException "Class %s not found" for a
    // name without a class ("Auto" has none).
    static std::unique_ptr<Effect> Create(const QString &className);
    // The class of an AnimateType ordinal, by the ordinal's name.
    static std::unique_ptr<Effect> CreateForType(int animateType);
    static bool Contains(const QString &className);
    // The registered names in registration order.
    static QStringList ClassNames();
};

} // namespace EntryAnimation
