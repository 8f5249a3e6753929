/*
 * Hosts a rich text editor with its format controls and popup menu, and reports edits through
 * Changed. Keys and right clicks pass through eventFilter first, which sends them to the frame's
 * own handlers and decides whether the editor still sees them. Three states keep the frame's own
 * writes from being reported as typing: the event flag held by m_formats, its Applying() state,
 * and m_pasting. A separate flag, m_selectionSyncEnabled, stops the format controls from following
 * the cursor while the frame is being built or loaded.
 */
#include "uFrameOptionText.h"

#include "language/uLanguageHandler.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uRichFormatControls.h"
#include "controls/uEasyColorComboBox.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

TFrameOptionText::TFrameOptionText(QWidget *parent)
    : TFrameOptionBase(parent, QStringLiteral("frmOptionText"), QSize(432, 357))
{
    m_selectionSyncEnabled = false;
    BuildControls();
    const TLanguageHandler *language = TLanguageHandler::Global();
    // Without a global language handler the font falls back to 宋体 at 11 points.
    QFont font(language ? language->GetDefaultFontName() : QStringLiteral("宋体"));
    font.setPointSize(language ? language->GetDefaultFontSize() : 11);
    // The document's default font covers text with no format of its own, while the current font
    // applies to what is typed next.
    edtRegionText->document()->setDefaultFont(font);
    edtRegionText->setCurrentFont(font);
    edtRegionText->SetVertAlignment(vaCenter);
    m_selectionSyncEnabled = true;
}

void TFrameOptionText::BuildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    GroupBoxRegionInfo = new QGroupBox(QStringLiteral("字幕编辑"), this);
    GroupBoxRegionInfo->setObjectName(QStringLiteral("GroupBoxRegionInfo"));
    outer->addWidget(GroupBoxRegionInfo);
    auto *column = new QVBoxLayout(GroupBoxRegionInfo);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    // Created without a parent because the format controls need the editor before the rows above
    // it are laid out; it joins the group box further down.
    edtRegionText = new TEasyOleRichEdit;
    edtRegionText->setObjectName(QStringLiteral("edtRegionText"));
    m_formats = new TRichFormatControls(edtRegionText, this);

    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(4);
    ToolBar1 = new QToolBar(GroupBoxRegionInfo);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(19, 19));
    m_formats->AddFormatButtons(ToolBar1);
    firstRow->addWidget(ToolBar1);
    firstRow->addStretch(1);
    column->addLayout(firstRow);
    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(4);
    m_formats->AddFontControls(GroupBoxRegionInfo, secondRow);
    secondRow->addStretch(1);
    column->addLayout(secondRow);

    edtRegionText->setParent(GroupBoxRegionInfo);
    QPalette white = edtRegionText->palette();
    white.setColor(QPalette::Base, Qt::white);
    edtRegionText->setPalette(white);
    edtRegionText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Turns off the editor's built-in menu; a right press opens PopupMenuEditor through
    // eventFilter instead.
    edtRegionText->setContextMenuPolicy(Qt::NoContextMenu);
    edtRegionText->clear();
    column->addWidget(edtRegionText, 1);
    // Key events arrive at the editor but mouse events at its viewport, so the filter has to sit
    // on both.
    edtRegionText->installEventFilter(this);
    edtRegionText->viewport()->installEventFilter(this);

    PopupMenuEditor = new QMenu(this);
    PopupMenuEditor->setObjectName(QStringLiteral("PopupMenuEditor"));
    mnuEditorCopy = PopupMenuEditor->addAction(QStringLiteral("复制"));
    mnuEditorCopy->setObjectName(QStringLiteral("mnuEditorCopy"));
    mnuEditorPaste = PopupMenuEditor->addAction(QStringLiteral("粘贴"));
    mnuEditorPaste->setObjectName(QStringLiteral("mnuEditorPaste"));
    mnuEditorSelectAll = PopupMenuEditor->addAction(QStringLiteral("全选"));
    mnuEditorSelectAll->setObjectName(QStringLiteral("mnuEditorSelectAll"));

    // The signals are connected after the clear() above, so that building the frame does not run
    // the handlers.
    connect(edtRegionText, &QTextEdit::textChanged, this, &TFrameOptionText::edtRegionTextChange);
    connect(edtRegionText, &TEasyOleRichEdit::SelectionRealChange, this,
            &TFrameOptionText::edtRegionTextSelectionChange);
    connect(m_formats, &TRichFormatControls::Formatted, this, &TFrameOptionText::RaiseChange);
    // The alignment is written straight to the region here, apart from the text that Changed
    // reports.
    connect(m_formats, &TRichFormatControls::HorzAlignmentChosen, this, [this](int ordinal) {
        if (TTextRegionInfo *region = TextRegion())
            region->RtfInfo().SetHorzAlignment(ordinal);
    });
    connect(PopupMenuEditor, &QMenu::aboutToShow, this, &TFrameOptionText::PopupMenuEditorPopup);
    connect(mnuEditorCopy, &QAction::triggered, this, &TFrameOptionText::mnuEditorCopyClick);
    connect(mnuEditorPaste, &QAction::triggered, this, &TFrameOptionText::mnuEditorPasteClick);
    connect(mnuEditorSelectAll, &QAction::triggered, this, &TFrameOptionText::mnuEditorSelectAllClick);
}

// Gives null for no region and for a region of another kind, so callers must test the result.
TTextRegionInfo *TFrameOptionText::TextRegion() const
{
    TRegionInfo *region = RegionInfo();
    return region && region->Kind() == TRegionKind::Text ? static_cast<TTextRegionInfo *>(region) : nullptr;
}

bool TFrameOptionText::EventsEnabled() const { return m_formats->EventsEnabled(); }

