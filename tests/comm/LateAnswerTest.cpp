// A card that answers after the time-out, and frames lost on the way to it, during a
// file upload over a serial line and over UDP: the upload may only report success when
// the card holds the whole file at that moment. A reply names no request, so the danger
// is an answer to a re-sent frame being read as the answer to the next packet.
#include "frames/uProtocolCodes.h"
#include "manager/uProtocolManager.h"

#include "ResultPrinters.h"
#include "VirtualCard.h"
#include "VirtualCardPty.h"
#include "VirtualCardUdp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Names of this file stay apart from those of the files it is compiled with.
namespace LateAnswerTests {

namespace {

// A time-out of one second. The card works one frame at a time, so a late answer to a
// re-sent frame comes two delays after the first send: at 1.25 time-outs late every answer
// leaves a quarter of a time-out either way (after the re-send's wait began, before the
// wait for owed answers ends), which a loaded machine does not use up.
constexpr int kUnitMs = 1000;
constexpr int kDelaySeconds = 1;
constexpr int kLateMs = 1250;

const VirtualCard::FrameFate kLost{false, 0};
const VirtualCard::FrameFate kLate{true, kLateMs};
const VirtualCard::FrameFate kOnTime{true, 0};

struct LateCase
{
    const char *what;
    std::function<void(VirtualCard &)> arrange;
    bool succeeds;
};

// Two packets of 256-byte frames: 212 bytes, then 88.
QByteArray TwoPacketFile()
{
    QByteArray bytes(300, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13 + 1);
    return bytes;
}

// Starts the card's end of a line and says where the transport finds it; the card's
// end lives as long as the returned object.
using TPeerFactory = std::function<std::shared_ptr<void>(VirtualCard &, TTransportTarget &)>;

void RunCases(const char *transport, const TPeerFactory &open)
{
    const std::vector<LateCase> cases = {
        {"late answer, the next packet lost once", [](VirtualCard &c) { c.ScriptFrames({kLate, kLate, kLost}); }, true},
        {"late answer, the next packet lost on every send",
         [](VirtualCard &c) { c.ScriptFrames({kLate, kLate, kLost, kLost, kLost}); }, false},
        {"every answer late", [](VirtualCard &c) { c.SetReplyDelayMs(kLateMs); }, true},
        {"an answer lost, not its frame", [](VirtualCard &c) { c.DropNextReplies(1); }, true},
        {"the last packet lost on every send",
         [](VirtualCard &c) { c.ScriptFrames({kOnTime, kLost, kLost, kLost}); }, false},
    };
    const QByteArray file = TwoPacketFile();
    const QString name = QStringLiteral("p1_r1.acf");
    for (const LateCase &c : cases) {
        SCOPED_TRACE(testing::Message() << transport << ": " << c.what);
        VirtualCard card;
        c.arrange(card);
        TScreenSnapshot screen;
        const std::shared_ptr<void> peer = open(card, screen.Target);
        screen.Delay = kDelaySeconds;
        screen.FrameLength = 256;
        ProtocolManager manager;
        manager.SetTimeoutUnitMs(kUnitMs);
        const TProtocolResult result = manager.SendFile(screen, ProtocolCodes::CmdContentFile, file, name);
        const QByteArray onCard = card.File(name); // what the card holds when success is told
        EXPECT_EQ(result.Succeeded(), c.succeeds) << ::testing::PrintToString(result);
        if (result.Succeeded()) {
            EXPECT_EQ(onCard, file) << "success reported while the card lacks part of the file";
        }
    }
}

TEST(LateAnswerTest, SuccessOnlyWhenTheCardHoldsEveryPacket)
{
    RunCases("serial", [](VirtualCard &card, TTransportTarget &target) {
        auto pty = std::make_shared<VirtualCardPty>(card);
        EXPECT_TRUE(pty->IsOpen());
        target.Type = TProtocolType::SerialPort;
        target.PortName = pty->SlavePath();
        target.BaudRate = 115200;
        return std::shared_ptr<void>(pty);
    });
    RunCases("UDP", [](VirtualCard &card, TTransportTarget &target) {
        auto udp = std::make_shared<VirtualCardUdp>(card);
        EXPECT_TRUE(udp->IsListening());
        target = TTransportTarget::Network(udp->Address(), udp->Port());
        return std::shared_ptr<void>(udp);
    });
}

} // namespace

} // namespace LateAnswerTests
