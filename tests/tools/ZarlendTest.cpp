// The scan-setup wizard as a whole window, against a virtual card on a pseudo-terminal and
// a local server standing in for the main program.
#include "ToolWindows.h"

#include "uModuleInfo7.h"
#include "uModuleInfoA.h"
#include "uScanDownload.h"
#include "config/uScanSetReloadChannel.h"
#include "uWizardImages.h"
#include "uWizardLink.h"
#include "uWizardTexts.h"
#include "uZarlendDlg.h"

#include "VirtualCard.h"
#include "VirtualCardPty.h"
#include "TestDataPaths.h"
#include "language/uLanguageHandler.h"
#include "translation/uCompanionLanguage.h"
#include "TestLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Names of this file stay apart from those of the files it is compiled with.
namespace ZarlendTests {

using namespace ToolWindows;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main program's side of the reload notice: counts requests and notes whether the
// saved pair was complete when each one arrived.
class TReloadServer : public QObject
{
public:
    TReloadServer(QString folder, QString name) : m_folder(std::move(folder)), m_name(std::move(name))
    {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        // On Unix a crashed run can leave its socket file behind, and listen would then fail with
        // the name already in use.
        QLocalServer::removeServer(ServerName());
        // A constructor cannot use the fatal ASSERT, so a failure is recorded and the test goes
        // on.
        EXPECT_TRUE(m_server.listen(ServerName())) << m_server.errorString().toStdString();
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // A request may arrive in several parts, so the bytes are collected until the
                    // closing newline.
                    m_bytes += socket->readAll();
                    if (!m_bytes.endsWith('\n'))
                        return;
                    ++Requests;
                    const QDir dir(m_folder);
                    // Looked at before the answer goes out, so the result describes the folder at
                    // the moment of the notice and not after later writes by the wizard.
                    PairComplete = ReadAll(dir.filePath(m_name + QStringLiteral(".SEF"))).size() == 548
                                   && ReadAll(dir.filePath(m_name + QStringLiteral(".SCF"))).size() == 78;
                    Lines = m_bytes;
                    socket->write(ScanSetReloadChannel::AnswerDone);
                    socket->disconnectFromServer();
                });
            }
        });
    }
    // Built from this process's own id, so the name is the same for the server object and for the
    // wizard under test, and test processes running side by side do not collide.
    static QString ServerName() { return ScanSetReloadChannel::ServerName(QCoreApplication::applicationPid()); }

    int Requests = 0;
    bool PairComplete = false;
    // The bytes are not cleared between requests, so a second notice would make this longer than a
    // single request.
    QByteArray Lines;

private:
    QString m_folder;
    QString m_name;
    QLocalServer m_server;
    QByteArray m_bytes;
};

class ZarlendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.IsOpen());
        // Only the path is set. The folder does not exist yet, and a save has to cope with that.
        m_orvix = QDir(m_home.path()).filePath(QStringLiteral("Orvix"));
    }

    // Opens the wizard on the fixture's temporary folders and connects it to the virtual card. An
    // empty server name means that no main program is to be told. It can be called again in one
    // test after m_dlg is reset.
    void Start(const QString &server = QString(), int tickMs = 2)
    {
        ZarlendDlg::TOptions options{m_home.path(), m_orvix, server};
        m_dlg = std::make_unique<ZarlendDlg>(options);
        // A short tick makes the reply time-out, which is counted in ticks, pass quickly.
        m_dlg->Download().Timer().SetTickInterval(tickMs);
        // Connected before the port is entered, so no frame escapes the count that ClearCardLog
        // relies on.
        QObject::connect(&m_dlg->Link(), &TWizardLink::FrameSent, [this] { ++m_sent; });
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        Type(Find(m_dlg.get(), "cboComPort"), m_pty.SlavePath());
    }

    // A board of 4 x 4 dots, one wiring: seven clicks trace it.
    void WalkToTracing()
    {
        // Six steps forward from step 0: the width is set on step 1 and the rows on step 4. The
        // other pages keep their defaults.
        Click(m_dlg.get(), "btnNext");
        Choose(m_dlg.get(), "cboWidth", QStringLiteral("4"));
        Click(m_dlg.get(), "btnNext");
        Click(m_dlg.get(), "btnNext");
        Click(m_dlg.get(), "btnNext");
        TypeNumber(m_dlg.get(), "spnRows", 4);
        Click(m_dlg.get(), "btnNext");
        Click(m_dlg.get(), "btnNext");
        ASSERT_EQ(m_dlg->Step(), 6);
    }

    void ClickCell(int row, int column)
    {
        QTableWidget *grid = m_dlg->TracingPage()->Grid();
        // Rows and columns are counted from 1 here and from 0 in the table. The rectangle is in
        // viewport coordinates, and the viewport is also the widget that takes the mouse events.
        const QRect cell = grid->visualItemRect(grid->item(row - 1, column - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Traces the board and steps on to the test page, with a clean log at the card.
    void TraceBoard()
    {
        WalkToTracing();
        // Four clicks along the first line give the order of the dots, and three down the first
        // column give the other lines: 4 + 3 = 7.
        for (int c = 1; c <= 4; ++c)
            ClickCell(1, c);
        for (int r = 2; r <= 4; ++r)
            ClickCell(r, 1);
        ASSERT_TRUE(m_dlg->TracingPage()->Tracer().IsComplete());
        Click(m_dlg.get(), "btnNext");
        ASSERT_EQ(m_dlg->Step(), 7);
        ClearCardLog();
    }

    // Forgets what the card has seen, once it has seen every frame sent so far.
    void ClearCardLog()
    {
        // Frames travel through the pseudo-terminal with a delay. Clearing at once would let a
        // late preview land in the new log and shift the expected lists. Log and counter are then
        // reset together, because this comparison needs them equal.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_card.Requests().size() == m_sent; }, kHangMs));
        m_card.ClearLog();
        m_sent = 0;
    }

    // Returns as soon as the save page is open, while the download is still running. Callers wait
    // for the frames or boxes they need.
    void TraceAndDownload()
    {
        TraceBoard();
        Click(m_dlg.get(), "btnTest");
        ASSERT_NE(m_dlg->SavePage(), nullptr);
    }

    // Frames at the card: (command, frame length).
    std::vector<std::pair<int, qsizetype>> Frames() const
    {
        std::vector<std::pair<int, qsizetype>> frames;
        // The 24 bytes are the frame around the payload: 3 for the start marker, 16 for four digit
        // fields, 3 for the end marker and 2 for the checksum.
        for (const auto &request : m_card.Requests())
            frames.emplace_back(request.Code, request.Payload.size() + 24);
        return frames;
    }

    // The card's reply timer counts ticks of the event loop, and the waits here turn it only
    // every few milliseconds, fewer still on a loaded machine: a wait that sits out a reply
    // time-out takes seconds. Every wait ends at its event; the bounds only catch a hang.
    static constexpr int kHangMs = 60000;

    bool WaitForFrames(std::size_t count, int ms = kHangMs)
    {
        // Succeeds with more frames than asked for as well, so tests compare the exact list from
        // Frames afterwards.
        return QTest::qWaitFor([&] { return m_card.Requests().size() >= count; }, ms);
    }

    void Save(const QString &name)
    {
        ModuleInfoA *page = m_dlg->SavePage();
        ASSERT_NE(page, nullptr);
        Type(Find(page, "edtName"), name);
        Click(page, "btnSave");
    }

    // Members are destroyed in reverse order, so the dialog goes before the answerer, the terminal
    // and the card it works with. The terminal holds a reference to the card and must stay
    // declared after it.
    QTemporaryDir m_home;
    QString m_orvix;
    VirtualCard m_card;
    VirtualCardPty m_pty{m_card};
    std::shared_ptr<TScriptedAnswerer> m_answers = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer m_scope{m_answers};
    std::unique_ptr<ZarlendDlg> m_dlg;
    std::size_t m_sent = 0;
};

// A file chunk is its data plus 20 bytes of name and offset plus 24 of framing: the SCF gives 78 +
// 44 = 122.
const std::pair<int, qsizetype> kScf{0, 122};
// The 548-byte SEF goes out in two chunks: 512 + 44 = 556 first, then the remaining 36 + 44 = 80.
const std::pair<int, qsizetype> kSefFirst{10, 556};
const std::pair<int, qsizetype> kSefRest{10, 80};
// A preview carries 10 bytes and neither name nor offset: 10 + 24 = 34.
const std::pair<int, qsizetype> kPreview{60, 34};

TEST_F(ZarlendTest, DownloadsBothFilesInOrderThenSavesAndTellsTheMainProgram)
{
    const QString name = QStringLiteral("户外P10");
    TReloadServer server(m_orvix, name);
    Start(TReloadServer::ServerName());
    TraceAndDownload();
    ASSERT_TRUE(WaitForFrames(4));
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kScf, kSefFirst, kSefRest, kPreview}));
    const std::vector<VirtualCard::Request> requests = m_card.Requests();
    EXPECT_EQ(requests[1].Offset, 0u);
    EXPECT_EQ(requests[2].Offset, 512u);
    EXPECT_EQ(requests[3].Payload.at(3), 9) << "the closing preview";
    // The card puts the file together from its chunks, so equality with the working file also
    // proves offsets and lengths right.
    EXPECT_EQ(m_card.File(QStringLiteral("ALL.SEF")), ReadAll(QDir(m_home.path()).filePath(QStringLiteral("ALL.SEF"))));
    EXPECT_EQ(m_card.File(QStringLiteral("ALL.SCF")), ReadAll(QDir(m_home.path()).filePath(QStringLiteral("ALL.SCF"))));
    EXPECT_EQ(m_card.ProtocolErrors(), 0);

    // From here on the log holds just what follows the first download.
    ClearCardLog();
    Save(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->SavePage() == nullptr; }, kHangMs));
    EXPECT_EQ(server.Requests, 1);
    EXPECT_TRUE(server.PairComplete) << "the notice comes after both files are in place";
    EXPECT_EQ(server.Lines, ScanSetReloadChannel::Request);
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("保存成功！")));
    const QDir orvix(m_orvix);
    EXPECT_EQ(ReadAll(orvix.filePath(name + QStringLiteral(".SEF"))), m_dlg->Images().Sef().Bytes());
    EXPECT_EQ(ReadAll(orvix.filePath(name + QStringLiteral(".SCF"))), m_dlg->Images().Scf());

    // The second download sends the saved pair and no closing preview.
    ASSERT_TRUE(WaitForFrames(4));
    // The wait above ends at the fourth frame. This pause gives an unwanted fifth, such as a
    // closing preview, time to show up.
    QTest::qWait(50);
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kPreview, kScf, kSefFirst, kSefRest}));
    EXPECT_EQ(m_card.File(QStringLiteral("ALL.SEF")), ReadAll(orvix.filePath(name + QStringLiteral(".SEF"))));
    EXPECT_EQ(server.Requests, 1);
}

