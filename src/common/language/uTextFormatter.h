#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Fills a text pattern that may come from a language file, where a translator can leave a
// stray "%" or a placeholder that does not match the arguments. Patterns use the
// placeholders of the editor's texts: "%" [index ":"] ["-"] [width] ["." precision] type,
// with the types d, u, x (whole numbers), s (any value as text), f, n, e, g (numbers),
// and "%%" for a percent sign. Width and precision may be "*" (taken from the arguments).
// Anything else, braces included, is copied as it stands.
//
// The pattern is only ever read by this parser: no argument is read that was not passed,
// and a mismatch (missing argument, a text where a number is asked for, an unknown type,
// a "%" at the end) gives no result instead of a wrong or unsafe one.
class TTextFormatter
{
public:
    static std::optional<QString> TryFormat(const QString &pattern, const QVariantList &args);

    // The pattern filled; when it does not fit the arguments, the fallback filled; when
    // that does not fit either, the fallback as it stands.
    static QString FormatOr(const QString &pattern, const QString &fallback,
                            const QVariantList &args);
};
