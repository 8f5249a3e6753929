// A user types into the text frame of a text region and formats part of it; the canvas
// follows at once, and the card page built from the region lights what the canvas shows.
#include "../MainFormFixture.h"
#include "../../cardfiles/CardWordsPicture.h"

#include "frames/uFrameOptionText.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "rtfeditor/uRichFormatControls.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "uCardSnapshot.h"
#include "matrices/uMatrixType.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace ui_fixture;

// The tests run through the whole main window: a project is written to disk, opened as the last
// project, and its region selected so that the text frame appears. Input goes to the frame's
// editor as input method commits, key clicks and mouse clicks, and the results are read from the
// region, the window's labels and the card pages built from the region. OpenProject has to come
// first in each test, because it sets m_frame, which the other helpers use.
class TextRegionTypingTest : public MainFormTest
{
protected:
    // A double-colour screen with one text region of 200 x 32.
    void OpenProject()
    {
        TLedFactoryList screens;
        BuildProject(screens, {{{{0}}}, QStringLiteral("Dravin"), 256, 64});
        // Mode 1 is double colour; it has to be set before the save, since the window reads the
        // project from the file.
        screens[0]->MonitorInfo().SetColorMode(1);
        TRegionBaseInfo &base = screens[0]->Programs()[0]->Regions()[0]->BaseInfo();
        base.SetWidth(200);
        base.SetHeight(32);
        const QString path = ProjectPath(QStringLiteral("typing.qdp"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, path);
        // Must precede Form(), so that the window finds this project when it opens.
        SetLastProject(path);
        Form();
        m_form->resize(1366, 768);
        Tree().expandAll();
        // The text frame belongs to the selected region, so it is looked up only after its node is
        // selected.
        Select(Node(0, 0, 0));
        m_frame = qobject_cast<TFrameOptionText *>(m_form->PropertyPanel().OptionFrame(QStringLiteral("frmOptionText")));
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(m_frame->isVisible());
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
    }
    TEasyOleRichEdit *Editor() { return m_frame->Editor(); }
    TTextRegionInfo &Region()
    {
        return static_cast<TTextRegionInfo &>(*m_form->Screens()[0]->Programs()[0]->Regions()[0]);
    }
    // Commits the text in one piece, as an input method does, which also carries characters no
    // single key produces. Without a target it goes to the frame's editor; the dialog passes its
    // own.
    void Commit(const QString &text, QWidget *target = nullptr)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target ? target : Editor(), &event);
        QCoreApplication::processEvents();
    }
    // Picks a colour of the list with the mouse, then gives the keyboard back to the editor.
    void ChooseColour(const QString &name)
    {
        // The colour list, as the list box it is (its own header clashes with the model's).
        auto *colours = m_frame->findChild<QComboBox *>(QStringLiteral("cmbFontColor"));
        ASSERT_NE(colours, nullptr);
        ChooseWithMouse(colours, colours->findText(name));
        Editor()->setFocus();
        QCoreApplication::processEvents();
    }
    void Click(const char *button)
    {
        auto *found = m_frame->findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    TFrameOptionText *m_frame = nullptr;
};