TEST_F(ZarlendTest, EachChunkWaitsForTheCardsAnswer)
{
    Start();
    TraceBoard();
    // Set after the tracing, so that the previews on the way there are not slowed down.
    m_card.SetReplyDelayMs(400);
    Click(m_dlg.get(), "btnTest");
    ASSERT_TRUE(WaitForFrames(2));
    // 150 ms is well within the 400 ms before the card answers the first SEF chunk, so a third
    // frame now would have been sent without waiting.
    QTest::qWait(150);
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kScf, kSefFirst})) << "nothing before the answer";
    ASSERT_TRUE(WaitForFrames(3));
    EXPECT_EQ(Frames().back(), kSefRest);
}

TEST_F(ZarlendTest, PreviewsDuringTheDownloadNeverReplaceTheAwaitedChunk)
{
    // Ticks of 5 ms instead of 2 stretch the reply time-out, which leaves room for the click on
    // the check box before the SCF is sent again.
    Start(QString(), 5);
    TraceBoard();
    // The card drops its answer to the SCF chunk; meanwhile the operator flips STR on the
    // save page, which sends a preview.
    m_card.DropNextReplies(1);
    Click(m_dlg.get(), "btnTest");
    ASSERT_TRUE(WaitForFrames(1));
    Click(m_dlg->SavePage(), "chkResetStr");
    ASSERT_TRUE(WaitForFrames(6));
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kScf, kPreview, kScf, kSefFirst, kSefRest, kPreview}));
    const auto requests = m_card.Requests();
    // The preview was the last frame sent before the time-out. A re-send that simply repeated the
    // last frame would deliver it instead of the chunk still awaiting its answer.
    EXPECT_EQ(requests[2].Payload, requests[0].Payload) << "the re-send is the SCF chunk";
    EXPECT_EQ(requests[1].Payload.at(3), 9);
    EXPECT_EQ(requests[1].Payload.at(5) & 0x10, 0x10) << "STR positive";
}

