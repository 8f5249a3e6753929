// The text option frame on its own, with a text region and the keyboard and mouse of a user:
// what it loads, what it tells, and the rules that keep the text one paragraph.
#include "../UiWaits.h"

#include "controls/uEasyColorComboBox.h"
#include "frames/uFrameOptionText.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uRichFormatControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// Each test hosts a TFrameOptionText in a bare window, without the main form. A region is filled
// with RTF and handed over through SetRegionInfo, or the editor is worked with keys and the menu,
// and then the editor, the lists and the buttons are read back. Rtf wraps a body in a fixed header
// with two faces, so a body picks one with \f0 or \f1. The fixture counts the Changed signals, so
// a test that checks the count sets it to zero after its own preparation. Tests that send keys or
// open the menu call Focus first.
QString Rtf(const char *body)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}"
                          "{\\f1\\fnil NoSuchFace Pavix;}}\\pard ")
           + QLatin1String(body) + QStringLiteral("\\par}");
}

} // namespace

class TextFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(460, 380);
        // The window is the parent and so owns the frame; m_frame is only a pointer to it.
        m_frame = new TFrameOptionText(&m_window);
        m_frame->show();
        m_window.show();
        // Connected before the first SetRegionInfo, so whatever the frame tells during that load
        // or a later preparation is counted too.
        QObject::connect(m_frame, &TFrameOptionBase::Changed, [this](QObject *sender) {
            ++m_changes;
            m_lastSender = sender;
        });
        m_frame->SetRegionInfo(&m_region);
    }

    TEasyOleRichEdit &Editor() { return *m_frame->Editor(); }
    TRichFormatControls &Formats() { return *m_frame->Formats(); }
    void Focus()
    {
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        Editor().setFocus();
        QCoreApplication::processEvents();
    }
    // Right-click in the editor and choose an item of its menu.
    void Choose(const char *item)
    {
        QTest::mouseClick(Editor().viewport(), Qt::RightButton, {}, QPoint(20, 10));
        QMenu *menu = m_frame->PopupMenu();
        ASSERT_TRUE(ui_wait::WaitFor([&] { return menu->isVisible(); }, 2000));
        QAction *action = menu->findChild<QAction *>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        // The click goes to the middle of the item's own rectangle in the menu, so it acts only if
        // the item is enabled, as it would for a user.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
    }

    QWidget m_window;
    TFrameOptionText *m_frame = nullptr;
    TTextRegionInfo m_region{32, 256};
    int m_changes = 0;
    QObject *m_lastSender = nullptr;
};

TEST_F(TextFrameTest, LoadingShowsTheRegionAndTellsNothing)
{
    struct Case
    {
        QString Rtf;
        // 0 left, 1 right, 2 centre, as the button in Down shows for each case.
        int Horz;
        const char *Down;
        QString Text;
    };
    const Case cases[] = {
        {QString(), 0, "ToolButtonLeft", QString()},
        {Rtf("\\qr Right"), 1, "ToolButtonRight", QStringLiteral("Right")},
        {Rtf("\\qc \\u27426?\\u36814?"), 2, "ToolButtonCenter", QStringLiteral("欢迎")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Down);
        m_region.RtfInfo().SetHorzAlignment(c.Horz);
        if (!c.Rtf.isEmpty())
            m_region.SetRtf(c.Rtf);
        else
            m_region.SetRtfFromEditor({}, {});
        // Counted from here, so what SetRtf or SetRtfFromEditor may have caused does not blur the
        // check that loading is silent.
        m_changes = 0;
        // The host loads the same region each time it is selected, also twice in a row.
        m_frame->SetRegionInfo(&m_region);
        m_frame->SetRegionInfo(&m_region);
        EXPECT_EQ(Editor().toPlainText(), c.Text);
        EXPECT_TRUE(m_frame->findChild<QToolButton *>(QLatin1String(c.Down))->isChecked());
        EXPECT_EQ(m_changes, 0);
        // Both switches have to be on again after two loads in a row, not just after one.
        EXPECT_TRUE(m_frame->EventsEnabled());
        EXPECT_TRUE(m_frame->SelectionSyncEnabled());
    }
}

