// The network-parameter tool as a whole window, against a virtual card on UDP loopback
// and on a pseudo-terminal.
#include "ToolWindows.h"

#include "uIpAddressEdit.h"
#include "uMovrickDlg.h"
#include "uNcfBlock.h"

#include "VirtualCard.h"
#include "VirtualCardPty.h"
#include "VirtualCardUdp.h"
#include "TestDataPaths.h"
#include "language/uLanguageHandler.h"
#include "translation/uCompanionLanguage.h"
#include "TestLanguage.h"
#include "uUdpPortMessage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QUdpSocket>

#include <memory>

using namespace ToolWindows;

namespace {

const QString kCardAddress = QStringLiteral("127.0.0.2");

// Gives a whole set of card values in which just the flags vary. The addresses and the two ports
// differ from one another, so a field that lands in the wrong place shows up in a comparison.
TNcfSettings CardSettings(std::uint16_t flags)
{
    TNcfSettings s;
    s.Flags = flags;
    s.CardIp = {10, 1, 2, 3};
    s.Mask = {255, 255, 0, 0};
    s.Gateway = {10, 1, 0, 1};
    s.Mac = {2, 4, 6, 8, 10, 255};
    s.CardPort = 5050;
    s.ServerIp = {10, 9, 9, 9};
    s.ServerPort = 7000;
    s.Domain = "cluster.example.net";
    s.Dns = {10, 1, 0, 53};
    return s;
}

class MovrickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_udp.IsListening());
        m_dlg = std::make_unique<MovrickDlg>();
        // Time-outs are counted in ticks, so a short tick keeps the tests that wait for silence
        // brief.
        m_dlg->Timer().SetTickInterval(2);
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }

    void UseUdp()
    {
        // The mode comes first: the dialog starts in serial mode, where the address field is
        // hidden.
        Choose(m_dlg.get(), "cboMode", QStringLiteral("网络UDP"));
        Type(Find(m_dlg.get(), "edtTargetIp"), kCardAddress);
        TypeNumber(m_dlg.get(), "spnTargetPort", m_udp.Port());
    }

    // Three silent sends take three time-outs of the reply timer, which counts ticks of the
    // event loop: the waits here turn it only every few milliseconds, a loaded machine more
    // slowly still. The wait ends when the dialog is idle; the bound only catches a hang.
    bool WaitIdle(int ms = 60000)
    {
        // False when the bound runs out with the request still open, which is why callers assert
        // on the result.
        return QTest::qWaitFor([&] { return !m_dlg->IsWaiting(); }, ms);
    }

    // Qt reports a widget as disabled when its parent is disabled too, so this tells whether a
    // user could really operate it.
    bool Enabled(const char *name) { return Find(m_dlg.get(), name)->isEnabled(); }
    QString Text(const char *name) { return Find<QLineEdit>(m_dlg.get(), name)->text(); }

    // The order of these members matters: m_udp needs m_card and m_scope needs m_answers when they
    // are built. The dialog stands last and is destroyed first, while the card and the answerer
    // still exist.
    VirtualCard m_card;
    VirtualCardUdp m_udp{m_card, kCardAddress};
    std::shared_ptr<TScriptedAnswerer> m_answers = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer m_scope{m_answers};
    std::unique_ptr<MovrickDlg> m_dlg;
};