TEST_F(ZarlendTest, SilentCardGetsThreeSendsThenTheTimeOut)
{
    Start();
    m_card.SetSilent(true);
    TraceAndDownload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(*m_answers, QStringLiteral("通讯超时!")); }, kHangMs));
    // A silent card still logs what it receives: the first send and two repeats, and no SEF chunk
    // after them.
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kScf, kScf, kScf}));
    EXPECT_FALSE(m_dlg->Download().IsRunning());
    EXPECT_FALSE(m_dlg->Link().IsOpen()) << "an aborted download closes the port";
}

// The wizard is Chinese whole, its boxes and their Qt buttons too, whichever language the
// editor's menu chose: no window of it mixes two languages or two scripts.
TEST_F(ZarlendTest, TheTimeOutBoxIsChineseInEveryLanguageOfTheEditor)
{
    QTemporaryDir user;
    TLanguageHandler editor(ShippedLanguageSettings(user.path()));
    // The global handler is a local object here, so it is taken back at the end of the test before
    // the object goes away.
    TLanguageHandler::SetGlobal(&editor);
    const TCompanionLanguage language;
    m_card.SetSilent(true);
    for (const char16_t *chosen : {u"English", u"繁體中文", u"简体中文"}) {
        const QString name = QString::fromUtf16(chosen);
        SCOPED_TRACE(name.toStdString());
        editor.SelectLanguage(static_cast<int>(editor.LanguageNames().indexOf(name)));
        Start();
        EXPECT_EQ(m_dlg->windowTitle(), QStringLiteral("自动描点软件 V1.1"));
        // The answerer lives through all three runs and keeps its old boxes, so the search below
        // starts after those already recorded.
        const std::size_t before = m_answers->Requests().size();
        TraceAndDownload();
        const QString text = QStringLiteral("通讯超时!");
        // The box of this run, not one of a run before.
        const auto timeOutBox = [&]() -> std::optional<TMessageBoxRequest> {
            const std::vector<TMessageBoxRequest> requests = m_answers->Requests();
            for (std::size_t i = before; i < requests.size(); ++i)
                if (requests[i].Text == text)
                    return requests[i];
            return std::nullopt;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return timeOutBox().has_value(); }, kHangMs))
            << (m_answers->Requests().empty() ? std::string("no box") : m_answers->Requests().back().Text.toStdString());
        EXPECT_EQ(timeOutBox()->Caption, QStringLiteral("通讯提示"));
        // The scripted answerer shows no real window, so a box is built here to see what Qt itself
        // puts on the OK button. It is shown without exec and does not block the test.
        QMessageBox box(QMessageBox::Critical, timeOutBox()->Caption, text, QMessageBox::Ok);
        // The ampersand marks a keyboard shortcut and is no part of the visible word.
        EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("确定"))
            << "is qt6-translations-l10n installed?";
        box.show();
        QCoreApplication::processEvents();
        // Pictures go to the folder named by the environment variable, or else to the temporary
        // folder, where they disappear with the test.
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        box.grab().save((folder.isEmpty() ? user.path() : QString::fromLocal8Bit(folder))
                        + QStringLiteral("/zarlend-time-out-%1.png").arg(name));
        // The card's log and m_sent both carry on into the next run, so they still agree when
        // ClearCardLog compares them.
        m_dlg.reset();
    }
    TLanguageHandler::SetGlobal(nullptr);
}

