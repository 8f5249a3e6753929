// The GPRS transport through the loopback data-centre library and a fake data centre.
#include "frames/uControlCardProtocol.h"
#include "uDataCentreLibrary.h"
#include "transports/uGprsProcessor.h"
#include "uLogHandler.h"
#include "uProtocolError.h"

#include "VirtualCard.h"
#include "VirtualCardDataCentre.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

// Names of this file stay apart from those of the files it is compiled with.
namespace GprsTransportTests {

namespace {

// Three relays through the data centre must fit in one time-out on a loaded machine too.
constexpr int kTimeoutMs = 1000;
const QString kTerminal = QStringLiteral("13800138000");

QByteArray StatusQueryFrame()
{
    ControlCardProtocol frame(54);
    frame.MakeGprsStatusQuery();
    return frame.Build();
}

class GprsTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library object is shared by the whole process, and one test below unloads it, so
        // each test makes sure of it first.
        ASSERT_TRUE(GprsHelper2::EnsureLoaded()) << "the loopback data-centre library was not found";
        ASSERT_TRUE(centre.IsListening());
    }

    // A link without login. The port is asked of the running data centre, so nothing here depends
    // on a fixed number.
    TGprsLink Link() const { return {kTerminal, QStringLiteral("127.0.0.1"), centre.Port(), {}, {}, false}; }

    VirtualCard card;
    // Built on the card above, so it must stay declared after it: members are created in this
    // order and destroyed in reverse.
    VirtualCardDataCentre centre{card, kTerminal};
};

TEST_F(GprsTransportTest, LoadsOnlyFromTheProgramsFolders)
{
    const QString path = TDataCentreLibrary::Instance().LoadedPath();
    EXPECT_TRUE(path == QCoreApplication::applicationDirPath() + QStringLiteral("/libgprsdll.so")) << path.toStdString();
}

