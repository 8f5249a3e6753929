#pragma once

#include "regions/uRtfInfo.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class TEasyOleRichEdit;
class TEasySpinEdit;
class TPictureRegionInfo;
class TRichFormatControls;
class TWordToRtf;
struct TWordToRtfResult;

// The editor "编辑器" of the RTF items of a picture region, in three cases the picture frame
// chooses before each showing:
//   - a new item from an empty page: SetNewDocument(true);
//   - a new item from a Word document: SetNewDocument(true), SetDocumentToOpen(file); the
//     document is converted once the dialog shows, while the dialog stays responsive;
//   - the current item of the region: SetNewDocument(false), LoadRtfFile(its file).
// Every edit lays the region's current item out again from the editor. A new item gets
// its file ("vq<n>.rtf" in the project folder, never over an existing file) and its place
// in the region at the first change that leaves non-blank text; closing the dialog writes
// the text into the item's file. OnSaved tells every save. The main window makes the one
// instance (Global) and shows it modally with ShowRtfEditor.
class TDlgRtfEditor : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgRtfEditor(QWidget *parent = nullptr);
    ~TDlgRtfEditor() override;

    // The process-wide instance (null when none was made).
    static TDlgRtfEditor *Global();

    void SetNewDocument(bool value);
    bool NewDocument() const { return m_newDocument; }
    void SetDocumentToOpen(const QString &fileName) { m_documentToOpen = fileName; }
    const QString &DocumentToOpen() const { return m_documentToOpen; }
    void SetRegion(TPictureRegionInfo *region);
    TPictureRegionInfo *Region() const { return m_region; }
    // Replaces the text with the file's RTF; red on black on screens that are not full
    // colour. A file that cannot be read leaves the text as it was.
    void LoadRtfFile(const QString &fileName);
    void SetColorMode(int mode);
    void SetColorGrayed(int greyMode);
    int ColorMode() const { return m_colorMode; }
    int ColorGrayed() const { return m_colorGrayed; }
    void Retranslate();

    bool Modified() const { return m_modified; }
    bool EventsEnabled() const;
    // A Word document is being converted.
    bool Converting() const;
    // The right margin that makes lines break where they break in the region: editor width
    // less the region's width when the region is narrower, else 0.
    int RightMargin() const;
    TVertAlignment VertAlignment() const;

    // A Word document as RTF in Target (a file in a folder of its own when empty), table
    // borders red unless ColorMode is 2; the file name, empty on failure (Why says why).
    static QString ConvertWordToRtf(const QString &source, const QString &target, int colorMode,
                                    QString *why = nullptr);

    TEasyOleRichEdit *Editor() const { return edtRegionText; }
    TRichFormatControls *Formats() const { return m_formats; }

    // Handlers.
    void ToolButtonTopClick();
    void ToolButtonVCenterClick();
    void ToolButtonBottomClick();
    void edtLineSpaceChange();
    void edtRegionTextChange();
    void edtRegionTextSelectionChange();
    void TimerOpenDocTimer();
    void PanelTextResize();

Q_SIGNALS:
    // After every save: the current item's full file name, and whether the save made it.
    void OnSaved(const QString &fileName, bool wasNew);
    // A Word document was converted (or failed to be) and the editor shows the result.
    void DocumentOpened(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormClose();
    void Save();
    bool WriteRtf(const QString &fileName);
    void SetVertical(TVertAlignment value);
    void ShowVertAlignment();
    void ConversionDone(const TWordToRtfResult &result);
    void ShowProgress(bool on);
    QString Text(const QString &key, const QString &def) const;

    TPictureRegionInfo *m_region = nullptr;
    bool m_newDocument = false;
    QString m_documentToOpen;
    bool m_modified = false;
    int m_colorMode = 0;
    int m_colorGrayed = 0;

    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButtonTop = nullptr;
    QToolButton *ToolButtonVCenter = nullptr;
    QToolButton *ToolButtonBottom = nullptr;
    QButtonGroup *m_vertGroup = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *LabelLineSpace = nullptr;
    TEasySpinEdit *edtLineSpace = nullptr;
    QFrame *PanelText = nullptr;
    TEasyOleRichEdit *edtRegionText = nullptr;
    QLabel *PanelProgress = nullptr;
    TRichFormatControls *m_formats = nullptr;
    TWordToRtf *m_word = nullptr;
};
