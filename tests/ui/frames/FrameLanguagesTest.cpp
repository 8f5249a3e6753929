// The option frames in the language files: captions by object name in Chinese and English,
// and pictures of every frame in the main window at 1366 x 768.
#include "FrameTestFixture.h"

#include "canvas/uBackgroundPreview.h"
#include "frames/uFrameOptionClock.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "frames/uFrameOptionWatch.h"
#include "rtfeditor/uDialogRtfEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

class FrameLanguagesTest : public FrameTest
{
protected:
    void Switch(const QString &language)
    {
        QAction *action = LanguageAction(language);
        ASSERT_NE(action, nullptr) << "no language " << language.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
};

// The window makes a frame when a node first needs it: one made after a language switch
// (and after the screen was shown) speaks that language and shows that screen's colours.
TEST_F(FrameLanguagesTest, AFrameMadeAfterASwitchShowsTheChosenLanguage)
{
    OpenRegions({0, 2, 1}); // the open shows the text region
    Tree().expandAll();
    for (const char *name : {"frmOptionClock", "frmOptionPicture", "frmOptionProgram", "frmOptionDynamicBackground"})
        ASSERT_EQ(m_form->findChild<QWidget *>(QLatin1String(name)), nullptr) << name << " made before it was needed";
    ASSERT_EQ(m_form->findChild<TDlgRtfEditor *>(), nullptr);
    Switch(QStringLiteral("English"));

    ClickNode(Node(0, 0, 1));
    auto *clock = m_form->findChild<TFrameOptionClock *>(QStringLiteral("frmOptionClock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisibleTo(m_form.get()));
    EXPECT_EQ(clock->chkShowDate->text(), QStringLiteral("Date"));
    EXPECT_EQ(clock->GroupBoxTimeDiff->title(), QStringLiteral("Time difference"));
    EXPECT_EQ(clock->ColorMode(), 1); // the double-colour screen shown before the frame existed

    ClickNode(Node(0, 0));
    auto *program = m_form->findChild<TFrameOptionProgram *>(QStringLiteral("frmOptionProgram"));
    auto *background = m_form->findChild<TFrameOptionDynamicBackground *>(QStringLiteral("frmOptionDynamicBackground"));
    ASSERT_NE(program, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(program->WeekDayBoxes[4]->text(), QStringLiteral("Thu"));
    EXPECT_EQ(background->cmbDynamicBackgroundStyle->itemText(11), QStringLiteral("Single scan"));
    EXPECT_EQ(background->cmbDynamicBackgroundSpeed->itemText(0), QStringLiteral("1(fastest)"));
    EXPECT_EQ(background->cmbDynamicBackgroundSpeed->currentIndex(), 4);

    ClickNode(Node(0, 0, 2));
    auto *picture = m_form->findChild<TFrameOptionPicture *>(QStringLiteral("frmOptionPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->findChild<QToolButton *>(QStringLiteral("ToolButtonNewRtf"))->toolTip(), QStringLiteral("New text"));
    // The editor comes with the picture frame, in the same language.
    TDlgRtfEditor *editor = m_form->findChild<TDlgRtfEditor *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor"));
    EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("LabelLineSpace"))->text(), QStringLiteral("Line spacing:"));

    // Frames already made follow a later switch as before.
    Switch(QStringLiteral("简体中文"));
    EXPECT_EQ(clock->chkShowDate->text(), QStringLiteral("显示日期"));
    EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("LabelLineSpace"))->text(), QStringLiteral("行间距："));
}

TEST_F(FrameLanguagesTest, CaptionsAndItemsFollowTheLanguage)
{
    OpenRegions({2, 3});
    Select(Node(0, 0, 0));
    auto &clock = Frame<TFrameOptionClock>("frmOptionClock");
    auto &dial = Frame<TFrameOptionWatch>("frmOptionWatch");
    auto &background = Frame<TFrameOptionDynamicBackground>("frmOptionDynamicBackground");
    auto &program = Frame<TFrameOptionProgram>("frmOptionProgram");
    struct TCase
    {
        std::function<QString()> Shown;
        const char16_t *Chinese;
        const char16_t *English;
    };
    const TCase cases[] = {
        {[&] { return clock.chkShowDate->text(); }, u"显示日期", u"Date"},
        {[&] { return clock.GroupBoxTimeDiff->title(); }, u"时差", u"Time difference"},
        {[&] { return dial.PenLines()[2].Caption->text(); }, u"分点属性", u"Minute ticks"},
        {[&] { return dial.btnTextCenter->toolTip(); }, u"居中", u"Centre"},
        {[&] { return dial.cmbStyle->itemText(0); }, u"传统", u"Classic"},
        {[&] { return background.cmbDynamicBackgroundStyle->itemText(11); }, u"单线扫描", u"Single scan"},
        {[&] { return program.WeekDayBoxes[4]->text(); }, u"星期四", u"Thu"},
        // Patterns the clock stores stay as they are in every language.
        {[&] { return clock.cmbDateFormat->itemText(3); }, u"YYYY年MM月DD日", u"YYYY年MM月DD日"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.Shown(), QString::fromUtf16(c.Chinese));
    Switch(QStringLiteral("English"));
    for (const TCase &c : cases)
        EXPECT_EQ(c.Shown(), QString::fromUtf16(c.English));
    Switch(QStringLiteral("简体中文"));
    EXPECT_EQ(clock.chkShowDate->text(), QStringLiteral("显示日期"));
}

TEST_F(FrameLanguagesTest, PicturesOfEveryFrame)
{
    OpenRegions({2, 3, 4, 5, 6});
    m_form->resize(1366, 768);
    const char *kinds[] = {"clock", "dial", "flash-text", "timing", "temperature"};
    for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        if (language == QStringLiteral("en"))
            Switch(QStringLiteral("English"));
        for (int i = 0; i < 5; ++i) {
            Select(Node(0, 0, i));
            SavePicture(QStringLiteral("frame-%1-%2.png").arg(QLatin1String(kinds[i]), language));
        }
        Select(Node(0, 0));
        SavePicture(QStringLiteral("frame-program-%1.png").arg(language));
        // The same page with the animated background playing beside the regions.
        auto &background = Frame<TFrameOptionDynamicBackground>("frmOptionDynamicBackground");
        frame_test::Click(background.chkEnabledDynamicBackground);
        const TBackgroundPreview *preview =
            qobject_cast<TRegionImage *>(m_form->MonitorFrame()->CanvasOf(&Program()))->BackgroundPreview();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(ui_fixture::WaitFor([&] { return preview->FrameIndex() >= 3; }));
        SavePicture(QStringLiteral("frame-program-background-%1.png").arg(language));
        frame_test::Click(background.chkEnabledDynamicBackground);
    }
}
