// Commands, packets and the content upload through the protocol manager to a virtual card
// on UDP loopback.
#include "frames/uFileProtocol.h"
#include "transports/uProcessorRegistry.h"
#include "frames/uProtocolCodes.h"
#include "uProtocolError.h"
#include "frames/uProtocolHelper.h"
#include "manager/uProtocolManager.h"
#include "transports/uUdpProcessor.h"

#include "VirtualCard.h"
#include "VirtualCardPty.h"
#include "VirtualCardUdp.h"

#include "ResultPrinters.h"
#include "uLinkTexts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Names of this file stay apart from those of the files it is compiled with.
namespace ProtocolManagerTests {

namespace {

// One second of time-out lasts this many milliseconds in these tests. No test here waits a
// time-out out, and every count of frames needs each prompt answer in time on a loaded machine.
constexpr int kUnitMs = 1000;

// Makes test bytes whose value depends on their position, so lost, repeated or swapped packets
// change the file. Multiples of 7 alone would repeat after 256 bytes; i / 251 shifts each further
// stretch. Byte 0 is 0, byte 256 is 1, and byte 468, the first of a second packet, is 205.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Connects a manager to a virtual card over UDP loopback. A test sets the card's answers, runs a
// command through the manager, and then compares the result with the frames the card recorded.
class ProtocolManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test sends to an
        // endpoint that is not listening.
        ASSERT_TRUE(endpoint.IsListening());
        manager.SetTimeoutUnitMs(kUnitMs);
        screen.Target = TTransportTarget::Network(endpoint.Address(), endpoint.Port());
        // Three time-out units of kUnitMs, so an ordinary exchange waits up to 3000 ms.
        screen.Delay = 3;
    }

    // The payloads in the order of the card's log, so the first and last entries belong to the
    // first and last frames.
    std::vector<QByteArray> Payloads() const
    {
        std::vector<QByteArray> payloads;
        for (const auto &request : card.Requests())
            payloads.push_back(request.Payload);
        return payloads;
    }

    // The card comes before the endpoint, which is constructed with it and is therefore destroyed
    // first.
    VirtualCard card;
    VirtualCardUdp endpoint{card};
    ProtocolManager manager;
    TScreenSnapshot screen;
};

