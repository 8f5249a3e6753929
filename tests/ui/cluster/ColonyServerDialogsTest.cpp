// The network cluster's login and card list against the virtual card acting as cluster
// server on UDP loopback, driven through their own fields and keys.
#include "../publish/CardDialogFixture.h"

#include "cluster/uColonyCardInfo.h"
#include "cluster/uDialogColonySend.h"
#include "cluster/uDialogColonyVerify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "translation/uWidgetTranslators.h"

namespace {

using card_fixture::WaitFor;

// 1.2 s time-outs: a prompt answer is in time on a loaded machine too; two silent cases
// wait them out.
constexpr int kUnitMs = 200;

// Plays the login and the card list against a virtual card whose answer, silence or delay each
// test sets before it opens a dialog. The dialogs are shown with show() instead of exec(), so the
// test keeps control and waits on Idle() for the exchange to end. Outcomes are read from three
// sides: the requests the card received, the message boxes recorded by m_answers and the status
// codes posted to m_editor. Boxes pile up over the cases of a test, while Statuses() empties its
// record at every call.
class ColonyServerDialogsTest : public CardDialogTest
{
protected:
    void SetUp() override
    {
        // The base comes first; the client data must then be in m_config before a dialog opens, as
        // the card list sends the password from there.
        CardDialogTest::SetUp();
        ColonyClientInfo client;
        client.Ip = m_endpoint.Address();
        client.Port = m_endpoint.Port();
        client.Password = u"c1uster"_qs;
        m_config->SetColonyClient(client);
        m_card.SetClusterPassword("c1uster");
    }

    template <typename T> static T *Child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        // EXPECT, because gtest's ASSERT macros work only in functions that return void.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TDlgColonyVerify> OpenLogin()
    {
        auto dialog = std::make_unique<TDlgColonyVerify>();
        // Set before the login can start, so that its first send already uses the short time-out.
        dialog->SetTimeoutUnitMs(kUnitMs);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // The password typed anew, then Enter in its field.
    static void LoginWith(TDlgColonyVerify &dialog, const QString &password)
    {
        auto *edit = Child<QLineEdit>(dialog, "edtPassword");
        edit->clear();
        for (const QChar c : password) {
            // QTest::keyClick() takes a char, so only ASCII can be sent as key presses; both
            // characters of 密码 go through insert().
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, static_cast<char>(c.unicode()));
            else
                edit->insert(QString(c)); // what an input method hands over
        }
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Delivers pending events first, so that codes still queued are counted, then hands over the
    // codes since the previous call. A call whose result is dropped serves as a reset.
    QList<int> Statuses()
    {
        QCoreApplication::processEvents();
        QList<int> codes = m_editor->StatusCodes();
        m_editor->Clear();
        return codes;
    }

    // Empty when no box has been shown yet. An older box stays the last one, so a case that
    // expects no warning has to compare the number of requests instead.
    QString LastWarning() const
    {
        const auto requests = m_answers->Requests();
        return requests.empty() ? QString() : requests.back().Text;
    }
};

TEST_F(ColonyServerDialogsTest, LoginAnswers)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> answer; // none: the server stays silent
        bool accepted;
        QString warning;
        // In these cases 17 follows 19 whenever an answer arrives, even a refusal or one without a
        // result field; with no answer 18 takes its place.
        QList<int> statuses;
    };
    const std::vector<Case> cases = {
        {"accepted", QByteArray("R0,"), true, QString(), {19, 17}},
        {"wrong password", QByteArray("R1,"), false, u"密码不正确。"_qs, {19, 17}},
        {"server failed", QByteArray("V1,R2,"), false, u"服务器处理失败。"_qs, {19, 17}},
        {"no result field", QByteArray("X0,"), false, QString(), {19, 17}},
        {"no answer", std::nullopt, false, u"连接集群服务器失败。"_qs, {19, 18}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every pass, so that silence never carries over from one case to the next.
        m_card.SetSilent(!c.answer);
        if (c.answer)
            m_card.SetClusterReply(84, *c.answer);
        // Boxes from earlier cases are still recorded, so only the growth from here on belongs to
        // this case.
        const std::size_t boxes = m_answers->Requests().size();
        Statuses();
        auto dialog = OpenLogin();
        LoginWith(*dialog, u"typed-pw"_qs);
        ASSERT_TRUE(WaitFor([&] { return dialog->Idle(); }));
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        // Only an accepted login closes the window; after a failure it stays open for another try.
        EXPECT_EQ(dialog->isVisible(), !c.accepted);
        // The case without a result field is neither accepted nor warned about, so its count must
        // not grow.
        EXPECT_EQ(m_answers->Requests().size(), boxes + (c.warning.isEmpty() ? 0 : 1));
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(LastWarning(), c.warning);
            EXPECT_EQ(m_answers->Requests().back().Caption, u"登录验证"_qs);
        }
        EXPECT_EQ(Statuses(), c.statuses);
        EXPECT_TRUE(Child<QPushButton>(*dialog, "btnOK")->isEnabled());
        // The values as typed are kept in memory, the file is the caller's.
        EXPECT_EQ(m_config->ColonyClient().Password, u"typed-pw"_qs);
    }
    // The last case is the silent one: the card records the request although it does not answer.
    // The payload is P, the password as typed and a closing comma.
    EXPECT_EQ(m_card.Requests().back().Payload, QByteArray("Ptyped-pw,"));
}

