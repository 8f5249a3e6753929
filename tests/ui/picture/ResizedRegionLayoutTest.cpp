// Text made while its region had the size a new region gets (64 x 64), then the region
// resized to 128 x 32 through the panel: the canvas and the card pages wrap at the new width
// at once, without the text being opened again.
#include "../MainFormFixture.h"
#include "../../cardfiles/CardWordsPicture.h"

#include "frames/uFrameOptionText.h"
#include "controls/uEasySpinEdit.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uCardSnapshot.h"
#include "matrices/uMatrixType.h"
#include "mainform/uRegionParamsPanel.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace ui_fixture;

// Names of this file stay apart from those of the files it is compiled with.
namespace ResizedRegionLayoutTests {

namespace {

// Wider than 64 LEDs in the editor's default face and size, narrower than 128.
const QString kLine = QStringLiteral("ABCDEFGHIJKL");

// Delivers the text as one input method commit instead of single key presses, so no keyboard
// layout or key mapping takes part. Events are processed before returning, so callers can check
// the result straight away.
void Commit(QWidget *editor, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(editor, &event);
    QCoreApplication::processEvents();
}

// The columns and rows where a picture lights anything.
QRect LitArea(const QImage &picture)
{
    // Starts as a null rectangle, and uniting that with the first lit pixel gives just that pixel.
    // Lit pixels at (3, 2) and (10, 5) give left 3, top 2, width 8 and height 4. A dark picture
    // leaves the rectangle null, which callers detect with isValid(). The mask drops alpha, so
    // opaque black counts as dark.
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) & 0xFFFFFF)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

// Drives the real main window: StartWindow must run first, since the other helpers reach the
// project through m_form. Region() is what the canvas shows, and CardPage() builds the same region
// as card content, so a test can compare the two LED by LED.
class ResizedRegionLayoutTest : public MainFormTest
{
protected:
    // The screen parameters come from the callback instead of a dialog. The screen is 256 x 64, so
    // a region of 128 x 32 fits inside it.
    void StartWindow()
    {
        TMainForm &form = Form(false);
        form.SetScreenParamsEditor([](QWidget *, const QString &, bool, TMonitorInfo &params, bool &) {
            params.SetWidth(256);
            params.SetHeight(64);
            params.SetColorMode(0);
            return true;
        });
        form.resize(1366, 768);
        ShowAndOpen(form);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // A modified project makes File → New ask about saving. The answer has to be queued before
        // the action is triggered, because the question comes up while the action runs.
        if (form.Modified()) {
            m_answers->Push(IDNO);
            ++m_saveQuestions;
        }
        Trigger("ActionNewProject");
        ASSERT_EQ(form.Screens().Count(), 1);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test checks
    // afterwards that the click had its effect.
    void ClickButton(const char *name)
    {
        QToolButton *button = FormButton(*m_form, QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Looked up anew at each call and not kept, because a new project replaces the objects. The
    // screen, the program and, for Region(), the region must already exist.
    TProgramInfo &Program() { return *m_form->Screens()[0]->Programs()[0]; }
    int m_saveQuestions = 0; // "save the project?" asked before File → New, answered No
    TRegionInfo &Region() { return *Program().Regions()[0]; }

    // The first card page of the region, at its place inside the region.
    QImage CardPage(MatrixType type)
    {
        // The snapshot is taken at each call, so the card content reflects the region's size at
        // that moment.
        TCardScreen content = TCardSnapshot::ScreenOf(*m_form->Screens()[0]);
        const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
            type, TRegionSubject(Region(), Program()), content.PlaneCount(), content.Area(), content.Context);
        // The cast gives null both for a matrix of another type and for no matrix at all, so one
        // test covers both.
        const auto *pages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
        if (!pages || pages->PageWords.empty()) {
            // ASSERT cannot be used in a function that returns a value. The failure is recorded
            // here, and the null image then fails the size comparison in the test.
            ADD_FAILURE() << "no card page";
            return {};
        }
        return CardWordsPicture(pages->PageWords.front(), Region().GetWidth(), Region().GetHeight(), 1);
    }
    // Each LED becomes a sharp 4 x 4 block, so 128 x 32 LEDs make a picture of 512 x 128. A folder
    // given by the environment variable must already exist, since saving does not create it.
    void SaveLeds(const QImage &leds, const QString &name)
    {
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
        leds.scaled(leds.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(dir + QLatin1Char('/') + name);
    }
};

TEST_F(ResizedRegionLayoutTest, TextMadeAtTheFirstSizeWrapsAtTheNewOne)
{
    // Card picks both the way the text is made and the matrix type read back later. Wraps picks
    // which sign of the narrow width is checked before the resize.
    const struct
    {
        const char *What;
        const char *AddButton;
        MatrixType Card;
        bool Wraps; // lines wrap at the width; else the one line is cut into screens
    } cases[] = {
        {"text region", "ToolButtonAddText", MatrixType::mtText, false},
        {"RTF item of a picture region", "ToolButtonAddPicture", MatrixType::mtTeleText, true},
    };
    StartWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // A screen that already holds a program, as after the first case, gets a new project.
        // Without it the region count of 1 checked below would not hold.
        if (m_form->Screens()[0]->Programs().Count() > 0) {
            if (m_form->Modified()) {
                m_answers->Push(IDNO);
                ++m_saveQuestions;
            }
            Trigger("ActionNewProject");
        }
        if (c.Card == MatrixType::mtTeleText) {
            // A new picture region opens the RTF editor at once; the typing makes the item.
            OnModal<TDlgRtfEditor>([](TDlgRtfEditor &editor) {
                editor.Editor()->setFocus();
                Commit(editor.Editor(), kLine);
                editor.accept();
            });
            // The handler above has to be in place before this click, because the modal editor
            // opens from it and needs the handler's accept() to close.
            ClickButton(c.AddButton);
            ASSERT_EQ(Program().Regions().Count(), 1);
            ASSERT_EQ(static_cast<TPictureRegionInfo &>(Region()).Items().Count(), 1);
        } else {
            ClickButton(c.AddButton);
            ASSERT_EQ(Program().Regions().Count(), 1);
            auto *frame = qobject_cast<TFrameOptionText *>(m_form->PropertyPanel().OptionFrame(QStringLiteral("frmOptionText")));
            ASSERT_NE(frame, nullptr);
            // The click goes to the viewport, which is the widget that receives mouse events in a
            // scrolling editor, and puts the editor in use before text is committed.
            QTest::mouseClick(frame->Editor()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            Commit(frame->Editor(), kLine);
            ASSERT_EQ(static_cast<TTextRegionInfo &>(Region()).PlainText(), kLine);
        }
        // The resize proves something only if the text was laid out at the first size, so that
        // size is checked and not assumed.
        ASSERT_EQ(Region().GetWidth(), 64);
        ASSERT_EQ(Region().GetHeight(), 64);
        const QRect before = LitArea(Region().ContentBitmap());
        ASSERT_TRUE(before.isValid()) << "the text shows";
        if (c.Wraps) {
            ASSERT_GT(before.height(), 16) << "at 64 LEDs the line wraps";
        } else {
            ASSERT_GT(Region().PageCount(), 1) << "at 64 LEDs the line takes two screens";
        }

        // The region is selected before its panel fields are typed into. The asserts after the
        // typing make sure that both numbers reached the region.
        Select(Node(0, 0, 0));
        TRegionParamsPanel &panel = *m_form->PropertyPanel().RegionParamsPanel();
        ui_fixture::TypeNumber(panel.edtRegionWidth, 128);
        ui_fixture::TypeNumber(panel.edtRegionHeight, 32);
        ASSERT_EQ(Region().GetWidth(), 128);
        ASSERT_EQ(Region().GetHeight(), 32);

        const QImage canvas = Region().ContentBitmap().convertToFormat(QImage::Format_ARGB32);
        const QImage card = CardPage(c.Card);
        // The card type is part of the name, so the second case does not overwrite the pictures of
        // the first.
        const QString name = QStringLiteral("resized-%1").arg(int(c.Card));
        SaveLeds(canvas, name + QStringLiteral("-canvas.png"));
        SaveLeds(card, name + QStringLiteral("-card.png"));
        const QRect after = LitArea(canvas);
        ASSERT_TRUE(after.isValid());
        // The old width covered columns 0 to 63 and right() is inclusive, so a value of 64 or more
        // means that the text uses the new space.
        EXPECT_GT(after.right(), 63) << "one line past the old width";
        if (c.Wraps) {
            // Checked only for wrapped text: two lines becoming one lowers the lit height, while
            // text cut into screens had a single line from the start.
            EXPECT_LT(after.height(), before.height()) << "one line, not two cut at the top and bottom";
        }
        EXPECT_EQ(Region().PageCount(), 1);
        ASSERT_EQ(card.size(), canvas.size());
        // Only lit against dark is compared: a red LED facing a green one adds 0, a lit one facing
        // a dark one adds 1. The size check above keeps both lookups inside their pictures.
        int differing = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                differing += ((canvas.pixel(x, y) & 0xFFFFFF) != 0) != ((card.pixel(x, y) & 0xFFFFFF) != 0);
        EXPECT_EQ(differing, 0) << "the card lights other LEDs than the canvas";
    }
    // Save questions are the only boxes expected, so one extra box from any step of the run fails
    // here and its text is printed.
    EXPECT_EQ(BoxCount(), m_saveQuestions) << BoxTexts().back().toStdString();
}

} // namespace ResizedRegionLayoutTests
