#pragma once

#include "document/uProjectDocument.h"
#include "services/uEditorServices.h"
#include "uLedFactory.h"
#include "uRemovableDrives.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ICanvasFactory;
class IFileDialogs;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TQtTranslations;
class TEditorSingletons;
class TCardModelInfoHandler;
class TDlgSend;
class TFrameMonitor;
class TLanguageHandler;
class TMonitorParamsPanel;
class TProjectTree;
class TPropertyPanel;
class TScanSetReloadServer;
class TSystemConfigHandler;
class Tdm;
struct TFileDialogRequest;

// The screen-parameter dialog as the main window uses it when a screen is added: edits
// the scratch parameters (the card model by name, size, colour and grey mode, scan set and
// drive values), tells whether its advanced page was shown, and answers false when it was
// cancelled (only possible when Cancellable).
using TScreenParamsEditor = std::function<bool(QWidget *owner, const QString &caption, bool cancellable,
                                               TMonitorInfo &params, bool &advancedShown)>;

// The editor's main window: the frame of the views of the open project document (the
// project tree, the editing canvas, the property panel), its menus, tool bars and the
// dialogs they run. The views follow the document's signals; every change of the project
// goes through the document, whose rule alone marks the project changed. It works with the
// process-wide language handler, system configuration and card-model table it is given, and
// is the editor the shared services talk to. Implemented across uMainForm*.cpp by concern.
class TMainForm : public QMainWindow, public IEditorServices
{
    Q_OBJECT
public:
    // The singletons have started and outlive the window.
    explicit TMainForm(TEditorSingletons &singletons, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Services the program entry (or a test) hands in.
    void SetDataModule(Tdm *dm) { m_document->SetDatabase(dm); }
    void SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs);
    void SetScreenParamsEditor(TScreenParamsEditor editor) { m_screenParamsEditor = std::move(editor); }
    void SetCanvasFactory(std::shared_ptr<ICanvasFactory> factory);
    // A project file to open at the first showing in place of the last project.
    void SetStartFile(const QString &fileName) { m_startFile = fileName; }
    // Milliseconds of one second of card time-out in the card dialogs (tests shorten it).
    void SetCardTimeoutUnitMs(int ms) { m_cardTimeoutUnitMs = ms; }
    // The scan-setup wizard's program (the one beside this program unless set).
    void SetWizardProgram(const QString &program) { m_wizardProgram = program; }
    QString WizardProgram() const;
    // The removable drives the export offers (the system's unless set).
    using TDriveLister = std::function<std::vector<TRemovableDrives::TDrive>()>;
    void SetDriveLister(TDriveLister lister) { m_driveLister = std::move(lister); }
    // The name of the local server the wizard asks to reload the user scan sets; empty
    // until the wizard first starts.
    QString ScanSetServerName() const;

    // The open project, and what the window shows of it.
    TProjectDocument &Document() { return *m_document; }
    TLedFactoryList &Screens() { return m_document->Screens(); }
    TLedFactory *CurrentScreen() const { return m_document->CurrentScreen(); }
    const QString &ProjectFileName() const { return m_document->FileName(); }
    const QString &NewProjectName() const { return m_document->NewProjectName(); }
    bool Modified() const { return m_document->Modified(); }
    const QString &AppCaption() const { return m_appCaption; }
    TFrameMonitor *MonitorFrame() const { return m_monitorFrame; }
    // The property panel of the selected item, with its option frames and the RTF editor.
    TPropertyPanel &PropertyPanel() const { return *m_propertyPanel; }
    // The project tree: its nodes, and which is selected.
    TProjectTree &ProjectTree() const { return *m_projectTree; }
    QAction *Action(const QString &objectName) const;
    // True from the first showing until the start project is open: the window paints
    // first, and the project actions stay off meanwhile.
    bool ProjectOpening() const { return m_projectOpening; }

    // IEditorServices.
    void ShowStatusCode(int code) override;
    void ScanSetDeleted(int index) override;
    void ScanSetAdded() override;
    void ReloadUserScanSets() override;
    void ProjectChanged(const void *sender) noexcept override;
    QObject *WarningOwner() const override;

    // Program entry, life cycle and caption.
    void ActionShowDialogAboutExecute();
    void UpdateCaption();
    int AskSaveChanges();
    bool OpenProject(const QString &fileName);
    // Names the items of a project just opened whose files are missing.
    void ReportMissingItemFiles(const std::vector<TMissingItemFile> &missing);
    void OpenStartProject();
    void ActionNewProjectExecute();
    void ActionOpenProjectExecute();
    // True when the project was written (or there was nothing to write).
    bool ActionSaveProjectExecute();
    bool ActionSaveAsProjectExecute();
    void ActionExitExecute();
    void ActionSelectLanguageExecute(QAction *sender);
    void btnProgramListClick();
    void btnPicturesClick();