TEST_F(MovrickTest, StartsWithThePartsDefaults)
{
    EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("网络参数配置"));
    EXPECT_EQ(Text("edtTargetIp"), QStringLiteral("192.168.1.133"));
    EXPECT_EQ(Find<QSpinBox>(m_dlg.get(), "spnTargetPort")->value(), 5050);
    EXPECT_EQ(Find<QSpinBox>(m_dlg.get(), "spnServerPort")->value(), 5050);
    EXPECT_TRUE(Find(m_dlg.get(), "cboComPort")->isVisible());
    EXPECT_FALSE(Find(m_dlg.get(), "edtTargetIp")->isVisible());
    EXPECT_FALSE(Find(m_dlg.get(), "cboDrive")->isVisible());
    // The server fields depend on the cluster box and the DNS field on the manual DNS choice, and
    // neither is set at the start.
    for (const char *name : {"edtDns", "lblDns", "rdoServerIp", "rdoServerDomain", "edtServerIp", "edtDomain",
                             "spnServerPort", "lblServerPort"})
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char *name : {"edtCardIp", "edtMask", "edtGateway", "spnCardPort", "btnRead"})
        EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(MovrickTest, ReadsTheCardsBlockOverUdpFromTheCardsPort)
{
    // Sets what the card answers to request 13, the read; request 12 is the update.
    m_card.SetResultNumber(13, NcfBlock::Build(CardSettings(TNcfSettings::ClusterMember)));
    UseUdp();
    Click(m_dlg.get(), "btnRead");
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(m_card.Requests().size(), 1u);
    EXPECT_EQ(m_card.Requests()[0].Code, 13);
    EXPECT_TRUE(m_card.Requests()[0].Payload.isEmpty()) << "a 24-byte frame";
    EXPECT_EQ(m_udp.LastSenderPort(), m_udp.Port()) << "sent from the card's own port";
    EXPECT_EQ(Text("edtCardIp"), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(Text("edtMask"), QStringLiteral("255.255.0.0"));
    EXPECT_EQ(Text("edtGateway"), QStringLiteral("10.1.0.1"));
    // The server's address and its domain are both filled in from the block, although the flags
    // put just the address to use.
    EXPECT_EQ(Text("edtServerIp"), QStringLiteral("10.9.9.9"));
    EXPECT_EQ(Text("edtDomain"), QStringLiteral("cluster.example.net"));
    EXPECT_EQ(Text("edtDns"), QStringLiteral("10.1.0.53"));
    // The last of the six MAC bytes, numbered from 0; 255 also shows that the box takes the top of
    // the byte range.
    EXPECT_EQ(Find<QSpinBox>(m_dlg.get(), "spnMac5")->value(), 255);
    EXPECT_EQ(Find<QSpinBox>(m_dlg.get(), "spnCardPort")->value(), 5050);
    EXPECT_EQ(Find<QSpinBox>(m_dlg.get(), "spnServerPort")->value(), 7000);
    // A successful read opens no message box.
    EXPECT_TRUE(m_answers->Requests().empty());
}

TEST_F(MovrickTest, FlagsOfTheCardsBlockSetTheChoicesAndWhatIsEnabled)
{
    // The server fields need ClusterMember, and ServerByDomain then picks the domain instead of
    // the address; without ClusterMember, as in the fourth row, it enables neither. AutomaticIp
    // turns off the card's own address fields, AutomaticDns the DNS field.
    const struct
    {
        std::uint16_t Flags;
        bool ServerIp, Domain, ServerPort, CardIp, Dns;
    } cases[] = {
        {0, false, false, false, true, true},
        {TNcfSettings::ClusterMember, true, false, true, true, true},
        {TNcfSettings::ClusterMember | TNcfSettings::ServerByDomain, false, true, true, true, true},
        {TNcfSettings::ServerByDomain | TNcfSettings::AutomaticIp, false, false, false, false, true},
        {TNcfSettings::AutomaticDns | TNcfSettings::ClusterMember, true, false, true, true, false},
    };
    UseUdp();
    // All rows run in the same dialog, so each read must also undo what the one before it set: the
    // fourth row disables the card address and the fifth has to enable it again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Flags);
        m_card.SetResultNumber(13, NcfBlock::Build(CardSettings(c.Flags)));
        Click(m_dlg.get(), "btnRead");
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Enabled("edtServerIp"), c.ServerIp);
        EXPECT_EQ(Enabled("edtDomain"), c.Domain);
        EXPECT_EQ(Enabled("spnServerPort"), c.ServerPort);
        // The choice between address and domain is open exactly when the server port is, so it
        // shares that column.
        EXPECT_EQ(Enabled("rdoServerDomain"), c.ServerPort);
        EXPECT_EQ(Enabled("edtCardIp"), c.CardIp);
        EXPECT_EQ(Enabled("edtGateway"), c.CardIp);
        EXPECT_EQ(Enabled("edtDns"), c.Dns);
        EXPECT_EQ(Find<QAbstractButton>(m_dlg.get(), "chkCluster")->isChecked(), bool(c.Flags & 0x8000));
    }
    // A reply that is no whole block changes nothing on screen.
    m_card.SetResultNumber(13, NcfBlock::Build(CardSettings(0)).left(100));
    // The card address lies at offset 12, inside the 100 bytes that do arrive, so a dialog that
    // took over part of a block would replace this text with 10.1.2.3.
    Type(Find(m_dlg.get(), "edtCardIp"), QStringLiteral("1.1.1.1"));
    Click(m_dlg.get(), "btnRead");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text("edtCardIp"), QStringLiteral("1.1.1.1"));
}

