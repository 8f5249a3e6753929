// The main window's publishing and card actions against the virtual card on UDP loopback,
// the scan-set corrections and the wizard's reload request through the local server.
#include "MainFormFixture.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"
#include "publish/UsbForm.h"
#include "publish/uDialogNetworkSetting.h"
#include "publish/uDialogSearchCard.h"
#include "publish/uDialogSend.h"
#include "publish/uRegionContentCheck.h"
#include "publish/uSerialPortNames.h"
#include "mainform/uMonitorParamsPanel.h"
#include "screen/uDialogMonitorSetting.h"
#include "regions/uPictureRegionInfo.h"
#include "uProgramInfo.h"
#include "regions/uRegionInfo.h"
#include "regions/uRtfRegion.h"
#include "config/uScanSetReloadChannel.h"
#include "files/uSefBody.h"
#include "regions/uTextRegionInfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace ui_fixture;

// Drives the main window's send, batch send, export, scan-set, wizard and dialog actions, with two
// virtual cards reached through UDP endpoints on 127.0.0.1. Most tests write a sample project
// through Open, select a tree node and trigger an action by its name. They then compare what a
// card recorded with the message boxes, the status bar, the project file and the screens' records.
// A modal dialog holds the triggering call until it closes, so its handler and any box answers
// must be in place before the trigger. Tests that loop over cases clear the card's log and drop
// the window between cases, so that nothing of one case is counted in the next.
class PublishActionsTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // Both cards start with the same answer.
        // ASendChangesTheProjectOnlyWhereTheCardsAnswerChangesTheScreen builds the same string
        // from a model after P and a capacity after D, so this one stands for model Dravin with
        // 1048576 bytes.
        for (VirtualCard *card : {&m_card, &m_secondCard})
            card->SetCardInfoReply("PDravin,V3.0,D1048576,S1,");
        // A send dialog that stays open (a failed single send) would hold the test for ever.
        // The time counts from when the dialog came up, not from the start of the test: on a
        // loaded machine a dialog that just opened must not be taken for one that stayed.
        m_watchdog.setInterval(500);
        // The timer keeps firing while a test is held inside a dialog, because a modal dialog runs
        // its own event loop. Each tick compares the active modal widget with the one seen before,
        // so a stuck dialog is noticed up to about half a second after its limit.
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is up and also when another kind of dialog
            // is on top. A message box over a send dialog therefore restarts the count once the
            // send dialog is active again.
            auto *dialog = qobject_cast<TDlgSend *>(QApplication::activeModalWidget());
            if (dialog != m_watched) {
                m_watched = dialog;
                m_watchedFor.start();
                return;
            }
            // The dialog is tested first because m_watchedFor is started only by a change of
            // dialog. With no dialog seen yet, both pointers are null, the branch above is skipped
            // and the timer must not be read.
            if (dialog && m_watchedFor.elapsed() >= 20000) {
                ADD_FAILURE() << "a send dialog stayed open: "
                              << dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText().toStdString();
                // Rejecting ends the dialog's loop, so the blocked test runs on to its own checks
                // instead of hanging. The log text is taken before this, while the dialog and its
                // child widgets surely exist.
                dialog->reject();
            }
        });
        m_watchdog.start();
    }

    // One program a screen with regions of the given kinds (2 clock, 0 text); every screen
    // talks to the first card, except those listed for the second.
    TMainForm &Open(const std::vector<std::vector<int>> &screens, const std::vector<int> &onSecondCard = {})
    {
        // Each inner list becomes a screen with a single program, so {{2}, {0}} gives two screens,
        // the first with a clock and the second with an empty text region.
        TSampleProject sample;
        for (const std::vector<int> &kinds : screens)
            sample.Regions.push_back({kinds});
        const QString file = ProjectPath(QStringLiteral("publish.qdp"));
        WriteProject(file, sample);
        SetLastProject(file);
        // The project must be written and recorded as the last one before this call, because the
        // loop below expects the window to hold its screens already.
        TMainForm &form = Form();
        form.SetCardTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        for (int i = 0; i < form.Screens().Count(); ++i) {
            // The numbers in onSecondCard are screen indexes from 0: with three screens and {1},
            // only the middle one gets the second endpoint's port.
            const bool second = std::find(onSecondCard.begin(), onSecondCard.end(), i) != onSecondCard.end();
            form.Screens()[i]->MonitorInfo().SetScanSetIndex(0);
            // These settings change the screens in memory only. The file written above does not
            // have them, which is why a later save alters its bytes.
            TCommunicationParameter &c = form.Screens()[i]->MonitorInfo().CommunicationParameter();
            c.SetProtocolType(TProtocolType::Udp);
            c.SetDelay(1);
            c.NetWorkParameter().SetIp(QStringLiteral("127.0.0.1"));
            c.NetWorkParameter().SetPort(second ? m_secondEndpoint.Port() : m_endpoint.Port());
        }
        return form;
    }

    // The cast is unchecked, so the indexes must lead to a region made with kind 0. Open has to
    // run first, since the region is looked up in the current window.
    TTextRegionInfo &TextRegion(int screen, int program, int region)
    {
        return static_cast<TTextRegionInfo &>(*m_form->Screens()[screen]->Programs()[program]->Regions()[region]);
    }

    // Collects the file names of the requests with code 4 in the order they arrived. Only
    // neighbouring repeats are merged, so a file sent in several requests counts once, while the
    // same name sent again after another file counts again. The batch test relies on this to count
    // ALL.ccf once for each screen.
    std::vector<QString> ContentFiles(const VirtualCard &card) const
    {
        std::vector<QString> names;
        for (const VirtualCard::Request &request : card.Requests()) {
            if (request.Code == 4 && (names.empty() || names.back() != request.FileName))
                names.push_back(request.FileName);
        }
        return names;
    }

    // Writes the pair of files that makes up a user scan set, with the same default body whatever
    // the name. Sets written here differ only in name and so in their sorting place, and they take
    // effect only after a reload.
    void WriteUserScanSet(const QString &name)
    {
        const TSefBody body;
        const QString folder = AppPaths::ScanSetFolder() + QLatin1Char('/');
        WriteBytes(folder + name + QStringLiteral(".SEF"), body.Bytes());
        WriteBytes(folder + name + QStringLiteral(".SCF"), body.NewScfImage());
    }

    QTimer m_watchdog;
    // Becomes null by itself when the dialog is destroyed. A later dialog that happens to get the
    // same address is therefore still taken as a new one, with a fresh time limit.
    QPointer<TDlgSend> m_watched;
    QElapsedTimer m_watchedFor;
    VirtualCard m_card;
    // Declared after the card it is built on: members are constructed in this order and destroyed
    // in reverse, so the card exists for as long as its endpoint does. The second pair follows the
    // same order.
    VirtualCardUdp m_endpoint{m_card};
    VirtualCard m_secondCard;
    VirtualCardUdp m_secondEndpoint{m_secondCard};
};

