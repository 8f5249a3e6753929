// The scan-set and screen-parameter dialogs, the read-back against the virtual card.
#include "../publish/CardDialogFixture.h"

#include "ResultPrinters.h"

#include "screen/uDialogMonitorSetting.h"
#include "screen/uDialogScanSet.h"
#include "uCardSnapshot.h"
#include "manager/uProtocolManager.h"
#include "files/uSCFBinaryFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using card_fixture::WaitFor;

// Works the scan-set and screen-parameter dialogs through mouse clicks, keys and list choices,
// then compares what they leave in the configuration, in the screen's record and in the editor's
// list of notifications. Monitor loads a parameter dialog from m_screen, so a test sets the screen
// up first and opens the dialog after. Message boxes are answered and logged through m_answers,
// and the virtual card m_card logs the requests it gets. Notifications to the editor are read
// after a round of events, and work on a nested modal dialog is queued before the click that opens
// it.
class ScreenDialogsTest : public CardDialogTest
{
protected:
    // Finds a control by its object name. A missing one is reported by name but does not stop the
    // test, and callers use the pointer at once, so the names here must match the dialogs'.
    template <typename T> static T *Child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is sent by hand to reach handlers that listen for it.
    static void Choose(QWidget &dialog, const char *list, int index)
    {
        auto *combo = Child<QComboBox>(dialog, list);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // Runs work on the next modal dialog that opens, while exec() waits.
    template <typename T> static void OnModal(std::function<void(T &)> work)
    {
        // The zero timer fires once an event loop runs, which is inside the dialog's exec().
        // OnModal has returned by then, so work is captured by copy. It tries once: if no dialog
        // of type T is the active modal one at that moment, work does not run.
        QTimer::singleShot(0, [work] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
                work(*dialog);
        });
    }
    std::unique_ptr<TdlgMonitorSetting> Monitor(bool allowCancel = true)
    {
        auto dialog = std::make_unique<TdlgMonitorSetting>(nullptr, allowCancel);
        dialog->SetTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        dialog->LoadFromMonitor(&m_screen.MonitorInfo());
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    QString LastBox() const { return m_answers->Requests().empty() ? QString() : m_answers->Requests().back().Text; }
};

TEST_F(ScreenDialogsTest, ANewScanSetFromTheChoices)
{
    AddUserScanSet(QStringLiteral("wizard"));
    // The index where the user's sets begin, taken before the dialog saves. The new set is
    // expected at exactly this index, with "wizard" moved up by one.
    const int configSets = m_config->UserScanSetStart();
    // Index -1 opens the dialog for a new set; 0 or more opens the stored set of that index.
    TDlgScanSet dialog(nullptr, -1);
    dialog.show();
    Child<QLineEdit>(dialog, "edtScanSetName")->setText(QStringLiteral("hall"));
    Choose(dialog, "cmbScanType", 3);
    Choose(dialog, "cmbWrap", 1);
    Choose(dialog, "cmbWinding", 1);
    Choose(dialog, "cmbScanLines", 2);
    Choose(dialog, "cmbStr", 1);
    Choose(dialog, "cmbSecondaryWind", 1);
    Choose(dialog, "cmbDecoding", 3);
    Choose(dialog, "cmbMirror", 1);
    Choose(dialog, "cmbDataPolarity", 1);
    Child<QCheckBox>(dialog, "chkJiaoTi")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TScanSetInfo added = m_config->ScanSet(configSets);
    EXPECT_EQ(added.Name, QStringLiteral("hall"));
    // What is stored is the value behind the list entry, not its position: entry 3 of the scan
    // types is saved as 8.
    EXPECT_EQ(added.ScanType, 8);
    EXPECT_EQ(added.WindingDigit, 8);
    EXPECT_EQ(added.RowCount, 4);
    EXPECT_EQ(added.BitControl, 0xF820);
    EXPECT_EQ(added.DecodedMode, 3);
    EXPECT_EQ(added.ColorCount, 1);
    EXPECT_FALSE(added.DefaultTemplate);
    EXPECT_EQ(m_config->UserScanSetStart(), configSets + 1) << "in front of the user sets";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_editor->AddedScanSets(), 1) << "the main window hears of it once";
}

