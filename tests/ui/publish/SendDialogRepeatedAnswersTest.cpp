// The send dialog over a serial line to a card that sends some answers twice while frames
// to it are lost. A reply names no request: a copy of an earlier answer that comes while
// the card never got the frame just written looks like that frame's answer. The send may
// report success only for what it could make sure of.
#include "CardDialogFixture.h"

#include "VirtualCardPty.h"
#include "document/uProjectDocument.h"
#include "publish/uDialogSend.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionInfo.h"

#include <QPlainTextEdit>

#include <functional>
#include <iostream>

namespace {

using card_fixture::WaitFor;

class SendDialogRepeatedAnswersTest : public CardDialogTest
{
protected:
    void SetUp() override
    {
        CardDialogTest::SetUp();
        m_line = std::make_unique<VirtualCardPty>(m_lineCard);
        m_lineCard.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
        TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
        c.SetProtocolType(TProtocolType::SerialPort);
        c.SerialPortParameter().SetPortName(m_line->SlavePath());
        // The slowest common rate: the line's settle time leaves the most room between a
        // copy 30 ms late and the next frame when the machine delays the card's thread.
        c.SerialPortParameter().SetBaudRate(9600);
    }

    // Six programs of a temperature read-out each: fourteen files, the screen parameters,
    // the container, six programs and six regions.
    void AddSixPrograms()
    {
        for (int p = 0; p < 6; ++p) {
            if (p > 0)
                m_screen.Programs().Add(m_screen.NewProgram());
            auto region = TRegionFactory::Create(static_cast<int>(TRegionKind::Tempreture), 16, 64);
            region->BaseInfo().SetX(0);
            region->BaseInfo().SetY(0);
            region->BaseInfo().SetWidth(64);
            region->BaseInfo().SetHeight(16);
            m_screen.Programs().GetItem(p).Regions().Add(std::move(region));
        }
    }

    // The user starts the send and waits for its end; the log and whether it failed.
    struct TOutcome
    {
        bool Failed = true;
        QString Log;
    };
    TOutcome Send()
    {
        TDlgSend dialog;
        dialog.SetLedFactory(&m_screen);
        dialog.SetDocument(&m_document);
        dialog.SetTimeoutUnitMs(1000);
        dialog.show();
        EXPECT_TRUE(WaitFor([&] { return dialog.Busy(); }, 2000) || !dialog.isVisible());
        EXPECT_TRUE(WaitFor([&] { return !dialog.Busy(); }, 120000)) << "the send never ended";
        TOutcome outcome{dialog.SendFailed(),
                         dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText()};
        WaitFor([&] { return !dialog.isVisible(); }, 600);
        return outcome;
    }

    // What a card that answers every frame once holds after the send.
    QMap<QString, QByteArray> CleanFiles()
    {
        const TOutcome outcome = Send();
        EXPECT_FALSE(outcome.Failed) << outcome.Log.toStdString();
        const QMap<QString, QByteArray> files = m_lineCard.Files();
        m_lineCard.ClearLog();
        return files;
    }

    VirtualCard m_lineCard;
    std::unique_ptr<VirtualCardPty> m_line;
    TProjectDocument m_document;
};

TEST_F(SendDialogRepeatedAnswersTest, ACopyRightAfterItsAnswerIsNeverTakenForTheAnswerToALostFrame)
{
    ASSERT_TRUE(m_line->IsOpen());
    AddSixPrograms();
    const QMap<QString, QByteArray> expected = CleanFiles();
    ASSERT_EQ(expected.size(), 14);
    // Every fourth answer twice, 30 ms apart; every seventh frame lost on the way.
    m_lineCard.RepeatEveryNthReply(4, 30);
    m_lineCard.LoseEveryNthFrame(7);
    const TOutcome outcome = Send();
    EXPECT_FALSE(outcome.Failed) << outcome.Log.toStdString();
    EXPECT_TRUE(outcome.Log.endsWith(QStringLiteral("发送成功。"))) << outcome.Log.toStdString();
    const QMap<QString, QByteArray> held = m_lineCard.Files();
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(held.value(it.key()), it.value()) << it.key().toStdString() << " is not whole on the card";
}

TEST_F(SendDialogRepeatedAnswersTest, TheScreenParametersCountAsSentOnlyWhenTheCardShowsThemBack)
{
    ASSERT_TRUE(m_line->IsOpen());
    // Four packets of screen parameters. The first packet's answer comes again 400 ms
    // later, past the line's settle time, while the card waits in vain for the second.
    m_screen.MonitorInfo().CommunicationParameter().SetFrameLength(64);
    const QMap<QString, QByteArray> expected = CleanFiles();
    ASSERT_GT(expected.value(QStringLiteral("ALL.SCF")).size(), 2 * 20) << "the file needs several packets";
    const VirtualCard::FrameFate query{true, 0, -1};
    const VirtualCard::FrameFate answeredTwice{true, 0, 400};
    const VirtualCard::FrameFate lost{false, 0, -1};
    m_lineCard.ScriptFrames({query, answeredTwice, lost});
    const TOutcome outcome = Send();
    EXPECT_TRUE(outcome.Failed) << "success told while the card lacks part of the screen parameters\n"
                                << outcome.Log.toStdString();
    EXPECT_TRUE(outcome.Log.contains(QStringLiteral("控制卡存储的屏参文件与发送的不一致。 (ALL.SCF)")))
        << outcome.Log.toStdString();
    EXPECT_FALSE(m_lineCard.RequestCodes().empty() || m_lineCard.RequestCodes().back() != 1)
        << "the send went on past the file the card does not hold";

    // The same card without the lost packet: the file shows back whole.
    m_lineCard.ClearLog();
    m_lineCard.ScriptFrames({query, answeredTwice});
    const TOutcome again = Send();
    EXPECT_FALSE(again.Failed) << again.Log.toStdString();
    EXPECT_EQ(m_lineCard.Files(), expected);
}

TEST_F(SendDialogRepeatedAnswersTest, WithLateCopiesSuccessIsToldOnlyWithTheScreenParametersWhole)
{
    // Every fourth answer again 2.5 s later, every fifth frame lost. A copy that late is
    // no different from a late answer: what it lands on passes for answered. The screen
    // parameters are read back, so a send that reports success holds them whole; the
    // protocol gives no way to check the content's files (the README says so).
    ASSERT_TRUE(m_line->IsOpen());
    AddSixPrograms();
    const QMap<QString, QByteArray> expected = CleanFiles();
    m_lineCard.RepeatEveryNthReply(4, 2500);
    m_lineCard.LoseEveryNthFrame(5);
    const TOutcome outcome = Send();
    if (!outcome.Failed) {
        EXPECT_EQ(m_lineCard.File(QStringLiteral("ALL.SCF")), expected.value(QStringLiteral("ALL.SCF")))
            << outcome.Log.toStdString();
    }
    int whole = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        whole += m_lineCard.File(it.key()) == it.value() ? 1 : 0;
    RecordProperty("whole_files", whole);
    std::cout << "late copies: " << (outcome.Failed ? "failed" : "succeeded") << ", " << whole << " of "
              << expected.size() << " files whole\n";
}

} // namespace