// Checks how a file is cut into frames. A frame of 512 bytes carries 468 bytes of data, 44 fewer
// than its size, and the last packet has to be shorter than that. A file that fills its packets
// exactly gets an empty one at the end: 936 bytes give 468, 468 and 0.
TEST(PacketizeTest, PacketsEndShortOfTheDataSize)
{
    struct Case
    {
        qsizetype length;
        int frameSize;
        std::vector<std::pair<std::uint32_t, qsizetype>> packets; // offset, data length
    };
    const std::vector<Case> cases = {
        {468, 512, {{0, 468}, {468, 0}}},
        {469, 512, {{0, 468}, {468, 1}}},
        {0, 512, {{0, 0}}},
        {936, 512, {{0, 468}, {468, 468}, {936, 0}}},
        {300, 256, {{0, 212}, {212, 88}}},
        {980, 1024, {{0, 980}, {980, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes in frames of " << c.frameSize);
        const QByteArray bytes = Pattern(c.length);
        const auto packets = ProtocolManager::Packetize(bytes, QStringLiteral("p1_r1.acf"), 0, c.length, c.frameSize, 4);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(packets.size(), c.packets.size());
        for (std::size_t i = 0; i < packets.size(); ++i) {
            // The payload starts after 19 bytes and stops 5 bytes before the end, 24 bytes of
            // framing together.
            const auto packet = FileProtocol::ReadPayload(packets[i].mid(19, packets[i].size() - 24));
            ASSERT_TRUE(packet.has_value());
            EXPECT_EQ(packet->Offset, c.packets[i].first);
            EXPECT_EQ(packet->Data, bytes.mid(c.packets[i].first, c.packets[i].second));
            EXPECT_LE(packets[i].size(), c.frameSize);
        }
    }
    // A frame of 44 bytes leaves no room for data, so no number of packets could carry a file. It
    // has to be refused with an exception.
    EXPECT_THROW(ProtocolManager::Packetize({}, QStringLiteral("a"), 0, 0, 44, 4), EProtocolError);

    struct Extra
    {
        qint64 total;
        int seconds;
    };
    // Four seconds are added for each started step of 102400 bytes: one byte more than a step
    // gives 8, and 1048576 bytes are 10.24 steps, counted as 11, which gives 44. No content adds
    // nothing.
    for (const Extra e : {Extra{0, 0}, Extra{1, 4}, Extra{102400, 4}, Extra{102401, 8}, Extra{1048576, 44}})
        EXPECT_EQ(ProtocolManager::SaveContentExtraSeconds(e.total), e.seconds) << e.total;
}

// Runs each command against a card that gives a chosen result number to code 50, and checks both
// the result and the codes sent. The codes show whether a follow-up frame went out: brightness is
// followed by 52 when accepted, while the refused date and time stops after 50.
TEST_F(ProtocolManagerTest, CommandsAndTheirResultNumbers)
{
    struct Case
    {
        const char *what;
        std::function<TProtocolResult(ProtocolManager &, TScreenSnapshot &)> run;
        QByteArray cardResult; // result number the card answers to code 50
        ResultCodeType code;
        std::vector<int> codesSeen;
    };
    // A result number that is unknown, such as 12, or no number at all, such as OK, counts as a
    // failure like a refusal. The last case sends code 20, which the result number set for code 50
    // does not concern.
    const std::vector<Case> cases = {
        {"screen off", [](ProtocolManager &m, TScreenSnapshot &s) { s.OpenScreen = 0; return m.SetScreenOnOff(s); }, "0", ResultCodeType::Success, {50}},
        {"brightness, then saved", [](ProtocolManager &m, TScreenSnapshot &s) { return m.SetBrightness(s); }, "0", ResultCodeType::Success, {50, 52}},
        {"brightness unsaved", [](ProtocolManager &m, TScreenSnapshot &s) { return m.SetBrightnessNoSave(s); }, "0", ResultCodeType::Success, {50}},
        {"card refuses: no save", [](ProtocolManager &m, TScreenSnapshot &s) { return m.SetDateTime(s); }, "1", ResultCodeType::Fail, {50}},
        {"result number beyond the codes", [](ProtocolManager &m, TScreenSnapshot &s) { return m.SetTimedOnOff(s); }, "12", ResultCodeType::Fail, {50}},
        {"result that is no number", [](ProtocolManager &m, TScreenSnapshot &s) { return m.SetScreenOnOff(s); }, "OK", ResultCodeType::Fail, {50}},
        {"clear content", [](ProtocolManager &m, TScreenSnapshot &s) { return m.ClearContent(s); }, "0", ResultCodeType::Success, {20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The card is shared by all cases, so without this the codes of earlier cases would be
        // counted again.
        card.ClearLog();
        card.SetResultNumber(50, c.cardResult);
        const TProtocolResult result = c.run(manager, screen);
        EXPECT_THAT(result, HasCode(c.code));
        EXPECT_EQ(card.RequestCodes(), c.codesSeen);
    }
    card.ClearLog();
    card.SetResultNumber(50, "OK");
    // The code Fail alone does not tell an unreadable answer from a refusal; the message does.
    EXPECT_EQ(manager.SetScreenOnOff(screen).Message, LinkTexts::ReplyNotNumber.Text());
    EXPECT_EQ(card.ProtocolErrors(), 0);
}

TEST_F(ProtocolManagerTest, QueriesComeBackAsPlainValues)
{
    TProtocolResult result = manager.QueryCardInfo(screen);
    ASSERT_THAT(result, Succeeds());
    ASSERT_TRUE(result.CardReply.has_value());
    TDisplayInfo display;
    TControlCardInfo info;
    // ApplyTo takes both objects whichever query was made. The card query is read back from info
    // here, and the display query from display below.
    result.ApplyTo(display, info);
    EXPECT_EQ(info.Version(), QStringLiteral("3"));
    EXPECT_EQ(info.CardWidth(), 256);
    EXPECT_EQ(info.StorageSize(), 4194304);

    result = manager.QueryDisplay(screen);
    ASSERT_THAT(result, Succeeds());
    ASSERT_TRUE(result.DisplayReply.has_value());
    result.ApplyTo(display, info);
    EXPECT_EQ(display.BrightValue(), 12);

    // Sends a file and reads it back under another command and another name; equal bytes show that
    // it came through unchanged in both directions.
    const QByteArray scf = Pattern(78);
    ASSERT_THAT(manager.SendFile(screen, ProtocolCodes::CmdScreenConfigFile, scf, QStringLiteral("ALL.SCF")), Succeeds());
    result = manager.ReadFile(screen, ProtocolCodes::CmdScreenConfigRead, QStringLiteral("ALL_R.SCF"));
    EXPECT_EQ(result.Data, scf);
    EXPECT_EQ(result.ReplyCode, 5001);

    // The connection test takes a target without a screen, and its context tells which transport
    // was used.
    result = manager.GetControlCardInfo(screen.Target);
    EXPECT_THAT(result, Succeeds());
    EXPECT_EQ(result.Context.ProtocolType, TProtocolType::Udp);
}

// A reply that arrives but does not parse has to end as a failure with a message. Each case fills
// one of the two replies, and the filled one decides which query is made.
TEST_F(ProtocolManagerTest, RepliesThatDoNotReadAreFailures)
{
    struct Case
    {
        const char *what;
        QByteArray cardInfo;
        QByteArray display;
    };
    // The hex escapes end at the comma, which is no hex digit. 0xFF never occurs in UTF-8, and
    // 0xC3 needs a continuation byte that the comma is not, so neither reply is valid text.
    const std::vector<Case> cases = {
        {"storage that is no number", "P7C-V3,V3,Dabc,W256,H64,", {}},
        {"negative width", "P7C-V3,V3,D4096,W-1,", {}},
        {"bytes that are no text", "P7C-V3\xFF,V3,D4096,", {}},
        {"screen state that is no number", {}, "D2013-5-7-2,T9:5:30,Sx,l0,L12,"},
        {"brightness out of range", {}, "D2013-5-7-2,T9:5:30,S1,l0,L300,"},
        {"display bytes that are no text", {}, "S1,l0,L12\xC3,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.cardInfo.isEmpty()) {
            card.SetCardInfoReply(c.cardInfo);
            const TProtocolResult query = manager.QueryCardInfo(screen);
            EXPECT_THAT(query, HasCode(ResultCodeType::Fail));
            EXPECT_FALSE(query.Message.isEmpty());
            // The connection test reads the same card reply, so it must not report success just
            // because something answered.
            EXPECT_THAT(manager.GetControlCardInfo(screen.Target), HasCode(ResultCodeType::Fail))
                << "the connection test passed on a reply that does not read";
        } else {
            card.SetDisplayReply(c.display);
            const TProtocolResult query = manager.QueryDisplay(screen);
            EXPECT_THAT(query, HasCode(ResultCodeType::Fail));
            EXPECT_FALSE(query.Message.isEmpty());
        }
    }
}

TEST_F(ProtocolManagerTest, FilesArriveWholeInPackets)
{
    for (const qsizetype size : {qsizetype(2000), qsizetype(468 * 3), qsizetype(0)}) {
        SCOPED_TRACE(size);
        card.ClearLog();
        const QByteArray bytes = Pattern(size);
        const TProtocolResult result = manager.SendFile(screen, 0, bytes, QStringLiteral("ALL.SCF"));
        ASSERT_THAT(result, Succeeds());
        EXPECT_EQ(card.File(QStringLiteral("ALL.SCF")), bytes);
        const auto requests = card.Requests();
        // One packet more than the number of full ones: 2000 bytes take 5 packets, the last with
        // 128 bytes; 1404 bytes take 4, the last empty; an empty file still takes 1.
        EXPECT_EQ(requests.size(), static_cast<std::size_t>(size / 468 + 1));
        EXPECT_LT(requests.back().DataLength, 468) << "the last packet must be short";
    }
}

TEST_F(ProtocolManagerTest, ContentUploadIsFramedByDisplayOffAndOn)
{
    const std::vector<TContentFile> files = {{QStringLiteral("ALL.ccf"), Pattern(100)},
                                             {QStringLiteral("p1_r1.acf"), Pattern(1000)}};
    std::vector<qint64> remaining;
    manager.OnProgress = [&](int, int, qint64 left) { remaining.push_back(left); };
    const TProtocolResult result = manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, files);
    ASSERT_THAT(result, Succeeds());
    // Display off, clear, the packets, save, display on. The 100 bytes of the first file take one
    // packet and the 1000 bytes of the second take three, which makes four times code 4.
    EXPECT_EQ(card.RequestCodes(), (std::vector<int>{50, 20, 4, 4, 4, 4, 21, 50}));
    const auto payloads = Payloads();
    EXPECT_EQ(payloads.front(), "S0");
    EXPECT_EQ(payloads.back(), "S1");
    EXPECT_EQ(screen.OpenScreen, 1);
    EXPECT_EQ(card.File(QStringLiteral("ALL.ccf")), files[0].Bytes);
    EXPECT_EQ(card.File(QStringLiteral("p1_r1.acf")), files[1].Bytes);
    // The bytes left are counted within each file, not over the upload: 0 after the first file,
    // then 1000 - 468 = 532, 532 - 468 = 64, and 0.
    EXPECT_EQ(remaining, (std::vector<qint64>{0, 532, 64, 0}));
    // The longer wait for the save must not carry over to later commands.
    EXPECT_EQ(manager.ExtraTimeoutSeconds(), 0);
}

TEST_F(ProtocolManagerTest, AFailedPacketEndsTheUploadWithTheDisplayOff)
{
    card.SetResultNumber(4, "1");
    const TProtocolResult result =
        manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, {{QStringLiteral("ALL.ccf"), Pattern(2000)}});
    EXPECT_THAT(result, HasCode(ResultCodeType::Fail));
    // The 2000 bytes would take five packets, but the first refusal ends the upload: no further
    // packet, no save and no display on. The snapshot agrees, with OpenScreen left at 0.
    EXPECT_EQ(card.RequestCodes(), (std::vector<int>{50, 20, 4}));
    EXPECT_EQ(screen.OpenScreen, 0);
}

TEST_F(ProtocolManagerTest, CancelDuringAnUploadStopsIt)
{
    // The delay stretches the 41 packets over more than 800 ms, which leaves the other thread time
    // to cancel in the middle.
    card.SetReplyDelayMs(20);
    const QByteArray bytes = Pattern(qsizetype{468} * 40);
    std::atomic<bool> uploading{true};
    std::thread canceller([&] {
        // Waits until the card has seen five frames, which puts the cancel among the packets. The
        // flag ends the wait if the upload stops early; otherwise the join below would never
        // return.
        while (uploading.load() && card.RequestCodes().size() < 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        manager.Cancel();
    });
    const TProtocolResult result = manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, {{QStringLiteral("p1_r1.acf"), bytes}});
    uploading.store(false);
    canceller.join();
    EXPECT_GE(card.RequestCodes().size(), 5u) << "the upload ended before the cancel: " << ::testing::PrintToString(result);
    EXPECT_FALSE(result.Succeeded());
    const auto codes = card.RequestCodes();
    EXPECT_LT(codes.size(), 10u);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 21), 0) << "content saved after a cancel";
    // The cancel still holds after the upload has returned: the next command on this manager
    // reports it too.
    EXPECT_THAT(manager.ClearContent(screen), HasCode(ResultCodeType::CancelSending));
}

// Replaces the UDP factory with one that notes the time-out before it builds the usual transport,
// then matches these notes with the codes the card saw. An upload of 1 + 102400 bytes has to wait
// 3 + 8 seconds for its save and 3 for each other exchange.
TEST_F(ProtocolManagerTest, OnlyTheContentSaveWaitsLonger)
{
    // Every transport is made with the time-out of its exchange; note them in order.
    std::vector<int> timeouts;
    TProcessorRegistry &registry = TProcessorRegistry::Instance();
    registry.Register(QStringLiteral("UdpProcessor"), [&timeouts](const TTransportTarget &t, int ms) {
        timeouts.push_back(ms);
        return std::unique_ptr<ProcessorBase>(std::make_unique<UdpProcessor>(t.Ip, static_cast<quint16>(t.Port), ms));
    });
    // 102,401 bytes start a second 100 KiB step: 8 seconds more.
    const std::vector<TContentFile> files = {{QStringLiteral("ALL.ccf"), Pattern(1)},
                                             {QStringLiteral("p1_r1.acf"), Pattern(102400)}};
    const TProtocolResult upload = manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, files);
    const TProtocolResult test = manager.GetControlCardInfo(screen.Target);
    // The registry is shared by the whole process, and the factory above refers to a local
    // variable. It has to be replaced before the first assertion that could leave the test.
    registry.RegisterBuiltIns();
    ASSERT_THAT(upload, Succeeds());
    ASSERT_THAT(test, Succeeds());
    const std::vector<int> codes = card.RequestCodes();
    // Codes and time-outs are paired by index, which works only if no frame was sent twice.
    ASSERT_EQ(codes.size(), timeouts.size()) << "every exchange should have taken one frame";
    // The last exchange is left out; it is the connection test, which has its own time-out.
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "exchange " << i << ", code " << codes[i]);
        EXPECT_EQ(timeouts[i], codes[i] == ProtocolCodes::CmdSaveContent ? (3 + 8) * kUnitMs : 3 * kUnitMs);
    }
    // Without exactly one save among the codes, the loop could pass without having checked the
    // longer wait.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ProtocolCodes::CmdSaveContent), 1);
    EXPECT_EQ(codes.back(), ProtocolCodes::CmdCardQuery);
    EXPECT_EQ(timeouts.back(), 5 * kUnitMs) << "a connection test waits 5 seconds";
    EXPECT_EQ(manager.ExtraTimeoutSeconds(), 0);
}