TEST_F(PublishActionsTest, TheContentCheckDecidesWhatIsSent)
{
    struct Case
    {
        const char *name;
        std::vector<int> kinds;
        // Queued for the message boxes before the action is triggered. A case that expects no
        // question leaves the list empty.
        std::vector<int> answers;
        QString box;
        std::vector<QString> sent; // region files uploaded, empty when nothing was sent
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"only an empty text", {0}, {}, QStringLiteral("当前节目所有区域都为空！无法进行操作！"), {}},
        {"no region at all", {}, {}, QStringLiteral("当前节目无区域！无法进行操作！"), {}},
        {"a clock and an empty text, answered no", {2, 0}, {IDNO}, QStringLiteral("检测到空的字幕或图文区域，继续操作吗？"), {}},
        {"a clock and an empty text, answered yes", {2, 0}, {IDYES}, QStringLiteral("检测到空的字幕或图文区域，继续操作吗？"),
         {QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf"), QStringLiteral("p0_r0.acf")}},
        {"only a clock", {2}, {}, QString(), {QStringLiteral("ALL.ccf"), QStringLiteral("s_p0.pcf"), QStringLiteral("p0_r0.acf")}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_card.ClearLog();
        Open({c.kinds});
        Select(Node(0));
        // Read after Open and before the trigger, so that the comparison at the end shows only
        // what the action itself wrote.
        const QByteArray saved = ReadBytes(ProjectPath(QStringLiteral("publish.qdp")));
        for (int answer : c.answers)
            m_answers->Push(answer);
        const int boxes = BoxCount();
        Trigger("ActionSend");
        // Boxes are counted as a difference because the count runs on over the cases. An empty box
        // text in the table means that none may appear.
        EXPECT_EQ(BoxCount(), boxes + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(BoxTexts().back(), c.box);
        }
        // For the kinds {2, 0} answered yes, the clock at index 0 gives p0_r0.acf and the text at
        // index 1 gives no p0_r1 file. The order of the names is checked as well.
        EXPECT_EQ(ContentFiles(m_card), c.sent) << "an empty region is left out of the content";
        // Both sides are truth values: the file must be unchanged exactly when the case expects
        // nothing to be sent. This covers a question answered no as well as an outright refusal.
        EXPECT_EQ(ReadBytes(ProjectPath(QStringLiteral("publish.qdp"))) == saved, c.sent.empty())
            << "a send saves the project first, a refused one leaves it";
        m_form.reset();
    }
}

TEST_F(PublishActionsTest, ACancelledSaveBeforeASendStillSends)
{
    for (const char *action : {"ActionSend", "ActionBatchSend", "ActionExportToUsb"}) {
        SCOPED_TRACE(action);
        m_card.ClearLog();
        // A project that was never saved: the save asks for a file and the user cancels.
        TMainForm &form = Form(false);
        form.SetCardTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        Trigger("ActionNewProject");
        ASSERT_EQ(form.Screens().Count(), 1);
        Select(Node(0));
        Trigger("ActionAddProgram");
        // The clock gives the program content, so the check for empty regions raises no question
        // and the cancelled save is the only thing in the action's way.
        Trigger("ActionAddClock");
        TCommunicationParameter &c = form.Screens()[0]->MonitorInfo().CommunicationParameter();
        c.SetProtocolType(TProtocolType::Udp);
        c.SetDelay(1);
        c.NetWorkParameter().SetIp(QStringLiteral("127.0.0.1"));
        c.NetWorkParameter().SetPort(m_endpoint.Port());
        Select(Node(0));
        QString shown;
        // The handler takes any QDialog because the three actions open different classes. It notes
        // the class name first, then lets a running send finish, and closes the dialog only if it
        // has not closed by itself within a second. If no dialog comes up, the name stays empty
        // and the check below fails.
        OnModal<QDialog>([&](QDialog &dialog) {
            shown = QString::fromLatin1(dialog.metaObject()->className());
            if (auto *send = qobject_cast<TDlgSend *>(&dialog))
                WaitFor([&] { return !send->Busy(); }, 20000);
            if (!WaitFor([&] { return !dialog.isVisible(); }, 1000))
                dialog.reject();
        });
        Trigger(action);
        EXPECT_EQ(form.ProjectFileName(), form.NewProjectName()) << "the save was cancelled";
        EXPECT_EQ(shown, QString::fromLatin1(std::string_view(action) == "ActionExportToUsb" ? "TDlgUsbForm" : "TDlgSend"));
        // An export writes to a drive and not to the card, so the card's log says nothing about
        // it.
        if (std::string_view(action) != "ActionExportToUsb") {
            EXPECT_FALSE(ContentFiles(m_card).empty()) << "the card got the content";
        }
        m_form.reset();
        // Delivers events still queued after the window is gone, so that they do not reach the
        // next round.
        QCoreApplication::processEvents();
    }
}

TEST_F(PublishActionsTest, AFilledTextRegionCountsAsContent)
{
    // The font name inside the font table and a bare paragraph mark are not text, so this document
    // is empty although it contains the letters "Arial".
    EXPECT_TRUE(RegionContentCheck::IsRtfEmpty(QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\par }")));
    EXPECT_FALSE(RegionContentCheck::IsRtfEmpty(QByteArrayLiteral("{\\rtf1\\ansi hello}")));
    TMainForm &form = Open({{0, 0}});
    Select(Node(0));
    TextRegion(0, 0, 1).SetRtf(QStringLiteral("{\\rtf1\\ansi hello}"));
    int content = 0;
    // The return value counts the empty regions and the argument receives the number with content.
    // With one region filled out of two, both are 1.
    EXPECT_EQ(form.MarkEmptyRegions(content), 1);
    EXPECT_EQ(content, 1);
    EXPECT_TRUE(TextRegion(0, 0, 0).IsEmpty());
    EXPECT_FALSE(TextRegion(0, 0, 1).IsEmpty());
    // Filled in later, the next check counts it.
    TextRegion(0, 0, 0).SetRtf(QStringLiteral("{\\rtf1\\ansi \\u20320?\\u22909?}"));
    // The region marked empty by the first call is judged afresh here, so the mark must not
    // outlive the text it was based on.
    EXPECT_EQ(form.MarkEmptyRegions(content), 0);
    EXPECT_FALSE(TextRegion(0, 0, 0).IsEmpty());
}

TEST_F(PublishActionsTest, PictureRegionsAreJudgedByTheirItems)
{
    // The items below name their documents without a folder, so the files have to lie in the
    // project folder to be found.
    const QString folder = AppPaths::ProjectFolder() + QLatin1Char('/');
    WriteBytes(folder + QStringLiteral("blank.rtf"), QByteArrayLiteral("{\\rtf1\\ansi \\par\\par }"));
    WriteBytes(folder + QStringLiteral("words.rtf"), QByteArrayLiteral("{\\rtf1\\ansi some words}"));
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, QString>> items;
        bool empty;
    };
    // A region stays empty until one item counts. Documents are judged by their text, and one that
    // cannot be read adds nothing. A picture counts by its kind alone: x.png is never written, yet
    // it makes its region non-empty.
    const std::vector<Case> cases = {
        {"no item", {}, true},
        {"a blank document", {{rtRtf, QStringLiteral("blank.rtf")}}, true},
        {"a blank and a written document", {{rtRtf, QStringLiteral("blank.rtf")}, {rtRtf, QStringLiteral("words.rtf")}}, false},
        {"a picture item always counts", {{rtRtf, QStringLiteral("blank.rtf")}, {rtPicture, QStringLiteral("x.png")}}, false},
        {"an unreadable document is skipped", {{rtRtf, QStringLiteral("missing.rtf")}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPictureRegionInfo region(64, 256);
        for (const auto &[kind, file] : c.items)
            region.Items().Add(TRtfRegion::Create(kind, &region, file));
        EXPECT_EQ(RegionContentCheck::IsRegionEmpty(region), c.empty);
    }
}

TEST_F(PublishActionsTest, BatchSendListsTheScreensThatFailed)
{
    m_secondCard.SetSilent(true);
    TMainForm &form = Open({{2}, {2}, {2}}, {1});
    Select(Node(0));
    Trigger("ActionBatchSend");
    // Each screen sends three files, ALL.ccf, the program's and the region's, so two screens give
    // 6. The second ALL.ccf is not merged with the first, because other names lie between them.
    EXPECT_EQ(ContentFiles(m_card).size(), 6u) << "the first and the third screen were sent";
    EXPECT_TRUE(ContentFiles(m_secondCard).empty());
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("以下屏幕发送失败：\r\n显示屏2\r\n"));
    // The batch went on after the silent second screen and made each screen current in its turn,
    // so it ends on the last one although the first was selected.
    EXPECT_EQ(form.CurrentScreen(), form.Screens()[2]);

    // A screen without content stops the whole batch before anything is sent.
    m_card.ClearLog();
    m_form.reset();
    Open({{2}, {0}});
    Select(Node(0));
    Trigger("ActionBatchSend");
    // The first screen has a clock and could be sent, yet the card saw no request at all. The
    // check of every screen therefore comes before the first contact with a card.
    EXPECT_TRUE(m_card.Requests().empty());
    EXPECT_EQ(BoxTexts().back(), QStringLiteral("当前节目所有区域都为空！无法进行操作！"));
}

TEST_F(PublishActionsTest, ScanSetIndexesFollowDeletionsAdditionsAndReloads)
{
    TMainForm &form = Open({{2}, {2}, {2}, {2}});
    TSystemConfigHandler &config = *TSystemConfigHandler::Global();
    // The sets are added behind the one that is there from the start, ScanSetName1 at index 0, so
    // they take the indexes 1 to 4 and the count becomes 5.
    for (const char *name : {"one", "two", "three", "four"})
        ASSERT_TRUE(config.SaveScanSet(TScanSetInfo(QLatin1String(name), 4, 16, 8, 0, 0, 1, false), -1,
                                       TSystemConfigHandler::ssaAdd));
    ASSERT_EQ(config.ScanSetCount(), 5);
    for (int i = 0; i < 4; ++i)
        form.Screens()[i]->MonitorInfo().SetScanSetIndex(i + 1);
    // Deleting set 2 of five: its screen goes to 0, those above move down with their sets.
    ASSERT_TRUE(config.SaveScanSet(config.ScanSet(2), 2, TSystemConfigHandler::ssaDelete));
    // Returns the stored index together with the name of the set it leads to. An index that was
    // left unmoved would show up as a wrong name.
    const auto indexes = [&] {
        std::vector<std::pair<int, QString>> result;
        for (const auto &screen : form.Screens().Items())
            result.emplace_back(screen->MonitorInfo().ScanSetIndex(), screen->MonitorInfo().ScanSet().Name);
        return result;
    };
    using Expected = std::vector<std::pair<int, QString>>;
    // The screens held 1, 2, 3 and 4. With set 2 gone, the second falls back to 0, and the third
    // and fourth move from 3 to 2 and from 4 to 3, keeping the names they had.
    EXPECT_EQ(indexes(), (Expected{{1, QStringLiteral("one")},
                                   {0, QStringLiteral("ScanSetName1")},
                                   {2, QStringLiteral("three")},
                                   {3, QStringLiteral("four")}}));

    // User sets: a reload numbers them by name; a new one sorting first moves none.
    WriteUserScanSet(QStringLiteral("m_set"));
    WriteUserScanSet(QStringLiteral("z_set"));
    config.LoadUserScanSets();
    // Four sets from configs.xml are left at 0 to 3, so the user sets start at 4: m_set is 4 and
    // z_set is 5.
    form.Screens()[0]->MonitorInfo().SetScanSetIndex(4);
    form.Screens()[1]->MonitorInfo().SetScanSetIndex(5);
    ASSERT_EQ(form.Screens()[1]->MonitorInfo().ScanSet().Name, QStringLiteral("z_set"));
    WriteUserScanSet(QStringLiteral("a_set"));
    // With a_set sorting first, the user sets become a_set 4, m_set 5 and z_set 6. The window has
    // to find each screen's set again by name, as an index kept at 4 would now mean a_set.
    form.ReloadUserScanSets();
    EXPECT_EQ(form.Screens()[0]->MonitorInfo().ScanSet().Name, QStringLiteral("m_set"));
    EXPECT_EQ(form.Screens()[0]->MonitorInfo().ScanSetIndex(), 5);
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().ScanSet().Name, QStringLiteral("z_set"));
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().ScanSetIndex(), 6);

    // Adding a configs.xml set puts it in front of the user sets; their screens follow.
    ASSERT_TRUE(config.SaveScanSet(TScanSetInfo(QStringLiteral("five"), 4, 16, 8, 0, 0, 1, false), -1,
                                   TSystemConfigHandler::ssaAdd));
    // The new set takes index 4, so the user sets start at 5 and m_set moves from 5 to 6. The
    // third screen's set at index 2 lies before the insertion and does not move.
    EXPECT_EQ(form.Screens()[0]->MonitorInfo().ScanSetIndex(), 6);
    EXPECT_EQ(form.Screens()[0]->MonitorInfo().ScanSet().Name, QStringLiteral("m_set"));
    EXPECT_EQ(form.Screens()[2]->MonitorInfo().ScanSet().Name, QStringLiteral("three")) << "configs.xml sets stay";
}

TEST_F(PublishActionsTest, TheWizardStartsWithTheServerNameAndAsksForAReload)
{
    TMainForm &form = Open({{2}, {2}});
    // A stand-in wizard that records the arguments it was given, one a line.
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("arguments.txt"));
    const QString program = bin.filePath(QStringLiteral("Zarlend"));
    WriteBytes(program, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(record).toUtf8());
    // A file written by WriteBytes is plain data, so without the execute permission the script
    // could not be started as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form.SetWizardProgram(program);
    Trigger("ActionConfigOrvixSet");
    // The script runs as a process of its own, so its output has to be waited for. The shell
    // creates the file before anything is written to it, hence the test for content rather than
    // for existence.
    ASSERT_TRUE(WaitFor([&] { return !ReadBytes(record).isEmpty(); }, 5000));
    const QString server = form.ScanSetServerName();
    EXPECT_EQ(QString::fromUtf8(ReadBytes(record)), server + QLatin1Char('\n')) << "one argument, the server's name";
    EXPECT_TRUE(ScanSetReloadChannel::IsServerName(server));
    // The server's name is also the path of its socket file, so the file permissions tell who may
    // connect.
    const QFileInfo socket(server);
    EXPECT_FALSE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
        << "only this user reaches the server";

    // Screens on user sets keep their sets when the wizard's new set sorts first.
    WriteUserScanSet(QStringLiteral("m_set"));
    TSystemConfigHandler::Global()->LoadUserScanSets();
    const int start = TSystemConfigHandler::Global()->UserScanSetStart();
    // The second screen is put on m_set, at this point the first user set. The file written next
    // is not loaded here, so only a reload asked for through the server can bring it in.
    form.Screens()[1]->MonitorInfo().SetScanSetIndex(start);
    WriteUserScanSet(QStringLiteral("a_set"));
    // Opens a new connection for each request and collects the answer piece by piece until a
    // newline arrives, the server hangs up or three seconds pass. A request without an answer thus
    // gives an empty array.
    const auto ask = [&](const QByteArray &request) {
        QLocalSocket client;
        client.connectToServer(server);
        EXPECT_TRUE(WaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 3000));
        client.write(request);
        client.flush();
        QByteArray answer;
        WaitFor(
            [&] {
                answer += client.readAll();
                return answer.contains('\n') || client.state() == QLocalSocket::UnconnectedState;
            },
            3000);
        return answer;
    };
    // Has to come before the real request: a_set is already on disk, so a wrongly accepted request
    // would move the screen's index away from start.
    EXPECT_EQ(ask("SOMETHING ELSE\n"), QByteArray()) << "an unknown request is not answered";
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().ScanSetIndex(), start) << "and reloads nothing";
    EXPECT_EQ(ask(ScanSetReloadChannel::Request), QByteArray(ScanSetReloadChannel::AnswerDone));
    // Checked without any further wait, so the reload must be complete by the time the server
    // sends its answer.
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().ScanSet().Name, QStringLiteral("m_set"));
    EXPECT_EQ(form.Screens()[1]->MonitorInfo().ScanSetIndex(), start + 1);
    EXPECT_EQ(TSystemConfigHandler::Global()->ScanSet(start).Name, QStringLiteral("a_set"));
}

