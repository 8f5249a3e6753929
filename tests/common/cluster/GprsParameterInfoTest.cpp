/*
 * Builds TGprsParameterInfo objects and checks where their starting values come from, what a clone
 * takes over and when the change handler runs. The defaults are shared state read while an object
 * is built, and the handler is given the address of the object that changed.
 */
#include "cluster/uGprsParameterInfo.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GprsParameterInfo, DefaultsComeFromTheSettings)
{
    const TGprsDefaults saved = TGprsDefaults::Current();
    EXPECT_EQ(saved.password, QStringLiteral("593"));
    TGprsDefaults::SetCurrent(TGprsDefaults{QStringLiteral("127.0.0.7"), QStringLiteral("s3cret")});
    TGprsParameterInfo info;
    // Restoring the defaults before info is checked keeps them from leaking into later tests and
    // shows that info took its values at construction.
    TGprsDefaults::SetCurrent(saved);
    EXPECT_EQ(info.Ip(), QStringLiteral("127.0.0.7"));
    EXPECT_EQ(info.Password(), QStringLiteral("s3cret"));
    EXPECT_EQ(info.Port(), 5050);
    EXPECT_EQ(info.Account(), QStringLiteral("admin"));
    EXPECT_TRUE(info.ModemId().isEmpty());
    EXPECT_FALSE(info.EnableAuth());
}

TEST(GprsParameterInfo, CloneIsSilentThenSharesTheHandler)
{
    TGprsParameterInfo source(TGprsDefaults{QStringLiteral("127.0.0.1"), QStringLiteral("593")});
    source.SetModemId(QStringLiteral("M1"));
    source.SetPort(6000);
    source.SetEnableAuth(true);
    std::vector<const void *> senders;
    source.SetOnChanged([&](const void *s) { senders.push_back(s); });

    const auto clone = source.Clone();
    // The handler was already set on source, so an event raised while copying would show up here.
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(clone->ModemId(), QStringLiteral("M1"));
    EXPECT_EQ(clone->Port(), 6000);
    EXPECT_TRUE(clone->EnableAuth());

    clone->SetAccount(QStringLiteral("op"));
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], clone.get());
    EXPECT_EQ(source.Account(), QStringLiteral("admin")); // independent values
}

TEST(GprsParameterInfo, AssignRaisesSixEventsAlsoForEqualValues)
{
    TGprsParameterInfo a;
    TGprsParameterInfo b;
    int events = 0;
    a.SetOnChanged([&](const void *) { ++events; });
    // Both objects hold equal values at this point, so the six events show that Assign does not
    // skip unchanged properties.
    a.Assign(b);
    EXPECT_EQ(events, 6);
    b.SetPassword(QStringLiteral("new"));
    a.Assign(b);
    EXPECT_EQ(a.Password(), QStringLiteral("new"));
}
