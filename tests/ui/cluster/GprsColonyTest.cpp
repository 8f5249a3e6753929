// The GPRS cluster dialog: groups, terminals, the file on closing, and the power, clock and
// status commands against three virtual terminals behind the loopback data centre.
#include "GprsColonyFixture.h"

#include "cluster/uColonyManager.h"
#include "cluster/uDialogColonyAddDevice.h"
#include "cluster/uDialogGprsColonySetting.h"
#include "cluster/uGprsClusterFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "translation/uWidgetTranslators.h"

// Names of this file stay apart from those of the files it is compiled with.
namespace GprsColonyTests {

namespace {

using card_fixture::WaitFor;
using ui_wait::OnModal;

constexpr int kOperation = TColonyManager::ccOperation;
// Filled by the status query, apart from the operation column, which holds the results of
// commands.
constexpr int kOnline = TColonyManager::ccOnline;

TEST_F(GprsColonyTest, PowerGoesToEveryCheckedTerminalInTurn)
{
    WriteTerminals();
    // The silent terminal is the middle one, so the result of the third proves that the command
    // went on after the failure.
    m_terminals[1].SetSilent(true);
    auto dialog = Open();
    ASSERT_EQ(List(*dialog).topLevelItemCount(), 3);
    TickAll(*dialog);
    Run(*dialog, "optOpenScreen");
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"成功"_qs, u"不在线"_qs, u"成功"_qs}));
    for (int i : {0, 2}) {
        ASSERT_EQ(m_terminals[i].Requests().size(), 1u) << i;
        EXPECT_EQ(m_terminals[i].Requests().front().Code, 50);
        EXPECT_EQ(m_terminals[i].Requests().front().Payload, QByteArray("S1"));
    }
    EXPECT_EQ(m_centre.DataRecords(Ids[1]), 3) << "three sends to the silent terminal";
    EXPECT_TRUE(m_answers->Requests().empty());

    // Off and the clock go the same way; an unchecked row is left out.
    m_terminals[1].SetSilent(false);
    // Tick toggles: the first row was ticked by TickAll, so this takes it out of the next command.
    Tick(*dialog, 0);
    Run(*dialog, "optCloseScreen");
    // The first row showed a success before; its empty cell proves that a new command clears old
    // results, also in rows it skips.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{QString(), u"成功"_qs, u"成功"_qs}));
    EXPECT_EQ(m_terminals[1].Requests().back().Payload, QByteArray("S0"));
    Run(*dialog, "optTiming");
    // Setting the clock takes two requests, code 50 and then 52. Earlier power commands are in the
    // same record, so only the last two codes are compared.
    const std::vector<int> clock = {50, 52};
    const auto codes = m_terminals[2].RequestCodes();
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()), clock);
    // The size minus 2 picks the code 50 request of the clock pair; its payload starts with D,
    // where the power commands send S0 or S1.
    EXPECT_TRUE(m_terminals[2].Requests()[codes.size() - 2].Payload.startsWith("D"));
}

TEST_F(GprsColonyTest, NoDataCentreStopsTheCommand)
{
    WriteTerminals();
    // The centre goes away once the first terminal was served.
    m_centre.SetDownAfter([this](const QByteArray &id, const QByteArray &) { return id == Ids[0].toLatin1(); });
    auto dialog = Open();
    TickAll(*dialog);
    Run(*dialog, "optOpenScreen");
    // The second terminal meets the lost connection, and the command ends there with one message
    // box.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{u"成功"_qs, u"连接失败"_qs, QString()}));
    EXPECT_TRUE(m_terminals[2].Requests().empty()) << "the third terminal is not tried";
    EXPECT_EQ(LastBox(), u"无法连接集群服务器。"_qs);
    // Stopping early must bring the dialog back to its resting state, with the controls enabled
    // and the progress panel hidden.
    EXPECT_TRUE(Child<QWidget>(*dialog, "PanelTop")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(*dialog, "PanelProgress")->isVisible());
}

