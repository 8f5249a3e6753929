// The send dialog and its job against the virtual card on UDP loopback, on a
// pseudo-terminal and behind the loopback data centre.
#include "CardDialogFixture.h"

#include "VirtualCardDataCentre.h"
#include "VirtualCardPty.h"
#include "document/uProjectDocument.h"
#include "publish/uDialogSend.h"
#include "files/uBinaryFilesManager.h"
#include "uCardSnapshot.h"
#include "uDataCentreLibrary.h"
#include "transports/uGprsHelper.h"
#include "content/uRCFBinaryFile.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionInfo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

namespace {

using card_fixture::WaitFor;

// Runs a real TDlgSend against a virtual card and then checks what the card logged, which files it
// holds and what the dialog shows. The tests set up m_screen and the card's reply, let Send()
// drive the dialog until its job has ended, and read the results from the card and from the dialog
// that Send() hands back. SentFiles() and RequestCodes() read a log that grows with each send, so
// a test that sends more than once to the same card and checks that log clears it in between.
// Tests that must act while the job runs, or measure the dialog, build their own.
class SendDialogTest : public CardDialogTest
{
protected:
    // Shows a send dialog for the screen and waits until its job has ended. The card's
    // time-out is long enough that a loaded machine never makes the job send a frame again.
    std::unique_ptr<TDlgSend> Send(bool autoClose = false)
    {
        // On the heap, because the caller reads the log, the result and the visibility after the
        // dialog has closed itself.
        auto dialog = std::make_unique<TDlgSend>();
        dialog->SetLedFactory(&m_screen);
        dialog->SetDocument(&m_document);
        dialog->SetAutoClose(autoClose);
        dialog->SetTimeoutUnitMs(1000);
        dialog->show();
        // The second half lets through a job so short that Busy() was not seen: by then the dialog
        // has already closed itself. A dialog still on show that has not turned busy within 2 s
        // fails here.
        EXPECT_TRUE(WaitFor([&] { return dialog->Busy(); }, 2000) || !dialog->isVisible());
        EXPECT_TRUE(WaitFor([&] { return !dialog->Busy(); }));
        // A dialog that closes itself does so 200 ms after the end.
        WaitFor([&] { return !dialog->isVisible(); }, 600);
        // The result of the wait above is dropped on purpose: a failed single send stays open and
        // uses up the full 600 ms. Whether the dialog should be gone is for each test to check.
        return dialog;
    }

    // The files of the packets the card saw since its log was cleared.
    QStringList SentFiles() const
    {
        // A file of several packets counts once, at the place of its first packet, so the list
        // also gives the order in which the files went out. Requests without a file name, such as
        // the query, are passed over.
        QStringList names;
        for (const VirtualCard::Request &request : m_card.Requests()) {
            if (!request.FileName.isEmpty() && !names.contains(request.FileName))
                names.append(request.FileName);
        }
        return names;
    }

    // Finds the memo by its object name, so the name in the dialog and the one here have to stay
    // the same.
    static QString Log(const TDlgSend &dialog)
    {
        return dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText();
    }

    // The content's size as the job builds it for this card.
    qint64 ContentSize()
    {
        // Goes the same way as a send: a snapshot of the screen, the model's entry, then the
        // binary file built for upload. The size holds for the screen as it is at the call, so a
        // test that changes the screen's content afterwards needs a new one.
        TCardScreen content = TCardSnapshot::ScreenOf(m_screen);
        TCardModelInfo model;
        m_models->FindModel(QStringLiteral("Dravin"), 1, 0, model);
        return RCFBinaryFile(content, BinaryFilesManager::ForUpload(model)).GetContentSize();
    }