TEST_F(PublishActionsTest, TheServerListensFromTheWizardsStartAndClearsSocketsOfEndedRuns)
{
    TMainForm &form = Open({{2}});
    EXPECT_TRUE(form.ScanSetServerName().isEmpty()) << "no server before the wizard is wanted";

    // What killed runs leave: a socket each, named after a process that no longer runs.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const auto inFolder = [&](const QString &name) { return QDir(folder).filePath(name); };
    // Binding creates the socket file and closing the descriptor does not remove it. The lambda
    // has to return nothing because the ASSERT macros leave it with a plain return, and such a
    // failure ends only the lambda, not the test.
    const auto leaveSocket = [&](const QString &name) {
        const QByteArray path = QFile::encodeName(inFolder(name));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that at least one zero byte of the cleared structure remains behind
        // the path as its end.
        ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0) << path.constData();
        ::close(fd); // a process that ends without closing its server leaves the socket
    };
    const QString prefix = QLatin1String(ScanSetReloadChannel::NamePrefix);
    // Process ids above the largest the system gives never run.
    const QString ended = prefix + QStringLiteral("99999999");
    const QString endedToo = prefix + QStringLiteral("99999998");
    // The parent of this process is certainly running and is not the window's own process. Its
    // socket could be in use and must be left alone.
    const QString running = prefix + QString::number(::getppid());
    const QString notANumber = prefix + QStringLiteral("12ab");
    // The number alone would mark this one as left over, but it is a regular file. Only real
    // sockets of ended processes may be removed.
    const QString notASocket = prefix + QStringLiteral("99999997");
    for (const QString &name : {ended, endedToo, running, notANumber})
        leaveSocket(name);
    WriteBytes(inFolder(notASocket), "a file of some other kind");

    QTemporaryDir bin;
    const QString program = bin.filePath(QStringLiteral("Zarlend"));
    WriteBytes(program, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form.SetWizardProgram(program);
    Trigger("ActionConfigOrvixSet");
    const QString server = form.ScanSetServerName();
    ASSERT_FALSE(server.isEmpty());
    QLocalSocket client;
    client.connectToServer(server);
    EXPECT_TRUE(client.waitForConnected(3000)) << "the wizard can reach the window";

    EXPECT_FALSE(QFileInfo::exists(inFolder(ended)));
    EXPECT_FALSE(QFileInfo::exists(inFolder(endedToo)));
    for (const QString &name : {running, notANumber, notASocket})
        EXPECT_TRUE(QFileInfo::exists(inFolder(name))) << name.toStdString();
    Trigger("ActionConfigOrvixSet");
    EXPECT_EQ(form.ScanSetServerName(), server) << "one server for every start of the wizard";
    // The window rightly leaves these three in place, so the test removes what it made itself.
    for (const QString &name : {running, notANumber, notASocket})
        QFile::remove(inFolder(name));
}

