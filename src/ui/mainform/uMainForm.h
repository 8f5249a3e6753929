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
class TDlgRtfEditor;
class TDlgSend;
class TFrameMonitor;
class TFrameOptionBase;
class TFrameOptionDynamicBackground;
class TFrameOptionPicture;
class TLanguageHandler;
class TMonitorParamsPanel;
class TRegionParamsPanel;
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

// The editor's main window: project tree, editing canvas, property panel, menus and tool
// bar over the open project document, whose structure and life cycle it drives and whose
// changes the tree follows. It works with the process-wide language handler, system
// configuration and card-model table it is given, and is the editor the shared services
// talk to. Implemented across uMainForm*.cpp by concern.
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
    // None until a program or region node first needs it.
    TRegionParamsPanel *RegionParamsPanel() const { return m_regionParams; }
    // The panel, made the first time: as the panel made with the window would be now.
    TRegionParamsPanel &RegionParams();
    TMonitorParamsPanel *MonitorParamsPanel() const { return m_monitorParams; }
    QTreeWidget *ProjectTree() const { return m_tree; }
    QAction *Action(const QString &objectName) const;
    bool PanelEventsEnabled() const { return m_panelEventsEnabled; }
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

    // Project tree and selection. Each node stands for the screen, program or region it
    // shows (0 none, 1 a screen, 2 a program, 3 a region).
    static int NodeLevel(const QTreeWidgetItem *node);
    static TProjectItem ItemOfNode(const QTreeWidgetItem *node);
    static TLedFactory *ScreenOfNode(const QTreeWidgetItem *node) { return ItemOfNode(node).Screen; }
    static TProgramInfo *ProgramOfNode(const QTreeWidgetItem *node) { return ItemOfNode(node).Program; }
    static TRegionInfo *RegionOfNode(const QTreeWidgetItem *node) { return ItemOfNode(node).Region; }
    // The node that shows Item; null for none.
    static QTreeWidgetItem *NodeOf(const TProjectItem &item);
    QTreeWidgetItem *SelectedNode() const;
    TProjectItem SelectedItem() const { return ItemOfNode(SelectedNode()); }
    void SelectNode(QTreeWidgetItem *node);
    // The glyphs of the tree's images in the language shown, on every node.
    void ApplyTreeSymbols();
    void UpdateRegionActions();
    void RegionSelected(void *node);
    void RegionDoubleClicked(TRegionInfo &region);
    void treeProgramListChange(QTreeWidgetItem *node);
    static int KindImageIndex(int kind);

    // Property panel and canvas.
    void ShowScreen(TLedFactory *screen, int programIndex, int regionIndex, bool refresh);
    void ShowNodePanels(TRegionInfo *region);
    void ShowRegionOptions(bool visible, TRegionInfo *region);
    void ShowFlashBorder(const TRegionFlashBorder &border);
    void ShowScreenInfo();
    void ShowRegionBaseInfo(TRegionInfo &region);
    void RegionPagesChanged(TRegionInfo &region);
    // Marks a picture region's node while files its items show are missing.
    void MarkMissingFiles(TRegionInfo &region);
    void ShowRegionPages(TRegionInfo *region);
    void TextFrameChanged(QObject *sender);
    void PictureFrameChanged(TRegionInfo *region);
    void SetEditingEnabled(bool enabled);
    void OnRegionOptionChangeExecute(QObject *sender);
    void ScrollBoxMonitorResize();
    void ToolButtonZoomInClick();
    void ToolButtonZoomOutClick();
    void ToolButtonZoomInitClick();
    void ToolButtonRegionLeftClick();
    void ToolButtonRegionRightClick();
    void ToolButtonRegionTopClick();
    void ToolButtonRegionBottomClick();
    void ToolButtonLastRegionPageClick();
    void ToolButtonNextRegionPageClick();
    void ActionPreviewExecute();
    // The option frames and the RTF editor are made the first time they are needed, in the
    // language and colours chosen by then. Null for a name no frame has.
    TFrameOptionBase *OptionFrame(const QString &name);
    TFrameOptionPicture &PictureFrame();
    TFrameOptionBase &ProgramFrame();
    TFrameOptionDynamicBackground &DynamicBackgroundFrame();
    // The process-wide RTF editor, shown modally for the picture frame.
    TDlgRtfEditor *RtfEditor();
    void ShowRtfEditor();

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
    void ActionProtocolSetDateTimeExecute();
    void ActionProtocolSetLightExecute();
    void ActionProtocolQueryModelExecute();
    void ActionProtocolOnOffExecute();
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
    // The panel's lists that its own construction leaves empty or unchosen.
    void FillOptionLists();
    TFrameOptionBase *AddOptionFrame(TFrameOptionBase *frame);
    TFrameOptionBase *AddRegionFrame(TFrameOptionBase *frame);
    // The speed lists in the current language, their choices kept.
    void FillSpeedLists();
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

    // Tree helpers: the tree follows the document's signals.
    void FollowDocument();
    void FollowStructure();
    // A node not yet in the tree, with the picture of that number.
    static QTreeWidgetItem *NewNode(const QString &text, int image, const TProjectItem &item);
    // Gives the tree a node for every screen, program and region of the project, filling
    // the spare nodes (of the project before) where there are any.
    void FillTree();
    // A node made whole (with its branch) before it joins the tree at Index: a node added
    // to a tree tells the tree's views of every change.
    void InsertNode(QTreeWidgetItem *parent, int index, QTreeWidgetItem *node);
    QTreeWidgetItem *MakeScreenNode(TLedFactory &screen);
    QTreeWidgetItem *MakeProgramNode(TLedFactory &screen, TProgramInfo &program);
    QTreeWidgetItem *MakeRegionNode(TLedFactory &screen, TProgramInfo &program, TRegionInfo &region);
    // Gives a screen's or program's node the nodes of its programs or regions, filling the
    // children it has and making or freeing the difference.
    void FillScreenBranch(QTreeWidgetItem *node, TLedFactory &screen);
    void FillProgramBranch(QTreeWidgetItem *node, TLedFactory &screen, TProgramInfo &program);
    // Node index of parent, filled with these values, or made when parent has too few.
    static QTreeWidgetItem *ChildNode(QTreeWidgetItem *parent, int index, const QString &text, int image,
                                      const TProjectItem &item);
    static QTreeWidgetItem *RenewNode(QTreeWidgetItem *spare, const QString &text, int image, const TProjectItem &item);
    static void KeepChildren(QTreeWidgetItem *node, int count);
    // A node leaves the tree and goes, without a change of selection being heard.
    void DeleteNode(QTreeWidgetItem *node);
    void MoveChildNode(QTreeWidgetItem *parent, int from, int to);
    void HookRegionEvents(TRegionInfo &region);
    void ShowProjectTree();
    void MoveNode(int step);
    // Selects the item an operation of the document answered, as a fresh selection.
    void SelectAfresh(const TProjectItem &item);

    // Panel helpers.
    void SetBorderControlsEnabled();
    void ApplyBorderChange(TRegionFlashBorder &border, int tag);
    TRegionFlashBorder *SelectedBorder();
    void WriteBaseValue(TRegionInfo &region, int tag, int value);
    void ShowContinuousChecks(TRegionInfo &region);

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
    // The nodes of the project that went, until the next project's fill them, and the
    // tree's scroll-bar policy meanwhile.
    QList<QTreeWidgetItem *> m_spareNodes;
    Qt::ScrollBarPolicy m_treeScrollPolicy = Qt::ScrollBarAsNeeded;
    QString m_appCaption;
    QString m_startFile;
    bool m_firstShow = true;
    bool m_projectOpening = false;
    bool m_startPending = false;
    bool m_startQueued = false;
    bool m_panelEventsEnabled = false;
    bool m_newPictureRegionPending = false;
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
    TRegionParamsPanel *m_regionParams = nullptr;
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
    // The region frames made so far.
    std::vector<TFrameOptionBase *> m_regionFrames;
    // The colours of the shown screen, for frames made after it was shown (-1: none yet).
    int m_frameColorMode = -1;
    int m_frameColorGrayed = -1;
    TFrameOptionBase *m_frameProgram = nullptr;
    TFrameOptionDynamicBackground *m_frameDynamicBackground = nullptr;
    TFrameOptionPicture *m_framePicture = nullptr;
    TDlgRtfEditor *m_rtfEditor = nullptr;
};