    // The project the screen's changes go to.
    TProjectDocument m_document;
};

// The reference case for the other tests: a plain send with the fixture's settings, checked on the
// card, in the dialog and in the screen's record.
TEST_F(SendDialogTest, AWholeSendReachesTheCardAndClosesTheDialog)
{
    const auto dialog = Send();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->SendFailed());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("数据发送 - 大厅"));
    // Query, screen parameters, display off, clear, the two members, save, display on.
    EXPECT_EQ(m_card.RequestCodes(), (std::vector<int>{54, 0, 50, 20, 4, 4, 21, 50}));
    // Code 50 stands in the list twice, for display off and display on. The payload tells them
    // apart: S1 in the last request means the display was switched on again.
    EXPECT_EQ(m_card.Requests().back().Payload, QByteArray("S1"));
    EXPECT_EQ(m_card.File(QStringLiteral("ALL.SCF")).size(), 78);
    EXPECT_EQ(SentFiles(), (QStringList{QStringLiteral("ALL.SCF"), QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf")}))
        << "a built-in scan set sends no SEF";
    // The card's reply reached the screen, and the build's file names the model.
    EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Serial(), QStringLiteral("12345"));
    EXPECT_EQ(m_screen.CardFileName(), QStringLiteral("ALL.ccf"));
    const QString log = Log(*dialog);
    EXPECT_TRUE(log.contains(QStringLiteral("正在连接控制卡，请稍候...")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("发送成功。")));
}

// Sends the same screen twice, first over the fixture's network link for reference and then over
// the pseudo-terminal, and compares the files of the two cards.
TEST_F(SendDialogTest, OverASerialLineTheCardGetsTheSameFilesAsOverTheNetwork)
{
    Send();
    const QMap<QString, QByteArray> overUdp = m_card.Files();
    ASSERT_EQ(overUdp.size(), 3);

    // A second card, so that its log and files hold nothing of the UDP send. It is declared before
    // the line and therefore outlives it.
    VirtualCard serialCard;
    // The fields as these tests use them: P the model, V the version, D the storage in bytes
    // (1048576 is 1 << 20) and S the serial number.
    serialCard.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
    VirtualCardPty line(serialCard);
    ASSERT_TRUE(line.IsOpen());
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    c.SetProtocolType(TProtocolType::SerialPort);
    c.SerialPortParameter().SetPortName(line.SlavePath());
    c.SerialPortParameter().SetBaudRate(57600);
    const auto dialog = Send();
    EXPECT_FALSE(dialog->SendFailed()) << Log(*dialog).toStdString();
    EXPECT_FALSE(dialog->isVisible());
    // Over a serial line the screen parameters are read back before the content goes.
    EXPECT_EQ(serialCard.RequestCodes(), (std::vector<int>{54, 0, 1, 50, 20, 4, 4, 21, 50}));
    EXPECT_EQ(serialCard.Files(), overUdp) << "the transport changes nothing of the files";
}

// The same comparison as for the serial line, through the loopback data centre. Without its
// library there is nothing to connect to, so the test is skipped, not failed.
TEST_F(SendDialogTest, OverGprsTheCardGetsTheSameFilesAsOverTheNetwork)
{
    if (!GprsHelper2::EnsureLoaded())
        GTEST_SKIP() << "the loopback data-centre library (libgprsdll.so) is not next to the test program";
    Send();
    const QMap<QString, QByteArray> overUdp = m_card.Files();
    ASSERT_EQ(overUdp.size(), 3);

    VirtualCard gprsCard;
    gprsCard.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
    const QString terminal = QStringLiteral("13800138000");
    VirtualCardDataCentre centre(gprsCard, terminal);
    // The terminal number ties the two ends together: the data centre, the modem setting and the
    // screen's device id all get the same one. The port is the one the centre reports.
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    c.SetProtocolType(TProtocolType::Gprs);
    c.GprsParameter().SetModemId(terminal);
    c.GprsParameter().SetIp(QStringLiteral("127.0.0.1"));
    c.GprsParameter().SetPort(centre.Port());
    c.GprsParameter().SetEnableAuth(false);
    m_screen.MonitorInfo().SetDeviceId(terminal);
    const auto dialog = Send();
    EXPECT_FALSE(dialog->SendFailed()) << Log(*dialog).toStdString();
    // The same codes as over UDP: the read-back of the screen parameters, code 1, belongs to the
    // serial line.
    EXPECT_EQ(gprsCard.RequestCodes(), (std::vector<int>{54, 0, 50, 20, 4, 4, 21, 50}));
    EXPECT_EQ(gprsCard.Files(), overUdp) << "the transport changes nothing of the files";
}

// Each case pairs a scan set with a card reply. The codes show how far a refused send came: a
// version too old stops it right after the query, too little storage only after the screen
// parameters have gone.
TEST_F(SendDialogTest, VersionAndCapacityChecks)
{
    // Measured with the built-in scan set, before the user set is added, because the two cases at
    // the limit use the built-in one. They sit one byte apart: size - 1 is refused, size itself is
    // sent.
    const qint64 size = ContentSize();
    struct Case
    {
        const char *name;
        bool userScanSet;
        QByteArray version;
        qint64 storage;
        bool sent;
        // Left empty where the send succeeds: those cases check the last code and the files
        // instead.
        std::vector<int> codes; // of a refused send
        QString text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"old card, user set", true, "2.5", 1 << 20, false, {54}, QStringLiteral("当前产品版本过低，不支持该扫描方式！")},
        {"version 3, user set", true, "3", 1 << 20, true, {}, {}},
        {"no version, user set", true, "", 1 << 20, true, {}, {}},
        {"old card, built-in set", false, "2.5", 1 << 20, true, {}, {}},
        {"one byte too much", false, "3.0", size - 1, false, {54, 0},
         QStringLiteral("发送失败，发送的内容大小超出卡得剩余容量。")},
        {"exactly the capacity", false, "3.0", size, true, {}, {}},
    };
    // clang-format on
    const int userSet = AddUserScanSet(QStringLiteral("wizard"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_card.ClearLog();
        // Set in both directions on every pass, so no case depends on the one before it.
        m_screen.MonitorInfo().SetScanSetIndex(c.userScanSet ? userSet : 0);
        // For the first case this gives "PDravin,V2.5,D1048576,". An empty version leaves the V
        // field out altogether, which stands for a card that does not tell its version; such a
        // card still gets a user scan set.
        QByteArray reply = "PDravin,";
        if (!c.version.isEmpty())
            reply += "V" + c.version + ",";
        reply += "D" + QByteArray::number(c.storage) + ",";
        m_card.SetCardInfoReply(reply);
        const auto dialog = Send();
        EXPECT_EQ(dialog->SendFailed(), !c.sent);
        EXPECT_EQ(dialog->isVisible(), !c.sent) << "a failed single send stays open";
        if (c.sent) {
            EXPECT_EQ(m_card.RequestCodes().back(), 50);
            EXPECT_EQ(SentFiles().contains(QStringLiteral("ALL.SEF")), c.userScanSet);
            if (c.userScanSet) {
                EXPECT_EQ(m_card.File(QStringLiteral("ALL.SEF")).size(), TSefBody::FileSize);
            }
        } else {
            EXPECT_EQ(m_card.RequestCodes(), c.codes);
            EXPECT_TRUE(Log(*dialog).endsWith(c.text)) << Log(*dialog).toStdString();
        }
        // Matters for the refused cases, whose dialog is still open; after a successful send it
        // has closed already.
        dialog->close();
        EXPECT_FALSE(dialog->isVisible()) << "the user closes a dialog whose job ended";
    }
}

// Sends twice over each link, clean and then with every fifth answer garbled. The clean run
// supplies the files, the number of exchanges and the time that the garbled run is measured
// against.
TEST_F(SendDialogTest, ACardThatGarblesEveryFifthAnswerCostsARoundTripForEachNotATimeOut)
{
    // Three programs of a clock each over a larger screen, in small frames: some sixty
    // exchanges, so that a dozen answers come garbled.
    m_screen.MonitorInfo().SetWidth(256);
    m_screen.MonitorInfo().SetHeight(64);
    // The screen already has its first program, so only two are added.
    for (int p = 0; p < 3; ++p) {
        if (p > 0)
            m_screen.Programs().Add(m_screen.NewProgram());
        // The factory takes the height before the width: 64, 256 here for a region 256 wide and 64
        // high.
        auto region = TRegionFactory::Create(static_cast<int>(TRegionKind::Clock), 64, 256);
        region->BaseInfo().SetX(0);
        region->BaseInfo().SetY(0);
        region->BaseInfo().SetWidth(256);
        region->BaseInfo().SetHeight(64);
        m_screen.Programs().GetItem(p).Regions().Add(std::move(region));
    }
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    c.SetFrameLength(256);
    // A garbled answer that waited out its time-out would cost these two seconds each.
    c.SetDelay(2);
    // The delay of 2 set above times the 1000 ms unit that Send() sets. The three belong together:
    // change one and the time limit at the end no longer fits.
    const qint64 timeoutMs = 2000;

    VirtualCard serialCard;
    serialCard.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
    VirtualCardPty line(serialCard);
    ASSERT_TRUE(line.IsOpen());
    // Both entries change the same settings of the screen through c; the card is held by
    // reference, so the counts are read from the card that really got the frames.
    const struct
    {
        const char *name;
        VirtualCard &card;
        std::function<void()> use;
    } links[] = {
        {"UDP", m_card, [&] { c.SetProtocolType(TProtocolType::Udp); }},
        {"serial line", serialCard,
         [&] {
             c.SetProtocolType(TProtocolType::SerialPort);
             c.SerialPortParameter().SetPortName(line.SlavePath());
         }},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.name);
        link.use();
        // Clears the log first, so that the requests counted afterwards are those of this run
        // alone. An interval of 0 means no answer is garbled.
        const auto timedSend = [&](int garbleEvery, qint64 &ms) {
            link.card.ClearLog();
            link.card.GarbleEveryNthReply(garbleEvery);
            QElapsedTimer clock;
            clock.start();
            const auto dialog = Send();
            // Includes the dialog's closing delay. Both runs contain it, so it drops out of the
            // difference taken below.
            ms = clock.elapsed();
            EXPECT_FALSE(dialog->SendFailed()) << Log(*dialog).toStdString();
            return link.card.Files();
        };
        qint64 cleanMs = 0;
        const QMap<QString, QByteArray> clean = timedSend(0, cleanMs);
        // Has to be read before the second run, which clears the log.
        const int exchanges = static_cast<int>(link.card.Requests().size());
        ASSERT_GE(exchanges, 50) << "too few exchanges for a dozen garbled answers";
        qint64 garbledMs = 0;
        EXPECT_TRUE(timedSend(5, garbledMs) == clean) << "the card holds other files";
        // The requests beyond the clean run are the repeated ones. With 60 clean exchanges the
        // garbled run needs 74 requests: the answers to the 5th, 10th and so on up to the 70th are
        // garbled, which is 14, and 60 come whole. The repeats count towards the interval too, so
        // there are more than 60 / 5 = 12 extra.
        const int garbled = static_cast<int>(link.card.Requests().size()) - exchanges;
        EXPECT_GE(garbled, exchanges / 5) << "every garbled answer asked for the frame once more";
        // Each garbled answer is answered by an immediate re-send: the whole run takes
        // about a fifth longer than the clean one, never a time-out for each garble.
        EXPECT_LT(garbledMs - cleanMs, timeoutMs + cleanMs)
            << garbled << " garbled answers; clean " << cleanMs << " ms, garbled " << garbledMs << " ms";
    }
}

