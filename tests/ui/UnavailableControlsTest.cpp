// Controls a card model's limits grey: each says which model lacks what, in the chosen
// language, and keeps the same state whichever node is selected, before a save and after
// the project is opened again.
#include "MainFormFixture.h"

#include "config/uCardModelFile.h"
#include "config/uCardModelInfo.h"
#include "frames/uFrameOptionDynamicBackground.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace ui_fixture;

namespace UnavailableControlsTest {

// The shipped card models and, after them, copies of the first that each lack one thing.
struct TLackingModel
{
    const char *Name;
    bool TCardModelInfo::*Permission;
};

const TLackingModel kLacking[] = {
    {"NoBackground", &TCardModelInfo::AllowAnimatedBackground},
    {"NoText", &TCardModelInfo::AllowText},
    {"NoPicture", &TCardModelInfo::AllowPicture},
    {"NoFlash", &TCardModelInfo::AllowFlashText},
    {"NoClock", &TCardModelInfo::AllowClock},
    {"NoDial", &TCardModelInfo::AllowWatch},
};

class UnavailableControls : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        const TCardModelInfoHandler shipped;
        std::vector<TCardModelInfo> records = shipped.Models();
        ASSERT_FALSE(records.empty()) << shipped.LoadError().toStdString();
        TCardModelInfo base = records.front();
        base.ColorCount = 1;
        base.GreyMode = 0;
        for (const TLackingModel &lacking : kLacking) {
            TCardModelInfo record = base;
            record.Name = QLatin1String(lacking.Name);
            record.*lacking.Permission = false;
            records.push_back(record);
        }
        WriteBytes(AppPaths::ConfigFolder() + QStringLiteral("/CardModels.dll"), TCardModelFile::Encode(records, 0x5A));
    }

    // A screen of the model in that colour mode (0 single, 1 double, 2 full) and grey mode.
    TMainForm &OpenSample(const QString &model, int colourMode = 0, int greyMode = 0)
    {
        TSampleProject sample{{{{0, 2}}}};
        sample.Model = model;
        TLedFactoryList screens;
        BuildProject(screens, sample);
        TMonitorInfo &screen = screens[0]->MonitorInfo();
        screen.SetColorMode(colourMode);
        screen.SetColorGrayed(greyMode);
        screen.ControlCardInfo().SetColorCount(colourMode + 1);
        screen.ControlCardInfo().SetGreyScale(greyMode);
        const QString file = ProjectPath(QStringLiteral("limits.qdp"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, file);
        SetLastProject(file);
        return Shown(Form());
    }

    // At the size of a small laptop's screen, and active, as tips show only in the active
    // window.
    static TMainForm &Shown(TMainForm &form)
    {
        form.resize(1366, 768);
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    QToolButton *Button(const char *name) { return FormButton(*m_form, QLatin1String(name)); }

    // Rests the mouse on the control until a tip shows; the tip's text.
    std::string TipOver(QWidget *control)
    {
        // Tips show only in the active window; a menu that was open took that from it.
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QToolTip::hideText();
        WaitFor([] { return !QToolTip::isVisible(); });
        QTest::mouseMove(control, QPoint(control->width() / 2, control->height() / 2));
        QTest::mouseMove(control, QPoint(control->width() / 2 + 1, control->height() / 2));
        if (!WaitFor([] { return QToolTip::isVisible(); }))
            return "(no tip)";
        return QToolTip::text().toStdString();
    }

    QString PictureFolder() const
    {
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        return folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
    }

    TFrameOptionDynamicBackground &BackgroundFrame()
    {
        return *m_form->findChild<TFrameOptionDynamicBackground *>(QStringLiteral("frmOptionDynamicBackground"));
    }
};

TEST_F(UnavailableControls, EachGreyedAddButtonNamesTheModelAndWhatItLacks)
{
    const struct
    {
        const char *Model;
        const char *Button;
        const char16_t *Reason;
    } cases[] = {
        {"NoBackground", "ToolButtonAddAmimateBackground", u"控制卡型号“NoBackground”不支持动态背景。"},
        {"NoText", "ToolButtonAddText", u"控制卡型号“NoText”不支持字幕区域。"},
        {"NoPicture", "ToolButtonAddPicture", u"控制卡型号“NoPicture”不支持图文区域。"},
        {"NoFlash", "ToolButtonAddFlashText", u"控制卡型号“NoFlash”不支持炫动字区域。"},
        {"NoClock", "ToolButtonAddClock", u"控制卡型号“NoClock”不支持时钟区域。"},
        {"NoDial", "ToolButtonAddWatch", u"控制卡型号“NoDial”不支持表盘区域。"},
    };
    const char *buttons[] = {"ToolButtonAddAmimateBackground", "ToolButtonAddText", "ToolButtonAddPicture",
                             "ToolButtonAddFlashText", "ToolButtonAddClock", "ToolButtonAddWatch"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Model);
        OpenSample(QLatin1String(c.Model));
        ClickNode(Node(0));
        for (const char *name : buttons) {
            const bool lacking = qstrcmp(name, c.Button) == 0;
            EXPECT_EQ(Button(name)->isEnabled(), !lacking) << name;
        }
        EXPECT_EQ(TipOver(Button(c.Button)), QString::fromUtf16(c.Reason).toStdString());
        // A button the model allows keeps its own tip.
        QToolButton *other = Button(qstrcmp(c.Button, "ToolButtonAddText") == 0 ? "ToolButtonAddPicture"
                                                                                : "ToolButtonAddText");
        EXPECT_EQ(TipOver(other), other->toolTip().toStdString());
        m_form.reset();
    }
}

