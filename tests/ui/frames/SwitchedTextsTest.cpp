// What the window shows after a switch of the language menu, chosen with the mouse: notes
// and tips it composes itself, the symbols on its tool buttons, the names of months and of
// kinds of files that come from the locale.
#include "FrameTestFixture.h"

#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "frames/uFrameOptionTiming.h"
#include "uDateTimeText.h"
#include "mainform/uRegionParamsPanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenuBar>
#include <QMimeDatabase>

#include <optional>

using namespace frame_test;

namespace {

bool HasHan(const QString &text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

// The process-wide default locale as a desktop of that language gives it, for one test.
class TDesktopLocale
{
public:
    explicit TDesktopLocale(const QLocale &locale) : m_old(QLocale()) { QLocale::setDefault(locale); }
    ~TDesktopLocale() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

} // namespace

class SwitchedTextsTest : public FrameTest
{
protected:
    // The default locale a desktop of that language gives, until the window is gone.
    void UseDesktopLocale(const QLocale &locale) { m_desktop.emplace(locale); }

    QString StatusNote() const { return m_form->findChild<QLabel *>(QStringLiteral("StatusPanel"))->text(); }

    QToolButton *FrameButton(const char *frame, const char *button) const
    {
        QWidget *host = m_form->findChild<QWidget *>(QLatin1String(frame));
        return host ? host->findChild<QToolButton *>(QLatin1String(button)) : nullptr;
    }

    // Made before the window and given back after it (the fixture's members outlive the
    // window, which gives back the locale it found).
    std::optional<TDesktopLocale> m_desktop;
};

// Each switch, to every language and back: the status bar's last note, the tip of the
// border-direction list, and the symbols drawn on the tool buttons of the window and of the
// picture frame.
TEST_F(SwitchedTextsTest, NotesTipsAndSymbolsFollowEverySwitch)
{
    OpenRegions({0, 1});
    ClickNode(Node(0, 0, 1));
    TRegionParamsPanel &panel = *m_form->PropertyPanel().RegionParamsPanel();
    Click(panel.chkFlashBorderEnabled);
    Pick(panel.cmbFlashBorderDirection, 4);
    ASSERT_EQ(Region(1).GetFlashBorder().Direction(), 4);
    m_form->ShowStatusCode(16); // a card's parameters were read back
    ASSERT_EQ(StatusNote().toStdString(), QStringLiteral("参数回读成功。").toStdString());
    QToolButton *deleteNode = ui_fixture::FormButton(*m_form, QStringLiteral("ToolButtonDelete"));
    QToolButton *deleteItem = FrameButton("frmOptionPicture", "ToolButtonDelete");
    QToolButton *text = ui_fixture::FormButton(*m_form, QStringLiteral("ToolButtonAddText"));
    ASSERT_TRUE(deleteNode && deleteItem && text);

    const struct
    {
        const char16_t *Language;
        const char16_t *Note;
        const char16_t *DirectionTip;
        const char16_t *DeleteSymbol;
        const char16_t *ItemDeleteSymbol;
        const char16_t *TextSymbol;
    } cases[] = {
        {u"English", u"The parameters were read back.", u"Blink + clockwise", u"DEL", u"D", u"T"},
        {u"繁體中文", u"參數回讀成功。", u"閃爍+順時針轉動", u"刪", u"刪", u"字"},
        {u"简体中文", u"参数回读成功。", u"闪烁+顺时针转动", u"删", u"删", u"字"},
        {u"繁體中文", u"參數回讀成功。", u"閃爍+順時針轉動", u"刪", u"刪", u"字"},
    };
    qint64 drawn = deleteNode->icon().cacheKey();
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        ChooseLanguage(QString::fromUtf16(c.Language));
        EXPECT_EQ(StatusNote().toStdString(), QString::fromUtf16(c.Note).toStdString());
        EXPECT_EQ(panel.cmbFlashBorderDirection->toolTip().toStdString(), QString::fromUtf16(c.DirectionTip).toStdString());
        EXPECT_EQ(deleteNode->property("symbol").toString().toStdString(), QString::fromUtf16(c.DeleteSymbol).toStdString());
        EXPECT_EQ(deleteItem->property("symbol").toString().toStdString(), QString::fromUtf16(c.ItemDeleteSymbol).toStdString());
        EXPECT_EQ(text->property("symbol").toString().toStdString(), QString::fromUtf16(c.TextSymbol).toStdString());
        EXPECT_NE(deleteNode->icon().cacheKey(), drawn) << "the icon was not drawn again";
        drawn = deleteNode->icon().cacheKey();
    }
    // The tip still follows the user's choice, in the language of the moment.
    Pick(panel.cmbFlashBorderDirection, 1);
    EXPECT_EQ(panel.cmbFlashBorderDirection->toolTip().toStdString(), QStringLiteral("順時針轉動").toStdString());
    EXPECT_EQ(Region(1).GetFlashBorder().Direction(), 1);
}

// The screen panel names the screen's colour and link in the language of the moment.
TEST_F(SwitchedTextsTest, TheScreenPanelNamesColourAndLinkInTheChosenLanguage)
{
    OpenRegions({0});
    ClickNode(Node(0));
    auto *colour = m_form->findChild<QLabel *>(QStringLiteral("txtMonitorColorMode"));
    auto *link = m_form->findChild<QLabel *>(QStringLiteral("txtMonitorConnectMode"));
    ASSERT_TRUE(colour && link);
    ASSERT_EQ(colour->text().toStdString(), QStringLiteral("双基色").toStdString());
    const struct
    {
        const char16_t *Language;
        const char16_t *Colour;
        const char16_t *Link;
    } cases[] = {
        {u"English", u"Double colour", u"Serial port"},
        {u"繁體中文", u"雙基色", u"串列埠"},
        {u"简体中文", u"双基色", u"串口"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        ChooseLanguage(QString::fromUtf16(c.Language));
        EXPECT_EQ(colour->text().toStdString(), QString::fromUtf16(c.Colour).toStdString());
        EXPECT_EQ(link->text().toStdString(), QString::fromUtf16(c.Link).toStdString());
    }
}

// A frame made after the switch draws the symbols of that language from the start.
TEST_F(SwitchedTextsTest, AFrameMadeAfterASwitchDrawsThatLanguagesSymbols)
{
    OpenRegions({0, 1});
    ChooseLanguage(QStringLiteral("繁體中文"));
    ASSERT_EQ(m_form->findChild<QWidget *>(QStringLiteral("frmOptionPicture")), nullptr);
    ClickNode(Node(0, 0, 1));
    QToolButton *picture = FrameButton("frmOptionPicture", "ToolButtonAddPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("symbol").toString().toStdString(), QStringLiteral("圖").toStdString());
    EXPECT_EQ(FrameButton("frmOptionPicture", "ToolButtonUp")->property("symbol").toString().toStdString(), QStringLiteral("↑").toStdString());
}

// The date pickers name the months of the chosen language, in that language's long form,
// keep their dates through a switch and still step them with the keys.
TEST_F(SwitchedTextsTest, DatePickersNameTheMonthsOfTheChosenLanguage)
{
    UseDesktopLocale(QLocale(QLocale::German, QLocale::Germany));
    OpenRegions({0, 5}, [](TLedFactory &screen) {
        TProgramInfo &program = *screen.Programs()[0];
        program.SetPlayMode(2);
        program.SetStartDateTime(DateTimeText::WallClock(QDate(2024, 3, 9), QTime(6, 0, 5)));
    });
    ClickNode(Node(0, 0));
    auto &frame = Frame<TFrameOptionProgram>("frmOptionProgram");
    EXPECT_EQ(frame.dtStart->text().toStdString(), QStringLiteral("2024年3月9日").toStdString()) << "not the desktop's German";
    const struct
    {
        const char16_t *Language;
        const char16_t *Start;
        const char16_t *Stepped;
    } cases[] = {
        {u"English", u"March 9, 2024", u"March 10, 2024"},
        {u"繁體中文", u"2024年3月10日", u"2024年3月11日"},
        {u"简体中文", u"2024年3月11日", u"2024年3月12日"},
    };
    int day = 9;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Language).toStdString());
        ChooseLanguage(QString::fromUtf16(c.Language));
        EXPECT_EQ(frame.dtStart->text().toStdString(), QString::fromUtf16(c.Start).toStdString());
        EXPECT_EQ(Program().StartDateTime().date().toString(Qt::ISODate).toStdString(),
                  QDate(2024, 3, day).toString(Qt::ISODate).toStdString())
            << "a switch changes no date";
        frame.dtStart->setFocus();
        frame.dtStart->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(frame.dtStart, Qt::Key_Up);
        EXPECT_EQ(frame.dtStart->text().toStdString(), QString::fromUtf16(c.Stepped).toStdString());
        EXPECT_EQ(DateTimeText::Format(Program().StartDateTime()).toStdString(),
                  QStringLiteral("2024-03-%1 06:00:05").arg(++day, 2, 10, QLatin1Char('0')).toStdString());
    }
    // A picker made after the switch starts in that language.
    ChooseLanguage(QStringLiteral("English"));
    ASSERT_EQ(m_form->findChild<QDateEdit *>(QStringLiteral("DestDate")), nullptr);
    Tree().expandAll();
    ClickNode(Node(0, 0, 1));
    auto &timing = Frame<TFrameOptionTiming>("frmOptionTiming");
    const QDate shown = timing.DestDate->date();
    EXPECT_EQ(timing.DestDate->text().toStdString(),
              QLocale(QLocale::English, QLocale::UnitedStates).toString(shown, QStringLiteral("MMMM d, yyyy")).toStdString());
}