TEST_F(PublishActionsTest, ParameterDialogsFromTheMainWindow)
{
    TMainForm &form = Open({{2}});
    Select(Node(0));
    // F3: the screen-parameter dialog, captioned with the screen's number.
    QString caption;
    OnModal<TdlgMonitorSetting>([&](TdlgMonitorSetting &dialog) {
        caption = dialog.windowTitle();
        dialog.findChild<QSpinBox *>(QStringLiteral("edtMonitorWidth"))->setValue(128);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    Trigger("ActionModifyMonitorParams");
    // Screen ids count from 0 and the caption from 1, so the screen with id 0 appears as 显示屏1.
    EXPECT_EQ(caption, QStringLiteral("屏幕参数 - 显示屏%1").arg(form.CurrentScreen()->Id() + 1));
    EXPECT_EQ(form.CurrentScreen()->MonitorInfo().Width(), 128);

    // The card search finds nothing; "自定义" opens the communication setting.
    TSerialPortNames::SetSource([] { return QStringList(); });
    bool networkShown = false;
    // The two dialogs are nested. The inner handler is registered from within the outer one and
    // before the click, because the click does not return until the communication dialog has
    // closed.
    OnModal<TDlgSearchCard>([&](TDlgSearchCard &search) {
        WaitFor([&] { return search.CurrentPage() == QStringLiteral("failPage"); }, 3000);
        OnModal<TDlgNetworkSetting>([&](TDlgNetworkSetting &network) {
            networkShown = true;
            network.reject();
        });
        QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("btnManualSetting")), Qt::LeftButton);
    });
    Trigger("ActionSearchCard");
    // The port source is set through a static call and would outlast this test, so the replacement
    // is taken out again.
    TSerialPortNames::SetSource({});
    EXPECT_TRUE(networkShown);
}