TEST_F(TextRegionTypingTest, TypedAndFormattedTextReachesTheCardAsTheCanvasShowsIt)
{
    OpenProject();
    // Opening alone must not mark the project as modified, or the check after typing would prove
    // nothing.
    ASSERT_FALSE(m_form->Modified());
    Commit(QStringLiteral("欢迎光临"));
    QTest::keyClicks(Editor(), QStringLiteral(" Welcome"));
    EXPECT_EQ(Region().PlainText(), QStringLiteral("欢迎光临 Welcome"));
    EXPECT_TRUE(m_form->Modified());
    auto *pages = m_form->findChild<QLabel *>(QStringLiteral("LabelRegionPageInfos"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->text(), QStringLiteral("第1页 / 共1页"));

    // All of it green, then the first two characters bold and red, then centred.
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    ChooseColour(QStringLiteral("clLime"));
    EXPECT_TRUE(Region().Rtf().contains(QLatin1String("\\green255\\blue0"))) << Region().Rtf().toStdString();
    // Home drops the selection of the whole text and puts the caret at its start; two steps right
    // with Shift then select 欢迎. Bold and red both rely on this selection outlasting the clicks on
    // the controls.
    QTest::keyClick(Editor(), Qt::Key_Home);
    QTest::keyClick(Editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Editor(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("欢迎"));
    Click("ToolButtonBold");
    ChooseColour(QStringLiteral("clRed"));
    Click("ToolButtonCenter");
    // The alignment is kept twice, as the number 2 in the region's RTF info and as \qc in the
    // text, and both have to follow the button.
    EXPECT_EQ(Region().RtfInfo().HorzAlignment(), 2);
    EXPECT_TRUE(Region().Rtf().contains(QLatin1String("\\qc")));

    // The card's first page against the canvas, plane by plane.
    TLedFactory &screen = *m_form->Screens()[0];
    TProgramInfo &program = *screen.Programs()[0];
    TCardScreen content = TCardSnapshot::ScreenOf(screen);
    const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
        MatrixType::mtText, TRegionSubject(Region(), program), content.PlaneCount(), content.Area(), content.Context);
    // The pages belong to built; cardPages only points into it and is valid as long as built
    // lives.
    const auto *cardPages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
    ASSERT_NE(cardPages, nullptr);
    ASSERT_FALSE(cardPages->PageWords.empty());
    const int w = Region().GetWidth();
    const int h = Region().GetHeight();
    ASSERT_EQ(content.PlaneCount(), 2);
    const QImage onCard = CardWordsPicture(cardPages->PageWords.front(), w, h, 2);
    const QImage shown = Region().ContentBitmap().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), onCard.size());
    int differing = 0, red = 0, green = 0;
    // Each bound starts at the far end, so the first lit LED replaces it: left and firstGreen at
    // w, right and lastRed at -1.
    int left = w, right = -1, lastRed = -1, firstGreen = w;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb canvas = shown.pixel(x, y);
            const QRgb card = onCard.pixel(x, y);
            // The canvas has shades while the card has only on and off here, so a component counts
            // as lit above 127: 200 is lit, 100 is dark.
            const bool r = qRed(canvas) > 127, g = qGreen(canvas) > 127;
            // Red and green are counted apart, so one LED can add 2. Yellow on the canvas and red
            // on the card adds 1.
            differing += (r != (qRed(card) != 0)) + (g != (qGreen(card) != 0));
            // Only pure red and pure green are counted here; a yellow LED enters neither count but
            // still widens left and right.
            if (r && !g) {
                ++red;
                lastRed = qMax(lastRed, x);
            }
            if (g && !r) {
                ++green;
                firstGreen = qMin(firstGreen, x);
            }
            if (r || g) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    EXPECT_EQ(differing, 0) << "the card lights other LEDs than the canvas";
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
    EXPECT_LT(lastRed, firstGreen) << "the red part is the first two characters";
    // Compares the dark columns on both sides. With w = 200, left = 40 and right = 157 there are
    // 40 and 42, a difference of 2, which passes. The 3 leaves room for the blank edges of the
    // glyphs and for rounding.
    EXPECT_LE(std::abs(left - (w - 1 - right)), 3) << "centred: " << left << " left, " << (w - 1 - right) << " right";
}

TEST_F(TextRegionTypingTest, EveryScriptReachesTheRegionAsTyped)
{
    OpenProject();
    // The last two characters lie above U+FFFF, so each takes two UTF-16 units, and a pair split
    // or dropped on the way would show in the comparison.
    const QString typed = QStringLiteral("中文 Latin 123 €½ ") + QString::fromUcs4(U"\U0001F600\U00020000");
    Commit(typed);
    EXPECT_EQ(Region().PlainText(), typed);
    // The stored RTF reads back to the same text (it is what a reopened project and the
    // card builder start from).
    TEasyOleRichEdit readBack;
    // A fresh editor reads the RTF, so the result depends on the stored text alone and not on what
    // the frame's editor still holds.
    readBack.SetRTF(Region().Rtf());
    EXPECT_EQ(readBack.toPlainText(), typed);
}

// Pictures of the frame and the editor in the window's languages, for a person to look at:
// to $PAVIX_UI_PICTURES, else the temporary home.
TEST_F(TextRegionTypingTest, PicturesOfTheFrameAndTheEditor)
{
    OpenProject();
    Commit(QStringLiteral("欢迎光临 Welcome"));
    const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
    const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
    // The folder named in the environment may not exist yet, and saving a picture does not create
    // it.
    QDir().mkpath(dir);
    const auto save = [&](QWidget &widget, const QString &name) {
        const QImage picture = widget.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(dir + QLatin1Char('/') + name)) << name.toStdString();
    };
    // The starting language has to come first, because nothing in the loop switches back to it.
    const struct
    {
        const char16_t *Language; // empty: the language the test starts in
        const char *Name;
    } languages[] = {{u"", "zh"}, {u"English", "en"}};
    for (const auto &language : languages) {
        if (*language.Language) {
            QAction *chosen = nullptr;
            for (QAction *action : m_form->findChild<QMenu *>(QStringLiteral("mnuLanguage"))->actions())
                if (action->text() == QString::fromUtf16(language.Language))
                    chosen = action;
            ASSERT_NE(chosen, nullptr);
            chosen->trigger();
            QCoreApplication::processEvents();
            Select(Node(0, 0, 0));
        }
        const QString name = QLatin1String(language.Name);
        save(*m_form, QStringLiteral("text-frame-window-%1.png").arg(name));
        save(*m_frame, QStringLiteral("text-frame-%1.png").arg(name));
        TDlgRtfEditor *editor = m_form->PropertyPanel().RtfEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetNewDocument(true);
        editor->SetRegion(nullptr);
        // Registered before exec(), which does not return until the dialog is closed. The steps
        // run while it is open, and reject() is what ends it; without that the test would hang.
        OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &dialog) {
            Commit(QStringLiteral("通知：今日营业至 21:00"), dialog.Editor());
            save(dialog, QStringLiteral("rtf-editor-%1.png").arg(name));
            dialog.reject();
        });
        m_form->PropertyPanel().RtfEditor()->exec();
    }
}
