#pragma once

#include "uFrameOptionBase.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class IFileDialogs;
class QCheckBox;
class QListWidget;
class QMenu;
class QToolBar;
class QToolButton;
class TDlgRtfEditor;
class TPictureRegionInfo;
class TRtfRegion;

// Option frame "frmOptionPicture" of a picture region: the region's items (RTF texts,
// pictures, GIF animations, library pictures, tables, Word and Excel documents) one line
// each, added, deleted and moved from its tool bar, and opened in the editor of their kind
// by a double click. The selected line is the region's current item, which the canvas shows.
class TFrameOptionPicture : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionPicture(QWidget *parent);
    ~TFrameOptionPicture() override;

    // Where the frame asks for files (the main window's dialogs, scripted in tests).
    void SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs) { m_fileDialogs = std::move(dialogs); }
    // The active sheet of a workbook as Unicode text into a file; false on failure.
    using TExcelConverter = std::function<bool(const QString &workbook, const QString &textFile)>;
    void SetExcelConverter(TExcelConverter converter) { m_excelConverter = std::move(converter); }
    // Hands a checked file to the desktop's program for it; false when it could not.
    using TDesktopOpener = std::function<bool(const QString &fileName)>;
    void SetDesktopOpener(TDesktopOpener opener) { m_desktopOpener = std::move(opener); }

    void SetRegionInfo(TRegionInfo *region) override;
    TPictureRegionInfo *PictureRegion() const;
    QListWidget *ListBoxFiles() const { return m_listBoxFiles; }

    // Opens the selected item in the editor of its kind (also the region's double click).
    void ListBoxFilesDblClick();
    // Starts a new RTF item (a picture region that was just added opens it at once).
    void NewRtfItem();
    // Adds a picture of the library by its "caption_category_index" name.
    void AddLibraryPicture(const QString &itemName);
    // The table editor's rendering of the current table item.
    void GridBitmapReady(const QImage &bitmap, int left, int top);
    // The RTF editor saved FileName; WasNew: it became a new item.
    void EditorSaved(const QString &fileName, bool wasNew);

    void ListBoxFilesClick();
    void mnuAddPictureClick();
    void mnuAddGridClick();
    void mnuAddWordClick();
    void mnuAddExcelClick();
    void ToolButtonDeleteClick();
    void ToolButtonUpClick() { MoveSelected(-1); }
    void ToolButtonDownClick() { MoveSelected(1); }
    void chkShowPathClick();
    // The lines again in the language now chosen.
    void RewriteLines();

private:
    void BuildControls();
    QToolButton *AddButton(QToolBar *bar, const char *name, const QString &hint, const QString &symbol, QRgb colour,
                           void (TFrameOptionPicture::*handler)());
    void BuildPopupMenu();

    // List lines.
    QString LineText(int index) const;
    // Whether item Index shows a file of its own that does not exist.
    bool ItemFileMissing(int index) const;
    void RewriteLine(int index);
    void FillList();
    void AppendSelected();
    void SelectLine(int index);
    void MoveSelected(int step);

    // Items.
    void AddGridItem(const QString &importFile);
    void ShowTableEditor(const QString &gridFile, const QString &importFile);
    void OpenPictureEditor(TRtfRegion &item);
    void OpenRtfEditor(TRtfRegion &item);
    // Shows the RTF editor modally, then lays the region out again.
    void ShowRtfEditor(TDlgRtfEditor &editor);
    void PictureEdited(const QString &fileName);
    void OpenWithDesktop(const TRtfRegion &item);
    QString AskFile(const QString &filterKey, const QString &description, const QString &patterns);
    QString FrameText(const QString &key, const QString &def) const;
    // A warning of the frame's section naming a file ("%s" in the text).
    void WarnAbout(const QString &key, const QString &def, const QString &fileName);
    // The caption of the frame's message boxes: the program's.
    QString BoxCaption() const;
    int EditorColorMode() const;

    std::shared_ptr<IFileDialogs> m_fileDialogs;
    TExcelConverter m_excelConverter;
    TDesktopOpener m_desktopOpener;
    // Files the operator picked in this run (their canonical paths): the desktop may open
    // these wherever they lie.
    QSet<QString> m_pickedFiles;

    QToolBar *m_toolBar = nullptr;
    QCheckBox *m_chkShowPath = nullptr;
    QListWidget *m_listBoxFiles = nullptr;
    QMenu *m_popupMenuAddFile = nullptr;
};