TEST_F(MovrickTest, UpdateSendsTheBlockOfTheDialogsValues)
{
    UseUdp();
    // Gives 1, 17, 33, 49, 65 and 81, in hexadecimal 01 11 21 31 41 51: six different bytes, so
    // their order in the block can be checked.
    for (int i = 0; i < 6; ++i)
        TypeNumber(m_dlg.get(), QStringLiteral("spnMac%1").arg(i).toLatin1().constData(), 16 * i + 1);
    Type(Find(m_dlg.get(), "edtCardIp"), QStringLiteral("10.20.30.40"));
    Type(Find(m_dlg.get(), "edtMask"), QStringLiteral("255.255.255.0"));
    Type(Find(m_dlg.get(), "edtGateway"), QStringLiteral("10.20.30.1"));
    // The cluster box has to be ticked before the domain is chosen, because that choice is
    // disabled without it.
    Click(m_dlg.get(), "chkCluster");
    Click(m_dlg.get(), "rdoServerDomain");
    EXPECT_TRUE(Enabled("edtDomain"));
    EXPECT_FALSE(Enabled("edtServerIp"));
    Type(Find(m_dlg.get(), "edtDomain"), QStringLiteral("led.example.com"));
    TypeNumber(m_dlg.get(), "spnServerPort", 6060);
    TypeNumber(m_dlg.get(), "spnCardPort", 5050);
    Click(m_dlg.get(), "btnUpdate");
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(m_card.Requests().size(), 1u);
    const VirtualCard::Request request = m_card.Requests()[0];
    EXPECT_EQ(request.Code, 12);
    // 24 bytes of frame, 20 of file name and 188 of block make 232.
    ASSERT_EQ(request.Payload.size() + 24, 232);
    // The name takes a fixed 20 bytes, 7 letters and 13 zeros. The explicit length is needed
    // because a QByteArray built from the bare literal would end at the first zero.
    EXPECT_EQ(request.Payload.left(20), QByteArray("ALL.NCF\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    const QByteArray block = request.Payload.mid(20);
    // The flags are stored low byte first: 00 A8 is 0xA800, that is 0x8000 for the cluster, 0x2000
    // for the domain and 0x0800 for automatic DNS.
    EXPECT_EQ(block.mid(10, 2), QByteArray("\x00\xA8", 2)) << "cluster, domain, automatic DNS";
    EXPECT_EQ(block.mid(12, 4), QByteArray("\x0A\x14\x1E\x28", 4));
    EXPECT_EQ(block.mid(30, 6), QByteArray("\x01\x11\x21\x31\x41\x51", 6));
    // 5050 is 0x13BA, low byte first; the server port 6060 below is 0x17AC in the same way.
    EXPECT_EQ(block.mid(36, 2), QByteArray("\xBA\x13", 2));
    EXPECT_EQ(block.mid(44, 2), QByteArray("\xAC\x17", 2));
    // The name has 15 letters, so the sixteenth byte checks the zero that ends it.
    EXPECT_EQ(block.mid(54, 16), QByteArray("led.example.com\0", 16));
    EXPECT_EQ(block, m_dlg->NcfImage());
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("设置成功，再次请使用新参数通讯\r\nMAC修改请重启")));
}

// Each bad value is put right before the next one is typed, so every message can be traced to one
// check. The texts are refused at the update, not while they are typed.
TEST_F(MovrickTest, RefusedValuesSendNothing)
{
    UseUdp();
    TypeNumber(m_dlg.get(), "spnCardPort", 8888);
    Click(m_dlg.get(), "btnUpdate");
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("专用端口号，不能使用！")));
    TypeNumber(m_dlg.get(), "spnCardPort", 5050);
    Click(m_dlg.get(), "chkCluster");
    Click(m_dlg.get(), "rdoServerDomain");
    // One character more than the 127 the message allows.
    Type(Find(m_dlg.get(), "edtDomain"), QString(128, QLatin1Char('d')));
    Click(m_dlg.get(), "btnUpdate");
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("服务器域名最多 127 个字符")));
    Type(Find(m_dlg.get(), "edtDomain"), QStringLiteral("ok.example.com"));
    // 300 does not fit in one byte of an address.
    Type(Find(m_dlg.get(), "edtGateway"), QStringLiteral("10.300.0.1"));
    Click(m_dlg.get(), "btnUpdate");
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("网关 不是有效的 IP 地址。")));
    // Lets the event loop run for a moment, so that a request sent late would still reach the card
    // and fail the check below.
    QTest::qWait(50);
    EXPECT_TRUE(m_card.Requests().empty());
    EXPECT_FALSE(m_dlg->IsWaiting());
}