TEST_F(SendDialogTest, ACardThatStopsAnsweringMidUploadEndsInFailureNamingTheFile)
{
    // The query, the screen parameters, display off and clear are answered; then nothing.
    std::vector<VirtualCard::FrameFate> fates(4);
    // Adds 36 lost frames to the four answered ones, enough to outlast the job's repeats, so the
    // card does not come back to life during the send.
    fates.resize(40, VirtualCard::FrameFate{false, 0});
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "single");
        m_card.ClearLog();
        m_card.ScriptFrames(fates);
        const auto dialog = Send(batch);
        EXPECT_TRUE(dialog->SendFailed());
        EXPECT_EQ(dialog->isVisible(), !batch) << "only a batch send closes itself after a failure";
        const QString log = Log(*dialog);
        EXPECT_TRUE(log.contains(QStringLiteral("发送失败，错误原因：")));
        EXPECT_TRUE(log.contains(QStringLiteral("(ALL.ccf)"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("关闭显示"))) << "the log says the display stays off";
        // Frames lost on the way do not show in the card's log, so just the four answered requests
        // stand there. No display on follows them, which is why the log has to tell the user that
        // the display is off.
        EXPECT_EQ(m_card.RequestCodes(), (std::vector<int>{54, 0, 50, 20}));
    }
}