TEST_F(ScreenDialogsTest, ScanSetsThatCannotBeSaved)
{
    // The built-in template can only be viewed.
    TDlgScanSet builtIn(nullptr, 0);
    builtIn.show();
    EXPECT_FALSE(Child<QWidget>(builtIn, "PanelParams")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(builtIn, "btnOK")->isEnabled());
    // The locked dialog still has to show the template's values, so the lists are compared by
    // position although nothing can be chosen.
    EXPECT_EQ(Child<QComboBox>(builtIn, "cmbScanType")->currentIndex(), 2);
    EXPECT_EQ(Child<QComboBox>(builtIn, "cmbScanLines")->currentIndex(), 4);
    EXPECT_EQ(Child<QComboBox>(builtIn, "cmbWrap")->currentIndex(), 1);
    EXPECT_EQ(Child<QComboBox>(builtIn, "cmbWinding")->currentIndex(), 1);

    // An empty name saves nothing and keeps the dialog.
    const int before = m_config->ScanSetCount();
    TDlgScanSet unnamed(nullptr, -1);
    unnamed.show();
    QTest::mouseClick(Child<QPushButton>(unnamed, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(unnamed.isVisible());
    EXPECT_EQ(m_config->ScanSetCount(), before);

    // A stored value the lists do not hold leaves a list empty: a warning, nothing saved.
    ASSERT_TRUE(m_config->SaveScanSet(TScanSetInfo(QStringLiteral("odd"), 3, 16, 8, 0, 0, 1, false), -1,
                                      TSystemConfigHandler::ssaAdd));
    // This set is added at the end, so its index is the new count less one.
    const int odd = m_config->ScanSetCount() - 1;
    TDlgScanSet edit(nullptr, odd);
    edit.show();
    // Scan type 3 has no entry, so nothing is selected. Falling back to the first entry instead
    // would let OK replace the stored type without the user noticing.
    EXPECT_EQ(Child<QComboBox>(edit, "cmbScanType")->currentIndex(), -1);
    QTest::mouseClick(Child<QPushButton>(edit, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(LastBox(), QStringLiteral("Argument out of range"));
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(m_config->ScanSet(odd).ScanType, 3);
}

TEST_F(ScreenDialogsTest, SizeColourAndAutomaticValues)
{
    const auto dialog = Monitor();
    auto *width = Child<QSpinBox>(*dialog, "edtMonitorWidth");
    auto *height = Child<QSpinBox>(*dialog, "edtMonitorHeight");
    EXPECT_EQ(width->value(), 64);
    EXPECT_EQ(width->maximum(), 2048) << "the card model's largest width";
    // Full colour comes with 256 grey levels, the others with none.
    Choose(*dialog, "cmbMonitorColorMode", 2);
    EXPECT_EQ(dialog->ColorGrayedIndex(), 2);
    Choose(*dialog, "cmbMonitorColorMode", 1);
    EXPECT_EQ(dialog->ColorGrayedIndex(), 0);
    // Back to single colour: the accepted dialog must later report mode 0 as a colour count of 1.
    Choose(*dialog, "cmbMonitorColorMode", 0);

    width->setValue(2048);
    // setValue does not emit editingFinished, which Qt sends on Return or loss of focus; it is
    // emitted here as if the user had left the field.
    Q_EMIT width->editingFinished();
    auto *automatic = Child<QCheckBox>(*dialog, "chkDotFrequencyAuto");
    auto *dot = Child<QSpinBox>(*dialog, "edtDotFrequency");
    ASSERT_TRUE(automatic->isChecked()) << "the screen's dot frequency is automatic";
    // A click without a position goes to the middle of the widget, which on a wide check box can
    // lie beside the box and its text; (6, 6) lands on the box.
    QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(dot->isEnabled());
    QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(6, 6));
    // Switching automatic off and on again puts the computed value, 2, in the field and locks it
    // against typing.
    EXPECT_EQ(dot->value(), 2);
    EXPECT_FALSE(dot->isEnabled());

    // More pixels than the card holds, then exactly as many.
    height->setValue(512);
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(LastBox(), QStringLiteral("无效屏幕大小！"));
    EXPECT_TRUE(dialog->isVisible());
    width->setValue(1024);
    height->setValue(256);
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    TMonitorInfo params;
    // The accepted dialog is only hidden, so its values can still be copied into a record. A fresh
    // one is used, so that the values checked come from the dialog and not from m_screen.
    dialog->ApplyTo(params);
    EXPECT_EQ(params.Width(), 1024);
    EXPECT_EQ(params.Height(), 256);
    EXPECT_EQ(params.ControlCardInfo().Model(), QStringLiteral("Dravin"));
    EXPECT_EQ(params.ControlCardInfo().ColorCount(), 1);
    EXPECT_EQ(params.DotFrequency(), 2);
    EXPECT_TRUE(params.UseAutoDotFrequency());
}

TEST_F(ScreenDialogsTest, TheFirstScreenCannotBeCancelled)
{
    const auto dialog = Monitor(false);
    // Closing the window and pressing Escape are separate ways out, and both have to be refused;
    // OK remains the one that works.
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnCancel")->isVisible());
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ScreenDialogsTest, ReadBackFromTheCard)
{
    // The card holds the screen parameters of a 256 x 32 double-colour screen.
    TLedFactory other;
    // The card's content is built on a second screen, so m_screen keeps its 64 pixels of width.
    // Finding 256 there later can only come from the read-back.
    TMonitorInfo &card = other.MonitorInfo();
    card.SetWidth(256);
    card.SetHeight(32);
    card.SetColorMode(1);
    card.SetScanSetIndex(0);
    card.CommunicationParameter().NetWorkParameter().SetIp(m_endpoint.Address());
    card.CommunicationParameter().NetWorkParameter().SetPort(m_endpoint.Port());
    const QByteArray scf = SCFBinaryFile(TCardSnapshot::ScfSourceOf(card, m_config->ScanSets(), *m_config), false).ToBytes();
    // The model follows the P and the serial number the S: "S777" has to arrive in the screen's
    // record as 777.
    m_card.SetCardInfoReply("PDravin,V3.0,S777,");
    TCardSnapshot::ApplyScfReadBack(SCFBinaryFile::Parse(scf, -1, m_config->ScanSetCount()), card, m_config->ScanSets());
    // Put the file on the card the way a send does.
    {
        ProtocolManager manager;
        manager.SetTimeoutUnitMs(500); // 0.5 s a second of delay: a prompt answer is in time on a loaded machine too
        TScreenSnapshot snapshot = TScreenSnapshot::Take(m_screen.MonitorInfo());
        ASSERT_THAT(manager.SendFile(snapshot, 0, scf, QStringLiteral("ALL.SCF")), Succeeds());
    }
    // Sending the file left its own requests in the log. Without clearing it, the exact comparison
    // of request codes below would fail.
    m_card.ClearLog();
    m_editor->Clear();
    const auto dialog = Monitor();
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnReadParams"), Qt::LeftButton);
    // Checked straight after the click and before the wait: while the card is being read the
    // dialog may neither be closed nor accepted.
    EXPECT_FALSE(dialog->CanClose());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnOK")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return dialog->CanClose(); }));
    EXPECT_EQ(m_card.RequestCodes(), (std::vector<int>{54, 1}));
    // The read-back writes into the screen's own record at once; OK has not been pressed here.
    EXPECT_EQ(m_screen.MonitorInfo().Width(), 256);
    EXPECT_EQ(m_screen.MonitorInfo().ColorMode(), 1);
    EXPECT_EQ(m_screen.MonitorInfo().ControlCardInfo().Serial(), QStringLiteral("777"));
    EXPECT_EQ(dialog->MonitorWidth(), 256) << "the dialog shows what was read";
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnOK")->isEnabled());
    QCoreApplication::processEvents();
    // Status 1 comes first in both runs, and the second code tells the outcome: 16 after a
    // complete read, 5 when the card stays silent.
    EXPECT_EQ(m_editor->StatusCodes(), (QList<int>{1, 16}));

    // A card that does not answer: the dialog is usable again, status 5.
    m_card.SetSilent(true);
    // Drops the 1 and 16 of the first read, so that the list compared below belongs to the second
    // one alone.
    m_editor->Clear();
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnReadParams"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dialog->CanClose(); }));
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnOK")->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_editor->StatusCodes(), (QList<int>{1, 5}));
}

TEST_F(ScreenDialogsTest, AModelTheTableDoesNotKnowIsNeverChosenUnseen)
{
    // The read-back from a card that names such a model keeps the screen's own.
    TControlCardInfo &record = m_screen.MonitorInfo().ControlCardInfo();
    record.SetModel(QStringLiteral("Z7"));
    // The card's reply carries no colour count, so the 2 must survive the read; a reset to some
    // default would show.
    record.SetColorCount(2);
    m_card.SetCardInfoReply("PX9,V3.0,S777,");
    m_editor->Clear();
    {
        const auto dialog = Monitor();
        QTest::mouseClick(Child<QPushButton>(*dialog, "btnReadParams"), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return dialog->CanClose(); }));
        EXPECT_EQ(record.Model(), QStringLiteral("Z7"));
        EXPECT_EQ(record.ColorCount(), 2) << "what the card did not say stays";
        EXPECT_EQ(record.Serial(), QStringLiteral("777"));
        EXPECT_EQ(Child<QComboBox>(*dialog, "cmbCardModel")->currentText(), QStringLiteral("Z7"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_editor->StatusCodes().contains(scUnknownCardModel));
    }

    // A screen that records such a model (an older project): nothing is chosen for the user.
    record.SetModel(QStringLiteral("X9"));
    // Mode 1 rather than 0, so that the colour list can be seen to follow the screen and not
    // merely to stand on its first entry.
    m_screen.MonitorInfo().SetColorMode(1);
    const auto dialog = Monitor();
    auto *models = Child<QComboBox>(*dialog, "cmbCardModel");
    auto *note = Child<QLabel>(*dialog, "LabelUnknownModel");
    EXPECT_EQ(models->currentIndex(), -1);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("X9"))) << note->text().toStdString();
    EXPECT_EQ(Child<QComboBox>(*dialog, "cmbMonitorColorMode")->currentIndex(), 1) << "the screen's own colour";
    card_fixture::SavePicture(*dialog, QStringLiteral("screen-unknown-model"));
    // Counted before OK, so that the check proves this click raised exactly one box.
    const auto boxes = m_answers->Requests().size();
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible()) << "OK waits for a model the user chose";
    ASSERT_EQ(m_answers->Requests().size(), boxes + 1);
    EXPECT_TRUE(LastBox().contains(QStringLiteral("X9")));
    Choose(*dialog, "cmbCardModel", models->findText(QStringLiteral("Dravin")));
    EXPECT_FALSE(note->isVisible());
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->CardModel(), QStringLiteral("Dravin"));
}