TEST_F(MovrickTest, RefusalsAndSilenceAreReported)
{
    UseUdp();
    // An answer ends the request after one send, even when it refuses or carries no data. Silence
    // is met with repeated sends, three in all, before the time-out is reported.
    const struct
    {
        const char *Name;
        QByteArray Result;
        bool Silent;
        const char *Message;
        std::size_t Sends;
    } cases[] = {
        {"the card refuses", "1", false, "设置失败，请核对参数是否正确", 1},
        {"an answer without data", "", false, "设置失败，请核对参数是否正确", 1},
        {"no answer", "0", true, "通讯超时!", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the card's list of requests, so that Sends counts those of this case alone.
        m_card.ClearLog();
        m_card.SetResultNumber(12, c.Result);
        m_card.SetSilent(c.Silent);
        Click(m_dlg.get(), "btnUpdate");
        ASSERT_TRUE(WaitIdle());
        // The messages of the earlier cases are still in the list, so the newest one is compared.
        EXPECT_EQ(m_answers->Requests().back().Text, QString::fromUtf8(c.Message));
        EXPECT_EQ(m_card.Requests().size(), c.Sends);
    }
}

TEST_F(MovrickTest, AForeignDatagramIsDroppedAndTheCardsReplyStillTaken)
{
    m_card.SetResultNumber(13, NcfBlock::Build(CardSettings(0)));
    // The delay leaves time for the stranger's datagram to arrive before the card's own reply.
    m_card.SetReplyDelayMs(300);
    UseUdp();
    Click(m_dlg.get(), "btnRead");
    // The request has left by now, so the dialog is waiting for an answer when the foreign
    // datagram comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_card.Requests().empty(); }, 30000));
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
    // A well-formed reply with a whole block, so it is its sender that has to give it away. Had it
    // been taken, its automatic IP would have disabled the card address.
    stranger.writeDatagram(VirtualCard::ReplyFrame(5013, NcfBlock::Build(CardSettings(TNcfSettings::AutomaticIp))),
                           QHostAddress(QStringLiteral("127.0.0.1")), m_udp.Port());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text("edtCardIp"), QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(Enabled("edtCardIp")) << "the stranger's block (automatic IP) was not taken";
    // The dropped datagram did not make the dialog ask again.
    EXPECT_EQ(m_card.Requests().size(), 1u);

    // Replies from another address only: the wait runs out.
    m_udp.SetImpostorAddress(QStringLiteral("127.0.0.4"));
    m_card.SetReplyDelayMs(0);
    Click(m_dlg.get(), "btnRead");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("通讯超时!")));
    // One request from the first read and three from the second, which timed out.
    EXPECT_EQ(m_card.Requests().size(), 4u);
}