// Takes the transport away in three ways, each with its own result code: no GPRS centre, a factory
// that throws, and no factory at all. With the built-in factories back, the same command succeeds,
// and its single frame is the one the card has seen.
TEST_F(ProtocolManagerTest, MissingTransports)
{
    TScreenSnapshot gprs = screen;
    gprs.Target.Type = TProtocolType::Gprs;
    gprs.Target.Gprs = {QStringLiteral("1"), QStringLiteral("127.0.0.1"), 1, {}, {}, false};
    const TProtocolResult noCentre = manager.SetScreenOnOff(gprs);
    EXPECT_THAT(noCentre, HasCode(ResultCodeType::SocketError));
    EXPECT_EQ(noCentre.Message, QStringLiteral("无法连接GPRS服务器！"));

    TProcessorRegistry &registry = TProcessorRegistry::Instance();
    registry.Register(QStringLiteral("UdpProcessor"), [](const TTransportTarget &, int) -> std::unique_ptr<ProcessorBase> {
        throw EProtocolError(QStringLiteral("Create UdpSocket fail"));
    });
    EXPECT_THAT(manager.SetScreenOnOff(screen), HasCode(ResultCodeType::CreateFail));
    registry.Unregister(QStringLiteral("UdpProcessor"));
    EXPECT_THAT(manager.SetScreenOnOff(screen), HasCode(ResultCodeType::OpenPortFail));
    // Later tests in this process use the same registry, so the factory removed above has to come
    // back.
    registry.RegisterBuiltIns();
    EXPECT_THAT(manager.SetScreenOnOff(screen), Succeeds());
    EXPECT_TRUE(card.RequestCodes() == std::vector<int>{50}) << "a frame left without a transport";
}

} // namespace