// A comma ends a field in the payload and a semicolon parts records, so a password such as a,b
// would be cut after the a. Blanks alone count as empty, for the password and the address alike.
// The last case has a valid password, so that the address check is reached.
TEST_F(ColonyServerDialogsTest, LoginRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        QString password;
        QString address;
        QString warning;
    };
    const std::vector<Case> cases = {
        {u"   "_qs, u"127.0.0.1"_qs, u"服务器密码不能为空！"_qs},
        {u"a,b"_qs, u"127.0.0.1"_qs, u"密码只能使用英文字母、数字和符号，不能含有逗号和分号。"_qs},
        {u"x;R0"_qs, u"127.0.0.1"_qs, u"密码只能使用英文字母、数字和符号，不能含有逗号和分号。"_qs},
        {u"密码"_qs, u"127.0.0.1"_qs, u"密码只能使用英文字母、数字和符号，不能含有逗号和分号。"_qs},
        {u"pw"_qs, u"  "_qs, u"服务器地址不能为空！"_qs},
    };
    for (const Case &c : cases) {
        auto dialog = OpenLogin();
        Child<QLineEdit>(*dialog, "edtServerIp")->setText(c.address);
        LoginWith(*dialog, c.password);
        EXPECT_EQ(LastWarning(), c.warning) << c.password.toStdString();
        EXPECT_TRUE(dialog->Idle());
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_TRUE(m_card.Requests().empty());
    // The temporary dialog lives until the end of the full expression, long enough for echoMode()
    // to be read.
    EXPECT_EQ(Child<QLineEdit>(*OpenLogin(), "edtPassword")->echoMode(), QLineEdit::Password);
}