TEST_F(GprsColonyTest, StatusQueryFillsTheRowsOfAnsweringTerminals)
{
    WriteTerminals();
    // All values of this reply are usable, and the width and height reach the row as 128 and 32.
    m_terminals[0].SetGprsStatusReply("PDravin,W128,H32,B-1,t0,A-1,D2048,");
    m_terminals[1].SetGprsStatusReply("PDravin,W100000,H99999,B3,t9999,A0,D4096,"); // sizes and set out of range
    m_terminals[2].SetSilent(true);
    auto dialog = Open();
    TickAll(*dialog);
    // Ticking twice takes the mark off and puts it back, so the second row still takes part in the
    // query.
    Tick(*dialog, 1);
    Tick(*dialog, 1); // checked again
    Run(*dialog, "optQueryStatus");
    EXPECT_EQ(Cells(*dialog, kOnline), (QStringList{u"在线"_qs, u"在线"_qs, u"不在线"_qs}));
    // The query writes to the operation column only for the terminal that failed; those that
    // answered keep it empty.
    EXPECT_EQ(Cells(*dialog, kOperation), (QStringList{QString(), QString(), u"不在线"_qs}));
    // The second row keeps 64 although its reply said 100000. A bad value is dropped by itself, so
    // the capacity of 4096 in the same reply is still taken.
    EXPECT_EQ(Cells(*dialog, TColonyManager::ccWidth), (QStringList{u"128"_qs, u"64"_qs, u"64"_qs}));
    EXPECT_EQ(Cells(*dialog, TColonyManager::ccHeight), (QStringList{u"32"_qs, u"16"_qs, u"16"_qs}));
    EXPECT_EQ(Cells(*dialog, TColonyManager::ccBrightness).first(), u"自动调节亮度"_qs);
    // Read from the dialog's own groups, since the query is not an edit and the scan set and
    // capacity are checked in the data rather than in a cell.
    const TColonyCardInfo *second = dialog->Groups().FindCardById(Ids[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ScanSetIndex, 0) << "a scan-set index from the network is checked first";
    EXPECT_EQ(second->Capcity, 4096);
    EXPECT_FALSE(dialog->Modified()) << "a query is no edit";

    // A reply that does not read counts as no reply; unchecked rows are skipped.
    m_terminals[2].SetSilent(false);
    // The width is not a number, which spoils the whole reply: the row shows offline as if nothing
    // had come.
    m_terminals[2].SetGprsStatusReply("PDravin,Wbig,");
    Tick(*dialog, 0);
    Run(*dialog, "optQueryStatus");
    // The first row was unticked and loses the online mark of the previous query.
    EXPECT_EQ(Cells(*dialog, kOnline), (QStringList{QString(), u"在线"_qs, u"不在线"_qs}));
}

TEST_F(GprsColonyTest, GroupsKeepTheirRules)
{
    // The last list gives the group of each terminal in turn: 1, 2 and 3. The name stored for
    // group 0 is wrong on purpose.
    WriteTerminals({{0, u"x"_qs}, {1, u"南区"_qs}, {2, u"Bus"_qs}, {3, u"北区"_qs}}, {1, 2, 3});
    auto dialog = Open();
    auto *groups = Child<QComboBox>(*dialog, "cmbGroups");
    ASSERT_EQ(groups->count(), 4);
    EXPECT_EQ(groups->itemText(0), u"全部屏幕"_qs) << "group 0 always has its own name";
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 3) << "group 0 shows every terminal";

    // Group 0 cannot be deleted: the button asks nothing and does nothing.
    Click(*dialog, "btnDeleteGroup");
    EXPECT_TRUE(m_answers->Requests().empty());
    EXPECT_EQ(groups->count(), 4);

    // Deleting the last group selects the one before it; its terminal moves to group 0.
    groups->setCurrentIndex(3);
    // Qt reports a choice made by the user separately from setCurrentIndex. Going up to index 2
    // and down again reaches index 3 through the keyboard.
    QTest::keyClick(groups, Qt::Key_Up);
    QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(Cells(*dialog, TColonyManager::ccDeviceId), QStringList{Ids[2]});
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    m_answers->Push(IDYES);
    Click(*dialog, "btnDeleteGroup");
    EXPECT_EQ(groups->count(), 3);
    // Index 3 is gone, so the selection falls back to 2.
    EXPECT_EQ(groups->currentIndex(), 2);
    EXPECT_EQ(dialog->Groups().FindCardById(Ids[2])->GroupId, 0);

    // Delete groups 1 and 2: the next new group takes id 1. A name that differs only in
    // case is refused, and the box asks again.
    for (int i = 0; i < 2; ++i) {
        // Index 1 serves both times, because the next group moves up when one is deleted.
        groups->setCurrentIndex(1);
        m_answers->Push(IDYES);
        Click(*dialog, "btnDeleteGroup");
    }
    ASSERT_EQ(groups->count(), 1);
    // Ids 0 and 2 are in use here, which leaves 1 as a gap for the new group to fill.
    WriteTerminals({{0, u"x"_qs}, {2, u"Bus"_qs}});
    dialog = Open();
    // The earlier pointer belonged to the dialog just replaced and must not be used any more.
    groups = Child<QComboBox>(*dialog, "cmbGroups");
    QStringList typed = {u"bUS"_qs, u"东区"_qs};
    // A std::function, because the handler has to refer to itself: while a name is left it arms
    // itself again for the next input box.
    std::function<void(QInputDialog &)> answer = [&](QInputDialog &box) {
        box.setTextValue(typed.takeFirst());
        box.accept();
        if (!typed.isEmpty())
            OnModal<QInputDialog>(answer);
    };
    OnModal<QInputDialog>(answer);
    Click(*dialog, "btnAddGroup");
    EXPECT_EQ(LastBox(), u"群组名称已存在！"_qs);
    EXPECT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->currentText(), u"东区"_qs);
    // The new group stands last in the list although its id 1 is lower than the 2 before it.
    EXPECT_EQ(dialog->Groups().Groups.last().Id, 1);
    EXPECT_TRUE(dialog->Modified());
}

