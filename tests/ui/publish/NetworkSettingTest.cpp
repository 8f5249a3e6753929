// The communication-setting dialog: pages, inputs checked before any test, a real test
// against the virtual card on UDP loopback and over a pseudo-terminal, and the two saves.
#include "CardDialogFixture.h"

#include "VirtualCardPty.h"
#include "publish/uDialogNetworkSetting.h"
#include "publish/uSerialPortNames.h"
#include "transports/uSerialPortAccess.h"
#include "uLinkTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using card_fixture::WaitFor;

// Drives the dialog as a user would: a test opens it on the fixture's screen, clicks widgets found
// by object name, then reads labels, the virtual card's request log and the status codes. The
// dialog edits a working copy, so m_screen must stay as it was until one of the two save buttons
// is clicked. Port sources, stored port and language are set before Open. Helpers that click do
// not wait, except Test, which returns once the dialog is idle again.
class NetworkSettingTest : public CardDialogTest
{
protected:
    // Both sources are static and would outlive the test, while some of the lambdas refer to
    // locals of a test body, such as the pseudo-terminal. They are replaced by empty functions
    // before the base fixture is taken down.
    void TearDown() override
    {
        TSerialPortNames::SetSource({});
        TSerialPortAccess::SetForbiddenSource({});
        CardDialogTest::TearDown();
    }

    // The caller owns the dialog, which must not outlive the fixture because it holds a pointer to
    // the screen in m_screen. With the scale below, a delay of 6 gives a time-out of 3 s.
    std::unique_ptr<TDlgNetworkSetting> Open()
    {
        auto dialog = std::make_unique<TDlgNetworkSetting>();
        dialog->SetTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        dialog->SetMonitorInfo(&m_screen.MonitorInfo());
        dialog->show();
        // Handles the events that showing the dialog queued, so that visibility checks and clicks
        // meet a dialog that is really up.
        QCoreApplication::processEvents();
        return dialog;
    }

