// Numbered commands on the worker thread, with results queued back to the caller's thread.
#include "manager/uSendProtocolHelper.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

// The default state means that nothing came back. The arrived flag is what tells a time-out from a
// completion, since -1 is also a command number that one of the tests sends.
struct Completion
{
    int command = -1;
    TProtocolResult result;
    bool onCallerThread = false;
    bool arrived = false;
};

// Starts the helper and runs an event loop until it reports or ten seconds have passed. The
// connection is made before Start(), so even a very quick completion is not missed. After a
// time-out the untouched defaults are returned, so callers check arrived first.
Completion RunToEnd(SendProtocolHelper &helper)
{
    Completion completion;
    QEventLoop loop;
    // The loop is the connection's context object: a signal from the worker thread is queued to
    // the loop's thread, and the connection ends when the loop is destroyed, before the completion
    // record the lambda writes to.
    QObject::connect(&helper, &SendProtocolHelper::Completed, &loop, [&](int command, const TProtocolResult &result) {
        completion = {command, result, QThread::currentThread() == loop.thread(), true};
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    helper.Start();
    loop.exec();
    return completion;
}

class SendProtocolHelperTest : public ::testing::Test
{
protected:
    TScreenSnapshot Screen(quint8 openScreen) const
    {
        TScreenSnapshot screen;
        screen.Target = TTransportTarget::Network(endpoint.Address(), endpoint.Port());
        // Counted in the helper's time-out units: with the 500 ms set in the first test, 2 units
        // make 1000 ms.
        screen.Delay = 2;
        screen.OpenScreen = openScreen;
        return screen;
    }

    VirtualCard card;
    // Declared after the card it refers to, so it is built later and destroyed earlier than the
    // card.
    VirtualCardUdp endpoint{card};
};

TEST_F(SendProtocolHelperTest, CommandsCompleteOnTheCallersThread)
{
    struct Case
    {
        int command;
        quint8 openScreen;
        QByteArray payload;
    };
    // Commands 0 and 1 send the same frame: the snapshot's OpenScreen decides.
    for (const Case &c : {Case{0, 0, "S0"}, Case{1, 0, "S0"}, Case{0, 1, "S1"}, Case{1, 1, "S1"}, Case{6, 1, "P,V,D,d,w,b,T,I,i,S,W,H,c,g,"}}) {
        SCOPED_TRACE(c.command);
        // The rounds share one card, so without this the count of one request below would fail
        // from the second round on.
        card.ClearLog();
        SendProtocolHelper helper(c.command, Screen(c.openScreen));
        helper.SetTimeoutUnitMs(500); // one second: a prompt answer is in time on a loaded machine too
        const Completion done = RunToEnd(helper);
        ASSERT_TRUE(done.arrived);
        EXPECT_TRUE(done.onCallerThread);
        EXPECT_EQ(done.command, c.command);
        EXPECT_THAT(done.result, Succeeds());
        // A fatal check, because front() on an empty list is undefined.
        ASSERT_EQ(card.Requests().size(), 1u);
        EXPECT_EQ(card.Requests().front().Payload, c.payload);
    }
}

TEST_F(SendProtocolHelperTest, ConnectionTestNamesItsTarget)
{
    SendProtocolHelper::TArguments arguments;
    arguments.Target = Screen(1).Target;
    arguments.Target.Type = TProtocolType::DirectUdp;
    // The address serves only as a recognisable value. The test compares the pointer that comes
    // back with it and does not read through it.
    const auto *marker = reinterpret_cast<const ProtocolParameterInfo *>(&arguments);
    arguments.Target.Source = marker;
    SendProtocolHelper helper(SendProtocolHelper::spcTestConnection, std::nullopt, arguments);
    const Completion done = RunToEnd(helper);
    ASSERT_TRUE(done.arrived);
    EXPECT_THAT(done.result, Succeeds());
    EXPECT_EQ(done.result.Context.ProtocolType, TProtocolType::DirectUdp);
    EXPECT_EQ(done.result.Context.Parameter, marker);
}

TEST_F(SendProtocolHelperTest, FailuresStillComplete)
{
    // Neither number is a command. The helper must still emit Completed with a failure, or a
    // caller waiting for the signal would wait for nothing.
    for (const int command : {15, -1}) {
        SendProtocolHelper helper(command, Screen(1));
        const Completion done = RunToEnd(helper);
        ASSERT_TRUE(done.arrived) << command;
        EXPECT_THAT(done.result, HasCode(ResultCodeType::Fail));
        EXPECT_EQ(done.result.Message, QStringLiteral("无效的命令号。"));
    }
    // A valid command that needs a screen but gets none fails as well, and the empty request log
    // shows that nothing in this test reached the card.
    SendProtocolHelper noScreen(SendProtocolHelper::spcQueryDisplay, std::nullopt);
    EXPECT_THAT(RunToEnd(noScreen).result, HasCode(ResultCodeType::Fail));
    EXPECT_TRUE(card.Requests().empty());
}

TEST_F(SendProtocolHelperTest, DestroyingARunningHelperCancelsAndWaits)
{
    card.SetSilent(true);
    QElapsedTimer clock;
    clock.start();
    {
        SendProtocolHelper helper(SendProtocolHelper::spcQueryCardInfo, Screen(1));
        helper.Start();
        // Waits until the silent card has logged the request, so the destructor at the end of the
        // block meets a worker that is in the middle of an exchange. The time limit keeps a
        // request that never arrives from hanging the test.
        while (card.Requests().empty() && clock.elapsed() < 5000)
            QThread::msleep(1);
    }
    // Still one request after the helper is gone: the cancel ended the exchange without another
    // send.
    EXPECT_EQ(card.Requests().size(), 1u);
    EXPECT_LT(clock.elapsed(), 5000) << "the worker ran into its time-outs instead of ending on cancel";
}

} // namespace
