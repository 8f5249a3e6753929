// The card search over every serial port at once, on pseudo-terminal pairs.
#include "CardDialogFixture.h"

#include "VirtualCardPty.h"
#include "publish/uDialogSearchCard.h"
#include "publish/uDialogSend.h"
#include "publish/uSerialPortNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using card_fixture::WaitFor;

// Wires two virtual cards to two pseudo-terminals, one silent and one answering, and lets the
// dialog search both ports at the same time. The search starts by itself once the dialog is shown
// and the event loop runs; WaitForEnd follows it to its end, after which the tests read the page
// reached and what was written into the screen. The fixture's screen starts on UDP, so a change to
// the serial port shows that a found card was stored.
class SearchCardTest : public CardDialogTest
{
protected:
    void SetUp() override
    {
        CardDialogTest::SetUp();
        m_silent.SetSilent(true);
        m_answering.SetCardInfoReply("PZ7,V3.1,S4711,");
        // A failed ASSERT in SetUp keeps the test body from running without its two lines.
        ASSERT_TRUE(m_first.IsOpen() && m_second.IsOpen());
        // The answering card sits on the port that sorts second.
        QStringList ports{m_first.SlavePath(), m_second.SlavePath()};
        TSerialPortNames::Sort(ports);
        m_cardPort = ports[1];
        m_silentPort = ports[0];
        // The source gives the ports in reverse of their sorted order. It reads the members at
        // each call through this, so it must be removed before the fixture goes.
        TSerialPortNames::SetSource([this] { return QStringList{m_cardPort, m_silentPort}; });
    }

    void TearDown() override
    {
        TSerialPortNames::SetSource({});
        CardDialogTest::TearDown();
    }

    // With bound false the dialog gets no screen to write to. The first pass has a delay of 6, so
    // its time-out is 6 times 200 ms, or 1.2 s; a reply held back by 200 ms leaves one second to
    // spare.
    std::unique_ptr<TDlgSearchCard> Open(bool bound = true)
    {
        auto dialog = std::make_unique<TDlgSearchCard>();
        // 0.2 s a second of delay: the delayed answer stays a second inside the time-out on a
        // loaded machine, and the silent port's passes stay short.
        dialog->SetTimeoutUnitMs(200);
        if (bound)
            dialog->SetMonitorInfo(&m_screen.MonitorInfo());
        dialog->show();
        return dialog;
    }

    // Two waits are needed. The search has not begun when show returns, and CanClose is then still
    // true, so waiting for the end alone would return before the start.
    static void WaitForEnd(TDlgSearchCard &dialog)
    {
        ASSERT_TRUE(WaitFor([&] { return !dialog.CanClose(); }, 2000));
        ASSERT_TRUE(WaitFor([&] { return dialog.CanClose(); }));
    }

    // The cards are declared before the pseudo-terminals that take them, so they are built first
    // and destroyed last.
    VirtualCard m_silent;
    VirtualCard m_answering;
    // Which of the two pseudo-terminals answers is decided by their names' order.
    VirtualCardPty m_first{m_silent};
    VirtualCardPty m_second{m_answering};
    // Set by name order in SetUp: the port that sorts second, and below it the one that sorts
    // first.
    QString m_cardPort;
    QString m_silentPort;
};