namespace {

// The same upload over a serial line: a pseudo-terminal whose master side is the card.
TEST(ProtocolManagerSerialTest, ContentUploadAndCancelOverAPseudoTerminal)
{
    VirtualCard card;
    VirtualCardPty pty(card);
    ASSERT_TRUE(pty.IsOpen());
    TScreenSnapshot screen;
    screen.Target.Type = TProtocolType::SerialPort;
    screen.Target.PortName = pty.SlavePath();
    screen.Target.BaudRate = 115200;
    screen.Delay = 3;

    ProtocolManager manager;
    manager.SetTimeoutUnitMs(kUnitMs);
    const QByteArray bytes = Pattern(qsizetype{468} * 2);
    ASSERT_THAT(manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, {{QStringLiteral("p1_r1.acf"), bytes}}),
                Succeeds());
    // The 936 bytes fill two packets, so a third, empty one closes the file before the save.
    EXPECT_EQ(card.RequestCodes(), (std::vector<int>{50, 20, 4, 4, 4, 21, 50}));
    EXPECT_EQ(card.File(QStringLiteral("p1_r1.acf")), bytes);
    EXPECT_EQ(card.ProtocolErrors(), 0);

    card.ClearLog();
    card.SetReplyDelayMs(20);
    int packets = 0;
    // Cancelling from the progress callback ties the cancel to the third packet instead of to
    // timing, so the exact list of codes can be checked below.
    manager.OnProgress = [&](int, int, qint64) {
        if (++packets == 3)
            manager.Cancel();
    };
    const TProtocolResult cancelled =
        manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, {{QStringLiteral("p1_r1.acf"), Pattern(qsizetype{468} * 20)}});
    EXPECT_THAT(cancelled, HasCode(ResultCodeType::CancelSending));
    // The file would take 21 packets. After the third nothing more is sent, neither the save nor
    // the display on.
    EXPECT_EQ(card.RequestCodes(), (std::vector<int>{50, 20, 4, 4, 4}));
}

} // namespace