TEST_F(TextFrameTest, ListsShowOnlyWhatTheyHold)
{
    struct Case
    {
        const char *Body;
        int SizeIndex; // -1: none selected
    };
    // \fs counts half points: \fs24 is 12 pt, \fs8 is 4 pt and \fs1002 is 501 pt. A size the list
    // lacks must leave it without a selection instead of showing a neighbour.
    const Case cases[] = {
        {"\\fs24 twelve", 7},        // 12 pt
        {"\\fs8 four", -1},          // below the smallest size
        {"\\fs1002 five-o-one", -1}, // above the largest
        {"\\f1\\fs24 missing", 7},   // a face that is not installed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Body);
        m_region.SetRtf(Rtf(c.Body));
        m_frame->SetRegionInfo(&m_region);
        EXPECT_EQ(Formats().cmbFontSize->currentIndex(), c.SizeIndex);
        // Only the body is searched, since the header from Rtf names \f1 in every case. \fs1002
        // does not match, because an s follows its f.
        if (QString::fromLatin1(c.Body).contains(QLatin1String("\\f1"))) {
            EXPECT_EQ(Formats().cmbFontName->currentIndex(), -1);
        }
    }
    // A face of the list is selected by its name.
    const QString face = Formats().cmbFontName->itemText(0);
    // The face comes from the list itself, so the check does not depend on which fonts the machine
    // has.
    m_region.SetRtf(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil %1;}}\\pard\\f0 x\\par}").arg(face));
    m_frame->SetRegionInfo(&m_region);
    EXPECT_EQ(Formats().cmbFontName->currentText(), face);
}

TEST_F(TextFrameTest, PastedLineBreaksAtTheEndAreDropped)
{
    struct Case
    {
        QString Clipboard;
        QString Before;
        QString After;
    };
    const Case cases[] = {
        {QStringLiteral("abc\r\n"), QString(), QStringLiteral("abc")},
        {QStringLiteral("\r\n\r\n"), QString(), QString()},
        {QStringLiteral("世界\n"), QStringLiteral("你好"), QStringLiteral("你好世界")},
        {QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("abx")},
    };
    Focus();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Clipboard.toStdString());
        Editor().setPlainText(c.Before);
        // The caret has to stand behind the old text, or 世界 would be pasted in front of 你好.
        Editor().moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(c.Clipboard);
        // Reset after the text and caret are prepared, so the count of 1 below is the paste alone.
        // It is expected even for the clipboard of line breaks only, where no text remains.
        m_changes = 0;
        Choose("mnuEditorPaste");
        EXPECT_EQ(Editor().toPlainText(), c.After);
        EXPECT_EQ(Editor().textCursor().position(), c.After.size()) << "the caret is at the end";
        EXPECT_EQ(m_changes, 1) << "a paste is one edit";
        EXPECT_EQ(m_lastSender, &Editor());
    }
    // Ctrl+V follows the same rule.
    Editor().clear();
    QApplication::clipboard()->setText(QStringLiteral("line\r\n"));
    QTest::keyClick(&Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("line"));
}

TEST_F(TextFrameTest, EnterIsDroppedAndCtrlASelectsAll)
{
    Focus();
    QTest::keyClicks(&Editor(), QStringLiteral("one"));
    QTest::keyClick(&Editor(), Qt::Key_Return);
    QTest::keyClick(&Editor(), Qt::Key_Enter, Qt::KeypadModifier);
    // Shift+Enter normally inserts a line separator, which adds no block but reads as a line break
    // in the plain text. That is why both the text and the block count are checked below.
    QTest::keyClick(&Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&Editor(), QStringLiteral("two"));
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("onetwo"));
    EXPECT_EQ(Editor().document()->blockCount(), 1);
    const Qt::KeyboardModifiers chords[] = {Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
    for (Qt::KeyboardModifiers chord : chords) {
        // Drops the selection of the previous chord, so Ctrl+Shift+A cannot pass on what Ctrl+A
        // selected.
        Editor().moveCursor(QTextCursor::End);
        QTest::keyClick(&Editor(), Qt::Key_A, chord);
        EXPECT_EQ(Editor().textCursor().selectedText(), QStringLiteral("onetwo"));
    }
    // Copy is offered only for a selection.
    QMenu *menu = m_frame->PopupMenu();
    // The order matters: the first pass uses the selection left by the last chord, and the second
    // drops it.
    for (bool selected : {true, false}) {
        if (!selected)
            Editor().moveCursor(QTextCursor::End);
        QTest::mouseClick(Editor().viewport(), Qt::RightButton, {}, QPoint(20, 10));
        ASSERT_TRUE(ui_wait::WaitFor([&] { return menu->isVisible(); }, 2000));
        EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("mnuEditorCopy"))->isEnabled(), selected);
        // Closed before the next pass, so that its wait sees a newly opened menu and not this one.
        menu->hide();
    }
}

TEST_F(TextFrameTest, TheSameColourModeKeepsTheList)
{
    TEasyColorComboBox &colours = *Formats().cmbFontColor;
    m_frame->SetColorMode(1);
    const int offered = colours.count();
    // A colour of the text that the list does not offer is added to it.
    colours.SetSelectedColor(TRichFormatControls::ToWindowsColor(QColor(1, 2, 3)));
    ASSERT_EQ(colours.count(), offered + 1);
    m_frame->SetColorMode(1);
    EXPECT_EQ(colours.count(), offered + 1) << "the same mode rebuilt the list";
    // Another mode must rebuild the list, so the count with the marker may not survive.
    m_frame->SetColorMode(0);
    EXPECT_NE(colours.count(), offered + 1);
}
