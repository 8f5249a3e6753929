#include "uPlatformTexts.h"

#include <mutex>

namespace {

std::mutex lookupLock;
TPlatformTexts::TLookup lookup;

// The built-in texts are ours: each placeholder stands for the next argument.
QString FillDefault(const QString &pattern, const QVariantList &args)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar type = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == QLatin1Char('%') && (type == QLatin1Char('s') || type == QLatin1Char('d')) && next < args.size()) {
            text += args[next++].toString();
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

void TPlatformTexts::SetLookup(TLookup value)
{
    std::lock_guard guard(lookupLock);
    lookup = std::move(value);
}

QString TPlatformTexts::Format(const QString &key, const QString &def, const QVariantList &args)
{
    TLookup current;
    {
        std::lock_guard guard(lookupLock);
        current = lookup;
    }
    return current ? current(key, def, args) : FillDefault(def, args);
}