TEST_F(SearchCardTest, TheCardOnTheSecondPortIsFoundAndWrittenIntoTheScreen)
{
    if (m_cardPort != m_second.SlavePath()) {
        // The answering card must sit on the pty that sorts second.
        std::swap(m_cardPort, m_silentPort);
        GTEST_SKIP() << "pseudo-terminal names sorted unexpectedly";
    }
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    // Type and baud rate start at values the search must replace, so the checks below cannot pass
    // on old ones.
    c.SetProtocolType(TProtocolType::Udp);
    c.SerialPortParameter().SetBaudRate(9600);
    m_screen.MonitorInfo().SetUseDefaultAdvancedParams(true);
    // The first answer cancels the other search; a card that takes its time lets that
    // search ask its port first, as it does on a real line.
    m_answering.SetReplyDelayMs(200);
    const auto dialog = Open();
    WaitForEnd(*dialog);
    EXPECT_EQ(dialog->CurrentPage(), QStringLiteral("successPage"));
    EXPECT_EQ(dialog->FoundPort(), m_cardPort);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtPort"))->text(), m_cardPort);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtType"))->text(), QStringLiteral("串口"));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtCardType"))->text(), QStringLiteral("Z7"));
    EXPECT_EQ(c.ProtocolType(), TProtocolType::SerialPort);
    EXPECT_EQ(c.SerialPortParameter().PortName(), m_cardPort);
    // 6 is the delay of the first pass, the one in which the card answered.
    EXPECT_EQ(c.Delay(), 6);
    EXPECT_EQ(c.SerialPortParameter().BaudRate(), 57600) << "the rate the card answered at";
    EXPECT_TRUE(m_screen.MonitorInfo().UseDefaultAdvancedParams()) << "delay 6 leaves the flag";
    EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Serial(), QStringLiteral("4711"));
    // The silent card may read its request only after the other port has answered.
    EXPECT_TRUE(WaitFor([&] { return !m_silent.Requests().empty(); }, 2000)) << "both ports were asked";
    // This button ends the dialog with a result code of its own, by which the caller can tell it
    // from a plain save.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSetMonitor")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), TDlgSearchCard::mrSetMonitor);
}

TEST_F(SearchCardTest, AFoundCardIsReachedByTheNextSendAtTheRateItAnsweredAt)
{
    // Both cards listen at the probing rate only; the screen was kept at another one.
    m_first.SetLineRate(57600);
    m_second.SetLineRate(57600);
    m_answering.SetCardInfoReply("PZ7,V3.1,D1048576,S4711,");
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    // The stored rate is one at which neither card hears anything, so the later send can succeed
    // only with the rate the search has written.
    c.SerialPortParameter().SetBaudRate(9600);
    const auto search = Open();
    WaitForEnd(*search);
    ASSERT_EQ(search->CurrentPage(), QStringLiteral("successPage"));
    QTest::mouseClick(search->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_FALSE(search->isVisible());
    // Compared with the answering card's own terminal and not with m_cardPort, so this test holds
    // whichever name sorts first.
    EXPECT_EQ(c.SerialPortParameter().PortName(), m_second.SlavePath());
    EXPECT_EQ(c.SerialPortParameter().BaudRate(), 57600);

    // Drops the requests of the search, so that the list at the end holds those of the send alone.
    m_answering.ClearLog();
    TDlgSend send;
    send.SetLedFactory(&m_screen);
    send.SetTimeoutUnitMs(200);
    send.show();
    // The send starts by itself after show. It may be over and its window closed before it is ever
    // seen busy, and that counts as started too.
    ASSERT_TRUE(WaitFor([&] { return send.Busy(); }, 2000) || !send.isVisible());
    ASSERT_TRUE(WaitFor([&] { return !send.Busy(); }));
    EXPECT_FALSE(send.SendFailed()) << send.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText().toStdString();
    EXPECT_EQ(m_answering.RequestCodes(), (std::vector<int>{54, 0, 1, 50, 20, 4, 4, 21, 50})) << "the card it found got the screen";
}

TEST_F(SearchCardTest, NoPortsFailAtOnceAndEachPassWaitsLonger)
{
    // With nothing to ask there is no time-out to wait for, so the failure page must come within
    // the short limit.
    TSerialPortNames::SetSource([] { return QStringList(); });
    const auto dialog = Open();
    ASSERT_TRUE(WaitFor([&] { return dialog->CurrentPage() == QStringLiteral("failPage"); }, 2000));
    EXPECT_TRUE(dialog->CanClose());
    std::vector<int> delays;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSearchAgain")), Qt::LeftButton);
        delays.push_back(dialog->Delay());
    }
    // The first pass used 6. Each new one adds 6 up to a limit of 18, so the third click stays
    // there.
    EXPECT_EQ(delays, (std::vector<int>{12, 18, 18}));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnManualSetting")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), TDlgSearchCard::mrManualSetting);
}