TEST_F(UnavailableControls, TheBackgroundIsTheSameBeforeASaveAndAfterOpeningAgain)
{
    const QString reason = QStringLiteral("控制卡型号“NoBackground”不支持动态背景。");
    OpenSample(QStringLiteral("NoBackground"));
    // The window opens on the first region: the button already follows the card model.
    ASSERT_EQ(Tree().currentItem(), Node(0, 0, 0));
    EXPECT_FALSE(Button("ToolButtonAddAmimateBackground")->isEnabled());
    const auto expectUnavailable = [&](QTreeWidgetItem *node) {
        ClickNode(node);
        EXPECT_FALSE(Button("ToolButtonAddAmimateBackground")->isEnabled());
        EXPECT_FALSE(m_form->Action(QStringLiteral("ActionAddAmimateBackground"))->isEnabled());
    };
    expectUnavailable(Node(0));
    expectUnavailable(Node(0, 0, 1));
    expectUnavailable(Node(0, 0));
    // The program's panel says why its background group is greyed, under it and in its tip.
    TFrameOptionDynamicBackground &frame = BackgroundFrame();
    ASSERT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.GroupBoxDynamicBackground->isEnabled());
    EXPECT_TRUE(frame.LabelUnavailable->isVisible());
    EXPECT_EQ(frame.LabelUnavailable->text().toStdString(), reason.toStdString());
    EXPECT_EQ(TipOver(frame.chkEnabledDynamicBackground), reason.toStdString());
    EXPECT_EQ(TipOver(Button("ToolButtonAddAmimateBackground")), reason.toStdString());
    // The greyed entry of the insert menu says it too.
    {
        QMenuBar *bar = m_form->menuBar();
        auto *menu = m_form->findChild<QMenu *>(QStringLiteral("mnuInsert"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }));
        const QPoint entry = menu->actionGeometry(m_form->Action(QStringLiteral("ActionAddAmimateBackground"))).center();
        QTest::mouseMove(menu, entry);
        QTest::mouseMove(menu, entry + QPoint(1, 0));
        EXPECT_TRUE(WaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == reason; }))
            << QToolTip::text().toStdString();
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([menu] { return !menu->isVisible(); }));
    }

    // Saved with Ctrl+S, and the program started again on the same project.
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return !m_form->Modified(); }));
    m_form.reset();
    Shown(Form());
    EXPECT_FALSE(Button("ToolButtonAddAmimateBackground")->isEnabled()) << "enabled after opening again";
    EXPECT_EQ(TipOver(Button("ToolButtonAddAmimateBackground")), reason.toStdString());
    expectUnavailable(Node(0, 0));
    EXPECT_FALSE(BackgroundFrame().GroupBoxDynamicBackground->isEnabled());
    EXPECT_EQ(BackgroundFrame().LabelUnavailable->text().toStdString(), reason.toStdString());
    EXPECT_EQ(BoxCount(), 0) << BoxTexts().front().toStdString();
}