TEST_F(MovrickTest, ACardPortHeldByAnotherProgramIsSaidInChineseInEveryLanguageOfTheEditor)
{
    // Another program of this computer holds the card's port, bound without sharing it.
    QUdpSocket holder;
    // Port 0 lets the system pick a free port, and DontShareAddress makes the dialog's own bind to
    // it fail.
    ASSERT_TRUE(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0, QAbstractSocket::DontShareAddress))
        << holder.errorString().toStdString();
    const quint16 port = holder.localPort();
    // The holder is this very process, so the message must name it: Linux keeps the process name
    // here, followed by a line break that is trimmed off.
    QFile comm(QStringLiteral("/proc/self/comm"));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    const QString self = QString::fromUtf8(comm.readAll()).trimmed();
    const qint64 pid = QCoreApplication::applicationPid();

    QTemporaryDir user;
    const TLanguageSettings settings = ShippedLanguageSettings(user.path());
    TLanguageHandler language(settings);
    TLanguageHandler::SetGlobal(&language);
    const char16_t *languages[] = {u"简体中文", u"English", u"繁體中文"};
    const QString pattern = QStringLiteral("无法打开UDP端口%1：本机的另一个程序“%2”（进程号 %3）正在使用这个端口。请关闭该程序后再试。");
    Choose(m_dlg.get(), "cboMode", QStringLiteral("网络UDP"));
    Type(Find(m_dlg.get(), "edtTargetIp"), kCardAddress);
    TypeNumber(m_dlg.get(), "spnTargetPort", port);
    for (const char16_t *chosen : languages) {
        const QString name = QString::fromUtf16(chosen);
        SCOPED_TRACE(name.toStdString());
        // The index is looked up by name, so the test does not depend on the order of the language
        // list.
        language.SelectLanguage(static_cast<int>(language.LanguageNames().indexOf(name)));
        Click(m_dlg.get(), "btnRead");
        // Each arg call fills the lowest marker still left, so port, program name and process
        // number must come in this order.
        const QString expected = pattern.arg(port).arg(self).arg(pid);
        ASSERT_FALSE(m_answers->Requests().empty());
        EXPECT_EQ(m_answers->Requests().back().Text, expected);
        // The request ends at once when the port cannot be opened; there is no reply to wait for.
        EXPECT_FALSE(m_dlg->IsWaiting());
        // The box as it shows, for a look by eye.
        QMessageBox box(QMessageBox::Critical, m_dlg->windowTitle(), expected, QMessageBox::Ok, m_dlg.get());
        box.show();
        QCoreApplication::processEvents();
        // With PAVIX_UI_PICTURES set the pictures stay in that folder; otherwise they go into the
        // temporary one and vanish with it.
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        box.grab().save((folder.isEmpty() ? user.path() : QString::fromLocal8Bit(folder))
                        + QStringLiteral("/movrick-port-held-%1.png").arg(name));
    }
    // The handler is a local object, so the global pointer is cleared before it is destroyed.
    TLanguageHandler::SetGlobal(nullptr);
    EXPECT_TRUE(m_card.Requests().empty()) << "nothing is sent without the port";

    // Once the other program lets go, the same click reads the card from its own port.
    holder.close();
    m_card.SetResultNumber(13, NcfBlock::Build(CardSettings(0)));
    // The field still holds the port taken above, while the virtual card listens on its own.
    TypeNumber(m_dlg.get(), "spnTargetPort", m_udp.Port());
    Click(m_dlg.get(), "btnRead");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text("edtCardIp"), QStringLiteral("10.1.2.3"));
}

// A port that does not open for another reason says so whole in Chinese: the tool's words
// and the reason from Qt's Chinese catalogue, whichever language the editor chose.
TEST(MovrickPortMessage, OtherReasonsAreSaidWholeInChinese)
{
    QTemporaryDir user;
    TLanguageHandler editor(ShippedLanguageSettings(user.path()));
    TLanguageHandler::SetGlobal(&editor);
    // Made once, before the languages are switched, so the Chinese text has to outlast each change
    // of the editor's language.
    const TCompanionLanguage language;
    // Two or more Latin letters in a row count as an English word; a single letter is let through.
    const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    const QString start = QStringLiteral("无法打开UDP端口5050: ");
    for (const char16_t *chosen : {u"English", u"简体中文", u"繁體中文"}) {
        const QString name = QString::fromUtf16(chosen);
        SCOPED_TRACE(name.toStdString());
        editor.SelectLanguage(static_cast<int>(editor.LanguageNames().indexOf(name)));
        // An address of no interface of this computer (TEST-NET-3): nothing is sent.
        QUdpSocket socket;
        // This bind fails because the address is not ours, not because the port is taken, so the
        // message has to give the system's reason instead of naming a program.
        ASSERT_FALSE(socket.bind(QHostAddress(QStringLiteral("203.0.113.7")), 5050));
        const QString text = TUdpPortMessage::Text(5050, socket.error(), socket.errorString());
        ASSERT_TRUE(text.startsWith(start)) << text.toStdString();
        // The opening words are cut off because their "UDP" would match latinWord.
        const QString reason = text.mid(start.size());
        EXPECT_TRUE(reason.contains(han)) << reason.toStdString();
        EXPECT_FALSE(reason.contains(latinWord)) << "Qt's English reason: " << reason.toStdString();
    }
    TLanguageHandler::SetGlobal(nullptr);
}