TEST_F(GprsColonyTest, TerminalEditorTakesWholeDigitIds)
{
    WriteTerminals();
    // The three screens from the start have terminals already; this fourth one is what the editor
    // can offer.
    AddScreen(u"屏4"_qs, 32, 16).MonitorInfo().SetDeviceId(u"4-4"_qs);
    auto dialog = Open();
    // The editor shows twice: an id already used is refused, then a new one is taken.
    QStringList attempts = {Ids[0], u"139a-0\b01"_qs};
    // Handles both showings of the editor. With two attempts left it is the first showing, and
    // with none left after typing it is the second.
    std::function<void(TDlgColonyAddDevice &)> fill = [&](TDlgColonyAddDevice &editor) {
        auto *id = editor.findChild<QLineEdit *>(u"edtDeviceId"_qs);
        id->clear();
        if (attempts.size() == 2) {
            // Of the 40 digits typed, 32 stay in the field.
            QTest::keyClicks(id, QString(40, u'9'));
            EXPECT_EQ(id->text().size(), 32) << "the id field of the data centre holds 32";
            id->clear();
        }
        // The second attempt, key by key: 139 goes in, a and the hyphen are dropped, 0 goes in and
        // Backspace removes it, then 01 makes 13901.
        QTest::keyClicks(id, attempts.takeFirst());
        if (!attempts.isEmpty()) {
            OnModal<TDlgColonyAddDevice>(fill);
        } else {
            // Pasted text that is not digits does not go in.
            QApplication::clipboard()->setText(u"x7"_qs);
            id->paste();
            EXPECT_EQ(id->text(), u"13901"_qs) << "letters dropped, Backspace works";
        }
        // The click comes last: after a refused id the editor shows again, and the handler for
        // that showing must already be waiting.
        QTest::mouseClick(editor.findChild<QPushButton *>(u"btnOK"_qs), Qt::LeftButton);
    };
    OnModal<TDlgColonyAddDevice>(fill);
    Click(*dialog, "btnAddDevice");
    EXPECT_EQ(LastBox(), u"终端ID已存在！"_qs);
    ASSERT_EQ(List(*dialog).topLevelItemCount(), 4);
    const TColonyCardInfo *added = dialog->Groups().FindCardById(u"13901"_qs);
    ASSERT_NE(added, nullptr);
    // Only the id was typed; the name and the width come from the screen, and the port from the
    // data-centre settings.
    EXPECT_EQ(added->Name, u"屏4"_qs);
    EXPECT_EQ(added->Width, 32);
    EXPECT_EQ(added->GprsParameter->Port(), m_centre.Port());

    // Every screen has its terminal now.
    Click(*dialog, "btnAddDevice");
    EXPECT_EQ(LastBox(), u"无屏幕可添加！"_qs);
}

