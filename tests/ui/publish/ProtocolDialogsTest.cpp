// The clock, model, brightness and on/off dialogs against the virtual card.
#include "CardDialogFixture.h"

#include "VirtualCardDataCentre.h"
#include "publish/uDialogProtocolOnOff.h"
#include "publish/uDialogProtocolQueryModel.h"
#include "publish/uDialogProtocolSetDateTime.h"
#include "publish/uDialogProtocolSetLight.h"
#include "uDataCentreLibrary.h"
#include "transports/uGprsHelper.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>

namespace {

using card_fixture::WaitFor;

// Runs the four command dialogs against the virtual card: Open binds a dialog to the fixture's
// screen and shows it, Click presses a button and waits for the outcome, and Statuses collects
// what the main window was told. Each command posts 1 when it runs and then 4 for an answer or 5
// for none; some dialogs add 0 on closing. A silent card stands for the failure path, so many
// tests run the same steps with and without an answer. The log and the codes pile up and must be
// cleared between steps.
class ProtocolDialogsTest : public CardDialogTest
{
protected:
    // Shows a dialog bound to the screen.
    template <typename T> std::unique_ptr<T> Open()
    {
        // Scale and screen are set before show because a dialog may start its command on opening,
        // as the model query does, and that command needs both.
        auto dialog = std::make_unique<T>();
        dialog->SetTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        dialog->SetMonitorInfo(&m_screen.MonitorInfo());
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // Clicks a button and waits until the command's outcome was handled.
    template <typename T> void Click(T &dialog, const char *button)
    {
        // The type of dialog depends on the template parameter, so the word template is needed for
        // the compiler to read findChild's brackets as template arguments.
        auto *found = dialog.template findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
        // The command has to be running when the click returns. Without this check a button that
        // does nothing would pass, as the wait below ends at once on an idle dialog.
        ASSERT_FALSE(dialog.Idle()) << "a command runs";
        ASSERT_TRUE(WaitFor([&] { return dialog.Idle(); }));
    }

    // The status codes the main window got, once the queue is drained.
    QList<int> Statuses()
    {
        QCoreApplication::processEvents();
        QList<int> codes = m_editor->StatusCodes();
        // Clearing makes the next call return only the codes of the steps that follow.
        m_editor->Clear();
        return codes;
    }

    TMonitorInfo &Screen() { return m_screen.MonitorInfo(); }
};

TEST_F(ProtocolDialogsTest, ClockSentOrMarkedForTheDrive)
{
    struct Case
    {
        const char *name = nullptr;
        bool answered = false;
        // 1 when the card took the clock, 2 when it did not answer.
        int timingStatus = 0;
        QList<int> statuses;
    };
    for (const Case &c : {Case{"answered", true, 1, {1, 4}}, Case{"silent card", false, 2, {1, 5}}}) {
        SCOPED_TRACE(c.name);
        m_card.ClearLog();
        m_card.SetSilent(!c.answered);
        // An invalid date and time is how a screen without a clock value looks; the round before
        // has stored one, so it is removed again.
        Screen().DisplayInfo().SetTiming(QDateTime());
        const auto dialog = Open<TDlgProtocolSetDateTime>();
        // A screen without a clock value opens at the current date and time.
        EXPECT_EQ(dialog->findChild<QDateEdit *>(QStringLiteral("dtDate"))->date(), QDate::currentDate());
        // A leap day two seconds before midnight: a slip in the calendar or a shift between time
        // zones would move the date and show in the value and the payload.
        dialog->findChild<QDateEdit *>(QStringLiteral("dtDate"))->setDate(QDate(2024, 2, 29));
        dialog->findChild<QTimeEdit *>(QStringLiteral("dtTime"))->setTime(QTime(23, 59, 58));
        Click(*dialog, "btnOK");
        EXPECT_EQ(Screen().DisplayInfo().Timing(), DateTimeText::WallClock(QDate(2024, 2, 29), QTime(23, 59, 58)))
            << "the value stays in the screen either way";
        EXPECT_EQ(Screen().TimingStatus(), c.timingStatus);
        EXPECT_EQ(dialog->isVisible(), !c.answered) << "a success closes the dialog";
        if (c.answered) {
            EXPECT_EQ(m_card.RequestCodes(), (std::vector<int>{50, 52}));
            // The command's own data is in the first request, hence front(). The month is sent
            // without a leading zero: February is 2.
            EXPECT_EQ(m_card.Requests().front().Payload, QByteArray("D2024-2-29-4,T23:59:58,"));
        }
        // After a success the dialog is closed already. After a failure it is still open, and this
        // close must add no code either.
        dialog->close();
        EXPECT_EQ(Statuses(), c.statuses) << "the clock dialog posts nothing when it closes";
    }
}

TEST_F(ProtocolDialogsTest, BrightnessClosesOnSuccessAndStaysOpenOnFailure)
{
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "silent");
        m_card.ClearLog();
        m_card.SetSilent(!answered);
        // Status and automatic mode are set again in each round, since the round before has left a
        // status of 1 and manual mode behind.
        Screen().SetBrightnessStatus(0);
        Screen().DisplayInfo().SetAutoBright(1);
        const auto dialog = Open<TDlgProtocolSetLight>();
        EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("optAuto"))->isChecked());
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("optManual")), Qt::LeftButton);
        dialog->findChild<QSlider *>(QStringLiteral("tbLightValue"))->setValue(9);
        Click(*dialog, "btnOK");
        // The chosen values go into the screen whether or not the card answers; only the status
        // tells the two cases apart, 1 for answered and 2 for silent.
        EXPECT_EQ(Screen().DisplayInfo().AutoBright(), 0);
        EXPECT_EQ(Screen().DisplayInfo().BrightValue(), 9);
        EXPECT_EQ(Screen().BrightnessStatus(), answered ? 1 : 2);
        // The working copy must carry the same status as the screen.
        EXPECT_EQ(dialog->WorkingCopy().BrightnessStatus(), answered ? 1 : 2);
        EXPECT_EQ(dialog->isVisible(), !answered);
        if (answered) {
            // Automatic off is sent as l0 and the slider's 9 as L9.
            EXPECT_EQ(m_card.Requests().front().Payload, QByteArray("l0,L9,"));
        }
        dialog->close();
        // Unlike the clock dialog, this one posts 0 on closing, whether the success closes it or
        // the test does after the failure.
        EXPECT_EQ(Statuses(), (answered ? QList<int>{1, 4, 0} : QList<int>{1, 5, 0}));
    }
}

