#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

// Where one scanned value goes: "%d" into an int32_t, "%f" into a double or long double
// (the extended format), "%s" into a QString (which grows as needed).
using TScanTarget = std::variant<int32_t *, double *, long double *, QString *>;

// A minimal scanner (as "RGB(%d,%d,%d)" is read). For each target in order: blanks of the
// format are skipped; any other literal moves the source past its next occurrence; a
// directive "%d", "%f" or "%s" reads one field after blanks. Answers the number of values
// stored; scanning ends at an unknown directive, a missing literal or an empty field.
// A field that is no valid number raises std::invalid_argument and stores nothing, as
// does a target whose type does not fit its directive.
int sscanf(const QString &source, const QString &format, std::span<const TScanTarget> targets);
int sscanf(const QString &source, const QString &format, std::initializer_list<TScanTarget> targets);
