// The screen dialog as a user opens it (F3) on a full-colour screen: another card model keeps
// the colour and grey mode where it has them; one that lacks them says under the colour list
// and once more before the dialog closes which setting changed and why.
#include "../MainFormFixture.h"
#include "../publish/CardDialogFixture.h"

#include "screen/uDialogMonitorSetting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace ui_fixture;

namespace CardModelChangeTests {

class CardModelChangeTest : public MainFormTest
{
protected:
    // A project of one Dravin screen in full colour with 256 grey levels.
    TMainForm &OpenFullColour()
    {
        TLedFactoryList screens;
        BuildProject(screens, TSampleProject{{{{0}}}});
        TMonitorInfo &screen = screens[0]->MonitorInfo();
        screen.SetColorMode(2);
        screen.SetColorGrayed(2);
        screen.ControlCardInfo().SetColorCount(3);
        screen.ControlCardInfo().SetGreyScale(2);
        const QString file = ProjectPath(QStringLiteral("full.qdp"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, file);
        SetLastProject(file);
        TMainForm &form = Form();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }
    static void ChooseWithMouse(QComboBox *list, const QString &text)
    {
        ui_fixture::ChooseWithMouse(list, list->findText(text));
    }
    // F3 on the screen, work in the dialog, and the dialog closed again.
    void InScreenDialog(const std::function<void(TdlgMonitorSetting &)> &work)
    {
        bool shown = false;
        OnModal<TdlgMonitorSetting>([&](TdlgMonitorSetting &dialog) {
            shown = true;
            work(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        // The key goes to the window a user looks at, which a box shown since may have left.
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form.get(), Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown) << "F3 opened no screen dialog";
    }
    const TMonitorInfo &Screen() const { return m_form->Screens()[0]->MonitorInfo(); }
};

TEST_F(CardModelChangeTest, AnotherModelKeepsTheColourItHasAndSaysWhatChangedWhereItLacksIt)
{
    OpenFullColour();
    ClickNode(Node(0));
    // Lumet has full colour with 256 grey levels: both stay, nothing to say.
    InScreenDialog([&](TdlgMonitorSetting &dialog) {
        ChooseWithMouse(dialog.findChild<QComboBox *>(QStringLiteral("cmbCardModel")), QStringLiteral("Lumet"));
        EXPECT_EQ(dialog.ColorModeIndex(), 2);
        EXPECT_EQ(dialog.ColorGrayedIndex(), 2);
        EXPECT_FALSE(dialog.findChild<QLabel *>(QStringLiteral("LabelColourChanged"))->isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_EQ(Screen().ControlCardInfo().Model(), QStringLiteral("Lumet"));
    EXPECT_EQ(Screen().ColorMode(), 2);
    EXPECT_EQ(Screen().ColorGrayed(), 2);
    EXPECT_EQ(BoxCount(), 0) << (BoxCount() ? BoxTexts().front().toStdString() : std::string());

    // Z7 has no full colour: the dialog says so at once, passing through models that have it
    // changes nothing of what the user chose, and OK tells it once more.
    const QString note = QStringLiteral("控制卡型号“Z7”没有全彩色、256级灰度，已改为单基色、无灰度。");
    InScreenDialog([&](TdlgMonitorSetting &dialog) {
        auto *models = dialog.findChild<QComboBox *>(QStringLiteral("cmbCardModel"));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("LabelColourChanged"));
        ChooseWithMouse(models, QStringLiteral("Z7"));
        EXPECT_EQ(dialog.ColorModeIndex(), 0);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), note);
        card_fixture::SavePicture(dialog, QStringLiteral("screen-model-colour-changed-zh"));
        ChooseWithMouse(models, QStringLiteral("Dravin"));
        EXPECT_EQ(dialog.ColorModeIndex(), 2) << "back on a model with full colour, full colour again";
        EXPECT_FALSE(label->isVisible());
        ChooseWithMouse(models, QStringLiteral("Z7"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ASSERT_EQ(BoxCount(), 1);
    EXPECT_EQ(BoxTexts().back(), note);
    EXPECT_EQ(Screen().ControlCardInfo().Model(), QStringLiteral("Z7"));
    EXPECT_EQ(Screen().ColorMode(), 0);
    EXPECT_EQ(Screen().ColorGrayed(), 0);

    // A colour the user then picks himself stands without a word; the note speaks English.
    InScreenDialog([&](TdlgMonitorSetting &dialog) {
        ChooseWithMouse(dialog.findChild<QComboBox *>(QStringLiteral("cmbMonitorColorMode")), QStringLiteral("双基色"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_EQ(Screen().ColorMode(), 1);
    EXPECT_EQ(BoxCount(), 1);
    QAction *english = LanguageAction(QStringLiteral("English"));
    ASSERT_NE(english, nullptr);
    english->trigger();
    QCoreApplication::processEvents();
    InScreenDialog([&](TdlgMonitorSetting &dialog) {
        ChooseWithMouse(dialog.findChild<QComboBox *>(QStringLiteral("cmbCardModel")), QStringLiteral("Lumet"));
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("LabelColourChanged"));
        EXPECT_EQ(label->text().toStdString(), "The card model “Lumet” has no Double colour, no grey levels: the "
                                               "screen is set to Single colour, no grey levels instead.");
        card_fixture::SavePicture(dialog, QStringLiteral("screen-model-colour-changed-en"));
    });
}

} // namespace CardModelChangeTests