    // Looks a widget up by type and object name. EXPECT is used because ASSERT needs a function
    // that returns void; a name that is not found is reported and null is returned.
    template <typename T> static T *Child(TDlgNetworkSetting &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks near the top left corner instead of the centre: a radio button takes clicks on its
    // indicator and text only, and the centre of a wide one may lie beyond them.
    static void Click(TDlgNetworkSetting &dialog, const char *name)
    {
        QTest::mouseClick(Child<QAbstractButton>(dialog, name), Qt::LeftButton, {}, QPoint(6, 6));
    }
    // Chooses a kind on the first page and goes to its own page.
    static void Choose(TDlgNetworkSetting &dialog, const char *radio)
    {
        Click(dialog, radio);
        // The kind has to be chosen first, since this button is shown or hidden by that choice;
        // for the direct network it is hidden.
        Click(dialog, "btnChooseTypeNextStep");
    }
    // Runs a test from the current page to its end. The click must already have made the dialog
    // busy when it returns, because the wait ends at once on an idle dialog; refused inputs are
    // therefore tested with Click alone.
    static void Test(TDlgNetworkSetting &dialog)
    {
        Click(dialog, "btnTest");
        ASSERT_TRUE(WaitFor([&] { return dialog.Idle(); }));
    }
    static QString ResultLine(TDlgNetworkSetting &dialog) { return Child<QLabel>(dialog, "LabelTestResult")->text(); }

    // Takes the codes the editor has received since the last call and clears them, so each check
    // covers just its own steps. Posted codes arrive through the event queue, which is why it is
    // run first.
    QList<int> Statuses()
    {
        QCoreApplication::processEvents();
        QList<int> codes = m_editor->StatusCodes();
        m_editor->Clear();
        return codes;
    }
};

// Ports are ordered as text, not by number: COM10 comes before COM2 because '1' is less than '2'
// at the fourth character. In the same way ttyS10 and ttyS2 come before ttyUSB0, as 'S' is less
// than 'U'.
TEST_F(NetworkSettingTest, SerialPortsAreSortedAndTheStoredOneSelected)
{
    const auto list = [](const QString &text) { return text.split(QLatin1Char(' ')); };
    struct Case
    {
        QString ports;
        QString sorted;
    };
    for (const Case &c : {Case{u"COM1 COM2 COM10"_qs, u"COM1 COM10 COM2"_qs},
                          Case{u"/dev/ttyUSB0 /dev/ttyS2 /dev/ttyS10"_qs, u"/dev/ttyS10 /dev/ttyS2 /dev/ttyUSB0"_qs}}) {
        QStringList names = list(c.ports);
        TSerialPortNames::Sort(names);
        EXPECT_EQ(names, list(c.sorted));
    }
    // The source gives ttyS1 first on purpose. Sorted, it is at index 1; an unsorted list would
    // put it at index 0 and fail the check below.
    TSerialPortNames::SetSource([] { return QStringList{QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS0")}; });
    // The second pair stores a port the source does not offer. Nothing may then be selected: index
    // -1 and an empty text, not the first port in its place.
    for (const auto &[stored, index] : {std::pair{QStringLiteral("/dev/ttyS1"), 1}, std::pair{QStringLiteral("/dev/ttyS9"), -1}}) {
        m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetPortName(stored);
        const auto dialog = Open();
        auto *ports = Child<QComboBox>(*dialog, "cmbSerialPortComs");
        EXPECT_EQ(ports->count(), 2);
        EXPECT_EQ(ports->currentIndex(), index) << stored.toStdString();
        EXPECT_EQ(ports->currentText().isEmpty(), index < 0);
    }
}

TEST_F(NetworkSettingTest, AStoredPortThisMachineLacksIsShownMissingAndNothingIsWritten)
{
    // These names are already in sorted order, so the list offered by the dialog can be compared
    // with them directly.
    QStringList here = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    TSerialPortNames::SetSource([here] { return here; });
    TSerialPortParameterInfo &port = m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter();
    port.SetPortName(QStringLiteral("COM1"));
    m_screen.MonitorInfo().CommunicationParameter().SetProtocolType(TProtocolType::SerialPort);
    {
        // The inner block ends this dialog's life before the stored name is checked, so writing on
        // destruction would be noticed as well as writing on reject.
        const auto dialog = Open();
        Choose(*dialog, "optSerialPort");
        auto *note = Child<QLabel>(*dialog, "LabelSerialPortMissing");
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QStringLiteral("COM1"))) << note->text().toStdString();
        auto *ports = Child<QComboBox>(*dialog, "cmbSerialPortComs");
        QStringList offered;
        for (int i = 0; i < ports->count(); ++i)
            offered << ports->itemText(i);
        // The missing COM1 is told in the note only; it must not be added to the list as if it
        // could be chosen.
        EXPECT_EQ(offered, here) << "the ports that exist";
        card_fixture::SavePicture(*dialog, QStringLiteral("network-port-missing"));
        dialog->reject();
    }
    EXPECT_EQ(port.PortName(), QStringLiteral("COM1")) << "nothing is written until the user saves";

    const auto dialog = Open();
    Choose(*dialog, "optSerialPort");
    auto *ports = Child<QComboBox>(*dialog, "cmbSerialPortComs");
    // The stored COM1 leaves the box at index -1, so choosing index 1 is a real change and the
    // note has to follow it.
    ports->setCurrentIndex(1);
    EXPECT_FALSE(Child<QLabel>(*dialog, "LabelSerialPortMissing")->isVisible());
}

// Ports that exist but this user may not open are named, with the group to join, in the
// chosen language; where no group may open them, that only their owner may; a machine
// where the user may open every port says nothing.
TEST_F(NetworkSettingTest, PortsTheUserMayNotOpenAreNamedWithTheGroupToJoin)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "SKIPPED LOUDLY: giving the port stand-ins other owners needs root";
    const struct group *dialout = ::getgrnam("dialout");
    // getgrnam gives null for an unknown group, and its gr_gid is read below, so the test must
    // stop here in that case.
    ASSERT_NE(dialout, nullptr) << "Debian has a dialout group";
    // The note reads the owner, group and mode only: plain files stand in for the devices.
    QTemporaryDir dev;
    // Makes an empty file, gives it to root and the wanted group, and returns its full path for
    // use as a port name. The mode is set by chmod after the file exists, so the umask has no part
    // in it.
    const auto port = [&](const char *name, gid_t group, mode_t mode) {
        const QString path = dev.filePath(QLatin1String(name));
        QFile(path).open(QIODevice::WriteOnly);
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), 0, group), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    // Mode 0660 lets the group read and write, so joining dialout is the remedy. The next file has
    // mode 0600, with no group bits at all, so no group helps and the note names the owner.
    const QString usb = port("ttyUSB0", dialout->gr_gid, 0660);
    const QString own = port("ttyS0", 0, 0600);
    // With no port offered, the stored port is not in the list. That makes the later check
    // meaningful: a forbidden port must not be reported as missing.
    TSerialPortNames::SetSource([] { return QStringList(); });
    // Two files in three languages give six rows. Each holds the sentence expected in that
    // language and a part that is the same in all three: the command with the group, or the
    // owner's name.
    const struct
    {
        int Language;
        QString Port;
        const char16_t *Says;
        const char *Names; // the group to join, or the owner
        const char *Picture;
    } cases[] = {{1, usb, u"当前用户没有打开它们的权限", "usermod -aG dialout", "network-port-forbidden-zh"},
                 {2, usb, u"目前使用者沒有開啟它們的權限", "usermod -aG dialout", "network-port-forbidden-zh_TW"},
                 {3, usb, u"your user may not open them", "usermod -aG dialout", "network-port-forbidden-en"},
                 {1, own, u"只有它们的所有者 root 能打开它们", "root", "network-port-owner-only-zh"},
                 {2, own, u"只有它們的所有者 root 能開啟它們", "root", "network-port-owner-only-zh_TW"},
                 {3, own, u"only their owner root may open them", "root", "network-port-owner-only-en"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Language) + " " + c.Picture);
        // Root can open any of these files, so the forbidden list is supplied instead of being
        // found by trying. The path is captured by value because the source stays in place after
        // this round's captures are gone.
        TSerialPortAccess::SetForbiddenSource([path = c.Port] { return QStringList{path}; });
        m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetPortName(c.Port);
        // The language is set before the dialog is created, so its texts are made in that
        // language.
        UseLanguage(c.Language);
        const auto dialog = Open();
        Choose(*dialog, "optSerialPort");
        auto *note = Child<QLabel>(*dialog, "LabelSerialPortForbidden");
        EXPECT_TRUE(note->isVisible());
        const QString text = note->text();
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.Says))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.Port) && text.contains(QLatin1String(c.Names))) << text.toStdString();
        // The command to join a group may appear for ttyUSB0 only; for ttyS0 it would send the
        // user to a group that has no access.
        EXPECT_EQ(text.contains(QStringLiteral("usermod")), c.Port == usb) << text.toStdString();
        EXPECT_FALSE(Child<QLabel>(*dialog, "LabelSerialPortMissing")->isVisible())
            << "the screen's port exists, it may only not be opened";
        card_fixture::SavePicture(*dialog, QLatin1String(c.Picture));
        dialog->reject();
    }
    // The stored port is still the ttyS0 file of the last row. Only the forbidden list has become
    // empty, and that alone must hide the note.
    TSerialPortAccess::SetForbiddenSource([] { return QStringList(); });
    const auto dialog = Open();
    Choose(*dialog, "optSerialPort");
    EXPECT_FALSE(Child<QLabel>(*dialog, "LabelSerialPortForbidden")->isVisible());
    dialog->reject();
}

