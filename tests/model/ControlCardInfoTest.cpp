/*
 * Checks how a card's text reply turns into fields, how those fields are copied, and which of them
 * come back from the database. A reply is a list of items between commas, each led by a
 * case-sensitive key letter. ParseQueryReply takes the text in one step and throws on a bad
 * number; ReadQueryReply and ApplyQueryReply split the work, and the first hands the fault back in
 * its result. The last test saves and loads rows through the dm of its fixture.
 */
#include "DmTestFixture.h"

#include "uControlCardInfo.h"

TEST(ControlCardInfo, QueryReplyOfTheCard)
{
    TControlCardInfo card;
    int events = 0;
    card.SetOnChanged([&](const void *) { ++events; });
    // The serial has 18 characters here and is cut to 15, g5 becomes 2^5 = 32 grey levels, and the
    // comma at the end adds no item.
    card.ParseQueryReply(QStringLiteral("PZ7-Mini,g5,SABCDEFGHIJKLMNOPQR,q9,X,V3.2,D8388608,d1,w-2,b3,T4,I5,i6,W512,H256,c3,"));
    EXPECT_EQ(card.Model(), QStringLiteral("Z7-Mini"));
    EXPECT_EQ(card.GreyScale(), 32);
    EXPECT_EQ(card.Serial(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(card.Version(), QStringLiteral("3.2"));
    EXPECT_EQ(card.StorageSize(), 8388608);
    EXPECT_EQ(card.Replyd(), 1);
    EXPECT_EQ(card.Replyw(), -2);
    EXPECT_EQ(card.Replyb(), 3);
    EXPECT_EQ(card.ReplyT(), 4);
    EXPECT_EQ(card.ReplyI(), 5);
    EXPECT_EQ(card.Replyi(), 6);
    EXPECT_EQ(card.CardWidth(), 512);
    EXPECT_EQ(card.CardHeight(), 256);
    EXPECT_EQ(card.ColorCount(), 3);
    EXPECT_EQ(events, 14); // one per known item; q9 and the lone X raise nothing
}

TEST(ControlCardInfo, ReplyItems)
{
    // storage needs 64 bits, since 4294967295 does not fit a qint32. An expected 0 stands for a
    // field the reply left unset.
    struct Case
    {
        const char *name;
        QString reply;
        bool fault;
        qint32 grey;
        qint64 storage;
        qint32 width;
    };
    // Only some grey codes count: g5 gives 32 and g8 gives 256, while g7 and g0 leave 0 without a
    // fault. Reading stops at the first bad number but keeps what came before it:
    // "W10,D4294967296,g5" yields width 10 and grey 0.
    const Case cases[] = {
        {"grey 8", QStringLiteral("g8"), false, 256, 0, 0},
        {"grey 7", QStringLiteral("g7"), false, 0, 0, 0},
        {"grey 0", QStringLiteral("g0"), false, 0, 0, 0},
        {"largest storage", QStringLiteral("D4294967295"), false, 0, 4294967295LL, 0},
        {"storage past 32 bits", QStringLiteral("W10,D4294967296,g5"), true, 0, 0, 10},
        {"negative storage", QStringLiteral("D-1"), true, 0, 0, 0},
        {"negative width", QStringLiteral("W-5"), true, 0, 0, 0},
        {"hex is no decimal", QStringLiteral("W$10"), true, 0, 0, 0},
        {"width past 32 bits", QStringLiteral("W2147483648"), true, 0, 0, 0},
        {"blank around a number", QStringLiteral("W 64 "), false, 0, 0, 64},
        {"empty number", QStringLiteral("g5,D,W3"), false, 32, 0, 3}, // "D" alone is too short: skipped
        {"lower and upper differ", QStringLiteral("w7,W8"), false, 0, 0, 8},
        {"only commas", QStringLiteral(",,,"), false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const TCardQueryReply reply = TControlCardInfo::ReadQueryReply(c.reply);
        EXPECT_EQ(reply.fault.has_value(), c.fault) << c.name;
        TControlCardInfo card;
        // Applied even when there is a fault, to show that the items read before it still reach
        // the card.
        card.ApplyQueryReply(reply);
        EXPECT_EQ(card.GreyScale(), c.grey) << c.name;
        EXPECT_EQ(card.StorageSize(), c.storage) << c.name;
        EXPECT_EQ(card.CardWidth(), c.width) << c.name;
        if (c.fault) {
            EXPECT_THROW(TControlCardInfo().ParseQueryReply(c.reply), TReplyFormatError) << c.name;
        }
    }
}

TEST(ControlCardInfo, AssignCopiesEveryFieldWithoutEvents)
{
    TControlCardInfo source;
    source.ParseQueryReply(QStringLiteral("PX1,V2,D3,d4,w5,b6,T7,I8,i9,S10,W11,H12,c2,g8"));
    TControlCardInfo copy;
    int events = 0;
    // Listening starts before Assign, so an event raised by the copying would be counted.
    copy.SetOnChanged([&](const void *) { ++events; });
    copy.Assign(source);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(copy.Model(), QStringLiteral("X1"));
    EXPECT_EQ(copy.Version(), QStringLiteral("2"));
    EXPECT_EQ(copy.StorageSize(), 3);
    // 4 + 5 + 6 + 7 + 8 + 9 = 39; one of the six left at 0 would lower the sum.
    EXPECT_EQ(copy.Replyd() + copy.Replyw() + copy.Replyb() + copy.ReplyT() + copy.ReplyI() + copy.Replyi(), 39);
    EXPECT_EQ(copy.Serial(), QStringLiteral("10"));
    EXPECT_EQ(copy.CardWidth(), 11);
    EXPECT_EQ(copy.CardHeight(), 12);
    EXPECT_EQ(copy.ColorCount(), 2);
    EXPECT_EQ(copy.GreyScale(), 256);
}

class ControlCardInfoRows : public DmTestFixture
{
};

TEST_F(ControlCardInfoRows, OnlyModelColoursAndGreyAreStored)
{
    TControlCardInfo card;
    card.ParseQueryReply(QStringLiteral("P控制卡A,V3,D1024,S123,W64,H32,c2,g5"));
    card.SaveToDb(dm, 1);
    TControlCardInfo back;
    TReadReport report;
    EXPECT_TRUE(back.LoadFromDb(dm, 1, report));
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(back.Model(), QStringLiteral("控制卡A"));
    EXPECT_EQ(back.ColorCount(), 2);
    EXPECT_EQ(back.GreyScale(), 32);
    EXPECT_TRUE(back.Version().isEmpty());
    EXPECT_EQ(back.StorageSize(), 0);
    EXPECT_TRUE(back.Serial().isEmpty());
    EXPECT_EQ(back.CardWidth(), 0);

    // There is no row for ID 2: the load returns false, adds to the report that was still empty
    // above, and leaves the values loaded before in place.
    EXPECT_FALSE(back.LoadFromDb(dm, 2, report));
    EXPECT_EQ(back.Model(), QStringLiteral("控制卡A"));
    EXPECT_FALSE(report.IsEmpty());
}