// The title and the about box name one version, the program's.
TEST_F(ZarlendTest, TitleAndAboutBoxNameOneVersion)
{
    Start();
    EXPECT_TRUE(m_dlg->windowTitle().endsWith(QStringLiteral("V") + WizardTexts::Version()));
    Click(m_dlg.get(), "btnAbout");
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(m_answers->Requests().empty());
    EXPECT_EQ(m_answers->Requests().back().Text, QStringLiteral("Zarlend\n版本 ") + WizardTexts::Version());
    EXPECT_EQ(m_answers->Requests().back().Caption, QStringLiteral("关于 Zarlend"));
}

TEST_F(ZarlendTest, RefusalsStopTheDownload)
{
    // Frames lists what may reach the card before the download stops: an SCF answer without data
    // ends it after one frame, an error on code 10 after the first SEF chunk.
    const struct
    {
        const char *Name;
        int Code;
        QByteArray Result;
        std::vector<std::pair<int, qsizetype>> Frames;
    } cases[] = {
        {"error answer to the SEF", 10, "1", {kScf, kSefFirst}},
        {"answer without data", 0, "", {kScf}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The card outlives the dialog and keeps its settings, so both results return to "0", the
        // good answer, before the case spoils one.
        m_card.SetResultNumber(0, "0");
        m_card.SetResultNumber(10, "0");
        m_card.SetResultNumber(c.Code, c.Result);
        Start();
        TraceAndDownload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(*m_answers, QStringLiteral("接收到错误返回")); }, kHangMs));
        // Leaves time for a re-send or a next chunk, neither of which may follow a refusal.
        QTest::qWait(100);
        EXPECT_EQ(Frames(), c.Frames);
        EXPECT_FALSE(m_dlg->Download().IsRunning());
        m_dlg.reset();
        // A fresh answerer forgets the error box of this case, which would otherwise satisfy the
        // next case at once. It also has to be installed, since the scope object set up the old
        // one.
        m_answers = std::make_shared<TScriptedAnswerer>();
        TMessageBoxes::SetAnswerer(m_answers);
    }
}

TEST_F(ZarlendTest, SavingUnderAnExistingNameAsksFirst)
{
    // Without an argument the wizard saves but tells nobody.
    Start();
    TraceAndDownload();
    const QDir orvix(m_orvix);
    // The old pair has to exist before the save, so the test makes the folder itself.
    QDir().mkpath(m_orvix);
    for (const QString &ext : {QStringLiteral(".SEF"), QStringLiteral(".SCF")}) {
        QFile old(orvix.filePath(QStringLiteral("旧") + ext));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The answer is queued before the click, because the question is asked during the save.
    m_answers->Push(IDNO);
    Save(QStringLiteral("旧"));
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("配置文件已存在，覆盖吗？")));
    EXPECT_NE(m_dlg->SavePage(), nullptr) << "No keeps the page open";
    EXPECT_EQ(ReadAll(orvix.filePath(QStringLiteral("旧.SEF"))), "old");

    m_answers->Push(IDYES);
    // The page kept the name after the No, so another click on the button is enough.
    Click(m_dlg->SavePage(), "btnSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->SavePage() == nullptr; }, kHangMs));
    EXPECT_EQ(ReadAll(orvix.filePath(QStringLiteral("旧.SEF"))).size(), 548);
    EXPECT_EQ(ReadAll(orvix.filePath(QStringLiteral("旧.SCF"))).size(), 78);
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("保存成功！")));
}

TEST_F(ZarlendTest, ASavePageClosedEarlyStartsTheSecondDownloadAfterTheFirst)
{
    Start();
    TraceBoard();
    m_card.SetReplyDelayMs(150);
    Click(m_dlg.get(), "btnTest");
    ASSERT_TRUE(WaitForFrames(1));
    // With answers delayed by 150 ms the SCF is still unanswered when the page closes, so the
    // second download is requested in the middle of the first.
    QTest::keyClick(m_dlg->SavePage(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->SavePage() == nullptr; }, kHangMs));
    // The first download has four frames with its closing preview, and the second has three: 4 + 3
    // = 7. The order shows that they do not mix.
    ASSERT_TRUE(WaitForFrames(7));
    // Longer than two reply delays, so an eighth frame would have arrived by the comparison.
    QTest::qWait(400);
    EXPECT_EQ(Frames(), (std::vector<std::pair<int, qsizetype>>{kScf, kSefFirst, kSefRest, kPreview, kScf, kSefFirst,
                                                                kSefRest}));
}