// First sends with each model both recorded and answered, which gives four reference sets of
// files, then runs the twelve pairs in which the two differ. The files must match the set of the
// model that answered.
TEST_F(SendDialogTest, TheFilesFollowTheModelThatAnsweredNotTheOneRecorded)
{
    // A temperature region: pixel words whose form differs between the models ("Z7" packs
    // them high byte first, "Lumet" writes them big-endian) and that do not follow the clock.
    auto region = TRegionFactory::Create(static_cast<int>(TRegionKind::Tempreture), 16, 64);
    region->BaseInfo().SetX(0);
    region->BaseInfo().SetY(0);
    region->BaseInfo().SetWidth(64);
    region->BaseInfo().SetHeight(16);
    m_screen.Programs().GetItem(0).Regions().Add(std::move(region));
    const QStringList models = {QStringLiteral("Dravin"), QStringLiteral("Z7"), QStringLiteral("Corvel"),
                                QStringLiteral("Lumet")};
    // Puts one model into the screen's record and the other into the card's reply, sends, and
    // returns the files the card holds.
    const auto sendAs = [&](const QString &recorded, const QString &answered) {
        m_card.ClearLog();
        m_screen.MonitorInfo().ControlCardInfo().SetModel(recorded);
        m_card.SetCardInfoReply(QStringLiteral("P%1,V3.0,D1048576,S12345,").arg(answered).toLatin1());
        // Comes after the record is set and right before the send, so that the flag checked below
        // shows only what the send itself changed.
        m_document.SetModified(false);
        const auto dialog = Send();
        EXPECT_FALSE(dialog->SendFailed()) << Log(*dialog).toStdString();
        EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Model(), answered) << "the card's answer is recorded";
        EXPECT_EQ(m_document.Modified(), recorded != answered) << "another model is a change of the project";
        return m_card.Files();
    };
    // What each model gets when the screen already records it.
    QMap<QString, QMap<QString, QByteArray>> expected;
    for (const QString &model : models)
        expected[model] = sendAs(model, model);
    ASSERT_EQ(expected[models[0]].size(), 4) << "screen parameters, container, program and region";
    // Without a difference between the models the comparisons below would prove little: files
    // built for the wrong model would pass as well.
    EXPECT_NE(expected[QStringLiteral("Z7")], expected[QStringLiteral("Dravin")]) << "the words are packed otherwise";
    EXPECT_NE(expected[QStringLiteral("Lumet")], expected[QStringLiteral("Dravin")]) << "the words are written otherwise";
    for (const QString &recorded : models) {
        for (const QString &answered : models) {
            if (recorded == answered)
                continue;
            SCOPED_TRACE(QString(recorded + QStringLiteral(" recorded, ") + answered + QStringLiteral(" answered")).toStdString());
            // With Z7 recorded and Lumet answered, for example, the card must hold the files of
            // the send in which Lumet stood on both sides.
            EXPECT_EQ(sendAs(recorded, answered), expected[answered]);
        }
    }
}