TEST_F(ColonyServerDialogsTest, OneLoginAtATimeAndNoWayOutDuringIt)
{
    m_card.SetClusterReply(84, "R0,");
    // Keeps the login pending while the keys below are sent; 300 ms is well under the 1.2 s
    // time-out.
    m_card.SetReplyDelayMs(300);
    auto dialog = OpenLogin();
    dialog->SetTimeoutUnitMs(200); // the answer comes well within the time-out: one send
    EXPECT_EQ(Child<QSpinBox>(*dialog, "edtPort")->maximum(), 65535);
    auto *password = Child<QLineEdit>(*dialog, "edtPassword");
    QTest::keyClick(password, Qt::Key_Return);
    // Repeated Enter, Enter in another field, Escape and close() must all be ignored while the
    // login runs; the single request counted at the end proves that no second one went out.
    QTest::keyClick(password, Qt::Key_Return);
    QTest::keyClick(Child<QSpinBox>(*dialog, "edtPort"), Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Idle());
    ASSERT_TRUE(WaitFor([&] { return dialog->Idle(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_card.Requests().size(), 1u);
}

TEST_F(ColonyServerDialogsTest, CardListRowsFollowTheAnswer)
{
    // The first id has 16 digits and is cut to 14, which makes it equal to the second: one row
    // remains, with the first record's model and width. The empty record between the two
    // semicolons is skipped. The record S77 has no M and an unmatched T99, so both cells stay
    // empty; b5 and Z9 change nothing, and its brightness remains the 0 of B0.
    m_card.SetClusterReply(82, "S1234567890123456,MP7C,W128,H32,T0,C3,B-1,A-1,U4096;;"
                               "S12345678901234,MOther,W64;S77,W64,H16,T99,C1,B0,A1,b5,Z9");
    TDlgColonySend dialog;
    dialog.SetTimeoutUnitMs(kUnitMs);
    // Ticked before the request goes out, so that the rows start out selected when the answer
    // comes.
    Child<QCheckBox>(dialog, "chkSelectAll")->setChecked(true);
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return dialog.Idle(); }));
    EXPECT_EQ(m_card.Requests().front().Code, 82);
    EXPECT_EQ(m_card.Requests().front().Payload, QByteArray("Pc1uster,"));

    auto *list = Child<QTreeWidget>(dialog, "ListViewCards");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QStringList first = {u"1"_qs, u"12345678901234"_qs, u"P7C"_qs, u"128"_qs, u"32"_qs,
                               TSystemConfigHandler::GetScanSetCaption(m_config->ScanSet(0)), u"GPRS"_qs,
                               u"自动调节亮度"_qs, u"已启用"_qs};
    const QStringList second = {u"2"_qs, u"77"_qs, QString(), u"64"_qs, u"16"_qs, QString(), u"网口"_qs,
                                u"手动调节亮度：0级"_qs, u"未启用。"_qs};
    // Both lists hold nine texts, so ccCount must not go beyond nine or the index would leave
    // them.
    for (int column = 0; column < TDlgColonySend::ccCount; ++column) {
        EXPECT_EQ(list->topLevelItem(0)->text(column), first[column]) << column;
        EXPECT_EQ(list->topLevelItem(1)->text(column), second[column]) << column;
    }
    auto *clones = Child<QComboBox>(dialog, "cmbCloneScreens");
    ASSERT_EQ(clones->count(), 2);
    EXPECT_EQ(clones->itemText(1), u"77"_qs);

    // Rows begin checked (select all), and each row's box is its card's.
    ASSERT_NE(dialog.Card(u"77"_qs), nullptr);
    EXPECT_TRUE(dialog.Card(u"77"_qs)->Selected);
    QTreeWidgetItem *row = list->topLevelItem(1);
    const QRect box = list->visualItemRect(row);
    // Eight pixels in from the row's left edge, at half its height, hits the check box; a click on
    // the text would not toggle it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(dialog.Card(u"77"_qs)->Selected);
    EXPECT_TRUE(dialog.Card(u"12345678901234"_qs)->Selected);
    card_fixture::SavePicture(dialog, u"colony-send-zh"_qs);
}

TEST_F(ColonyServerDialogsTest, EmptyOrFailedCardList)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> answer;
        QString warning;
        QList<int> statuses;
    };
    // Blanks are an answer without cards, hence 17 and a warning of its own, while silence runs
    // into the time-out and gives 18.
    for (const Case &c : {Case{"blanks only", QByteArray("   "), u"集群服务器上还没有记录控制卡列表。"_qs, {17}},
                          Case{"no answer", std::nullopt, u"连接集群服务器失败。"_qs, {18}}}) {
        SCOPED_TRACE(c.what);
        m_card.SetSilent(!c.answer);
        if (c.answer)
            m_card.SetClusterReply(82, *c.answer);
        Statuses();
        TDlgColonySend dialog;
        dialog.SetTimeoutUnitMs(kUnitMs);
        dialog.show();
        // Showing the dialog already starts the request, with no button pressed, and close() must
        // be refused until it ends.
        EXPECT_FALSE(dialog.Idle());
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_TRUE(WaitFor([&] { return dialog.Idle(); }));
        EXPECT_EQ(LastWarning(), c.warning);
        EXPECT_EQ(Child<QTreeWidget>(dialog, "ListViewCards")->topLevelItemCount(), 0);
        EXPECT_EQ(Statuses(), c.statuses);
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chkSelectAll")->isEnabled());
    }
}

TEST_F(ColonyServerDialogsTest, PicturesInBothLanguages)
{
    RegisterWidgetTranslators(); // the main window does this at start
    m_card.SetClusterReply(82, "S13800138000,MP7C,W128,H32,T0,C3,B5,A-1,U4096;S13800138001,MP7C,W64,H16,C1,B-1");
    for (const auto &[language, suffix] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        // The language is chosen before the dialogs are built, and both are built afresh in each
        // pass.
        UseLanguage(language);
        TDlgColonyVerify login;
        login.show();
        QCoreApplication::processEvents();
        card_fixture::SavePicture(login, QStringLiteral("colony-verify-%1").arg(QLatin1String(suffix)));
        TDlgColonySend cards;
        cards.SetTimeoutUnitMs(kUnitMs);
        cards.show();
        // The picture waits for the answer, so that it shows the rows and not an empty list.
        ASSERT_TRUE(WaitFor([&] { return cards.Idle(); }));
        card_fixture::SavePicture(cards, QStringLiteral("colony-send-%1").arg(QLatin1String(suffix)));
    }
}

} // namespace