TEST_F(SearchCardTest, ALongerPassKeepsItsDelayAndClearsTheDefaultFlag)
{
    // Nobody answers the first pass, so the card is found only in the second one, with a delay of
    // 12.
    m_answering.SetSilent(true);
    m_screen.MonitorInfo().SetUseDefaultAdvancedParams(true);
    const auto dialog = Open();
    WaitForEnd(*dialog);
    EXPECT_EQ(dialog->CurrentPage(), QStringLiteral("failPage"));
    EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().ProtocolType(), TProtocolType::Udp)
        << "only an answer changes the screen";
    // Closing hides the dialog but does not destroy it, so its delay is kept and it can search
    // again.
    dialog->close();
    m_answering.SetSilent(false);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSearchAgain")), Qt::LeftButton);
    ASSERT_FALSE(dialog->CanClose());
    // A request to end the dialog during a pass must not take effect, as the searches are still
    // running.
    dialog->done(QDialog::Rejected);
    EXPECT_FALSE(dialog->CanClose()) << "closing waits for the searches";
    WaitForEnd(*dialog);
    EXPECT_EQ(dialog->CurrentPage(), QStringLiteral("successPage"));
    EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().Delay(), 12);
    // A delay of 12 is no longer the default, so the flag is cleared; the first test shows that 6
    // leaves it set.
    EXPECT_FALSE(m_screen.MonitorInfo().UseDefaultAdvancedParams());
}

TEST_F(SearchCardTest, CancelEndsThePassAndAnUnboundDialogWritesNothing)
{
    m_answering.SetSilent(true);
    const auto dialog = Open();
    // Cancelling makes sense only once the searches run, and they start after show has returned.
    ASSERT_TRUE(WaitFor([&] { return !dialog->CanClose(); }, 2000));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dialog->CanClose(); }, 3000)) << "cancelled searches end at once";
    // Cancelling leads to the failure page and leaves the dialog open, so the user can search
    // again.
    EXPECT_EQ(dialog->CurrentPage(), QStringLiteral("failPage"));

    m_answering.SetSilent(false);
    const auto unbound = Open(false);
    WaitForEnd(*unbound);
    EXPECT_EQ(unbound->CurrentPage(), QStringLiteral("successPage"));
    EXPECT_EQ(unbound->findChild<QLabel *>(QStringLiteral("txtCardType"))->text(), QStringLiteral("Z7"));
    // The unbound dialog found and showed the card, yet the fixture's screen is still on UDP.
    EXPECT_EQ(m_screen.MonitorInfo().CommunicationParameter().ProtocolType(), TProtocolType::Udp);
}

TEST_F(SearchCardTest, Pictures)
{
    for (const int language : {1, 3}) {
        UseLanguage(language);
        const auto dialog = Open();
        // The picture of the searching page can be taken only between the start of the pass and
        // its end.
        ASSERT_TRUE(WaitFor([&] { return !dialog->CanClose(); }, 2000));
        card_fixture::SavePicture(*dialog, QStringLiteral("search-searching-%1").arg(language));
        WaitForEnd(*dialog);
        card_fixture::SavePicture(*dialog, QStringLiteral("search-found-%1").arg(language));
        // From here on no port is offered, so the next dialog goes straight to the failure page
        // for its picture.
        TSerialPortNames::SetSource([] { return QStringList(); });
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        const auto failed = Open();
        ASSERT_TRUE(WaitFor([&] { return failed->CurrentPage() == QStringLiteral("failPage"); }, 2000));
        card_fixture::SavePicture(*failed, QStringLiteral("search-failed-%1").arg(language));
        // Both ports are put back for the next language, whose first dialog has to find the card
        // again.
        TSerialPortNames::SetSource([this] { return QStringList{m_cardPort, m_silentPort}; });
    }
}

} // namespace