TEST_F(PublishActionsTest, StatusCodesPostedFromAWorkerShowTheirTextsInTheirColours)
{
    TMainForm &form = Open({{2}});
    auto *panel = form.findChild<QLabel *>(QStringLiteral("StatusPanel"));
    ASSERT_NE(panel, nullptr);
    const QRgb black = 0x000000, blue = 0x0000FF, red = 0xFF0000;
    // The order of the rows matters. Code 12 expects the text that code 7 left in the row before
    // it, and code 0 comes last to show that the text is cleared and the colour returns to black.
    const struct
    {
        int code;
        QString text;
        QRgb colour;
    } cases[] = {
        {1, QStringLiteral("正在连接控制卡，请稍候..."), blue},
        {2, QStringLiteral("通讯测试成功！"), blue},
        {3, QStringLiteral("通讯测试失败！"), red},
        {5, QStringLiteral("操作失败，请检查串口或网络是否正常。"), red},
        {7, QStringLiteral("关屏成功！"), blue},
        {12, QStringLiteral("关屏成功！"), blue}, // a code without a text changes nothing
        {16, QStringLiteral("参数回读成功。"), blue},
        {18, QStringLiteral("连接集群服务器失败。"), blue},
        {0, QString(), black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Posted the way the dialogs' workers post it: from another thread, never run at once.
        std::unique_ptr<QThread> poster(QThread::create([&] { TSystemConfigHandler::PostStatus(c.code); }));
        poster->start();
        // Waiting for the thread makes sure the status has been posted before the events are
        // processed. Otherwise the label could be read too early.
        poster->wait();
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->text(), c.text);
        // The mask drops the alpha byte: opaque blue is 0xFF0000FF and becomes 0x0000FF, the form
        // used in the table.
        EXPECT_EQ(panel->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.colour);
    }
}

