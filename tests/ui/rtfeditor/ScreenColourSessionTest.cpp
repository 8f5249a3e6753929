// One session in one window: a full-colour project whose text is yellow, then File → New with
// single- and double-colour screens, without grey levels and with them. Each new text starts
// in a colour its own screen shows, the colour list (or the colour popup) offers that
// screen's colours only, and the canvas lights LED for LED and colour for colour what the
// card gets, at the grey levels it gets: for a text written elsewhere in colours the screen
// lacks, for text in colours between the levels, and for a flash-colour border.
#include "../MainFormFixture.h"
#include "../frames/FrameTestFixture.h"
#include "../../cardfiles/CardWordsPicture.h"

#include "controls/uDialogColorPicker.h"
#include "controls/uEasyColorComboBox.h"
#include "frames/uFrameOptionText.h"
#include "regions/uTextRegionInfo.h"
#include "canvas/uRegionImage.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uRichFormatControls.h"
#include "controls/uFlashBorderComboBox.h"
#include "mainform/uRegionParamsPanel.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uCardSnapshot.h"
#include "matrices/uMatrixType.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTest>

using namespace ui_fixture;

namespace {

struct TScreenMode
{
    const char *Name;
    int Width;
    int Height;
    int ColorMode;       // 0 single, 1 double, 2 full colour
    int Grey;            // 0 none, 1 32 levels, 2 256 levels
    std::string Offered; // the colour list's items; empty where a click opens the popup
    const char *Model = "Dravin";
    float Gamma = 3.0f;

    // One or two colours with grey levels: the card keeps only some components, stepped.
    bool Stepped() const { return Grey != 0 && ColorMode < 2; }
};

// Red, yellow, green and blue words, as a project written on a full-colour screen holds them.
const QString kFourColours = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil SimSun;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\f0\\fs24\\cf1 R\\cf2 Y\\cf3 G\\cf4 B\\par}");