    // The selection of the project tree.
    TProjectItem SelectedItem() const;
    void UpdateRegionActions();
    // A region clicked on the canvas is selected in the tree; double-clicked, it opens its
    // editor where its kind has one.
    void RegionActivated(const TProjectItem &item, bool doubleClick);
    void treeProgramListChange(const TProjectItem &item);

    // The canvas and its tool bar.
    void ShowScreen(TLedFactory *screen, int programIndex, int regionIndex, bool refresh);
    void ShowRegionPages(TRegionInfo *region);
    void SetEditingEnabled(bool enabled);
    void ScrollBoxMonitorResize();
    // The selected region shows the page Step away from the one it shows.
    void TurnRegionPage(int step);
    void ActionPreviewExecute();

    // Publishing and card actions.
    // Marks every region of the current screen empty or not; the number of empty ones.
    int MarkEmptyRegions(int &contentCount);
    bool CheckScreenContent();
    void ActionSendExecute();
    void ActionExportToUsbExecute();
    void ActionBatchSendExecute();
    void ActionModifyMonitorParamsExecute();
    void ActionNetworkSettingExecute();
    void ToolButtonSearchCardClick();
    void ActionConfigOrvixSetExecute();
    // Listens (once) for the wizard's reload request; answers the server's name.
    QString StartScanSetServer();

    // Clusters.
    void ActionGprsColonySettingExecute();
    void ActionGprsColonySendExecute();
    void ActionColonySendExecute();