TEST_F(ProtocolDialogsTest, OnOffScheduleAndStatusBytes)
{
    TDisplayInfo &display = Screen().DisplayInfo();
    display.SetEnableAutoOpenScreen(false);
    // Two different patterns, neither equal to the 0x3FF0 that ticking the box sets, so it is
    // clear which values were kept and which were replaced.
    display.SetAutoOpenScreenBitControl(0x1234);
    display.SetAutoCloseScreenBitControl(0x4321);
    Screen().SetOcStatus(0);
    const auto dialog = Open<TDlgProtocolOnOff>();
    auto *timed = dialog->findChild<QCheckBox *>(QStringLiteral("chkAutoOnOff"));
    auto *times = dialog->findChild<QFrame *>(QStringLiteral("PanelTimes"));
    EXPECT_FALSE(timed->isChecked());
    EXPECT_FALSE(times->isEnabled());

    // Screen off with timed switching unticked and the card gone: nothing pending.
    m_card.SetSilent(true);
    Click(*dialog, "btnOff");
    // With timed switching unticked there is no schedule to deliver later, so the failed command
    // leaves the status at 0.
    EXPECT_EQ(Screen().OcStatus(), 0);
    EXPECT_EQ(dialog->WorkingCopy().DisplayInfo().AutoOpenScreenBitControl(), 0x1234) << "unticked keeps the bits";
    EXPECT_EQ(Statuses(), (QList<int>{1, 5}));

    // Ticking resets both bit controls of the copy; a failure now marks the schedule.
    // On the box itself: a check box only takes clicks on its indicator and text.
    QTest::mouseClick(timed, Qt::LeftButton, {}, QPoint(8, timed->height() / 2));
    ASSERT_TRUE(timed->isChecked());
    EXPECT_TRUE(times->isEnabled());
    // Ticking changes the working copy only. The screen still holds 0x1234 after the failed
    // command below.
    EXPECT_EQ(dialog->WorkingCopy().DisplayInfo().AutoOpenScreenBitControl(), 0x3FF0);
    EXPECT_EQ(dialog->WorkingCopy().DisplayInfo().AutoCloseScreenBitControl(), 0x3FF0);
    Click(*dialog, "btnOn");
    // The card is as silent as before, but a schedule is ticked now, so the same kind of failure
    // sets the status to 2.
    EXPECT_EQ(Screen().OcStatus(), 2);
    EXPECT_EQ(display.AutoOpenScreenBitControl(), 0x1234) << "a failure applies no schedule";
    // Called only to throw away the codes of the failed command, so that the next check starts
    // empty.
    Statuses();

    // The card answers: screen on applies the schedule and keeps the dialog open.
    m_card.SetSilent(false);
    m_card.ClearLog();
    dialog->findChild<QTimeEdit *>(QStringLiteral("tmOn"))->setTime(QTime(6, 30, 0));
    dialog->findChild<QTimeEdit *>(QStringLiteral("tmOff"))->setTime(QTime(22, 15, 0));
    Click(*dialog, "btnOn");
    EXPECT_EQ(m_card.Requests().front().Payload, QByteArray("S1"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(display.EnableAutoOpenScreen());
    EXPECT_EQ(display.AutoOpenScreenBitControl(), 0x3FF0);
    EXPECT_EQ(display.AutoOpenScreenTime().time(), QTime(6, 30, 0));
    // 6 follows the success because the switch was carried out. There is no 0, as the dialog stays
    // open.
    EXPECT_EQ(Statuses(), (QList<int>{1, 4, 6}));

    // Sending the schedule closes the dialog with the schedule on the card.
    m_card.ClearLog();
    // This button sends the schedule itself, where the other two switch the screen at once. It
    // takes two requests, 50 and 52, and closes on success.
    Click(*dialog, "btnOK");
    EXPECT_EQ(m_card.RequestCodes(), (std::vector<int>{50, 52}));
    // The expected text is built from the screen after the command, so the card must have got
    // exactly the schedule the screen now holds.
    EXPECT_EQ(m_card.Requests().front().Payload, display.GetScheduleText().toLatin1());
    EXPECT_EQ(Screen().OcStatus(), 1);
    EXPECT_EQ(display.AutoCloseScreenTime().time(), QTime(22, 15, 0));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Statuses(), (QList<int>{1, 4, 8, 0}));
}

TEST_F(ProtocolDialogsTest, ClosingWaitsForTheCommand)
{
    // The reply is held back for 150 ms so that the attempts to close fall while the command is
    // running.
    m_card.SetReplyDelayMs(150);
    const auto dialog = Open<TDlgProtocolSetLight>();
    // The late reply must still count as an answer on a loaded machine: only the wait is tested.
    dialog->SetTimeoutUnitMs(1000);
    // Clicked directly, because the Click helper would wait until the command has ended.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->isEnabled());
    // Both ways out are tried: close() sends a close event, while Escape makes a QDialog reject.
    // Neither may end the dialog during a command.
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(WaitFor([&] { return dialog->Idle(); }));
    EXPECT_FALSE(dialog->isVisible()) << "the success closed it";
}

TEST_F(ProtocolDialogsTest, ModelQueryFillsTheLabelsAndTheDeviceId)
{
    // Each field is a letter followed by its value, so the labels are to show Z7, 4.2 and 88AB12
    // without P, V and S.
    m_card.SetCardInfoReply("PZ7,V4.2,S88AB12,");
    Screen().SetDeviceId(QStringLiteral("old"));
    auto dialog = Open<TDlgProtocolQueryModel>();
    // The query starts without a click. The dialog may be idle before it has begun, so a request
    // must also have reached the card.
    ASSERT_TRUE(WaitFor([&] { return !m_card.Requests().empty() && dialog->Idle(); }));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtModel"))->text(), QStringLiteral("Z7"));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtVersion"))->text(), QStringLiteral("4.2"));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtSerial"))->text(), QStringLiteral("88AB12"));
    EXPECT_EQ(Screen().DeviceId(), QStringLiteral("88AB12"));
    EXPECT_EQ(Screen().ControlCardInfo().Model(), QStringLiteral("Z7"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    // 1 is QDialog::Accepted.
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(Statuses(), (QList<int>{1, 4, 0}));

    // A card that does not answer leaves the labels empty.
    m_card.SetSilent(true);
    // The new dialog is opened before the assignment destroys the old one.
    dialog = Open<TDlgProtocolQueryModel>();
    // The log still holds the first query, so at least four requests in all are awaited; a silent
    // card is asked more than once before the query gives up.
    ASSERT_TRUE(WaitFor([&] { return m_card.Requests().size() >= 4 && dialog->Idle(); }));
    EXPECT_TRUE(dialog->findChild<QLabel *>(QStringLiteral("txtModel"))->text().isEmpty());
    EXPECT_EQ(Statuses(), (QList<int>{1, 5}));
}

TEST_F(ProtocolDialogsTest, ModelQueryOverGprsKeepsTheDeviceId)
{
    if (!GprsHelper2::EnsureLoaded())
        GTEST_SKIP() << "the loopback data-centre library (libgprsdll.so) is not next to the test program";
    const QString terminal = QStringLiteral("13800138000");
    // Connects the card to a local data centre under this terminal id. The screen below gets the
    // same id as modem and the port the centre listens on, or the query would not find the card.
    VirtualCardDataCentre centre(m_card, terminal);
    TGprsParameterInfo &gprs = Screen().CommunicationParameter().GprsParameter();
    gprs.SetModemId(terminal);
    gprs.SetIp(QStringLiteral("127.0.0.1"));
    gprs.SetPort(centre.Port());
    gprs.SetEnableAuth(false);
    Screen().CommunicationParameter().SetProtocolType(TProtocolType::Gprs);
    Screen().SetDeviceId(terminal);
    m_card.SetCardInfoReply("PDravin,V3.0,S5555,");
    const auto dialog = Open<TDlgProtocolQueryModel>();
    ASSERT_TRUE(WaitFor([&] { return !m_card.Requests().empty() && dialog->Idle(); }));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("txtSerial"))->text(), QStringLiteral("5555"));
    // The serial 5555 is shown, but the device id stays the terminal's. Over the network, as in
    // the test above, the serial replaces it.
    EXPECT_EQ(Screen().DeviceId(), terminal);
}

TEST_F(ProtocolDialogsTest, Pictures)
{
    for (const int language : {1, 3}) {
        UseLanguage(language);
        // All four dialogs are open at once. The names below must stay in the same order, since
        // the two arrays share an index.
        std::unique_ptr<QDialog> dialogs[] = {Open<TDlgProtocolSetDateTime>(), Open<TDlgProtocolQueryModel>(),
                                              Open<TDlgProtocolSetLight>(), Open<TDlgProtocolOnOff>()};
        // Only the model dialog, at index 1, sends something on opening, so it alone is waited
        // for; its picture is then taken with the labels filled.
        WaitFor([&] { return static_cast<TDlgProtocolBase *>(dialogs[1].get())->Idle() && !m_card.Requests().empty(); });
        const char *names[] = {"clock", "model", "light", "onoff"};
        for (int i = 0; i < 4; ++i)
            card_fixture::SavePicture(*dialogs[i], QStringLiteral("%1-%2").arg(QLatin1String(names[i])).arg(language));
        // A request left in the log would satisfy the next round's wait before its query had
        // started.
        m_card.ClearLog();
    }
}

} // namespace