// Words in colours between a card's grey levels, every component in use.
const QString kMidColours = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil SimSun;}}"
    "{\\colortbl;\\red200\\green150\\blue90;\\red90\\green200\\blue150;\\red150\\green90\\blue200;}"
    "\\pard\\f0\\fs24\\cf1 AB\\cf2 CD\\cf3 EF\\par}");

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
            params.SetGammaReviseValue(m_next.Gamma);
            params.ControlCardInfo().SetModel(QLatin1String(m_next.Model));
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
        m_frame = qobject_cast<TFrameOptionText *>(m_form->PropertyPanel().OptionFrame(QStringLiteral("frmOptionText")));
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
            ChooseWithMouse(colours, colours->IndexOfColor(windowsColour));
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
    // What the card gets of a region: its first page and its border frames, read back as
    // the pictures the card shows.
    struct TCardRegion
    {
        QImage Page;
        std::vector<QImage> Border;
    };
    TCardRegion BuildCard(TRegionInfo &region)
    {
        TCardRegion card;
        TLedFactory &screen = *m_form->Screens()[0];
        const TMonitorInfo &info = screen.MonitorInfo();
        TCardScreen content = TCardSnapshot::ScreenOf(screen);
        const TCardWordsFormat format{content.PlaneCount(), info.GetGreyLevelCount(), info.GammaReviseValue(),
                                      info.ControlCardInfo().Model() == QLatin1String("Z7")};
        const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
            MatrixType::mtText, TRegionSubject(region, Program()), content.PlaneCount(), content.Area(), content.Context);
        const auto *pages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
        EXPECT_NE(pages, nullptr);
        if (!pages || pages->PageWords.empty()) {
            ADD_FAILURE() << "no card page";
            return card;
        }
        const TLedRect inner = region.GetInnerRect();
        card.Page = CardLevelsPicture(pages->PageWords.front(), int(inner.Width), int(inner.Height), format);
        // Frames as stored, then turned by 180, 270 and 90 degrees: the first is W x T.
        const int w = pages->BorderRecord.Width, t = pages->BorderRecord.Height;
        for (std::size_t i = 0; i < pages->BorderWords.size(); ++i) {
            const bool upright = i < 2;
            card.Border.push_back(CardLevelsPicture(pages->BorderWords[i], upright ? w : t, upright ? t : w, format));
        }
        return card;
    }
    // The region as its canvas shows it, one pixel per LED.
    QImage Canvas(TRegionInfo &region)
    {
        auto *image = dynamic_cast<TRegionImage *>(region.Canvas());
        EXPECT_NE(image, nullptr);
        return image ? image->LedPicture() : QImage();
    }
    // The canvas against the card, every LED lit alike and in the same colour; the colours
    // the canvas showed, by count.
    std::map<QString, int> CompareLeds(const QImage &shown, const QImage &onCard, const QString &picture)
    {
        std::map<QString, int> shownColours;
        SaveLeds(onCard, picture + QStringLiteral("-card.png"));
        SaveLeds(shown, picture + QStringLiteral("-canvas.png"));
        EXPECT_EQ(shown.size(), onCard.size());
        int differing = 0;
        QString first;
        for (int y = 0; y < qMin(onCard.height(), shown.height()); ++y)
            for (int x = 0; x < qMin(onCard.width(), shown.width()); ++x) {
                const QRgb canvas = shown.pixel(x, y) & 0xFFFFFF, card = onCard.pixel(x, y) & 0xFFFFFF;
                if (canvas)
                    ++shownColours[Hex(canvas)];
                if (canvas != card && differing++ == 0)
                    first = QStringLiteral("(%1,%2): canvas %3, card %4").arg(x).arg(y).arg(Hex(canvas), Hex(card));
            }
        EXPECT_EQ(differing, 0) << picture.toStdString() << ": LEDs that differ in light or colour, first "
                                << first.toStdString();
        return shownColours;
    }
    // The region's content on the canvas against its first card page.
    std::map<QString, int> CompareWithCard(TRegionInfo &region, const QString &picture)
    {
        const TCardRegion card = BuildCard(region);
        const TLedRect inner = region.GetInnerRect();
        const QRect content(int(inner.X - region.GetX()), int(inner.Y - region.GetY()), int(inner.Width),
                            int(inner.Height));
        return CompareLeds(Canvas(region).copy(content), card.Page, picture);
    }
    // Each side of the region's border on the canvas, from its corner, against the card's
    // frame of that side; the colours the canvas showed there.
    std::map<QString, int> CompareBorderWithCard(TRegionInfo &region, const QString &picture)
    {
        std::map<QString, int> colours;
        const TCardRegion card = BuildCard(region);
        EXPECT_EQ(card.Border.size(), 4u) << "border frames";
        if (card.Border.size() != 4)
            return colours;
        const QImage shown = Canvas(region);
        const int w = shown.width(), h = shown.height(), t = card.Border[0].height();
        // Top, bottom, left and right, as the canvas lays the sides; a side shorter than its
        // frame shows the frame's start.
        const QRect sides[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, t, t, h - 2 * t}, {w - t, t, t, h - 2 * t}};
        for (std::size_t side = 0; side < 4; ++side) {
            const QImage &frame = card.Border[side];
            const QRect tile(sides[side].topLeft(), frame.size().boundedTo(sides[side].size()));
            const QImage onCard = frame.copy(QRect(QPoint(0, 0), tile.size()));
            for (const auto &[colour, count] :
                 CompareLeds(shown.copy(tile), onCard, picture + QStringLiteral("-side%1").arg(side)))
                colours[colour] += count;
        }
        return colours;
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

    // The colours the popup offers, from a click on the list as a user opens it.
    std::vector<uint32_t> PopupSwatches()
    {
        std::vector<uint32_t> swatches;
        QTest::mouseClick(Colours(), Qt::LeftButton);
        TDialogColorPicker *picker = Colours()->Picker();
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return swatches;
        EXPECT_TRUE(WaitFor([&] { return picker->isVisible(); }, 2000));
        for (TColorPanel *swatch : picker->Swatches())
            swatches.push_back(swatch->Color());
        QTest::keyClick(picker, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return !picker->isVisible(); }, 2000));
        Editor()->setFocus();
        return swatches;
    }
    // A flash-colour border around the text region, chosen in its panel.
    void FlashBorderOnText(int pattern)
    {
        ClickNode(Node(0, 0, 0));
        TRegionParamsPanel &panel = *m_form->PropertyPanel().RegionParamsPanel();
        frame_test::Click(panel.chkFlashBorderEnabled);
        frame_test::Click(panel.optFlashBorderFlashColor);
        frame_test::Pick(panel.cmbFlashBorderFlashColor, pattern);
        QCoreApplication::processEvents();
    }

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
        {"single-256", 128, 32, 0, 2, ""},
        {"single-256-z7", 128, 32, 0, 2, "", "Z7", 2.2f},
        {"double-32", 128, 32, 1, 1, "", "Dravin", 2.5f},
    };
    // The colours of the four-colour text each colour mode shows.
    const std::map<int, std::string> expected = {
        {0, "ff0000"}, {1, "00ff00 ff0000 ffff00"}, {2, "0000ff 00ff00 ff0000 ffff00"}};
    const auto joined = [](const std::map<QString, int> &colours) {
        QStringList seen;
        for (const auto &[colour, count] : colours)
            seen << colour;
        return seen.join(QLatin1Char(' ')).toStdString();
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
        } else if (mode.Stepped()) {
            // The popup offers what the card keeps: nothing blue, nothing green on one colour.
            const std::vector<uint32_t> swatches = PopupSwatches();
            EXPECT_GT(swatches.size(), 4u);
            for (const uint32_t swatch : swatches)
                EXPECT_EQ(swatch, TCardLevels::KeptComponents(swatch, mode.ColorMode + 1)) << std::hex << swatch;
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
        EXPECT_EQ(joined(colours), expected.at(mode.ColorMode)) << "colours on the canvas";

        // Colours between the levels: each kept component at the level the card stores it.
        if (mode.Stepped()) {
            Text(1).SetRtf(kMidColours);
            Text(1).UpdateContent();
            colours = CompareWithCard(Text(1), QStringLiteral("session-%1-levels").arg(name));
            bool between = false;
            for (const auto &[colour, count] : colours) {
                const QRgb rgb = colour.toUInt(nullptr, 16);
                EXPECT_EQ(qBlue(rgb), 0) << colour.toStdString();
                if (mode.ColorMode == 0) {
                    EXPECT_EQ(qGreen(rgb), 0) << colour.toStdString();
                }
                between = between || (qRed(rgb) != 0 && qRed(rgb) != 255);
            }
            EXPECT_TRUE(between) << "no red between dark and full: " << joined(colours);
        }

        // A flash-colour border around the typed text: the canvas lights it as the card.
        FlashBorderOnText(20);
        ASSERT_TRUE(Text(0).GetFlashBorder().Enabled());
        ASSERT_FALSE(Text(0).GetFlashBorder().IsSingleColor());
        CompareWithCard(Text(0), QStringLiteral("session-%1-bordered").arg(name));
        colours = CompareBorderWithCard(Text(0), QStringLiteral("session-%1-border").arg(name));
        EXPECT_FALSE(colours.empty()) << "a border that lights nothing";
        if (mode.ColorMode == 0) {
            EXPECT_EQ(joined(colours), "ff0000") << "a single-colour card lights its border red";
        }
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
        SavePicture(QStringLiteral("session-double-32-window-%1.png").arg(QString::fromUtf16(language)));
    }
    EXPECT_EQ(BoxCount(), m_saveQuestions) << BoxTexts().back().toStdString();
}
