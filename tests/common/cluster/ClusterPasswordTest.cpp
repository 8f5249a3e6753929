// Which passwords can go into a cluster request as typed.
#include "cluster/uClusterPassword.h"

#include <gtest/gtest.h>

namespace {

TEST(ClusterPasswordTest, OnlyPrintableAsciiWithoutSeparators)
{
    struct Case
    {
        QString password;
        bool acceptable;
    };
    // Separators, control characters (DEL too) and non-ASCII letters are refused; an empty
    // password passes. The _qs literal keeps its full length, so the embedded NUL reaches the
    // check instead of ending the string.
    for (const Case &c : {Case{u"c1uster-PW!~ {}"_qs, true}, Case{QString(), true}, Case{u"a,b"_qs, false},
                          Case{u"a;b"_qs, false}, Case{u"tab\there"_qs, false}, Case{u"nul\0x"_qs, false},
                          Case{u"密码"_qs, false}, Case{u"caf\u00e9"_qs, false}, Case{u"del\u007f"_qs, false}}) {
        EXPECT_EQ(TClusterPassword::IsAcceptable(c.password), c.acceptable) << c.password.toStdString();
    }
}

} // namespace