// Qt's file dialog names the kinds of files in the chosen language, not the desktop's.
TEST_F(SwitchedTextsTest, FileDialogsNameKindsOfFilesInTheChosenLanguage)
{
    UseDesktopLocale(QLocale(QLocale::Chinese, QLocale::China));
    OpenRegions({0});
    m_form->SetFileDialogs(std::make_shared<TQtFileDialogs>());
    const QString project = ProjectPath(QStringLiteral("frames.qdp"));
    for (const char16_t *language : {u"English", u"繁體中文", u"English"}) {
        const QString name = QString::fromUtf16(language);
        SCOPED_TRACE(name.toStdString());
        ChooseLanguage(name);
        QString shown;
        ui_fixture::OnModal<QFileDialog>([&](QFileDialog &dialog) {
            auto *model = dialog.findChild<QFileSystemModel *>();
            ASSERT_NE(model, nullptr);
            ASSERT_TRUE(ui_fixture::WaitFor([&] {
                shown = model->type(model->index(project));
                return !shown.isEmpty();
            })) << "the dialog never listed "
                << project.toStdString();
            const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
            dialog.grab().save((folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder))
                               + QStringLiteral("/file-dialog-%1.png").arg(name == u"English" ? u"en" : u"zh_TW"));
            dialog.reject();
        });
        Trigger("ActionOpenProject");
        EXPECT_EQ(shown.toStdString(), QMimeDatabase().mimeTypeForFile(project).comment().toStdString())
            << "the kind as the chosen language's locale names it";
        if (name == u"English") {
            EXPECT_FALSE(HasHan(shown)) << shown.toStdString();
        }
    }
}