TEST_F(NetworkSettingTest, NetworkTestAndTheTwoSaves)
{
    // Z7 differs from the Dravin the card reports, and the serial port differs from the network
    // chosen below, so either save shows exactly what it wrote.
    m_screen.MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Z7"));
    m_screen.MonitorInfo().CommunicationParameter().SetProtocolType(TProtocolType::SerialPort);
    // The plain save goes first because it leaves the model at Z7 for the second round. The other
    // order would store Dravin first, and the plain save could then no longer show that it keeps
    // Z7.
    for (const bool setMonitor : {false, true}) {
        SCOPED_TRACE(setMonitor ? "set the screen parameters" : "save and close");
        const auto dialog = Open();
        EXPECT_EQ(dialog->CurrentPage(), TDlgNetworkSetting::pgChooseType);
        EXPECT_FALSE(Child<QGroupBox>(*dialog, "GroupBoxAdvanceParams")->isVisible());
        Choose(*dialog, "optNet");
        EXPECT_EQ(dialog->CurrentPage(), TDlgNetworkSetting::pgNet);
        EXPECT_TRUE(Child<QGroupBox>(*dialog, "GroupBoxAdvanceParams")->isVisible());
        // The page is filled from the screen, which the fixture has pointed at the virtual card,
        // so the test needs no typing.
        EXPECT_EQ(Child<QLineEdit>(*dialog, "edtNetIp")->text(), m_endpoint.Address());
        Test(*dialog);
        EXPECT_EQ(dialog->CurrentPage(), TDlgNetworkSetting::pgTestResult);
        EXPECT_EQ(ResultLine(*dialog), QStringLiteral("通讯测试成功！"));
        EXPECT_EQ(Child<QLabel>(*dialog, "txtTestType")->text(), QStringLiteral("网口"));
        EXPECT_EQ(Child<QLabel>(*dialog, "txtTestPort")->text(), QString::number(m_endpoint.Port()));
        EXPECT_EQ(Child<QLabel>(*dialog, "txtTestCardType")->text(), QStringLiteral("Dravin"));
        // After a success the two save buttons are the ways on; the exit button belongs to a
        // failed test.
        EXPECT_FALSE(Child<QPushButton>(*dialog, "btnTestExit")->isVisible());
        // A successful test is a single request. The log is cleared at the end of each round so
        // that this holds for the second one too.
        EXPECT_EQ(m_card.RequestCodes(), std::vector<int>{54});
        EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().ProtocolType(), TProtocolType::SerialPort)
            << "the screen changes only when saved";
        Click(*dialog, setMonitor ? "btnSetMonitor" : "btnSave");
        EXPECT_FALSE(dialog->isVisible());
        // The plain save ends with Rejected although it has written the communication parameters.
        // A caller must not take Rejected to mean that the screen is unchanged.
        EXPECT_EQ(dialog->result(), setMonitor ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().ProtocolType(), TProtocolType::Udp);
        EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Model(), setMonitor ? QStringLiteral("Dravin") : QStringLiteral("Z7"))
            << "only setting the screen parameters takes what the test learned";
        // 1 and 4 come from the successful test, 0 from the dialog closing. A failed test gives 1
        // and 5, with no 0 while the dialog stays open.
        EXPECT_EQ(Statuses(), (QList<int>{1, 4, 0}));
        // The save has just set the network type, so the serial type is put back for the next
        // round to have a change to show.
        m_screen.MonitorInfo().CommunicationParameter().SetProtocolType(TProtocolType::SerialPort);
        m_card.ClearLog();
    }
}

