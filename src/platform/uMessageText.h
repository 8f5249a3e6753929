#pragma once

#include "uPlatformTexts.h"

#include <QString>
#include <QVariantList>

#include <span>

// One text the user may read that no window owns: its key in the "Messages" section of
// the language files and its built-in Chinese wording. Each layer keeps its texts in a
// table of these, so one check can hold every language file against them all.
struct TMessageText
{
    const char *Key;
    const char16_t *BuiltIn;

    // The text in the language the user chose, its placeholders (%s, %d) filled from
    // Args in order; the built-in wording where the language has none.
    QString Text(const QVariantList &args = {}) const
    {
        return TPlatformTexts::Format(QLatin1String(Key), QString::fromUtf16(BuiltIn), args);
    }
};

using TMessageTexts = std::span<const TMessageText *const>;