TEST_F(GprsTransportTest, ExchangesAndStatusMessages)
{
    struct Case
    {
        const char *what;
        std::function<void(VirtualCardDataCentre &)> arrange;
        ResultCodeType code;
        // Data records that reached the data centre, which shows how often the frame was sent: 1
        // when the first outcome is final, 3 when the sends are used up.
        int recordsRelayed;
        bool waitsATimeOut = false;
    };
    // The first three status values each end the exchange after one record with a result code of
    // their own. The longer id starts with all eleven digits of kTerminal, so a comparison of
    // prefixes would wrongly accept its answer.
    const std::vector<Case> cases = {
        {"terminal answers", [](VirtualCardDataCentre &) {}, ResultCodeType::Success, 1},
        {"terminal missing", [](VirtualCardDataCentre &c) { c.SetStatus(1); }, ResultCodeType::ColonyNotExists, 1},
        {"terminal offline", [](VirtualCardDataCentre &c) { c.SetStatus(2); }, ResultCodeType::ColonyOffline, 1},
        {"link congested", [](VirtualCardDataCentre &c) { c.SetStatus(3); }, ResultCodeType::ColonyBusy, 1},
        {"answer for a longer id sharing the prefix", [](VirtualCardDataCentre &c) { c.SetReplyTerminalId("138001380001234"); },
         ResultCodeType::UnauthorizedAccessReplyPacket, 3, true},
        // Neither waits out a time-out: a broken link ends the exchange, an unknown status
        // asks for the frame again at once.
        {"link broken during the exchange", [](VirtualCardDataCentre &c) { c.SetStatus(-1); },
         ResultCodeType::UnauthorizedAccessReplyPacket, 1},
        {"unknown status", [](VirtualCardDataCentre &c) { c.SetStatus(7); }, ResultCodeType::UnauthorizedAccessReplyPacket, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh card and data centre for each case, so that the record count starts anew and no
        // status is left over from the case before.
        VirtualCard localCard;
        VirtualCardDataCentre localCentre(localCard, kTerminal);
        c.arrange(localCentre);
        GprsProcessor transport({kTerminal, QStringLiteral("127.0.0.1"), localCentre.Port(), {}, {}, false}, kTimeoutMs);
        ASSERT_TRUE(transport.Open());
        QElapsedTimer clock;
        // Started after Open(), so the time taken to connect does not count as waiting.
        clock.start();
        const TProtocolResult result = transport.Execute(StatusQueryFrame());
        EXPECT_THAT(result, HasCode(c.code));
        EXPECT_EQ(localCentre.DataRecords(), c.recordsRelayed);
        // Compares two truth values, so it fails both when an expected wait is missing and when a
        // case waits although it should not.
        EXPECT_EQ(clock.elapsed() >= kTimeoutMs, c.waitsATimeOut) << clock.elapsed() << " ms";
        if (c.code == ResultCodeType::Success) {
            EXPECT_EQ(result.ReplyCode, 5054);
            EXPECT_EQ(result.Data, QByteArray("P7C-V3,W256,H64,B12,t1,A0,D4194304,"));
        }
    }
}

TEST_F(GprsTransportTest, LoginIsCheckedAndThePasswordNeverLogged)
{
    // Set before any transport exists, because the login takes place in the GprsProcessor
    // constructor: a refused one throws there and leaves no object.
    centre.SetLogin("admin", "s3cret-593");
    TGprsLink link = Link();
    link.EnableAuth = true;
    link.Account = QStringLiteral("admin");
    link.Password = QStringLiteral("s3cret-593");
    {
        GprsProcessor transport(link, kTimeoutMs);
        ASSERT_TRUE(transport.Open());
        EXPECT_THAT(transport.Execute(StatusQueryFrame()), Succeeds());
    }
    link.Password = QStringLiteral("wrong-pass-77");
    try {
        GprsProcessor refused(link, kTimeoutMs);
        ADD_FAILURE() << "a refused login made a transport";
    } catch (const EProtocolError &error) {
        EXPECT_EQ(error.Text(), QStringLiteral("GPRS验证的账号密码不正确！"));
    }
    // The accepted and the refused login both reached the data centre, so the refusal was its
    // answer.
    EXPECT_EQ(centre.Logins(), 2);

    QFile log(TLogHandler::Instance().FilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Shows that the log does hold this connection's entries; without that, the missing passwords
    // below would prove nothing.
    EXPECT_TRUE(text.contains("dcc_init: 127.0.0.1:"));
    EXPECT_FALSE(text.contains("s3cret-593"));
    EXPECT_FALSE(text.contains("wrong-pass-77"));
}

TEST_F(GprsTransportTest, MissingLibraryFailsBeforeAnyFrame)
{
    // Without the library the calls report failure through their return values. These differ: 0 is
    // the failure of Init, ReceiveMessage and SendMessage, but for SendAuth 0 means that the login
    // passed, so it has to return something else.
    TDataCentreLibrary::Instance().Unload();
    TDccRecord record{};
    EXPECT_EQ(GprsHelper2::Init(QStringLiteral("127.0.0.1"), centre.Port()), 0);
    EXPECT_EQ(GprsHelper2::ReceiveMessage(1, record), 0);
    EXPECT_EQ(GprsHelper2::SendMessage(1, record), 0);
    EXPECT_NE(GprsHelper2::SendAuth(1, QStringLiteral("admin"), QStringLiteral("x")), 0)
        << "a login the library cannot check passed";
    try {
        GprsProcessor transport(Link(), kTimeoutMs);
        ADD_FAILURE() << "made a transport without the library";
    } catch (const EProtocolError &error) {
        EXPECT_EQ(error.Text(), QStringLiteral("无法连接GPRS服务器！"));
    }
    EXPECT_EQ(centre.Connections(), 0);
    // Loads the library again, since the unloading would otherwise outlast this test.
    EXPECT_TRUE(TDataCentreLibrary::Instance().Load({QCoreApplication::applicationDirPath()}));
}

TEST(GprsRecordTest, LengthsAreBoundedBothWays)
{
    TDccRecord record{};
    // An id of 40 characters is accepted but cut to the 32 that the record holds. Data is not cut:
    // 1492 bytes fit, and one more makes MakeMessage() refuse.
    EXPECT_TRUE(GprsHelper2::MakeMessage(QStringLiteral("A").repeated(40), DCC_TYPE_DATA, QByteArray(1492, 'x'), record));
    EXPECT_EQ(GprsHelper2::GetTerminalId(record), QByteArray(32, 'A'));
    EXPECT_EQ(GprsHelper2::GetMessageData(record).size(), 1492);
    EXPECT_FALSE(GprsHelper2::MakeMessage(kTerminal, DCC_TYPE_DATA, QByteArray(1493, 'x'), record));
    // Forges a length of 65535; with both bytes 0xFF their order does not matter. The reader must
    // limit it to the payload area, or it would read past the end of the record.
    record[DCC_LENGTH_OFFSET] = 0xFF;
    record[DCC_LENGTH_OFFSET + 1] = 0xFF;
    EXPECT_EQ(GprsHelper2::GetMessageData(record).size(), DCC_PAYLOAD_SIZE);
}

} // namespace

} // namespace GprsTransportTests
