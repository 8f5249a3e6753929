// The UDP transport against a virtual card on loopback: waits, re-sends, cancel, and
// whose replies count.
#include "frames/uControlCardProtocol.h"
#include "uProtocolError.h"
#include "transports/uUdpProcessor.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <thread>

// Names of this file stay apart from those of the files it is compiled with.
namespace UdpTransportTests {

namespace {

// A card that answers at once must answer within the time-out on a loaded machine too.
constexpr int kTimeoutMs = 1000;

QByteArray ClearContentFrame()
{
    ControlCardProtocol frame(20);
    frame.MakeClearContent();
    return frame.Build();
}

// A failed open is only recorded and Execute still runs: ASSERT_TRUE returns without a value, so
// it cannot be used in a function that returns a result.
TProtocolResult Exchange(UdpProcessor &transport, const QByteArray &frame)
{
    EXPECT_TRUE(transport.Open());
    return transport.Execute(frame);
}

// One row of card behaviour. arrange is applied to a fresh card before its endpoint exists, and
// framesSeen is held against both the transport's own count and the requests the card recorded.
struct RetryCase
{
    const char *what;
    std::function<void(VirtualCard &)> arrange;
    ResultCodeType code;
    int framesSeen;
};

TEST(UdpTransportTest, WaitsAndResendsUpToThreeTimes)
{
    // Dropping two replies leaves the first two sends unanswered, so the third succeeds and three
    // frames are counted. A garbled reply costs one re-send, while garbage in front of a good
    // reply costs none. The late reply comes after 1000 / 3 = 333 ms, inside the first wait. In
    // the garbage text the escape \x02 ends before Q, which is no hex digit.
    const std::vector<RetryCase> cases = {
        {"answers at once", [](VirtualCard &) {}, ResultCodeType::Success, 1},
        {"answers only the third send", [](VirtualCard &c) { c.DropNextReplies(2); }, ResultCodeType::Success, 3},
        {"silent card", [](VirtualCard &c) { c.SetSilent(true); }, ResultCodeType::UnauthorizedAccessReplyPacket, 3},
        {"garbled reply, then a good one", [](VirtualCard &c) { c.GarbleNextReplies(1); }, ResultCodeType::Success, 2},
        {"garbage before the reply", [](VirtualCard &c) { c.SetGarbagePrefix("\x01\x02QD"); }, ResultCodeType::Success, 1},
        {"late reply within the time-out", [](VirtualCard &c) { c.SetReplyDelayMs(kTimeoutMs / 3); }, ResultCodeType::Success, 1},
    };
    for (const RetryCase &c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCard card;
        c.arrange(card);
        VirtualCardUdp endpoint(card);
        ASSERT_TRUE(endpoint.IsListening());
        UdpProcessor transport(endpoint.Address(), endpoint.Port(), kTimeoutMs);
        const TProtocolResult result = Exchange(transport, ClearContentFrame());
        EXPECT_THAT(result, HasCode(c.code));
        EXPECT_EQ(transport.SendCount(), c.framesSeen);
        // Parentheses matter: this is framesSeen copies of 20, whereas braces would make a list of
        // two numbers.
        EXPECT_EQ(card.RequestCodes(), std::vector<int>(c.framesSeen, 20));
        EXPECT_EQ(card.ProtocolErrors(), 0);
        if (c.code == ResultCodeType::Success) {
            EXPECT_EQ(result.ReplyCode, 5020);
            EXPECT_EQ(result.Data, QByteArray("0"));
        }
    }
}

// The replies come from another address than the one the requests go to. Unicast must pass over
// them and run through all three sends; broadcast cannot know the sender beforehand and takes the
// first one.
TEST(UdpTransportTest, OnlyTheCardsAddressCountsUnlessBroadcasting)
{
    for (const bool broadcast : {false, true}) {
        SCOPED_TRACE(broadcast ? "broadcast" : "unicast");
        VirtualCard card;
        VirtualCardUdp endpoint(card);
        endpoint.SetImpostorAddress(QStringLiteral("127.0.0.2"));
        UdpProcessor transport(endpoint.Address(), endpoint.Port(), kTimeoutMs);
        // Turns broadcasting on yet keeps the frames on loopback, where the virtual card can hear
        // them.
        if (broadcast)
            transport.SetBroadcastTarget({endpoint.Address(), endpoint.Port()});
        const TProtocolResult result = Exchange(transport, ClearContentFrame());
        EXPECT_EQ(result.ResultCode, broadcast ? ResultCodeType::Success : ResultCodeType::UnauthorizedAccessReplyPacket);
        EXPECT_EQ(card.RequestCodes().size(), broadcast ? 1u : 3u);
    }
}

TEST(UdpTransportTest, CancelEndsTheExchangeAfterOneFrame)
{
    VirtualCard card;
    card.SetSilent(true);
    VirtualCardUdp endpoint(card);
    // Five seconds is more than the four allowed below, so a wait that ignores the cancel cannot
    // pass.
    UdpProcessor transport(endpoint.Address(), endpoint.Port(), 5000);
    // The cancel comes once the frame is out, however long the exchange took to start.
    std::thread canceller([&] {
        // The bound of 3000 steps lets this thread end, and the join below return, even if no
        // frame ever arrives.
        for (int waited = 0; card.Requests().empty() && waited < 3000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        transport.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    const TProtocolResult result = Exchange(transport, ClearContentFrame());
    canceller.join();
    EXPECT_LT(clock.elapsed(), 4000) << "the wait ran into its time-out instead of ending on cancel";
    EXPECT_THAT(result, HasCode(ResultCodeType::UnauthorizedAccessReplyPacket));
    EXPECT_EQ(transport.SendCount(), 1);
    EXPECT_FALSE(transport.Cancelled());

    // The cancel belongs to that exchange only.
    card.SetSilent(false);
    UdpProcessor next(endpoint.Address(), endpoint.Port(), kTimeoutMs);
    EXPECT_THAT(Exchange(next, ClearContentFrame()), Succeeds());
}

TEST(UdpTransportTest, DestinationsFromTheParameters)
{
    UdpProcessor broadcast(UdpProcessor::BroadcastAddress, 8888, kTimeoutMs);
    EXPECT_TRUE(broadcast.IsBroadcast());
    EXPECT_EQ(broadcast.BroadcastTarget().Address, QStringLiteral("255.255.255.255"));
    EXPECT_EQ(broadcast.BroadcastTarget().Port, 8888);

    UdpProcessor card(QStringLiteral("192.168.1.133"), 5050, kTimeoutMs);
    EXPECT_FALSE(card.IsBroadcast());

    // No destination: the send fails and ends the exchange without re-sends.
    UdpProcessor nowhere(QString(), 5050, kTimeoutMs);
    // The constructor and Open accept an empty address; the failure shows only in Execute, as one
    // counted send instead of the silent card's three.
    const TProtocolResult result = Exchange(nowhere, ClearContentFrame());
    EXPECT_THAT(result, HasCode(ResultCodeType::UnauthorizedAccessReplyPacket));
    EXPECT_EQ(nowhere.SendCount(), 1);

    EXPECT_THROW(UdpProcessor(QStringLiteral("not an address"), 5050, kTimeoutMs), EProtocolError);
}

} // namespace

} // namespace UdpTransportTests
