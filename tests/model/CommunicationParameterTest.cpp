/*
 * Checks how communication settings start out, raise change events and pass to and from the
 * database. A TCommunicationParameter holds a serial, a network and a GPRS part, and its protocol
 * type decides which is current. The first tests work in memory, counting events by sender with
 * EventLog. The CommunicationParameterRows tests use the fixture's database, where a main row
 * names the row of each part by ID; values that cannot be read leave the object's own in place and
 * are reported. FillNonDefault and ExpectSame serve both groups to show that no field is lost.
 */
#include "DmTestFixture.h"

#include "uCommunicationParameter.h"
#include "rows/uGprsParamsRow.h"

#include <map>

namespace {

// Counts the events of every sender.
struct EventLog
{
    // Keyed by address alone, so the settings object and its parts, which differ in type, fit in
    // one map.
    std::map<const void *, int> counts;
    TNotifyEvent Handler()
    {
        // The handler points at this log, so the log must stay in place while events can still be
        // raised.
        return [this](const void *sender) { ++counts[sender]; };
    }
    int Of(const void *sender) const
    {
        // A lookup with find adds no entry for an unknown sender, so asking for a count never
        // makes the map non-empty.
        const auto it = counts.find(sender);
        return it == counts.end() ? 0 : it->second;
    }
};

// Where the Defaults test states a value, the one here differs, so a field that a copy or a load
// skips is noticed.
void FillNonDefault(TCommunicationParameter &c)
{
    c.SetDelay(11);
    c.SetFrameLength(1024);
    c.SetProtocolType(TProtocolType::Gprs);
    c.SerialPortParameter().SetPortName(QStringLiteral("/dev/ttyUSB3"));
    c.SerialPortParameter().SetBaudRate(115200);
    c.NetWorkParameter().SetIp(QStringLiteral("127.0.0.9"));
    c.NetWorkParameter().SetPort(6001);
    c.NetWorkParameter().SetGateway(QStringLiteral("127.0.0.1"));
    c.NetWorkParameter().SetSubnetMask(QStringLiteral("255.0.0.0"));
    c.GprsParameter().SetModemId(QStringLiteral("13800000001"));
    c.GprsParameter().SetIp(QStringLiteral("127.0.0.5"));
    c.GprsParameter().SetPort(7002);
    c.GprsParameter().SetAccount(QStringLiteral("用户"));
    // Both kinds of quote are in the password, so it survives saving only if the text is not
    // pasted into SQL as it is.
    c.GprsParameter().SetPassword(QStringLiteral("p'w\"d"));
    c.GprsParameter().SetEnableAuth(true);
}

void ExpectSame(const TCommunicationParameter &a, const TCommunicationParameter &b)
{
    EXPECT_EQ(a.Delay(), b.Delay());
    EXPECT_EQ(a.FrameLength(), b.FrameLength());
    EXPECT_EQ(a.ProtocolType(), b.ProtocolType());
    EXPECT_EQ(a.SerialPortParameter().PortName(), b.SerialPortParameter().PortName());
    EXPECT_EQ(a.SerialPortParameter().BaudRate(), b.SerialPortParameter().BaudRate());
    EXPECT_EQ(a.NetWorkParameter().Ip(), b.NetWorkParameter().Ip());
    EXPECT_EQ(a.NetWorkParameter().Port(), b.NetWorkParameter().Port());
    EXPECT_EQ(a.NetWorkParameter().Gateway(), b.NetWorkParameter().Gateway());
    EXPECT_EQ(a.NetWorkParameter().SubnetMask(), b.NetWorkParameter().SubnetMask());
    const auto ga = a.GprsParameter().GetValues();
    const auto gb = b.GprsParameter().GetValues();
    EXPECT_EQ(ga.modemId, gb.modemId);
    EXPECT_EQ(ga.ip, gb.ip);
    EXPECT_EQ(ga.port, gb.port);
    EXPECT_EQ(ga.account, gb.account);
    EXPECT_EQ(ga.password, gb.password);
    EXPECT_EQ(ga.enableAuth, gb.enableAuth);
}

} // namespace

