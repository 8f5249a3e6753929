// The option frames in the language files: captions by object name in Chinese and English,
// and pictures of every frame in the main window at 1366 x 768 in the three languages, each
// checked to fit that width.
#include "FrameTestFixture.h"

#include "canvas/uBackgroundPreview.h"
#include "frames/uFrameOptionClock.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "frames/uFrameOptionWatch.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "uBuiltInPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

class FrameLanguagesTest : public FrameTest
{
protected:
    // The panels under the canvas at the window's width: no panel scrolls sideways and no
    // named control reaches past the edge of the control that holds it.
    void ExpectFitsTheWindow(const QString &what)
    {
        ui_wait::Settle();
        const std::string label = what.toStdString();
        EXPECT_EQ(m_form->width(), 1366) << label << ": the window is wider than the screen";
        QWidget *bottom = m_form->findChild<QWidget *>(QStringLiteral("PanelBottom"));
        ASSERT_NE(bottom, nullptr);
        for (QScrollArea *box : bottom->findChildren<QScrollArea *>()) {
            if (!box->isVisibleTo(m_form.get()))
                continue;
            EXPECT_FALSE(box->horizontalScrollBar()->isVisible())
                << label << ": " << box->objectName().toStdString() << " scrolls sideways, its content is "
                << box->widget()->width() << " px in a view of " << box->viewport()->width();
        }
        QStringList cut;
        for (QWidget *control : bottom->findChildren<QWidget *>()) {
            QWidget *holder = control->parentWidget();
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
                || !control->isVisibleTo(m_form.get()) || holder->objectName() == QLatin1String("qt_scrollarea_viewport"))
                continue;
            if (control->geometry().right() >= holder->width() || control->x() < 0)
                cut << QStringLiteral("%1 (%2..%3 in %4 of %5)")
                           .arg(control->objectName())
                           .arg(control->x())
                           .arg(control->geometry().right())
                           .arg(holder->objectName())
                           .arg(holder->width());
        }
        if (const char *debug = getenv("H39A_WIDTHS"); debug) {
            for (QWidget *w : bottom->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(GroupBox|Panel|frm)"))))
                if (w->isVisibleTo(m_form.get()))
                    fprintf(stderr, "%s %s %d min %d hint %d\n", label.c_str(), qPrintable(w->objectName()), w->width(), w->minimumSizeHint().width(), w->sizeHint().width());
        }
        EXPECT_TRUE(cut.isEmpty()) << label << ": cut off: " << cut.join(QStringLiteral(", ")).toStdString();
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
    SwitchLanguage(QStringLiteral("English"));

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
    SwitchLanguage(QStringLiteral("简体中文"));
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
        {[&] { return clock.cmbWeekFormat->itemText(0); }, u"星期一", u"In Chinese"},
        // Patterns the clock stores stay as they are in every language.
        {[&] { return clock.cmbDateFormat->itemText(3); }, u"YYYY年MM月DD日", u"YYYY年MM月DD日"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.Shown(), QString::fromUtf16(c.Chinese));
    SwitchLanguage(QStringLiteral("English"));
    for (const TCase &c : cases)
        EXPECT_EQ(c.Shown(), QString::fromUtf16(c.English));
    SwitchLanguage(QStringLiteral("简体中文"));
    EXPECT_EQ(clock.chkShowDate->text(), QStringLiteral("显示日期"));
}

// After a switch the clock's format boxes are as wide as their entries, the open effect
// list as wide as its longest name, and the project tree's glyphs are the language's.
TEST_F(FrameLanguagesTest, ListsAndTreeGlyphsFitTheLanguageAfterASwitch)
{
    OpenRegions({2, 0});
    m_form->resize(1366, 768);
    Select(Node(0, 0, 0));
    auto &clock = Frame<TFrameOptionClock>("frmOptionClock");
    ui_wait::Settle();
    for (const char16_t *language : {u"English", u"繁體中文", u"简体中文"}) {
        const QString name = QString::fromUtf16(language);
        SCOPED_TRACE(name.toStdString());
        SwitchLanguage(name);
        Select(Node(0, 0, 0));
        ui_wait::Settle();
        for (QComboBox *format : {clock.cmbDateFormat, clock.cmbWeekFormat, clock.cmbTimeFormat}) {
            for (int i = 0; i < format->count(); ++i)
                EXPECT_GE(format->width(), format->fontMetrics().horizontalAdvance(format->itemText(i)) + 16)
                    << format->objectName().toStdString() << " cuts off " << format->itemText(i).toStdString();
        }
        Select(Node(0, 0, 1));
        ui_wait::Settle();
        auto *effects = m_form->findChild<QComboBox *>(QStringLiteral("cmbDisplayMode"));
        ASSERT_NE(effects, nullptr);
        effects->showPopup();
        ui_wait::Settle();
        QWidget *popup = effects->view()->window();
        int longest = 0;
        for (int i = 0; i < effects->count(); ++i)
            longest = qMax(longest, effects->view()->fontMetrics().horizontalAdvance(effects->itemText(i)));
        EXPECT_GE(effects->view()->viewport()->width(), longest) << "the open effect list cuts off its names";
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        if (!folder.isEmpty())
            popup->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/effect-list-%1.png").arg(name));
        effects->hidePopup();
        // The tree's glyph of the text region as the language draws it.
        QStringList glyphs;
        TLanguageHandler::Global()->GetTextList(QStringLiteral("TMainForm"), QStringLiteral("Messages.TreeSymbols"), QString(), glyphs);
        ASSERT_EQ(glyphs.size(), 10);
        EXPECT_EQ(Node(0, 0, 1)->icon(0).pixmap(16).toImage(),
                  TBuiltInPictures::Icon(glyphs[4], 0xC03030, 16).pixmap(16).toImage());
    }
}

// Each language from the start of the window, so that every frame is made in it.
TEST_F(FrameLanguagesTest, PicturesOfEveryFrame)
{
    const char *kinds[] = {"clock", "dial", "flash-text", "timing", "temperature", "text", "picture"};
    const struct
    {
        int Index; // in the language menu
        const char *Suffix;
    } languages[] = {{1, "zh"}, {3, "en"}, {2, "zh_TW"}};
    for (const auto &language : languages) {
        m_form.reset();
        ui_fixture::WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                               QStringLiteral("[Selected]\nIndex=%1\n").arg(language.Index).toUtf8());
        OpenRegions({2, 3, 4, 5, 6, 0, 1});
        m_form->resize(1366, 768);
        const QLatin1String suffix(language.Suffix);
        for (int i = 0; i < 7; ++i) {
            Select(Node(0, 0, i));
            SavePicture(QStringLiteral("frame-%1-%2.png").arg(QLatin1String(kinds[i]), suffix));
            ExpectFitsTheWindow(QStringLiteral("%1 in %2").arg(QLatin1String(kinds[i]), suffix));
        }
        Select(Node(0));
        SavePicture(QStringLiteral("frame-screen-%1.png").arg(suffix));
        ExpectFitsTheWindow(QStringLiteral("screen in %1").arg(suffix));
        Select(Node(0, 0));
        SavePicture(QStringLiteral("frame-program-%1.png").arg(suffix));
        ExpectFitsTheWindow(QStringLiteral("program in %1").arg(suffix));
        // The same page with the animated background playing beside the regions.
        auto &background = Frame<TFrameOptionDynamicBackground>("frmOptionDynamicBackground");
        frame_test::Click(background.chkEnabledDynamicBackground);
        const TBackgroundPreview *preview =
            qobject_cast<TRegionImage *>(m_form->MonitorFrame()->CanvasOf(&Program()))->BackgroundPreview();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(ui_fixture::WaitFor([&] { return preview->FrameIndex() >= 3; }));
        SavePicture(QStringLiteral("frame-program-background-%1.png").arg(suffix));
        ExpectFitsTheWindow(QStringLiteral("program with its background in %1").arg(suffix));
        frame_test::Click(background.chkEnabledDynamicBackground);
    }
}

// A window that starts in Chinese and switches keeps its panels within the width too.
TEST_F(FrameLanguagesTest, PanelsFitTheWindowAfterASwitch)
{
    OpenRegions({0, 1, 2});
    m_form->resize(1366, 768);
    for (const char16_t *language : {u"English", u"繁體中文"}) {
        SwitchLanguage(QString::fromUtf16(language));
        for (int i = 0; i < 3; ++i) {
            Select(Node(0, 0, i));
            ExpectFitsTheWindow(QStringLiteral("region %1 after the switch to %2").arg(i).arg(QString::fromUtf16(language)));
        }
    }
}