    // Structure editing, through the document; each answers what it added (null for
    // nothing) after the warnings of a refusal.
    TLedFactory *AddScreen(bool useDefaults, bool select);
    TProgramInfo *AddProgram(bool select);
    TRegionInfo *AddRegion(int kind, bool select);
    void ActionAddMonitorExecute();
    void ActionAddProgramExecute();
    void ActionAddAmimateBackgroundExecute();
    void ActionAddRegionExecute(int kind);
    void ActionAddPictureExecute();
    void mnuTreeProgramListDeleteClick();
    void mnuTreeProgramListCopyClick();
    void mnuTreeProgramListPasteClick();
    void mnuTreeProgramListMoveUpClick();
    void mnuTreeProgramListMoveDownClick();
    void mnuTreeProgramListRenameClick();
    void mnuTreeProgramListExpandClick();
    void mnuTreeProgramListCollapseClick();
    void mnuCopyLedFactoryClick();
    void PopupMenuTreeProgramListPopup();
    // The end of a rename typed in the tree; false when the node keeps its old text.
    bool treeProgramListEdited(QTreeWidgetItem *node, const QString &text);
    void treePicturesMouseUp(QTreeWidgetItem *node);
    // The picture-library picker: the pictures chosen from a category, false when
    // cancelled. Without one the library tree adds nothing.
    using TLibraryPicker = std::function<bool(QWidget *owner, int category, QList<int> &pictures)>;
    void SetLibraryPicker(TLibraryPicker picker) { m_libraryPicker = std::move(picker); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creation steps.
    void BuildLayout();
    void BuildLeftPanel();
    void BuildClientPanel();
    void BuildBottomPanel();
    void CreateActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildLanguageMenu();
    // The status bar's note once more, in the current language.
    void RewriteStatus();
    // A note that is no status code's (a send's outcome): note() gives it in the current
    // language, and gives it again after a language switch.
    void ShowStatusNote(std::function<QString()> note, QRgb colour);
    void SetStatusText(const QString &text, QRgb colour);
    // After a language switch: the texts the window composes itself, which the form
    // translation does not reach (tips that repeat a choice, notes, counts, captions).
    void RewriteComposedTexts();
    void LoadProductPicture();
    QAction *MakeAction(const char *name, const QString &caption, const QString &shortcut = {});
    QToolButton *AddToolButton(QToolBar *bar, const char *name, const QString &caption, QAction *action,
                               const QString &symbol, QRgb colour);
    void Guarded(const std::function<void()> &work);
    void OnAction(QAction *action, std::function<void()> work);

    // Publishing helpers.
    void CreatePublishActions();
    void CreateClusterActions();
    int RunCardDialog(QDialog &dialog);
    bool SendCurrentScreen(bool autoClose);
    // The save that comes before a send or an export, when there is anything to save.
    void SaveBeforeSending();
    // Not locked, a screen chosen, its content fit for the card, and the project saved.
    bool ReadyToDeliverCurrentScreen();
    void AlignSelectedRegion(void (TRegionInfo::*align)());
    // What the send dialog ended with stays in the status bar; a new card model shows.
    void ShowSendOutcome(const TDlgSend &dialog);
    void AskToSelectMonitor();
    template <typename TDialog> void RunCommandDialog();

    // Texts of the TMainForm section and of Messages.
    QString FormText(const QString &key, const QString &def) const;
    QString FormFormat(const QString &key, const QString &def, const QVariantList &args) const;
    QString MessageText(const QString &key, const QString &def) const;

    // Life-cycle helpers.
    // One warning box for each problem of an operation of the document, then one
    // information box for each note.
    void ShowOutcome(const TProjectOutcome &outcome);
    // The outcome of an addition shown, its addition selected when Select; what it added.
    TProjectItem ShowAdded(const TProjectOutcome &outcome, bool select);
    bool Locked() const { return m_document->Locked(); }
    QString AskFileName(int kind, const QString &titleKey, const QString &titleDef, const QString &proposed);
    QString AskSaveFileName();
    // Shows a project just read (or its failure): its first item, or nothing; the warnings
    // and the missing files.
    bool ShowOpened(const TProjectOutcome &outcome);
    // Before the project goes: its nodes leave the tree whole, to be filled with the next
    // project's, and its canvases are freed, leaving the panels and the canvas frame as
    // they are for the project that takes its place.
    void ReleaseProject();
    void QueueStartProject();
    void OpenQueuedStartProject();
    void SetProjectOpening(bool opening);

    // The canvas and the panels follow the document's signals (the tree follows them itself).
    void FollowDocument();
    void FollowStructure();
    // What the canvas and the tool bars show of a property the document says changed.
    void ShowProperty(const TProjectItem &item, TProjectProperty property);
    void ShowProjectTree();
    void MoveNode(int step);

    // The process-wide services it was given.
    TLanguageHandler *m_language;
    TQtTranslations *m_qtTranslations;
    TSystemConfigHandler *m_config;
    const TCardModelInfoHandler *m_cardModels;
    std::shared_ptr<IFileDialogs> m_fileDialogs;
    TScreenParamsEditor m_screenParamsEditor;
    TLibraryPicker m_libraryPicker;

    // State.
    std::unique_ptr<TProjectDocument> m_document;
    std::unique_ptr<TProjectTree> m_projectTree;
    TPropertyPanel *m_propertyPanel = nullptr;
    QString m_appCaption;
    QString m_startFile;
    bool m_firstShow = true;
    bool m_projectOpening = false;
    bool m_startPending = false;
    bool m_startQueued = false;
    bool m_editingEnabled = true;
    TScanSetReloadServer *m_reloadServer = nullptr;
    int m_cardTimeoutUnitMs = 1000;
    QString m_wizardProgram;
    TDriveLister m_driveLister;

    // Controls.
    QToolBar *m_toolBarMain = nullptr;
    QWidget *m_panelLeft = nullptr;
    QPushButton *m_btnProgramList = nullptr;
    QPushButton *m_btnPictures = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTreeWidget *m_treePictures = nullptr;
    QMenu *m_treePopup = nullptr;
    QSplitter *m_splitterLeft = nullptr;
    QSplitter *m_splitterBottom = nullptr;
    QWidget *m_panelClient = nullptr;
    QScrollArea *m_scrollBoxMonitor = nullptr;
    TFrameMonitor *m_monitorFrame = nullptr;
    QToolBar *m_toolBarClient = nullptr;
    QWidget *m_panelRegionPageInfos = nullptr;
    QLabel *m_labelRegionPageInfos = nullptr;
    QWidget *m_panelBottom = nullptr;
    TMonitorParamsPanel *m_monitorParams = nullptr;
    QLabel *m_statusPanel = nullptr;
    // The code of the note the status bar shows, to say it again after a language switch.
    int m_statusCode = 0;
    // The note the status bar shows when it is no code's.
    std::function<QString()> m_statusNote;
    QRgb m_statusNoteColour = 0;
    QMenu *m_menuLanguage = nullptr;
    QActionGroup *m_languageGroup = nullptr;
    QToolButton *m_toolButtonPreview = nullptr;
    std::vector<QToolButton *> m_mainButtons;
    std::vector<QToolButton *> m_canvasButtons;
};
