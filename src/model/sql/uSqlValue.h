#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

// One bound parameter: NULL, an integer, a real, UTF-8 text or a blob. Statement text never
// carries values; every value travels as one of these.
using TSqlValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

inline TSqlValue SqlInt(std::int64_t v) { return TSqlValue(v); }
inline TSqlValue SqlBool(bool v) { return TSqlValue(std::int64_t(v ? 1 : 0)); }
inline TSqlValue SqlReal(double v) { return TSqlValue(v); }
inline TSqlValue SqlText(const QString &v) { return TSqlValue(v); }
inline TSqlValue SqlBlob(const QByteArray &v) { return TSqlValue(v); }
inline TSqlValue SqlNull() { return TSqlValue(); }