TEST_F(GprsColonyTest, TheFileIsWrittenOnClosingAfterAnEdit)
{
    WriteTerminals();
    // The tests below remove this file while the dialog is open, so that finding it again proves a
    // write on closing.
    const QString file = m_config->ClusterFiles().GroupsFile();
    {
        auto dialog = Open();
        ASSERT_EQ(List(*dialog).topLevelItemCount(), 3);
        ASSERT_TRUE(QFile::remove(file));
        dialog->close();
        EXPECT_FALSE(QFileInfo::exists(file)) << "no edit, no write";
    }
    // The file was removed above and not written again, so the terminals have to be saved anew for
    // the second dialog.
    WriteTerminals();
    auto dialog = Open();
    List(*dialog).topLevelItem(1)->setSelected(true);
    // Deleting a terminal asks first; this is the edit that makes closing write the file.
    m_answers->Push(IDYES);
    Click(*dialog, "btnDeleteDevice");
    EXPECT_EQ(List(*dialog).topLevelItemCount(), 2);
    ASSERT_TRUE(QFile::remove(file));
    // Closing during a command is refused; the file is written when it finally closes.
    m_terminals[0].SetReplyDelayMs(200);
    TickAll(*dialog);
    // Started by plain clicks, so that the test goes on while the first terminal still holds back
    // its answer.
    Click(*dialog, "optOpenScreen");
    Click(*dialog, "btnSendProtocol");
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFileInfo::exists(file));
    // Closing is refused until the command has ended, so the second attempt has to wait for the
    // idle state.
    ASSERT_TRUE(WaitFor([&] { return dialog->Idle(); }));
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    // Reading into fresh groups checks the file itself and not what the dialog had in memory.
    TGprsColonyCardGroupsInfo saved;
    saved.Reload(m_config->ClusterFiles());
    EXPECT_EQ(saved.Cards.size(), 2u);
    EXPECT_EQ(saved.FindCardById(Ids[1]), nullptr);
    EXPECT_EQ(saved.Groups.front().Name, u"全部屏幕"_qs);
}

TEST_F(GprsColonyTest, DestroyingTheDialogDuringACommandStopsIt)
{
    WriteTerminals();
    // Without an answer from the first terminal the command is still waiting when the dialog is
    // destroyed.
    m_terminals[0].SetSilent(true);
    auto dialog = Open();
    TickAll(*dialog);
    Click(*dialog, "optOpenScreen");
    Click(*dialog, "btnSendProtocol");
    EXPECT_FALSE(dialog->Idle());
    dialog.reset();
    // Gives events left in the queue the chance to run, so that a continuation outliving the
    // dialog would show here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_terminals[1].Requests().empty()) << "nothing goes on after the dialog is gone";
}

TEST_F(GprsColonyTest, PopupMenuRunsTheCommandsOfItsRow)
{
    WriteTerminals();
    auto dialog = Open();
    auto *menu = Child<QMenu>(*dialog, "PopupMenuListView");
    QStringList captions;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            captions << action->text();
    // The order counts too: terminal editing first, then the sends, then the commands.
    EXPECT_EQ(captions, (QStringList{u"添加终端"_qs, u"修改终端"_qs, u"删除终端"_qs, u"常规组发送"_qs, u"克隆组发送"_qs,
                                     u"软件开机"_qs, u"软件关机"_qs, u"校时"_qs, u"查询状态"_qs}));
    menu->findChild<QAction *>(u"mnuOpenScreen"_qs)->trigger();
    EXPECT_EQ(LastBox(), u"请选择终端！(使用选择框选择)"_qs) << "nothing is checked";
    // A menu command selects the matching option button as well, so the menu and the panel agree
    // on the command, even when it is refused.
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "optOpenScreen")->isChecked());
}