TEST_F(ZarlendTest, AMainProgramThatDoesNotAnswerIsReported)
{
    // The wizard gets a server name, but this test starts no server under it, so the notice finds
    // nobody.
    Start(TReloadServer::ServerName());
    TraceAndDownload();
    Save(QStringLiteral("无人应答"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dlg->SavePage() == nullptr; }, kHangMs));
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("保存成功！\n主程序没有确认重新载入扫描方式")));
    // The missing confirmation changes the message and not the result: the SEF is in place.
    EXPECT_EQ(ReadAll(QDir(m_orvix).filePath(QStringLiteral("无人应答.SEF"))).size(), 548);
}

TEST_F(ZarlendTest, SaveRefusesEmptyAndUnsafeNames)
{
    Start();
    TraceAndDownload();
    // Typing an empty text clears the field, which removes any name the page may have suggested.
    Save(QString());
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("请输入配置名称！")));
    Save(QStringLiteral("../逃出"));
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("配置名称不能")));
    EXPECT_NE(m_dlg->SavePage(), nullptr);
    // The Orvix folder lies directly in the home folder, so "../" would have put the file here.
    EXPECT_FALSE(QFile::exists(QDir(m_home.path()).filePath(QStringLiteral("逃出.SEF"))));
}

TEST_F(ZarlendTest, BackToTheFirstStepReloadsTheWorkingFiles)
{
    Start();
    Click(m_dlg.get(), "btnNext");
    Choose(m_dlg.get(), "cboWidth", QStringLiteral("8"));
    EXPECT_EQ(m_dlg->Images().Sef().ModuleWidth(), 8);
    Click(m_dlg.get(), "btnBack");
    Click(m_dlg.get(), "btnNext");
    // The home folder holds no SEF because nothing was downloaded, so reloading gives the default
    // width of 32.
    EXPECT_EQ(m_dlg->Images().Sef().ModuleWidth(), 32) << "changes since the last download are dropped";
    EXPECT_EQ(Find<QComboBox>(m_dlg.get(), "cboWidth")->currentText(), QStringLiteral("32"));
}

TEST_F(ZarlendTest, WiringTheTracingCannotUseKeepsTheStep)
{
    Start();
    Click(m_dlg.get(), "btnNext");
    Click(m_dlg.get(), "btnNext");
    Click(m_dlg.get(), "btnNext");
    Click(m_dlg.get(), "btnNext");
    Click(m_dlg.get(), "btnNext");
    ASSERT_EQ(m_dlg->Step(), 5);
    // Drops the frames of the earlier pages, so the first one logged from here on comes from the
    // wiring change.
    ClearCardLog();
    // The rows still have their default of 16. Since 16 % 3 = 1 the step is refused, while 4
    // wirings divide it evenly and let the wizard go on.
    TypeNumber(m_dlg.get(), "spnWiring", 3);
    ASSERT_TRUE(WaitForFrames(1));
    // Byte 3 of a preview tells its kind: 1 here, against 9 for the one that closes a download.
    // Byte 7 carries the wiring count.
    EXPECT_EQ(m_card.Requests().back().Payload.at(3), 1) << "the wiring preview";
    EXPECT_EQ(m_card.Requests().back().Payload.at(7), 3);
    Click(m_dlg.get(), "btnNext");
    EXPECT_EQ(m_dlg->Step(), 5);
    EXPECT_TRUE(Shown(*m_answers, QStringLiteral("每组数据带的行数 16 不是绕线次数 3 的整数倍")));
    TypeNumber(m_dlg.get(), "spnWiring", 4);
    Click(m_dlg.get(), "btnNext");
    EXPECT_EQ(m_dlg->Step(), 6);
}

} // namespace

} // namespace ZarlendTests