TEST_F(NetworkSettingTest, FailedTestsTellTheReason)
{
    UseLanguage(1);
    // A port that cannot be opened.
    m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetPortName(QStringLiteral("/nonexistent/tty"));
    // The path is both offered and stored, so it is selected and passes the check for a chosen
    // port. The test then fails only when the port is opened.
    TSerialPortNames::SetSource([] { return QStringList{QStringLiteral("/nonexistent/tty")}; });
    const auto dialog = Open();
    Choose(*dialog, "optSerialPort");
    EXPECT_EQ(dialog->CurrentPage(), TDlgNetworkSetting::pgSerialPort);
    Test(*dialog);
    // The reason the send gives on that port, not only that the port did not open.
    EXPECT_EQ(ResultLine(*dialog),
              QStringLiteral("通讯测试失败！") + LinkTexts::SerialOpenFailed.Text({QStringLiteral("/nonexistent/tty")}));
    // No card answered, so its type is shown as unknown, and neither save is offered for settings
    // that did not work.
    EXPECT_EQ(Child<QLabel>(*dialog, "txtTestCardType")->text(), QStringLiteral("未知"));
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnSave")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnSetMonitor")->isVisible());
    ASSERT_TRUE(Child<QPushButton>(*dialog, "btnTestExit")->isVisible());
    EXPECT_EQ(Statuses(), (QList<int>{1, 5}));
    // Leaving a failed result goes back to the first page and does not close the dialog, so the
    // same dialog can go on with the network below.
    Click(*dialog, "btnTestExit");
    EXPECT_EQ(dialog->CurrentPage(), TDlgNetworkSetting::pgChooseType);
    // The screen keeps its model: the unknown type shown for the failed test is never written into
    // it.
    EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Model(), QStringLiteral("Dravin"));

    // A card that does not answer over the network: the code's own text.
    m_card.SetSilent(true);
    Choose(*dialog, "optNet");
    Test(*dialog);
    EXPECT_TRUE(ResultLine(*dialog).startsWith(QStringLiteral("通讯测试失败！")));
    // The wording of the reason is left open here. It is enough that some text follows the failure
    // sentence.
    EXPECT_GT(ResultLine(*dialog).size(), QStringLiteral("通讯测试失败！").size());
}