TEST(CommunicationParameter, Defaults)
{
    // The GPRS address and password come from the defaults passed in; the account and port checked
    // below do not.
    TCommunicationParameter c(TGprsDefaults{QStringLiteral("127.0.0.2"), QStringLiteral("593")});
    EXPECT_EQ(c.Delay(), 6);
    EXPECT_EQ(c.FrameLength(), 512);
    EXPECT_EQ(c.ProtocolType(), TProtocolType::SerialPort);
    EXPECT_EQ(c.SerialPortParameter().PortName(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(c.SerialPortParameter().BaudRate(), 57600);
    EXPECT_EQ(c.NetWorkParameter().Ip(), QStringLiteral("192.168.1.133"));
    EXPECT_EQ(c.NetWorkParameter().Port(), 5050);
    EXPECT_EQ(c.NetWorkParameter().Gateway(), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(c.NetWorkParameter().SubnetMask(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(c.GprsParameter().Ip(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(c.GprsParameter().Password(), QStringLiteral("593"));
    EXPECT_EQ(c.GprsParameter().Account(), QStringLiteral("admin"));
    EXPECT_EQ(c.GprsParameter().Port(), 5050);
}

TEST(CommunicationParameter, PortTextAndCurrentParameterFollowTheKind)
{
    TCommunicationParameter c;
    c.SerialPortParameter().SetPortName(QStringLiteral("/dev/ttyS1"));
    c.NetWorkParameter().SetPort(5051);
    c.GprsParameter().SetPort(9000);
    // Both UDP kinds use the network part. The three port values differ, so the text shows which
    // part it came from, and comparing pointers shows that CurrentParameter returns the part
    // itself and not a copy.
    const struct
    {
        TProtocolType kind;
        const char *text;
        const ProtocolParameterInfo *object;
    } cases[] = {
        {TProtocolType::SerialPort, "/dev/ttyS1", &c.SerialPortParameter()},
        {TProtocolType::Udp, "5051", &c.NetWorkParameter()},
        {TProtocolType::DirectUdp, "5051", &c.NetWorkParameter()},
        {TProtocolType::Gprs, "9000", &c.GprsParameter()},
    };
    for (const auto &k : cases) {
        c.SetProtocolType(k.kind);
        EXPECT_EQ(c.GetPortText(), QLatin1String(k.text));
        EXPECT_EQ(c.CurrentParameter(), k.object);
    }
}

TEST(CommunicationParameter, EventsReachEveryPartAndBroadcastDefaultsRaiseOnlyTheNetwork)
{
    TCommunicationParameter c;
    EventLog log;
    // Set once on the whole object, the handler also receives the events of the parts, each with
    // the part as its sender.
    c.SetOnChanged(log.Handler());
    c.SetDelay(6); // unchanged still raises
    c.SerialPortParameter().SetBaudRate(9600);
    c.GprsParameter().SetModemId(QStringLiteral("1"));
    EXPECT_EQ(log.Of(&c), 1);
    EXPECT_EQ(log.Of(&c.SerialPortParameter()), 1);
    EXPECT_EQ(log.Of(&c.GprsParameter()), 1);

    // Moves both values off their defaults so that the return to 6 and 512 can be seen. The log is
    // cleared afterwards because these setters raise events too.
    c.SetDelay(20);
    c.SetFrameLength(256);
    log.counts.clear();
    c.SetBroadcastDefaults();
    EXPECT_EQ(log.Of(&c), 0);
    // One event for the address and one for the port. Delay and frame length go back to their
    // defaults silently, so the main object counts none.
    EXPECT_EQ(log.Of(&c.NetWorkParameter()), 2);
    EXPECT_EQ(c.NetWorkParameter().Ip(), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(c.NetWorkParameter().Port(), 8888);
    EXPECT_TRUE(c.NetWorkParameter().IsBroadcastTarget());
    EXPECT_EQ(c.Delay(), 6);
    EXPECT_EQ(c.FrameLength(), 512);

    TCommunicationParameter other;
    FillNonDefault(other);
    log.counts.clear();
    c.Assign(other);
    ExpectSame(c, other);
    // Assign raises one event per field: delay, frame length and protocol type here, then two
    // serial, four network and six GPRS fields. A new field changes these counts.
    EXPECT_EQ(log.Of(&c), 3);
    EXPECT_EQ(log.Of(&c.SerialPortParameter()), 2);
    EXPECT_EQ(log.Of(&c.NetWorkParameter()), 4);
    EXPECT_EQ(log.Of(&c.GprsParameter()), 6);
}

TEST(CommunicationParameter, EndpointIsBuiltBeforeAnyHandler)
{
    const auto endpoint = TNetWorkParameterInfo::CreateForEndpoint(QStringLiteral("127.0.0.1"), 4000);
    EXPECT_EQ(endpoint->Ip(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endpoint->Port(), 4000);
    EXPECT_EQ(endpoint->Gateway(), QStringLiteral("192.168.1.1"));
    EXPECT_EQ(endpoint->SubnetMask(), QStringLiteral("255.255.255.0"));
    // No handler is attached yet, so setting the address and port could notify nobody; the gateway
    // and mask keep their defaults.
    EXPECT_FALSE(endpoint->OnChanged());
}

// A suite name of its own is needed because gtest does not let TEST and TEST_F share one.
class CommunicationParameterRows : public DmTestFixture
{
};

TEST_F(CommunicationParameterRows, SaveWritesFourRowsUnderFreshIdsAndLoadRestoresAll)
{
    dm.Execute(QStringLiteral("insert into NetWorkParams (ID) values (4)")); // ids follow what is there
    TCommunicationParameter c;
    FillNonDefault(c);
    c.SaveToDb(dm, 2);

    TSqlStatement row = dm.Prepare(QStringLiteral(
        "select Delay, FrameLength, ProtocolType, SerialPortParamId, NetWorkParamId, GprsParamId from ConnunicationParams where ID = 2"));
    ASSERT_TRUE(row.Step());
    // The protocol type is stored as a number, 3 for Gprs. The next three columns are the IDs of
    // the part rows: the network row follows the existing 4 and becomes 5, while the serial and
    // GPRS rows get 1.
    EXPECT_EQ(row.Int(2), 3);
    EXPECT_EQ(row.Int(3), 1);
    EXPECT_EQ(row.Int(4), 5);
    EXPECT_EQ(row.Int(5), 1);

    TCommunicationParameter back;
    EventLog log;
    back.SetOnChanged(log.Handler());
    TReadReport report;
    EXPECT_TRUE(back.LoadFromDb(dm, 2, report));
    EXPECT_TRUE(report.IsEmpty()) << report.Text().toStdString();
    // Unlike Assign, loading raises no events, even though the handler was attached before it.
    EXPECT_TRUE(log.counts.empty());
    ExpectSame(back, c);
}

// Projects stored with a port named as another system names it ("COM1") load it as it
// stands: the communication dialog says the port is missing and offers this machine's.
TEST_F(CommunicationParameterRows, AStoredWindowsPortNameLoadsAsItStands)
{
    dm.Execute(QStringLiteral("insert into ConnunicationParams values (1, 6, 512, 0, 1, 1, 1)"));
    // Only the main and the serial row are inserted; the load still succeeds and takes the port
    // name without checking it against this machine.
    dm.Execute(QStringLiteral("insert into SerialPortParams values (1, 'COM1', 9600)"));
    TCommunicationParameter c;
    TReadReport report;
    EXPECT_TRUE(c.LoadFromDb(dm, 1, report));
    EXPECT_EQ(c.SerialPortParameter().PortName(), QStringLiteral("COM1"));
    EXPECT_EQ(c.SerialPortParameter().BaudRate(), 9600);
}

TEST_F(CommunicationParameterRows, DamagedRowsKeepValuesAndAreReported)
{
    // The values are ID, delay, frame length, protocol type and the IDs of the serial, network and
    // GPRS rows. Delay 9 is the only good setting among the first three.
    dm.Execute(QStringLiteral("insert into ConnunicationParams values (1, 9, 10, 7, 1, 77, 1)"));
    dm.Execute(QStringLiteral("insert into SerialPortParams values (1, NULL, 19200)"));
    // 70000 is above 65535, the highest port number, so the default 5050 stays.
    dm.Execute(QStringLiteral("insert into GprsParams values (1, 'm', 'h', 70000, 'a', 'p', 2)"));
    TCommunicationParameter c;
    TReadReport report;
    // True although much of it is damaged: the main row exists, and each bad value is replaced on
    // its own.
    EXPECT_TRUE(c.LoadFromDb(dm, 1, report));
    EXPECT_EQ(c.Delay(), 9);
    EXPECT_EQ(c.FrameLength(), 512);                        // 10 leaves no room for a packet
    EXPECT_EQ(c.ProtocolType(), TProtocolType::SerialPort); // 7 is no kind
    EXPECT_EQ(c.SerialPortParameter().PortName(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(c.SerialPortParameter().BaudRate(), 19200);
    EXPECT_EQ(c.NetWorkParameter().Ip(), QStringLiteral("192.168.1.133")); // no row 77
    EXPECT_EQ(c.GprsParameter().Port(), 5050);
    EXPECT_TRUE(c.GprsParameter().EnableAuth()); // 2 > 0
    EXPECT_EQ(c.GprsParameter().ModemId(), QStringLiteral("m"));
    // The five are frame length 10, protocol type 7, the missing network row 77, the NULL port
    // name and port 70000. The flag 2 counts as true and is not reported.
    EXPECT_EQ(report.Items().size(), 5) << report.Text().toStdString();

    // Reports add up over loads, so the five entries must go before the next count.
    report.Clear();
    TCommunicationParameter untouched;
    // Without a main row there is nothing to load: the result is false, with one entry in the
    // report.
    EXPECT_FALSE(untouched.LoadFromDb(dm, 3, report));
    EXPECT_EQ(report.Items().size(), 1);
}

TEST_F(CommunicationParameterRows, GprsRowsRoundTripAndMissingRowsChangeNothing)
{
    TGprsParameterInfo gprs(TGprsDefaults{QStringLiteral("127.0.0.3"), QStringLiteral("593")});
    gprs.SetModemId(QStringLiteral("ABC"));
    gprs.SetEnableAuth(false);
    TGprsParamsRow::SaveToDb(dm, 1, gprs);
    dm.Execute(QStringLiteral("update GprsParams set EnableAuth = 0 where ID = 1"));

    // Other defaults and the opposite flag, so the values expected below can only have come from
    // the row.
    TGprsParameterInfo back(TGprsDefaults{QStringLiteral("x"), QStringLiteral("y")});
    back.SetEnableAuth(true);
    TReadReport report;
    EXPECT_TRUE(TGprsParamsRow::LoadFromDb(dm, 1, back, report));
    EXPECT_FALSE(back.EnableAuth());
    EXPECT_EQ(back.Ip(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(back.Password(), QStringLiteral("593"));
    EXPECT_EQ(back.ModemId(), QStringLiteral("ABC"));

    back.SetAccount(QStringLiteral("kept"));
    // There is no row 8. The account set just before and the modem ID from the earlier load both
    // stay.
    EXPECT_FALSE(TGprsParamsRow::LoadFromDb(dm, 8, back, report));
    EXPECT_EQ(back.Account(), QStringLiteral("kept"));
    EXPECT_EQ(back.ModemId(), QStringLiteral("ABC"));
}

TEST_F(CommunicationParameterRows, AFailedTransportWriteRaises)
{
    // Without its table the GPRS row cannot be written, and SaveToDb must pass the SQL error on to
    // its caller. What becomes of the other rows is not checked here.
    dm.Execute(QStringLiteral("drop table GprsParams"));
    TCommunicationParameter c;
    EXPECT_THROW(c.SaveToDb(dm, 1), TSqlError);
}
