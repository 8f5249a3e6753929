#pragma once

#include "uFrameOptionBase.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QToolBar;
class TEasyOleRichEdit;
class TRichFormatControls;
class TTextRegionInfo;

// Option frame "frmOptionText" of the property panel (432 x 357): the text region's text,
// edited in place. Whatever is typed or formatted is told at once through Changed (the
// sender being the rich edit), and the main window hands the editor's RTF to the region,
// which lays it out again. The text stays one paragraph: Enter is dropped, and a paste that
// ends the text in line breaks loses them (and its formatting with them).
class TFrameOptionText : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionText(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;
    void SetColorMode(int mode) override;
    void SetColorGrayed(int greyMode) override;

    TTextRegionInfo *TextRegion() const;
    bool EventsEnabled() const;
    bool SelectionSyncEnabled() const { return m_selectionSyncEnabled; }
    TEasyOleRichEdit *Editor() const { return edtRegionText; }
    TRichFormatControls *Formats() const { return m_formats; }
    QMenu *PopupMenu() const { return PopupMenuEditor; }

    // Handlers.
    void edtRegionTextChange();
    // True when the key was taken (Enter dropped, Ctrl+A, paste).
    bool edtRegionTextKeyDown(QKeyEvent *event);
    void edtRegionTextMouseDown(QMouseEvent *event);
    void edtRegionTextSelectionChange();
    void PopupMenuEditorPopup();
    void mnuEditorCopyClick();
    void mnuEditorPasteClick();
    void mnuEditorSelectAllClick();
    void SyncFromSelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void RaiseChange();

    QGroupBox *GroupBoxRegionInfo = nullptr;
    QToolBar *ToolBar1 = nullptr;
    TEasyOleRichEdit *edtRegionText = nullptr;
    QMenu *PopupMenuEditor = nullptr;
    QAction *mnuEditorCopy = nullptr;
    QAction *mnuEditorPaste = nullptr;
    QAction *mnuEditorSelectAll = nullptr;
    TRichFormatControls *m_formats = nullptr;
    bool m_selectionSyncEnabled = false;
    bool m_pasting = false;
};