TEST_F(NetworkSettingTest, InputsAreCheckedBeforeAnyTest)
{
    const auto dialog = Open();
    Choose(*dialog, "optNet");
    auto *ip = Child<QLineEdit>(*dialog, "edtNetIp");
    // In turn: empty, too few parts, a part above 255, too many parts, and a host name, which is
    // refused because only numeric addresses are taken.
    for (const char *bad : {"", "10.0.0", "256.1.1.1", "1.2.3.4.5", "card.local"}) {
        ip->setText(QLatin1String(bad));
        // Click and not Test, since a refused input starts nothing to wait for. The dialog must be
        // idle as soon as the click returns.
        Click(*dialog, "btnTest");
        // back() needs at least one message, so an empty list ends the test here.
        ASSERT_FALSE(m_answers->Requests().empty());
        EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("无效IP地址！")) << bad;
        EXPECT_EQ(m_answers->Requests().back().Caption, QStringLiteral("通讯参数"));
        EXPECT_TRUE(dialog->Idle()) << bad;
    }
    EXPECT_TRUE(m_card.Requests().empty()) << "nothing was sent";

    struct Case
    {
        const char *id;
        bool valid;
    };
    // The limit is 15 characters: ten letters and five digits pass, one more digit fails. Letters
    // of either case pass, spaces and dashes do not, and an empty id is valid for this function.
    for (const Case &c : {Case{"ABCDEFGHIJ12345", true}, Case{"ABCDEFGHIJ123456", false}, Case{"12 34", false},
                          Case{"12-34", false}, Case{"", true}, Case{"a1B2", true}}) {
        EXPECT_EQ(TDlgNetworkSetting::IsValidGprsId(QLatin1String(c.id)), c.valid) << c.id;
    }
    // The kinds are chosen on the first page, so the dialog has to go back there from the network
    // page.
    Click(*dialog, "btnNetLastStep");
    Choose(*dialog, "optGprs");
    // Blanks are not trimmed before the check, so a leading, a trailing or a lone blank is refused
    // like any other wrong character.
    for (const char *bad : {"12-34", " 1234", "1234 ", " "}) {
        // Each id gives the same message, so the text alone could be left over from the round
        // before. Counting shows that this click asked, and asked once.
        const auto asked = m_answers->Requests().size();
        Child<QLineEdit>(*dialog, "edtId")->setText(QLatin1String(bad));
        Click(*dialog, "btnTest");
        ASSERT_EQ(m_answers->Requests().size(), asked + 1) << '"' << bad << '"';
        EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("使用GPRS通讯时，屏幕名称必须是小于等于15位的数字或字母。"));
    }
    EXPECT_TRUE(m_card.Requests().empty()) << "nothing was sent";

    // No serial port: asked to choose one.
    TSerialPortNames::SetSource([] { return QStringList(); });
    // The stored name is emptied as well, so the new dialog has neither a port to offer nor one to
    // fall back on.
    m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetPortName(QString());
    const auto serial = Open();
    Choose(*serial, "optSerialPort");
    Click(*serial, "btnTest");
    EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("请选择串口号！"));
    EXPECT_TRUE(serial->Idle());
}