// A first send as Z7 gives the files to compare with. Then the card names a model that is not in
// the table, and at last the known one in lower case.
TEST_F(SendDialogTest, ACardOfAModelTheTableDoesNotKnowLeavesTheScreensModel)
{
    m_screen.MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Z7"));
    m_card.SetCardInfoReply("PZ7,V3.0,D1048576,S12345,");
    Send();
    const QMap<QString, QByteArray> asZ7 = m_card.Files();
    m_card.ClearLog();
    // Drops the codes of the first send, so that scUnknownCardModel below can only come from the
    // second.
    m_editor->Clear();
    m_card.SetCardInfoReply("PX9,V3.0,D1048576,S54321,");
    const auto dialog = Send();
    EXPECT_FALSE(dialog->SendFailed()) << Log(*dialog).toStdString();
    EXPECT_TRUE(Log(*dialog).contains(QStringLiteral("控制卡型号未知，显示屏的设置保持不变。 (X9)"))) << Log(*dialog).toStdString();
    EXPECT_EQ(m_card.Files(), asZ7) << "built for the screen's own model";
    // A reference to the screen's own record, not a copy: the check after the third send reads
    // what that send wrote.
    const TControlCardInfo &record = m_screen.MonitorInfo().ControlCardInfo();
    EXPECT_EQ(record.Model(), QStringLiteral("Z7"));
    EXPECT_EQ(record.Serial(), QStringLiteral("54321")) << "the rest of the answer is taken";
    // Lets events that are still queued be handled before the editor's codes are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_editor->StatusCodes().contains(scUnknownCardModel));

    // A model named in other letter case is the table's model, spelt as the table spells it.
    m_card.ClearLog();
    // The record must read Z7 afterwards. Taking over the reply's spelling would leave z7 there
    // and fail the check.
    m_card.SetCardInfoReply("Pz7,V3.0,D1048576,S12345,");
    Send();
    EXPECT_EQ(record.Model(), QStringLiteral("Z7"));
    EXPECT_EQ(m_card.Files(), asZ7);
}