TEST_F(PublishActionsTest, ASendChangesTheProjectOnlyWhereTheCardsAnswerChangesTheScreen)
{
    const QString file = ProjectPath(QStringLiteral("publish.qdp"));
    const QRgb blue = 0x0000FF, red = 0xFF0000;
    struct Case
    {
        const char *what;
        QString model;        // the card's answer
        qint64 extraCapacity; // over the screen's own
        bool answers;
        bool changed;
        QStringList status; // the sentences of the status bar after the send
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the card the screen records", QStringLiteral("Dravin"), 0, true, false, {QStringLiteral("发送成功。")}},
        {"another model and capacity", QStringLiteral("Lumet"), 4096, true, true,
         {QStringLiteral("发送成功。"), QStringLiteral("控制卡型号为Lumet，显示屏的控制卡型号已随之更改。"),
          QStringLiteral("控制卡报告的容量为%1字节。")}},
        // What the card reports of its storage is no change of the screen: its record keeps
        // the card-model table's, as it does when the project is read again.
        {"another capacity alone", QStringLiteral("Dravin"), 4096, true, false,
         {QStringLiteral("发送成功。"), QStringLiteral("控制卡报告的容量为%1字节。")}},
        {"no answer", QStringLiteral("Dravin"), 0, false, false, {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_card.ClearLog();
        TMainForm &form = Open({{2}});
        auto *status = form.findChild<QLabel *>(QStringLiteral("StatusPanel"));
        // Taken from the screen's own record, so an extra of 0 makes the card report exactly what
        // the screen already holds.
        const qint64 capacity = form.Screens()[0]->MonitorInfo().ControlCardInfo().StorageSize() + c.extraCapacity;
        m_card.SetCardInfoReply(QStringLiteral("P%1,V3.0,D%2,S1,").arg(c.model).arg(capacity).toLatin1());
        m_card.SetSilent(!c.answers);
        Select(Node(0));
        // The save and send below are key presses on the tree, so the tree needs the focus for
        // them to arrive.
        Tree().setFocus();
        // Saved by the user, then stamped a day old: whatever writes the file shows.
        QTest::keyClick(&Tree(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(form.Modified());
        // A whole day back leaves no doubt: a write during the send would set the present time,
        // whatever the resolution of the file system. The block that follows closes the file
        // before the send begins.
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-1);
        {
            QFile project(file);
            ASSERT_TRUE(project.open(QIODevice::ReadWrite));
            ASSERT_TRUE(project.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QString log;
        QString lastLine;
        OnModal<TDlgSend>([&](TDlgSend &send) {
            // The wait for the start comes first. The dialog may not be busy yet when the handler
            // runs, and the second wait alone would then take that for the end.
            WaitFor([&] { return send.Busy(); }, 5000);
            WaitFor([&] { return !send.Busy(); }, 20000);
            log = send.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText();
            lastLine = log.section(QLatin1Char('\n'), -1);
            // A failed send stays open until the user closes it.
            if (!WaitFor([&] { return !send.isVisible(); }, 1000))
                QTest::keyClick(&send, Qt::Key_Escape);
        });
        QTest::keyClick(&Tree(), Qt::Key_F10);
        EXPECT_EQ(QFileInfo(file).lastModified(), stamp) << "the send wrote the project file";
        EXPECT_EQ(form.Modified(), c.changed);
        EXPECT_EQ(!ContentFiles(m_card).empty(), c.answers);
        QStringList expected = c.status;
        // Only the last sentence has a place for the number, as the capacity comes last in the
        // table. The case without an answer has an empty list, and its extra of 0 keeps this line
        // from touching it.
        if (c.extraCapacity != 0)
            expected.back() = expected.back().arg(capacity);
        // A failed send has no fixed text in the table. The status bar must repeat the last line
        // of the dialog's log instead.
        if (!c.answers)
            expected = QStringList{lastLine};
        const QString shown = expected.join(QString());
        EXPECT_EQ(status->text(), shown) << log.toStdString();
        EXPECT_EQ(status->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.answers ? blue : red);
        // Starts at 1 because the first sentence only reports the success. The ones after it tell
        // what the card's answer revealed, and these must be in the log too.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            EXPECT_TRUE(log.contains(expected[i])) << "the send's log tells of the change";
        }
        EXPECT_EQ(form.PropertyPanel().MonitorParams().txtCardModel->text(), c.model);
        if (c.changed) {
            SavePicture(QStringLiteral("send-outcome-zh.png"));
            // In the language chosen afterwards too.
            SwitchLanguage(QStringLiteral("English"));
            SavePicture(QStringLiteral("send-outcome-en.png"));
            EXPECT_EQ(status->text(), QStringLiteral("Sent. The card is a Lumet: the screen's card model was changed "
                                                     "to it. The card reports a capacity of %1 bytes.")
                                          .arg(capacity));
            // Back to Chinese, in which the table gives the texts of the cases still to come.
            LanguageAction(QStringLiteral("简体中文"))->trigger();
            // What the send announced is what the saved project keeps: opened again, the
            // screen records the card's model, and the next send changes nothing.
            Trigger("ActionSaveProject");
            ASSERT_FALSE(form.Modified()) << status->text().toStdString() << " boxes " << BoxCount();
            TMainForm &again = Form();
            // The time unit belongs to the window, so the one opened here needs it set again.
            again.SetCardTimeoutUnitMs(500);
            EXPECT_EQ(again.Screens()[0]->MonitorInfo().ControlCardInfo().Model(), c.model);
            Select(Node(0));
            OnModal<TDlgSend>([&](TDlgSend &send) {
                WaitFor([&] { return send.Busy(); }, 5000);
                WaitFor([&] { return !send.Busy(); }, 20000);
                EXPECT_FALSE(send.CardChange().Model) << "the model was announced as a change again";
                if (!WaitFor([&] { return !send.isVisible(); }, 1000))
                    QTest::keyClick(&send, Qt::Key_Escape);
            });
            QTest::keyClick(&Tree(), Qt::Key_F10);
            EXPECT_FALSE(again.Modified());
            m_form.reset();
            continue;
        }
        // A project the send did not change is closed without a question.
        const int boxes = BoxCount();
        if (c.changed)
            m_answers->Push(IDNO);
        Trigger("ActionNewProject");
        EXPECT_EQ(BoxCount(), boxes + (c.changed ? 1 : 0));
        m_form.reset();
    }
}

// A picture item whose file is gone leaves its region blank on the card: the send's log
// names the region and the file. While the dialog of a failed send is open, the status bar
// tells of that send, not of the success before it.
TEST_F(PublishActionsTest, ASendNamesMissingPicturesAndTheStatusBarShowsTheSendUnderWay)
{
    TMainForm &form = Open({{1, 2}});
    auto &picture = static_cast<TPictureRegionInfo &>(*form.Screens()[0]->Programs()[0]->Regions()[0]);
    const QString gone = m_home.filePath(QStringLiteral("moved-away/shop-sign.png"));
    picture.Items().Add(TRtfRegion::Create(rtPicture, &picture, gone));
    auto *status = form.findChild<QLabel *>(QStringLiteral("StatusPanel"));
    // Runs one send and calls whileOpen after the sending has ended but before the dialog is
    // closed. What the callback reads from the status bar is therefore what a user sees behind the
    // open dialog.
    const auto send = [&](const std::function<void(TDlgSend &)> &whileOpen) {
        Select(Node(0));
        Tree().setFocus();
        OnModal<TDlgSend>([&](TDlgSend &dialog) {
            WaitFor([&] { return dialog.Busy(); }, 5000);
            WaitFor([&] { return !dialog.Busy(); }, 20000);
            whileOpen(dialog);
            if (!WaitFor([&] { return !dialog.isVisible(); }, 1000))
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        Trigger("ActionSend");
    };
    QString log;
    send([&](TDlgSend &dialog) { log = dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText(); });
    // The two-step fill with several arguments in one arg call puts them in together, so a percent
    // sign in a name or path is not taken for another place to fill.
    EXPECT_TRUE(log.contains(QStringLiteral("节目“%1”区域“%2”的文件“%3”不存在")
                                 .arg(form.Screens()[0]->Programs()[0]->Name(), picture.Name(), gone)))
        << log.toStdString();
    // An assertion, because the rest needs the success text on show: only then can the next send
    // be seen to replace it. Further sentences may follow it, hence the test of the beginning.
    ASSERT_TRUE(status->text().startsWith(QStringLiteral("发送成功。"))) << log.toStdString();

    // The card stops answering: the second send fails and its dialog stays open.
    m_card.SetSilent(true);
    QString shownMeanwhile;
    bool failed = false;
    send([&](TDlgSend &dialog) {
        failed = dialog.SendFailed();
        shownMeanwhile = status->text();
        if (failed)
            SavePicture(QStringLiteral("send-under-way-zh.png"));
    });
    EXPECT_TRUE(failed) << (BoxTexts().empty() ? std::string("no box") : BoxTexts().back().toStdString());
    EXPECT_EQ(shownMeanwhile, QStringLiteral("正在向屏幕“%1”发送…").arg(form.Screens()[0]->MonitorInfo().Name()));
    EXPECT_FALSE(status->text().startsWith(QStringLiteral("发送成功。"))) << "the failure replaces it once the dialog is closed";
}

TEST_F(PublishActionsTest, ExportFromTheMainWindow)
{
    QTemporaryDir stick;
    TMainForm &form = Open({{2}});
    // The temporary folder is offered as the only removable drive, so the export runs without a
    // real stick and its files can be looked up afterwards.
    form.SetDriveLister([&] {
        return std::vector<TRemovableDrives::TDrive>{{stick.path(), QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), {}}};
    });
    Select(Node(0));
    OnModal<TDlgUsbForm>([](TDlgUsbForm &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnExport")), Qt::LeftButton);
        // The export may still be running after the click, so the dialog is rejected only once it
        // says that it can be closed.
        WaitFor([&] { return dialog.Closable(); });
        dialog.reject();
    });
    Trigger("ActionExportToUsb");
    EXPECT_TRUE(QFileInfo::exists(stick.filePath(QStringLiteral("ALL.rcf"))));
    EXPECT_TRUE(QFileInfo::exists(stick.filePath(QStringLiteral("ALL.dcx"))));
}

} // namespace
