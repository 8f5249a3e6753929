// One session in one window: a full-colour project whose text is yellow, then File → New with
// a single-colour screen, then with a double-colour one. Each new text starts in a colour its
// own screen shows, the colour list offers that screen's colours only, and the canvas lights
// LED for LED and colour for colour what the card gets, also for a text written elsewhere in
// colours the screen lacks.
#include "../MainFormFixture.h"
#include "../../cardfiles/CardWordsPicture.h"

#include "controls/uDialogColorPicker.h"
#include "controls/uEasyColorComboBox.h"
#include "frames/uFrameOptionText.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uRichFormatControls.h"
#include "uBinaryMatrixInfo.h"
#include "uCardSnapshot.h"
#include "uMatrixType.h"
#include "uTypeMatrixPickerManager.h"

#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QTest>

using namespace ui_fixture;

namespace {

struct TScreenMode
{
    const char *Name;
    int Width;
    int Height;
    int ColorMode; // 0 single, 1 double, 2 full colour
    int Grey;      // 0 none, 2 256 levels
    std::string Offered; // the colour list's items; empty where a click opens the popup
};

// Red, yellow, green and blue words, as a project written on a full-colour screen holds them.
const QString kFourColours = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil SimSun;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\f0\\fs24\\cf1 R\\cf2 Y\\cf3 G\\cf4 B\\par}");

QString Hex(QRgb colour) { return QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

} // namespace

class ScreenColourSessionTest : public MainFormTest
{
protected:
    void StartWindow()
    {
        TMainForm &form = Form(false);
        form.SetScreenParamsEditor([this](QWidget *, const QString &, bool, TMonitorInfo &params, bool &) {
            params.SetWidth(m_next.Width);
            params.SetHeight(m_next.Height);
            params.SetColorMode(m_next.ColorMode);
            params.SetColorGrayed(m_next.Grey);
            return true;
        });
        form.resize(1366, 768);
        ShowAndOpen(form);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // File → New with a screen of that mode, a text region on it, the editor clicked.
    void NewProjectWithTextRegion(const TScreenMode &mode)
    {
        m_next = mode;
        if (m_form->Modified()) {
            m_answers->Push(IDNO); // the previous project is not saved
            ++m_saveQuestions;
        }
        Trigger("ActionNewProject");
        ASSERT_EQ(m_form->Screens().Count(), 1);
        ASSERT_EQ(m_form->Screens()[0]->MonitorInfo().ColorMode(), mode.ColorMode);
        QToolButton *add = FormButton(*m_form, QStringLiteral("ToolButtonAddText"));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(Program().Regions().Count(), 1);
        m_frame = qobject_cast<TFrameOptionText *>(m_form->OptionFrame(QStringLiteral("frmOptionText")));
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(m_frame->isVisible());
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
    }
    void Type(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(Editor(), &event);
        QCoreApplication::processEvents();
    }
    // The whole text in a colour of the list or, where a click opens the popup, of a swatch.
    void ColourAll(uint32_t windowsColour)
    {
        QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
        TEasyColorComboBox *colours = Colours();
        if (colours->UsePicker()) {
            QTest::mouseClick(colours, Qt::LeftButton);
            TDialogColorPicker *picker = colours->Picker();
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(WaitFor([&] { return picker->isVisible(); }, 2000));
            TColorPanel *swatch = nullptr;
            for (TColorPanel *each : picker->Swatches())
                if (!swatch && each->Color() == windowsColour)
                    swatch = each;
            ASSERT_NE(swatch, nullptr);
            QTest::mouseClick(swatch, Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return !picker->isVisible(); }, 2000));
        } else {
            const int index = colours->IndexOfColor(windowsColour);
            ASSERT_GE(index, 0);
            QTest::mouseClick(colours, Qt::LeftButton);
            QAbstractItemView *list = colours->view();
            ASSERT_TRUE(WaitFor([&] { return list->isVisible(); }, 2000));
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
            ASSERT_TRUE(WaitFor([&] { return !list->isVisible(); }, 2000));
        }
        Editor()->setFocus();
        QTest::keyClick(Editor(), Qt::Key_End);
        QCoreApplication::processEvents();
    }
    // The colour list's items, one text.
    std::string Offered()
    {
        QStringList items;
        for (int i = 0; i < Colours()->count(); ++i)
            items << Colours()->itemText(i);
        return items.join(QLatin1Char(' ')).toStdString();
    }
    // The canvas of a region against its first card page: every LED lit alike and in the
    // same colour. Returns the colours the canvas showed, by count.
    std::map<QString, int> CompareWithCard(TRegionInfo &region, const QString &picture)
    {
        std::map<QString, int> shownColours;
        TLedFactory &screen = *m_form->Screens()[0];
        TCardScreen content = TCardSnapshot::ScreenOf(screen);
        const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
            MatrixType::mtText, TRegionSubject(region, Program()), content.PlaneCount(), content.Area(), content.Context);
        const auto *pages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
        EXPECT_NE(pages, nullptr);
        if (!pages || pages->PageWords.empty()) {
            ADD_FAILURE() << "no card page";
            return shownColours;
        }
        const int w = region.GetWidth(), h = region.GetHeight();
        const QImage onCard = CardWordsPicture(pages->PageWords.front(), w, h, content.PlaneCount());
        const QImage shown = region.ContentBitmap().convertToFormat(QImage::Format_ARGB32);
        SaveLeds(onCard, picture + QStringLiteral("-card.png"));
        SaveLeds(shown, picture + QStringLiteral("-canvas.png"));
        EXPECT_EQ(shown.size(), onCard.size());
        int differing = 0;
        QString first;
        for (int y = 0; y < qMin(h, shown.height()); ++y)
            for (int x = 0; x < qMin(w, shown.width()); ++x) {
                const QRgb canvas = shown.pixel(x, y) & 0xFFFFFF, card = onCard.pixel(x, y) & 0xFFFFFF;
                if (canvas)
                    ++shownColours[Hex(canvas)];
                if (canvas != card && differing++ == 0)
                    first = QStringLiteral("(%1,%2): canvas %3, card %4").arg(x).arg(y).arg(Hex(canvas), Hex(card));
            }
        EXPECT_EQ(differing, 0) << "LEDs that differ in light or colour, first " << first.toStdString();
        return shownColours;
    }
    void SaveLeds(const QImage &leds, const QString &name)
    {
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
        leds.scaled(leds.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(dir + QLatin1Char('/') + name);
    }
    TProgramInfo &Program() { return *m_form->Screens()[0]->Programs()[0]; }
    TTextRegionInfo &Text(int index) { return static_cast<TTextRegionInfo &>(*Program().Regions()[index]); }
    TEasyOleRichEdit *Editor() { return m_frame->Editor(); }
    TEasyColorComboBox *Colours() { return m_frame->Formats()->cmbFontColor; }

    TScreenMode m_next{"", 128, 32, 0, 0, ""};
    int m_saveQuestions = 0;
    TFrameOptionText *m_frame = nullptr;
};

