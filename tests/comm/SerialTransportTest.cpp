// The serial transport over a pseudo-terminal pair whose master side is a virtual card.
#include "frames/uControlCardProtocol.h"
#include "uProtocolError.h"
#include "transports/uSerialPortProcessor.h"

#include "VirtualCard.h"
#include "VirtualCardPty.h"

#include "ResultPrinters.h"
#include "uLinkTexts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// Names of this file stay apart from those of the files it is compiled with.
namespace SerialTransportTests {

namespace {

// A card that answers at once must answer within the time-out on a loaded machine too.
constexpr int kTimeoutMs = 1000;

// The 54 given here is the code the card logs for each request, which the exchange test compares
// with.
QByteArray CardQueryFrame()
{
    ControlCardProtocol frame(54);
    frame.MakeCardInfoQuery();
    return frame.Build();
}

TEST(SerialTransportTest, ExchangesOverAPseudoTerminal)
{
    // The arrange step puts the card into its state before any frame can reach it. The framesSeen
    // count includes sends the card left unanswered.
    struct Case
    {
        const char *what;
        std::function<void(VirtualCard &)> arrange;
        ResultCodeType code;
        std::size_t framesSeen;
    };
    // The rows show three sends as the limit. With two replies dropped, the third send still
    // succeeds; a garbled first reply costs one extra send; a silent card sees three frames and
    // the exchange then ends with an error code.
    const std::vector<Case> cases = {
        {"reply in two pieces", [](VirtualCard &) {}, ResultCodeType::Success, 1},
        {"answers only the third send", [](VirtualCard &c) { c.DropNextReplies(2); }, ResultCodeType::Success, 3},
        {"bad checksum, then a good reply", [](VirtualCard &c) { c.GarbleNextReplies(1); }, ResultCodeType::Success, 2},
        {"silent card", [](VirtualCard &c) { c.SetSilent(true); }, ResultCodeType::UnauthorizedAccessReplyPacket, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCard card;
        c.arrange(card);
        VirtualCardPty pty(card);
        ASSERT_TRUE(pty.IsOpen());
        SerialPortProcessor transport(pty.SlavePath(), 115200, kTimeoutMs);
        ASSERT_TRUE(transport.Open()) << transport.Comm().PortOpenError().toStdString();
        const TProtocolResult result = transport.Execute(CardQueryFrame());
        EXPECT_THAT(result, HasCode(c.code));
        // The parentheses build a list of framesSeen copies of 54, so 3 gives 54, 54, 54; braces
        // would mean a list of those two numbers. The comparison checks both the number of sends
        // and that each one carried the same command.
        EXPECT_EQ(card.RequestCodes(), std::vector<int>(c.framesSeen, 54));
        EXPECT_EQ(card.ProtocolErrors(), 0);
        EXPECT_FALSE(transport.Comm().PortOpen()) << "the exchange leaves the port closed";
        if (c.code == ResultCodeType::Success) {
            EXPECT_TRUE(result.Data.startsWith("P7C-V3,V3,"));
        }
    }
}

TEST(SerialTransportTest, OpensOnlyCharacterDevicesAndOnlyOnce)
{
    VirtualCard card;
    VirtualCardPty pty(card);
    TComm comm;
    comm.SetCommName(pty.SlavePath());
    EXPECT_FALSE(comm.WriteData("x", 1)) << "wrote with no port open";
    comm.OpenComm();
    ASSERT_TRUE(comm.PortOpen()) << comm.PortOpenError().toStdString();
    // A second open reports an error but must leave the first one working, so an error text alone
    // does not mean that the port is closed.
    comm.OpenComm();
    EXPECT_EQ(comm.PortOpenError(), LinkTexts::SerialAlreadyOpen.Text({pty.SlavePath()}));
    EXPECT_TRUE(comm.PortOpen());
    // Refused although the port is open: a write of zero bytes counts as a failure.
    EXPECT_FALSE(comm.WriteData("x", 0));
    comm.CloseComm();
    EXPECT_FALSE(comm.PortOpen());

    QTemporaryDir dir;
    // The name looks like a serial port but belongs to a plain file, so the refusal has to come
    // from the kind of file and not from its name.
    const QString regular = dir.filePath(QStringLiteral("ttyFake"));
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path that exists but is no character device gets a different message from one that does
    // not exist. The expected texts hold the full path unchanged.
    const std::vector<std::pair<QString, QString>> refused = {
        {regular, LinkTexts::SerialNotDevice.Text({regular})},
        {dir.path(), LinkTexts::SerialNotDevice.Text({dir.path()})},
        {dir.filePath(QStringLiteral("missing")), LinkTexts::SerialOpenFailed.Text({dir.filePath(QStringLiteral("missing"))})},
    };
    for (const auto &[path, text] : refused) {
        SCOPED_TRACE(path.toStdString());
        SerialPortProcessor transport(path, 9600, kTimeoutMs);
        EXPECT_FALSE(transport.Open());
        EXPECT_EQ(transport.Comm().PortOpenError(), text);
    }
    // An empty port name already throws in the constructor, whereas the bad paths above are only
    // reported by Open().
    EXPECT_THROW(SerialPortProcessor(QString(), 9600, kTimeoutMs), EProtocolError);
    // A bare port name gets the /dev/ directory put in front.
    EXPECT_EQ(SerialPortProcessor::DevicePath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
}

} // namespace

} // namespace SerialTransportTests