// Uses its own dialog because it has to try to close it while the job is still waiting for the
// card. The short unit of 100 ms keeps the three time-outs brief.
TEST_F(SendDialogTest, ASilentCardIsReportedOnceAndTheDialogWaitsForTheJob)
{
    m_card.SetSilent(true);
    TDlgSend dialog;
    dialog.SetLedFactory(&m_screen);
    dialog.SetTimeoutUnitMs(100);
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return dialog.Busy(); }, 2000));
    // Both ways out are tried, the window's close and the Escape key, since a dialog can handle
    // them separately.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "closing is refused while the job runs";
    ASSERT_TRUE(WaitFor([&] { return !dialog.Busy(); }));
    const QStringList lines = Log(dialog).split(QLatin1Char('\n'));
    // The exact count shows that the failure is logged once and not again for each of the three
    // tries; it is the fourth and last line.
    ASSERT_EQ(lines.size(), 4) << Log(dialog).toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("操作失败，请检查串口或网络是否正常。")));
    EXPECT_GT(lines[3].size(), QStringLiteral("操作失败，请检查串口或网络是否正常。").size()) << "the reason follows";
    // Round brackets make this three elements of 54; braces would make a list of 3 and 54. Unlike
    // lost frames, those a silent card receives do appear in its log.
    EXPECT_EQ(m_card.RequestCodes(), std::vector<int>(3, 54)) << "nothing but the query, sent three times";
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
}