TEST_F(GprsColonyTest, PicturesInBothLanguages)
{
    RegisterWidgetTranslators(); // the main window does this at start
    WriteTerminals();
    for (const auto &[language, suffix] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        // The language is set before the windows are made, so that they are built with its texts.
        UseLanguage(language);
        auto dialog = Open();
        TickAll(*dialog);
        Run(*dialog, "optQueryStatus");
        card_fixture::SavePicture(*dialog, QStringLiteral("gprs-colony-%1").arg(QLatin1String(suffix)));
        // The editor is built directly with one screen and one group, since only its looks matter
        // here; nothing is added to the groups.
        TDlgColonyAddDevice editor(TColonyScreens::Of(m_project));
        editor.SetScreenNames({u"屏1"_qs}, 0, true);
        editor.SetGroups({u"全部屏幕"_qs}, 0);
        editor.show();
        card_fixture::SavePicture(editor, QStringLiteral("colony-add-device-%1").arg(QLatin1String(suffix)));
    }
}

} // namespace

namespace {

TEST_F(GprsColonyTest, SettingsGoToTheFileOnOkOnly)
{
    RegisterWidgetTranslators();
    // Handles pending events after showing, so the window is ready for the typing and clicks that
    // follow.
    const auto open = [] {
        auto dialog = std::make_unique<TDlgGprsColonySetting>();
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    };
    auto dialog = open();
    auto *ip = dialog->findChild<QLineEdit *>(u"edtGprsServerIp"_qs);
    EXPECT_EQ(ip->text(), u"127.0.0.1"_qs);
    EXPECT_EQ(dialog->findChild<QLineEdit *>(u"edtGprsPassword"_qs)->echoMode(), QLineEdit::Password);
    ip->clear();
    QTest::keyClicks(ip, u"127.0.0.9"_qs);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnCancel"_qs), Qt::LeftButton);
    // The changed address was only in the edit field and is dropped by Cancel.
    EXPECT_EQ(GprsColonySettingsInfo::Global().Ip, u"127.0.0.1"_qs);

    dialog = open();
    // Assigning the new dialog destroyed the old one, and its edit field with it.
    ip = dialog->findChild<QLineEdit *>(u"edtGprsServerIp"_qs);
    ip->clear();
    QTest::keyClicks(ip, u"127.0.0.9"_qs);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"btnOK"_qs), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // Loaded afresh from the configuration, so this shows what OK has stored.
    GprsColonySettingsInfo read;
    m_config->LoadGprsColonySettings(read);
    EXPECT_EQ(read.Ip, u"127.0.0.9"_qs);
    // The port was not touched, and saving the new address must not lose it.
    EXPECT_EQ(read.Port, m_centre.Port());
    for (const auto &[language, suffix] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        UseLanguage(language);
        dialog = open();
        card_fixture::SavePicture(*dialog, QStringLiteral("gprs-colony-setting-%1").arg(QLatin1String(suffix)));
    }
}

} // namespace

} // namespace GprsColonyTests

// The data-centre window in Chinese and in English, into $PAVIX_UI_PICTURES when it is set.
TEST_F(GprsColonyTest, PicturesInChineseAndEnglish)
{
    // An unset variable gives an empty array; the window is then still drawn and checked, but
    // nothing is saved.
    const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
    for (const auto &[index, name] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        UseLanguage(index);
        const auto dialog = Open();
        const QImage picture = dialog->grab().toImage();
        // Checked in every run, so a window that cannot be drawn fails even when no folder is
        // given.
        ASSERT_FALSE(picture.isNull());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/gprs-colony-%1.png").arg(QLatin1String(name))));
        }
    }
}
