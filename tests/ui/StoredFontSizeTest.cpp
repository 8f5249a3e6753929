// A project whose region stores a font size no font is drawn at: the window says, in the
// chosen language, which region it is and the size it uses instead.
#include "MainFormFixture.h"

#include "frames/uFontControls.h"
#include "frames/uFrameOptionClock.h"

#include <QComboBox>
#include <QMenuBar>

using namespace ui_fixture;

namespace StoredFontSizeTest {

class StoredFontSize : public MainFormTest
{
protected:
    // A clock region ("区域2-1") whose stored font size is Size.
    QString ProjectWithFontSize(const char *size)
    {
        QString file = ProjectPath(QStringLiteral("font.qdp"));
        WriteProject(file, TSampleProject{{{{2}}}});
        Tdm editor;
        editor.OpenDatabaseFile(file);
        editor.Execute(QStringLiteral("update ClockRegionParams set FontSize = %1").arg(QLatin1String(size)));
        return file;
    }

    void ChooseLanguageAtStart(int index)
    {
        WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                   QStringLiteral("[Selected]\nIndex=%1\n").arg(index).toUtf8());
    }
};

TEST_F(StoredFontSize, TheReportNamesTheRegionAndTheSizeItUsesInTheChosenLanguage)
{
    const struct
    {
        int Language; // in the language menu: 1 简体中文, 2 繁體中文, 3 English
        const char16_t *Line;
        const char *Size;
    } cases[] = {
        {1, u"区域“区域2-1”存储的字号为 0，无法显示，已改用 11 号字。", "11"},
        {2, u"區域「区域2-1」儲存的字號為 0，無法顯示，已改用 11 號字。", "11"},
        {3, u"The region “区域2-1” has the stored font size 0, which cannot be drawn; it now uses size 10.", "10"},
    };
    const QString file = ProjectWithFontSize("0");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        ChooseLanguageAtStart(c.Language);
        SetLastProject(file);
        const int before = BoxCount();
        Form();
        ASSERT_EQ(BoxCount(), before + 1);
        EXPECT_TRUE(BoxTexts().back().contains(QString::fromUtf16(c.Line))) << BoxTexts().back().toStdString();
        // The clock's panel shows the size the region now uses.
        ClickNode(Node(0, 0, 0));
        auto *frame = m_form->findChild<TFrameOptionClock *>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->FontControls->cmbFontSize->currentText().toStdString(), c.Size);
        m_form.reset();
    }
}

TEST_F(StoredFontSize, ASizeAFontIsDrawnAtOpensWithoutAWord)
{
    const QString file = ProjectWithFontSize("37");
    Form();
    ASSERT_EQ(BoxCount(), 0) << BoxTexts().front().toStdString();
    // Opened again through the file menu, with the mouse.
    m_dialogs->Push(file);
    QMenuBar *bar = m_form->menuBar();
    auto *menu = m_form->findChild<QMenu *>(QStringLiteral("mnuFile"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(m_form->Action(QStringLiteral("ActionOpenProject"))).center());
    ASSERT_TRUE(WaitFor([&] { return m_form->Screens().Count() == 1 && m_form->ProjectFileName() == file; }));
    EXPECT_EQ(BoxCount(), 0) << BoxTexts().front().toStdString();
    ClickNode(Node(0, 0, 0));
    EXPECT_EQ(m_form->findChild<TFrameOptionClock *>()->FontControls->cmbFontSize->currentText().toStdString(), "37");
}

} // namespace StoredFontSizeTest
