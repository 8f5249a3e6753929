// The cluster server's answers read into card records, and where they are taken from.
#include "colony/uColonyAnswer.h"
#include "frames/uProtocolHelper.h"
#include "manager/uProtocolManager.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

namespace {

// The defaults stand for fields that an answer leaves out or that cannot be read, so a 0 or {} in
// a row means nothing usable was found.
struct TExpectedCard
{
    QString Id;
    QString Model;
    int Width = 0;
    int Height = 0;
    int ScanSetIndex = 0;
    int Capacity = 0;
};

// An id is cut to 14 characters before it is compared: in the first row the first and third
// records both become 12345678901234, so the third is dropped and its model and width do not
// replace the first's. The last row follows the same rule with the empty id, which W10 takes and
// MZ then repeats. H-3 is a valid decimal and is kept as -3, while T1.5 and U0x10 leave 0.
TEST(ColonyAnswerTest, CardListRecordsInAnswerOrder)
{
    struct Case
    {
        const char *what;
        QString answer;
        std::vector<TExpectedCard> cards;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"ids sharing their first 14 characters, an empty record between them",
         u"S1234567890123456,MP7C,W128,H32;;S12345678901234,MOther,W64;S77,W64,H16,T2,U1024"_qs,
         {{u"12345678901234"_qs, u"P7C"_qs, 128, 32, 0, 0}, {u"77"_qs, {}, 64, 16, 2, 1024}}},
        {"fields in any order, empty fields skipped", u",,H8,,W16,SA1,"_qs, {{u"A1"_qs, {}, 16, 8, 0, 0}}},
        {"lower-case and unknown letters ignored", u"SX,w99,h99,Z5,MRx,H4"_qs, {{u"X"_qs, u"Rx"_qs, 0, 4, 0, 0}}},
        {"numbers that are not decimals left out", u"SN,Wabc,H-3,T1.5,U0x10"_qs, {{u"N"_qs, {}, 0, -3, 0, 0}}},
        {"a record without S keeps the empty id, the next one without S is dropped", u"W10;MZ;S9"_qs,
         {{QString(), {}, 10, 0, 0, 0}, {u"9"_qs, {}, 0, 0, 0, 0}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto cards = TColonyAnswer::ReadCardList(c.answer);
        ASSERT_EQ(cards.size(), c.cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->Id, c.cards[i].Id);
            EXPECT_EQ(cards[i]->Model, c.cards[i].Model);
            EXPECT_EQ(cards[i]->Width, c.cards[i].Width);
            EXPECT_EQ(cards[i]->Height, c.cards[i].Height);
            EXPECT_EQ(cards[i]->ScanSetIndex, c.cards[i].ScanSetIndex);
            EXPECT_EQ(cards[i]->Capcity, c.cards[i].Capacity);
        }
    }
}

// The result is the first character of the R field's value, wherever that field stands: "X1,R12,"
// gives 1. A lower-case r, an R without a value and an answer without R give the null QChar.
TEST(ColonyAnswerTest, ResultLetter)
{
    struct Case
    {
        QByteArray payload;
        QChar result;
    };
    for (const Case &c : {Case{"R0,", u'0'}, Case{"X1,R12,", u'1'}, Case{"R2", u'2'}, Case{"r0,", QChar()},
                          Case{"R,", QChar()}, Case{"", QChar()}, Case{"P0,", QChar()}}) {
        EXPECT_EQ(TColonyAnswer::ResultOf(c.payload), c.result) << c.payload.constData();
    }
    EXPECT_EQ(ColonyResultKey(), u"R"_qs);
}

// The server is a peer on a known address and port: a datagram from any other port of the
// same host is no answer.
TEST(ColonyAnswerTest, AnswersCountOnlyFromTheServersPort)
{
    VirtualCard server;
    server.SetClusterPassword("pw");
    VirtualCardUdp endpoint(server);
    ASSERT_TRUE(endpoint.IsListening());
    ProtocolManager manager;
    manager.SetTimeoutUnitMs(500); // one second: a prompt answer is in time on a loaded machine too
    ColonyClientInfo client;
    client.Ip = endpoint.Address();
    client.Port = endpoint.Port();
    client.Password = u"pw"_qs;
    client.TimeoutSeconds = 2;
    // This login has to work first: it shows that password, address and port are right, so the
    // failure below points to the changed sender.
    EXPECT_THAT(manager.ColonyLogin(client), Succeeds());

    endpoint.SetImpostorAddress(endpoint.Address()); // the same host, another port
    const TProtocolResult result = manager.ColonyLogin(client);
    EXPECT_THAT(result, HasCode(ResultCodeType::UnauthorizedAccessReplyPacket));
    EXPECT_EQ(server.RequestCodes().size(), 4u); // the first login, then three sends
}

TEST(ColonyAnswerTest, LoggedClusterFramesHideThePassword)
{
    const QByteArray login = VirtualCard::ReplyFrame(84, "Psecret,");
    const QByteArray logged = ProtocolHelper::LoggableFrame(login);
    // Masking keeps the frame's length and its last five bytes; only the password text has to be
    // gone.
    EXPECT_EQ(logged.size(), login.size());
    EXPECT_FALSE(logged.contains("secret"));
    EXPECT_TRUE(logged.endsWith(login.right(5)));
    // A P field alone is no reason to mask: this frame, with another code and no password value,
    // must come back byte for byte.
    const QByteArray other = VirtualCard::ReplyFrame(54, "P,W,H,");
    EXPECT_EQ(ProtocolHelper::LoggableFrame(other), other);
}

} // namespace