TEST_F(UnavailableControls, AModelThatAllowsEverythingGreysNothingAndSaysNothing)
{
    OpenSample(QStringLiteral("Dravin"));
    ClickNode(Node(0, 0));
    TFrameOptionDynamicBackground &frame = BackgroundFrame();
    EXPECT_TRUE(frame.GroupBoxDynamicBackground->isEnabled());
    EXPECT_FALSE(frame.LabelUnavailable->isVisible());
    for (const char *name : {"ToolButtonAddAmimateBackground", "ToolButtonAddText", "ToolButtonAddPicture",
                             "ToolButtonAddFlashText", "ToolButtonAddClock", "ToolButtonAddWatch"})
        EXPECT_TRUE(Button(name)->isEnabled()) << name;
    // The background button points at the panel.
    QTest::mouseClick(Button("ToolButtonAddAmimateBackground"), Qt::LeftButton);
    EXPECT_TRUE(frame.LightShown());
}

TEST_F(UnavailableControls, ADisabledButtonNamesTheColourAndGreyModeWhereTheModelHasItOtherwise)
{
    // Dravin has animated backgrounds in every mode but full colour with 256 grey levels.
    OpenSample(QStringLiteral("Dravin"), 2, 2);
    ClickNode(Node(0, 0));
    QToolButton *background = Button("ToolButtonAddAmimateBackground");
    EXPECT_FALSE(background->isEnabled());
    EXPECT_EQ(TipOver(background), "控制卡型号“Dravin”在全彩色、256级灰度时不支持动态背景。");
    EXPECT_EQ(TipOver(BackgroundFrame().chkEnabledDynamicBackground),
              "控制卡型号“Dravin”在全彩色、256级灰度时不支持动态背景。");
    ChooseLanguage(QStringLiteral("English"));
    EXPECT_EQ(TipOver(background),
              "The card model “Dravin” does not support animated backgrounds when set to Full colour, 256 grey levels.");
    SavePicture(QStringLiteral("unavailable-mode-en.png"));
    ChooseLanguage(QString::fromUtf16(u"繁體中文"));
    EXPECT_EQ(TipOver(background), "控制卡型號「Dravin」在全彩色、256級灰度時不支援動態背景。");
    m_form.reset();

    // With 32 grey levels the same model has it.
    OpenSample(QStringLiteral("Dravin"), 2, 1);
    ClickNode(Node(0));
    EXPECT_TRUE(Button("ToolButtonAddAmimateBackground")->isEnabled());
}

TEST_F(UnavailableControls, TheReasonFollowsTheLanguageMenu)
{
    OpenSample(QStringLiteral("NoBackground"));
    ClickNode(Node(0, 0));
    const struct
    {
        const char16_t *Language;
        const char16_t *Reason;
        const char *Picture;
    } cases[] = {
        {u"English", u"The card model “NoBackground” does not support animated backgrounds.", "unavailable-en.png"},
        {u"繁體中文", u"控制卡型號「NoBackground」不支援動態背景。", "unavailable-zh-Hant.png"},
        {u"简体中文", u"控制卡型号“NoBackground”不支持动态背景。", "unavailable-zh-CN.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        ChooseLanguage(QString::fromUtf16(c.Language));
        const QString reason = QString::fromUtf16(c.Reason);
        EXPECT_EQ(BackgroundFrame().LabelUnavailable->text().toStdString(), reason.toStdString());
        EXPECT_EQ(TipOver(BackgroundFrame().chkEnabledDynamicBackground), reason.toStdString());
        EXPECT_EQ(TipOver(Button("ToolButtonAddAmimateBackground")), reason.toStdString());
        // The tip as it shows, for a look by eye, then the window without it.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                top->grab().save(PictureFolder() + QStringLiteral("/tip-") + QLatin1String(c.Picture));
        QToolTip::hideText();
        SavePicture(QLatin1String(c.Picture));
    }
}

} // namespace UnavailableControlsTest
