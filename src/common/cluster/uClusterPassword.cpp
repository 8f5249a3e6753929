/*
 * Tests each character and stops at the first bad one; an empty password passes.
 */
#include "cluster/uClusterPassword.h"

bool TClusterPassword::IsAcceptable(const QString &password)
{
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E || u == u',' || u == u';')
            return false;
    }
    return true;
}