// The about box names the program's version.
TEST_F(MovrickTest, TheAboutBoxNamesTheProgramsVersion)
{
    Click(m_dlg.get(), "btnAbout");
    ASSERT_FALSE(m_answers->Requests().empty());
    // The version is read from the dialog's class, so a new version needs no change here.
    EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("Movrick\n版本 ") + MovrickDlg::Version());
}

TEST_F(MovrickTest, ReadsAndWritesOverASerialLine)
{
    // A card of its own, since the fixture's card is served over UDP. The dialog already starts in
    // serial mode, so no mode is chosen.
    VirtualCard card;
    VirtualCardPty pty(card);
    ASSERT_TRUE(pty.IsOpen());
    card.SetResultNumber(13, NcfBlock::Build(CardSettings(TNcfSettings::ClusterMember | TNcfSettings::ServerByDomain)));
    Type(Find(m_dlg.get(), "cboComPort"), pty.SlavePath());
    Click(m_dlg.get(), "btnRead");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text("edtDomain"), QStringLiteral("cluster.example.net"));
    EXPECT_TRUE(Enabled("edtDomain"));
    Click(m_dlg.get(), "btnUpdate");
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(card.Requests().size(), 2u);
    // mid(20) skips the file name. 0xA000 is 0x8000 for the cluster plus 0x2000 for the domain,
    // the same flags the card was given above.
    EXPECT_EQ(card.Requests()[1].Payload.mid(20), NcfBlock::Build(CardSettings(0xA000)))
        << "what was read goes back unchanged, apart from the DNS choice the dialog defaults to manual";
    EXPECT_EQ(card.ProtocolErrors(), 0);
}

TEST_F(MovrickTest, APortThatCannotBeOpenedEndsTheRequest)
{
    QTemporaryDir folder;
    // A name in a new, empty folder, so the open fails whatever ports the computer has.
    Type(Find(m_dlg.get(), "cboComPort"), folder.filePath(QStringLiteral("ttyNone")));
    Click(m_dlg.get(), "btnRead");
    // There is no wait before this check: the refusal comes during the click itself.
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("无法打开串口")));
    EXPECT_FALSE(m_dlg->IsWaiting());
}

TEST_F(MovrickTest, WritesTheBlockToADriveFolder)
{
    QTemporaryDir drive;
    Choose(m_dlg.get(), "cboMode", QStringLiteral("U盘"));
    EXPECT_FALSE(Enabled("btnRead"));
    EXPECT_TRUE(Find(m_dlg.get(), "btnSearch")->isVisible());
    // The read button is disabled in this mode, so the handler is called directly to show that it
    // refuses by itself as well.
    m_dlg->OnOK();
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("U盘方式不支持读取")));

    Type(Find(m_dlg.get(), "cboDrive"), QString());
    Click(m_dlg.get(), "btnUpdate");
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("参数写入U盘失败")));
    Type(Find(m_dlg.get(), "cboDrive"), drive.filePath(QStringLiteral("gone")));
    Click(m_dlg.get(), "btnUpdate");
    // The first 8 characters are the fixed words; the message may go on after them.
    EXPECT_EQ(m_answers->Requests().back().Text.left(8), QStringLiteral("参数写入U盘失败"));
    // The folder named here does not exist, and a failed write must not create it.
    EXPECT_FALSE(QFile::exists(drive.filePath(QStringLiteral("gone/ALL.NCF"))));

    Type(Find(m_dlg.get(), "edtCardIp"), QStringLiteral("10.20.30.40"));
    Type(Find(m_dlg.get(), "cboDrive"), drive.path());
    Click(m_dlg.get(), "btnUpdate");
    EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("参数写入U盘成功"));
    QFile file(QDir(drive.path()).filePath(QStringLiteral("ALL.NCF")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The file holds the bare block of 188 bytes, without the 20-byte name that precedes it in a
    // network request.
    EXPECT_EQ(written.size(), 188);
    EXPECT_EQ(written, m_dlg->NcfImage());
    EXPECT_EQ(written.mid(12, 4), QByteArray("\x0A\x14\x1E\x28", 4));
    EXPECT_TRUE(m_card.Requests().empty());
}

} // namespace