namespace {

// A virtual card plays the cluster server here. A login counts as a successful exchange even when
// the password is wrong; the server's verdict is in field R of the reply, 0 for the right password
// and 1 for the other.
TEST(ProtocolManagerColonyTest, LoginToTheClusterServer)
{
    VirtualCard server;
    server.SetClusterPassword("c1uster-pw");
    VirtualCardUdp endpoint(server);
    ProtocolManager manager;
    ColonyClientInfo client;
    client.Ip = endpoint.Address();
    client.Port = endpoint.Port();
    client.TimeoutSeconds = 2;
    for (const auto &[password, answer] : {std::pair{"c1uster-pw", "0"}, std::pair{"other", "1"}}) {
        client.Password = QString::fromLatin1(password);
        const TProtocolResult result = manager.ColonyLogin(client);
        ASSERT_THAT(result, Succeeds());
        EXPECT_EQ(result.ReplyCode, 5084);
        EXPECT_EQ(ProtocolHelper::GetField(result.Data, u'R'), QString::fromLatin1(answer));
    }
    // The client still holds the wrong password from the loop's last pass; only the reply's code
    // is checked here.
    EXPECT_EQ(manager.ColonyGetCardList(client).ReplyCode, 5082);
    EXPECT_EQ(server.ProtocolErrors(), 0);

    // A password the frame's four-digit length cannot hold: a failed result, no frame.
    server.ClearLog();
    // Four digits count up to 9999, and 9998 characters of password leave no room for the rest of
    // the frame.
    client.Password = QString(9998, u'p');
    // Both calls run before the loop's first pass, since the list is built first.
    for (const TProtocolResult &result : {manager.ColonyLogin(client), manager.ColonyGetCardList(client)}) {
        EXPECT_THAT(result, HasCode(ResultCodeType::Fail));
        EXPECT_FALSE(result.Message.isEmpty());
    }
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace

} // namespace ProtocolManagerTests