// The languages are 1 for simplified Chinese, 2 for traditional Chinese and 3 for English. Each is
// chosen before the dialog is built.
TEST_F(SendDialogTest, ACardThatDoesNotAnswerIsSaidNotToAnswerInEveryLanguage)
{
    m_card.SetSilent(true);
    const struct
    {
        int Language;
        const char16_t *Says;
    } cases[] = {{1, u"控制卡没有应答，请检查连接线、通讯地址和端口"},
                 {2, u"控制卡沒有應答，請檢查連接線、通訊地址和埠"},
                 {3, u"The card did not answer: check the cable, the address and the port"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        UseLanguage(c.Language);
        TDlgSend dialog;
        dialog.SetLedFactory(&m_screen);
        dialog.SetTimeoutUnitMs(50);
        dialog.show();
        ASSERT_TRUE(WaitFor([&] { return dialog.Busy(); }, 2000));
        ASSERT_TRUE(WaitFor([&] { return !dialog.Busy(); }));
        const QString log = Log(dialog);
        EXPECT_TRUE(log.contains(QString::fromUtf16(c.Says))) << log.toStdString();
        // The reason must not speak of authorisation, in whichever language the text came: a card
        // that is merely silent says nothing about that.
        EXPECT_FALSE(log.contains(QStringLiteral("授权")) || log.contains(QStringLiteral("授權"))
                     || log.contains(QStringLiteral("authoris")));
        dialog.close();
    }
}

// A screen the card file cannot hold stops the send with the card file's reason, in the
// language the menu chose, and sends no file.
TEST_F(SendDialogTest, ACardFileErrorIsLoggedInTheChosenLanguage)
{
    m_screen.MonitorInfo().SetWidth(70000);
    // Matches a single Chinese character, which is enough to tell the two Chinese texts from the
    // English one.
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (const int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        m_card.ClearLog();
        const auto dialog = Send();
        EXPECT_TRUE(dialog->SendFailed());
        const QString last = Log(*dialog).split(QLatin1Char('\n')).last();
        // The field's name comes from the language in use, with an empty default. The assertion
        // after it is needed because every string contains the empty one, so a missing entry would
        // let the next check pass.
        const QString field = m_language->GetMessage(QStringLiteral("CardFile.Field.ScreenWidth"), QString());
        ASSERT_FALSE(field.isEmpty());
        EXPECT_TRUE(last.contains(field) && last.contains(QStringLiteral("70000"))) << last.toStdString();
        // Compares two truth values: Chinese characters must be there for languages 1 and 2 and
        // must be absent for 3.
        EXPECT_EQ(last.contains(han), language != 3) << last.toStdString();
        // The query still goes out, but the send ends before the screen parameters, which would be
        // code 0.
        EXPECT_EQ(m_card.RequestCodes(), std::vector<int>{54}) << "nothing is sent";
        dialog->close();
    }
}

// A long reason (a port under a long name that cannot be opened) wraps in the status line:
// the dialog keeps its width, stays on a 1366 px screen and shows the whole line.
TEST_F(SendDialogTest, ALongReasonWrapsAndTheDialogKeepsItsWidth)
{
    QTemporaryDir dir;
    // The long path is what makes the reason too long for one line, as the status text names the
    // port.
    const QString folder = dir.filePath(QStringLiteral("serial-ports-under-a-rather-long-folder-name/and-one-level-more"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString port = folder + QStringLiteral("/ttyUSB-that-no-driver-answers");
    // A device node of a number no driver has (240 is for local use), else a plain file.
    if (::mknod(QFile::encodeName(port).constData(), S_IFCHR | 0600, makedev(240, 200)) != 0) {
        QFile plain(port);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    TCommunicationParameter &c = m_screen.MonitorInfo().CommunicationParameter();
    c.SetProtocolType(TProtocolType::SerialPort);
    c.SerialPortParameter().SetPortName(port);
    for (const int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // Built here and not by Send(), because the width has to be taken between showing the
        // dialog and the end of its job.
        auto dialog = std::make_unique<TDlgSend>();
        dialog->SetLedFactory(&m_screen);
        dialog->SetTimeoutUnitMs(1000);
        dialog->show();
        // Taken before the event loop runs again, while the long reason is not yet in the status
        // line.
        const int width = dialog->width();
        // Opening the port can fail so fast that the busy state is missed; a send that has already
        // failed counts as started too.
        ASSERT_TRUE(WaitFor([&] { return dialog->Busy() || dialog->SendFailed(); }, 5000));
        ASSERT_TRUE(WaitFor([&] { return !dialog->Busy(); }));
        // Lets pending layout work finish, so that the sizes below belong to the long text.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->SendFailed());
        auto *status = dialog->findChild<QLabel *>(QStringLiteral("LabelStatus"));
        EXPECT_TRUE(status->text().contains(port)) << status->text().toStdString();
        EXPECT_EQ(dialog->width(), width) << "the dialog widened for the line";
        EXPECT_LE(dialog->frameGeometry().width(), 1366);
        EXPECT_TRUE(status->wordWrap());
        // heightForWidth() gives the height the wrapped text needs at the label's present width; a
        // smaller label would hide its last lines.
        EXPECT_GE(status->height(), status->heightForWidth(status->width())) << "the line is cut";
        EXPECT_GE(status->height(), 2 * status->fontMetrics().height()) << "a line this long takes two";
        // Maps the label's lower edge into the dialog's coordinates: a label tall enough for its
        // text could still reach past the bottom of the window.
        EXPECT_LE(status->mapTo(dialog.get(), QPoint(0, status->height())).y(), dialog->height())
            << "the dialog cuts the line off";
        card_fixture::SavePicture(*dialog, QStringLiteral("send-long-reason-%1").arg(language));
        dialog->close();
    }
}

// Calls UpdateProgress() directly on a dialog that is not shown, so no send takes part and the
// numbers are fixed.
TEST_F(SendDialogTest, ProgressAndRemainingTime)
{
    TDlgSend dialog;
    dialog.SetLedFactory(&m_screen);
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    auto *progress = dialog.findChild<QLabel *>(QStringLiteral("LabelProgress"));
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("LabelStatus"));
    struct Case
    {
        TProtocolType type;
        int packet, count;
        qint64 remaining;
        int percent;
        QString status;
    };
    m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetBaudRate(57600);
    // The 10 seconds agree with 72000 bytes of 8 bits at 57600 baud: 72000 * 8 / 57600 = 10.
    // Packet 1 of 3 shows as 33 percent, and a remaining amount below zero as 0 seconds, not as a
    // negative time.
    for (const Case &c : {Case{TProtocolType::SerialPort, 1, 3, 72000, 33, QStringLiteral("剩余时间：约10秒")},
                          Case{TProtocolType::SerialPort, 3, 3, -30, 100, QStringLiteral("剩余时间：约0秒")},
                          Case{TProtocolType::Udp, 2, 4, 72000, 50, QStringLiteral("before")}}) {
        m_screen.MonitorInfo().CommunicationParameter().SetProtocolType(c.type);
        // Set again on each pass, because the serial cases overwrite it. Over UDP the text must
        // still be there afterwards, which shows that the label was left alone.
        status->setText(QStringLiteral("before"));
        dialog.UpdateProgress(c.packet, c.count, c.remaining);
        EXPECT_EQ(bar->value(), c.percent);
        EXPECT_EQ(progress->text(), QStringLiteral("进度比例：%1%").arg(c.percent));
        EXPECT_EQ(status->text(), c.status) << "the remaining time only over a serial line";
    }
}

// Saves pictures for a person to look at, in simplified Chinese and in English; the test itself
// checks nothing about them.
TEST_F(SendDialogTest, Pictures)
{
    for (const int language : {1, 3}) {
        UseLanguage(language);
        m_card.ClearLog();
        // The card's answer changes the screen's model and capacity: the log says so.
        m_screen.MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Z7"));
        // Model and capacity are put back on each pass, since the send before has written the
        // card's answer into the record and the log would have no change to tell.
        m_screen.MonitorInfo().ControlCardInfo().SetStorageSize(0);
        const auto dialog = Send();
        // The dialog closes itself after a successful send and has to be shown again for the
        // picture; the progress is then set to 2 of 3 packets.
        dialog->show();
        dialog->UpdateProgress(2, 3, 1000);
        card_fixture::SavePicture(*dialog, QStringLiteral("send-%1").arg(language));
        dialog->close();
    }
}

} // namespace