TEST_F(NetworkSettingTest, DirectNetworkTakesTheBroadcastDefaultsAndTestsFromTheFirstPage)
{
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    // 15 and 1024 differ from the 6 and 512 the direct network brings, so taking the defaults is
    // visible in the working copy and leaving the screen alone is visible here.
    c.SetDelay(15);
    c.SetFrameLength(1024);
    const auto dialog = Open();
    Click(*dialog, "optDirectNet");
    const TCommunicationParameter &copy = dialog->WorkingCopy().CommunicationParameter();
    // The limited broadcast address reaches a card on the local network without its address being
    // known.
    EXPECT_EQ(copy.NetWorkParameter().Ip(), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(copy.NetWorkParameter().Port(), 8888);
    EXPECT_EQ(copy.Delay(), 6);
    EXPECT_EQ(copy.FrameLength(), 512);
    // The direct network has no page of its own, so the test button takes the place of the next
    // button on the first page. Choosing another kind swaps them back.
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnTest")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnChooseTypeNextStep")->isVisible());
    EXPECT_EQ(c.Delay(), 15) << "the screen keeps its values until saved";
    Click(*dialog, "optNet");
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnTest")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnChooseTypeNextStep")->isVisible());
}

TEST_F(NetworkSettingTest, SerialTestOverAPseudoTerminal)
{
    // A card of its own, declared before the pseudo-terminal that refers to it, so that it is
    // destroyed after it. It names itself Corvel and not Dravin, which proves that the answer came
    // over the serial line.
    VirtualCard card;
    card.SetCardInfoReply("PCorvel,V3,");
    VirtualCardPty pty(card);
    ASSERT_TRUE(pty.IsOpen());
    TSerialPortNames::SetSource([&] { return QStringList{pty.SlavePath()}; });
    const auto dialog = Open();
    Choose(*dialog, "optSerialPort");
    Child<QComboBox>(*dialog, "cmbSerialPortComs")->setCurrentIndex(0);
    Test(*dialog);
    EXPECT_EQ(ResultLine(*dialog), QStringLiteral("通讯测试成功！"));
    EXPECT_EQ(Child<QLabel>(*dialog, "txtTestPort")->text(), pty.SlavePath());
    // The type is the P field of the reply without its letter: "PCorvel,V3," gives Corvel.
    EXPECT_EQ(Child<QLabel>(*dialog, "txtTestCardType")->text(), QStringLiteral("Corvel"));
    Click(*dialog, "btnSave");
    EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().PortName(), pty.SlavePath());
}

TEST_F(NetworkSettingTest, Pictures)
{
    for (const int language : {1, 3}) {
        UseLanguage(language);
        const auto dialog = Open();
        card_fixture::SavePicture(*dialog, QStringLiteral("network-choose-%1").arg(language));
        Choose(*dialog, "optNet");
        card_fixture::SavePicture(*dialog, QStringLiteral("network-net-%1").arg(language));
        // The card answers here, so the third picture shows a successful result. Nothing is saved,
        // and the next language starts from the same screen.
        Test(*dialog);
        card_fixture::SavePicture(*dialog, QStringLiteral("network-result-%1").arg(language));
        m_card.ClearLog();
    }
}

} // namespace