// Both flags go off before the editor is touched and come back once it is filled, so a load does
// not raise Changed through the text handler. The selection changes ignored in between are made up
// for by one sync at the end.
void TFrameOptionText::SetRegionInfo(TRegionInfo *region)
{
    m_formats->SetEventsEnabled(false);
    m_selectionSyncEnabled = false;
    TFrameOptionBase::SetRegionInfo(region);
    const TTextRegionInfo *text = TextRegion();
    if (text && !text->Rtf().isEmpty()) {
        edtRegionText->SetRTF(text->Rtf());
    } else {
        // Reached with an empty text as well as with no text region, so nothing of the previous
        // region stays in view.
        edtRegionText->clear();
        m_formats->StartInShownColor();
    }
    m_formats->ShowHorzAlignment(text ? text->RtfInfo().HorzAlignment() : 0);
    m_formats->SetEventsEnabled(true);
    m_selectionSyncEnabled = true;
    SyncFromSelection();
}

void TFrameOptionText::SetColorMode(int mode)
{
    // An unchanged mode stops here, before the colour list is set again. The test must come before
    // the base call, which is handed the new mode.
    if (mode == ColorMode())
        return;
    TFrameOptionBase::SetColorMode(mode);
    m_formats->cmbFontColor->SetColorMode(static_cast<quint8>(mode));
}

void TFrameOptionText::SetColorGrayed(int greyMode)
{
    if (greyMode == ColorGrayed())
        return;
    TFrameOptionBase::SetColorGrayed(greyMode);
    m_formats->cmbFontColor->SetGrayMode(static_cast<TEasyColorGrayed>(greyMode));
}

void TFrameOptionText::SyncFromSelection() { m_formats->SyncFromSelection(); }

void TFrameOptionText::RaiseChange() { Q_EMIT Changed(edtRegionText); }

void TFrameOptionText::edtRegionTextChange()
{
    // What the frame writes itself (a region loaded, a paste cleaned up, a command under
    // way) is told once by its own step, not here.
    if (EventsEnabled() && !m_pasting && !m_formats->Applying())
        RaiseChange();
}

// Follows the cursor only while the editor has the focus. SetRegionInfo calls SyncFromSelection
// itself and so does not depend on the focus.
void TFrameOptionText::edtRegionTextSelectionChange()
{
    if (m_selectionSyncEnabled && edtRegionText->hasFocus())
        SyncFromSelection();
}

bool TFrameOptionText::edtRegionTextKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    // Shift and the keypad flag are masked out, so Ctrl+Shift+A also selects all, while Ctrl+Alt+A
    // does not match and goes on to the editor.
    const Qt::KeyboardModifiers chord = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (key == Qt::Key_A && chord == Qt::ControlModifier) {
        mnuEditorSelectAllClick();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        mnuEditorPasteClick();
        return true;
    }
    return false;
}

void TFrameOptionText::edtRegionTextMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return;
    // The press position is relative to the viewport, while popup() expects screen coordinates.
    PopupMenuEditor->popup(edtRegionText->viewport()->mapToGlobal(event->position().toPoint()));
}

// Returning true keeps an event from the watched widget. Qt sends ShortcutOverride before a key
// press that could trigger a shortcut; accepting it makes the key arrive as an ordinary KeyPress,
// which then goes to edtRegionTextKeyDown.
bool TFrameOptionText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtRegionText && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool editorKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                               || (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier))
                               || key->matches(QKeySequence::Paste);
        if (event->type() == QEvent::ShortcutOverride) {
            // The editor's own keys are not the window's shortcuts.
            if (editorKey)
                event->accept();
            return false;
        }
        return edtRegionTextKeyDown(key);
    }
    if (watched == edtRegionText->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        edtRegionTextMouseDown(mouse);
        // A right press is held back from the editor, so it cannot disturb the selection that the
        // menu's copy command works on.
        return mouse->button() == Qt::RightButton;
    }
    return TFrameOptionBase::eventFilter(watched, event);
}

// Runs just before the menu opens, so copy is offered only if there is a selection at that moment.
void TFrameOptionText::PopupMenuEditorPopup()
{
    mnuEditorCopy->setEnabled(edtRegionText->textCursor().hasSelection());
    mnuEditorPaste->setEnabled(true);
    mnuEditorSelectAll->setEnabled(true);
}

void TFrameOptionText::mnuEditorCopyClick() { edtRegionText->copy(); }

void TFrameOptionText::mnuEditorSelectAllClick() { edtRegionText->selectAll(); }

// Serves both the menu and the paste key. m_pasting silences the text changes made by the paste
// and the clean-up, and a single Changed follows at the end.
void TFrameOptionText::mnuEditorPasteClick()
{
    m_pasting = true;
    edtRegionText->paste();
    QString plain = edtRegionText->toPlainText();
    bool dropped = false;
    // Strips line breaks from the end of the whole text, not just of the pasted part: "ab\n\n"
    // becomes "ab" after two rounds. An empty text ends the loop before back() is called on it.
    while (!plain.isEmpty() && (plain.back() == QLatin1Char('\r') || plain.back() == QLatin1Char('\n'))) {
        plain.chop(1);
        dropped = true;
    }
    // The text is replaced only if something was stripped, because setPlainText discards the
    // formatting.
    if (dropped) {
        edtRegionText->setPlainText(plain);
        // setPlainText leaves the cursor at the start, so it is moved to the end for typing to go
        // on after the text.
        QTextCursor end = edtRegionText->textCursor();
        end.movePosition(QTextCursor::End);
        edtRegionText->setTextCursor(end);
    }
    m_pasting = false;
    if (EventsEnabled())
        RaiseChange();
}
