/*
 * Looks up the name of a matrix type in a table and derives the builder's class name from it.
 */
#include "matrices/uMatrixType.h"

QString MatrixTypeName(MatrixType type)
{
    // The order must follow the enum, whose value is the index.
    static const char *const names[] = {
        "mtProgram",
        "mtText",
        "mtTeleText",
        "mtClock",
        "mtDial",
        "mtDynamicText",
        "mtDynamicBackground",
        "mtTiming",
        "mtLunar",
        "mtTempreture",
    };
    const int i = static_cast<int>(type);
    // A value outside the table, such as 12, becomes "mt12".
    if (i < 0 || i >= static_cast<int>(std::size(names)))
        return QStringLiteral("mt%1").arg(i);
    return QString::fromLatin1(names[i]);
}

QString MatrixClassName(MatrixType type)
{
    return MatrixTypeName(type).mid(2) + QStringLiteral("Matrix");
}