TEST_F(ScreenDialogsTest, ScanSetsAddedAndDeletedFromTheBoardList)
{
    const auto dialog = Monitor();
    auto *boards = Child<QComboBox>(*dialog, "cmbBoardType");
    const int before = boards->count();
    EXPECT_FALSE(Child<QToolButton>(*dialog, "btnDeleteScanSetInfo")->isEnabled()) << "the template stays";
    // Queued before the click on the add button, because that click does not return until the
    // scan-set dialog has closed.
    OnModal<TDlgScanSet>([](TDlgScanSet &scanSet) {
        scanSet.findChild<QLineEdit *>(QStringLiteral("edtScanSetName"))->setText(QStringLiteral("lobby"));
        QTest::mouseClick(scanSet.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QToolButton>(*dialog, "btnAddScanSetInfo"), Qt::LeftButton);
    ASSERT_EQ(boards->count(), before + 1);
    EXPECT_EQ(boards->currentText(), QStringLiteral("lobby"));
    EXPECT_TRUE(Child<QToolButton>(*dialog, "btnDeleteScanSetInfo")->isEnabled());

    // The answer has to be waiting before the click, since the question is asked and answered
    // while the click is handled.
    m_answers->Push(IDYES);
    QTest::mouseClick(Child<QToolButton>(*dialog, "btnDeleteScanSetInfo"), Qt::LeftButton);
    EXPECT_EQ(LastBox(), QStringLiteral("确认要删除吗？"));
    EXPECT_EQ(boards->count(), before);
    EXPECT_EQ(m_config->ScanSetCount(), before);
    QCoreApplication::processEvents();
    // The deleted index equals the old count, because the new set stood last: with 2 sets before,
    // "lobby" had index 2.
    EXPECT_EQ(m_editor->DeletedScanSets(), QList<int>{before});
}

TEST_F(ScreenDialogsTest, Pictures)
{
    for (const int language : {1, 3}) {
        // The language is set before the dialogs are built, and its number goes into each file
        // name so that the second pass does not overwrite the first.
        UseLanguage(language);
        auto dialog = Monitor();
        card_fixture::SavePicture(*dialog, QStringLiteral("monitor-%1").arg(language));
        QTest::mouseClick(Child<QPushButton>(*dialog, "btnAdvanced"), Qt::LeftButton);
        QCoreApplication::processEvents();
        card_fixture::SavePicture(*dialog, QStringLiteral("monitor-folded-%1").arg(language));
        TDlgScanSet scanSet(nullptr, 0);
        scanSet.show();
        card_fixture::SavePicture(scanSet, QStringLiteral("scanset-%1").arg(language));
        // A screen whose recorded model the table does not know.
        const QString model = m_screen.MonitorInfo().ControlCardInfo().Model();
        m_screen.MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("X9"));
        auto unknown = Monitor();
        card_fixture::SavePicture(*unknown, QStringLiteral("monitor-unknown-model-%1").arg(language));
        // The known model is put back, or the next language's first picture would show the unknown
        // one as well.
        m_screen.MonitorInfo().ControlCardInfo().SetModel(model);
    }
}

} // namespace