TEST_F(ScreenColourSessionTest, EachNewProjectStartsInColoursItsScreenShowsAndTheCanvasIsTheCard)
{
    StartWindow();
    constexpr uint32_t yellow = 0x00FFFF, red = 0x0000FF;
    const TScreenMode modes[] = {
        {"full", 256, 64, 2, 2, ""},
        {"single", 128, 32, 0, 0, "clRed"},
        {"double", 128, 32, 1, 0, "clRed clYellow clLime"},
    };
    for (const TScreenMode &mode : modes) {
        SCOPED_TRACE(mode.Name);
        NewProjectWithTextRegion(mode);
        if (HasFatalFailure())
            return;
        const QString name = QString::fromLatin1(mode.Name);
        // The typing colour the window kept from the project before is one this screen shows.
        Type(QStringLiteral("欢迎 Hi"));
        EXPECT_EQ(Colours()->UsePicker(), mode.Grey != 0);
        if (!mode.Offered.empty()) {
            EXPECT_EQ(Offered(), mode.Offered);
            EXPECT_EQ(Colours()->GetSelectedColor(), red) << "the text goes on in red, not the yellow typed before";
        }
        std::map<QString, int> colours = CompareWithCard(Text(0), QStringLiteral("session-%1-typed").arg(name));
        EXPECT_EQ(colours.size(), 1u);
        EXPECT_GT(colours[QStringLiteral("ff0000")], 0) << "typed red";

        // Yellow where the screen has it; the next project starts from that.
        if (mode.ColorMode != 0) {
            ColourAll(yellow);
            EXPECT_TRUE(Text(0).Rtf().contains(QLatin1String("\\red255\\green255\\blue0"))) << Text(0).Rtf().toStdString();
            colours = CompareWithCard(Text(0), QStringLiteral("session-%1-yellow").arg(name));
            EXPECT_EQ(colours.size(), 1u);
            EXPECT_GT(colours[QStringLiteral("ffff00")], 0) << "yellow on the canvas and the card";
            if (!mode.Offered.empty()) {
                EXPECT_EQ(Offered(), mode.Offered) << "the list keeps its colours";
            }
        }

        // A text written in four colours elsewhere shows what this card shows of it.
        QTest::mouseClick(FormButton(*m_form, QStringLiteral("ToolButtonAddText")), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(Program().Regions().Count(), 2);
        Text(1).SetRtf(kFourColours);
        Text(1).UpdateContent();
        if (!mode.Offered.empty()) {
            EXPECT_EQ(Offered(), mode.Offered) << "an empty region's list";
        }
        colours = CompareWithCard(Text(1), QStringLiteral("session-%1-four").arg(name));
        const std::map<int, std::string> expected = {
            {0, "ff0000"}, {1, "00ff00 ff0000 ffff00"}, {2, "0000ff 00ff00 ff0000 ffff00"}};
        QStringList seen;
        for (const auto &[colour, count] : colours)
            seen << colour;
        EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(), expected.at(mode.ColorMode)) << "colours on the canvas";
        SaveLeds(m_form->MonitorFrame()->grab().toImage(), QStringLiteral("session-%1-window-canvas.png").arg(name));
        SavePicture(QStringLiteral("session-%1-window-zh.png").arg(name));
    }
    // The last window in the other languages, its text frame and colour list included.
    for (const char16_t *language : {u"English", u"繁體中文"}) {
        QAction *chosen = LanguageAction(QString::fromUtf16(language));
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        QCoreApplication::processEvents();
        Select(Node(0, 0, 0));
        SavePicture(QStringLiteral("session-double-window-%1.png").arg(QString::fromUtf16(language)));
    }
    EXPECT_EQ(BoxCount(), m_saveQuestions) << BoxTexts().back().toStdString();
}
