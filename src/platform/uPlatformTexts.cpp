/*
 * Formats user-visible texts through the installed lookup, or fills the built-in pattern itself
 * when there is none.
 */
#include "uPlatformTexts.h"

#include <atomic>

namespace {

std::atomic<TPlatformTexts::TLookup> installed{nullptr};

// The built-in pattern with its values, for when no language file is read.
QString FillIn(QString pattern, const QVariantList &values)
{
    qsizetype at = 0;
    for (const QVariant &value : values) {
        at = pattern.indexOf(QLatin1Char('%'), at);
        while (at >= 0 && at + 1 < pattern.size() && pattern[at + 1] != QLatin1Char('s')
               && pattern[at + 1] != QLatin1Char('d'))
            at = pattern.indexOf(QLatin1Char('%'), at + 1);
        // Values beyond the last placeholder are dropped; placeholders beyond the last value stay
        // as written.
        if (at < 0 || at + 1 >= pattern.size())
            break;
        const QString text = value.toString();
        pattern.replace(at, 2, text);
        // Steps over the inserted text so its own "%" is not filled: "%s: %d" with "50%d" and 3
        // gives "50%d: 3".
        at += text.size();
    }
    return pattern;
}

} // namespace

void TPlatformTexts::SetLookup(TLookup lookup) { installed.store(lookup); }

QString TPlatformTexts::Format(const QString &key, const QString &builtIn, const QVariantList &values)
{
    const TLookup lookup = installed.load();
    return lookup ? lookup(key, builtIn, values) : FillIn(builtIn, values);
}
