#pragma once

#include "document/uProjectItem.h"
#include "document/uProjectLimits.h"
#include "document/uProjectNames.h"
#include "document/uProjectOutcome.h"
#include "document/uProjectTexts.h"
#include "uLedFactory.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCardModelInfoHandler;
class TRegionFlashBorder;
class TLanguageHandler;
class TMonitorInfo;
class TSystemConfigHandler;
class Tdm;

// What the project document works with, made once at the program's start. Each may be
// null: without a language handler the texts are the built-in Chinese ones, without a
// configuration no last project is recorded and no cluster card is renamed, without a
// card-model table every limit is 0 and a new screen gets the all-zero model.
struct TProjectServices
{
    const TLanguageHandler *Language = nullptr;
    TSystemConfigHandler *Config = nullptr;
    const TCardModelInfoHandler *CardModels = nullptr;
};

// The values of a moving border as the property panel edits them.
struct TFlashBorderValues
{
    bool Enabled = false;
    int Style = 1;
    int StyleIndex = 0;
    int Speed = 5;
    int Direction = 1;

    static TFlashBorderValues Of(const TRegionFlashBorder &border);
};

// The open project of the editor, without a widget: its screens, the current screen, its
// file name and whether it changed since it was opened or saved; opening and saving it;
// and every change of its structure (adding, removing, copying and pasting, moving,
// renaming and cloning screens, programs and regions) within the card model's limits and
// with names no sibling carries; and the writes of the editor's panels and dialogs to the
// properties of its items. Each change is announced by a typed signal, as an item model
// announces its rows: the project tree, the canvas and the property panel are views that
// follow them, and whether the project changed is the document's to say alone.
// What needs the user (a question, the screen-parameter dialog, a file name) comes in
// through a callback; refusals and failures come back as texts in a TProjectOutcome.
// Interface thread only; signals are meant for direct connections.
class TProjectDocument : public QObject
{
    Q_OBJECT
public:
    // Edits the parameters of a screen about to be added: the card model by name, size,
    // colour and grey mode, scan set and drive values. Tells whether the advanced page was
    // shown; false when cancelled, which is offered only when Cancellable.
    using TNewScreenEditor =
        std::function<bool(const QString &caption, bool cancellable, TMonitorInfo &params, bool &advancedShown)>;
    // A yes/no question: true for yes.
    using TConfirm = std::function<bool(const QString &question)>;
    // A yes/no/cancel question: IDYES, IDNO or IDCANCEL.
    using TAskYesNoCancel = std::function<int(const QString &question)>;
    // The file to save into; empty when the user cancelled.
    using TAskFileName = std::function<QString()>;

    explicit TProjectDocument(const TProjectServices &services = {}, QObject *parent = nullptr);
    // Freeing the screens can throw only through an observer of the screen list, and the
    // document's own is taken off first; one that throws then ends the program, as any
    // exception leaving a destructor does.
    ~TProjectDocument() override; // NOLINT(bugprone-exception-escape)

    // The database projects are read into and written from; one of the document's own
    // unless set. Not owned.
    void SetDatabase(Tdm *db) { m_db = db; }
    // Without an editor a screen is added with the parameters prepared for it.
    void SetNewScreenEditor(TNewScreenEditor editor) { m_newScreenEditor = std::move(editor); }

    // ---- state --------------------------------------------------------------------------
    TLedFactoryList &Screens() { return m_screens; }
    const TLedFactoryList &Screens() const { return m_screens; }
    // The screen of the node last selected; null after a new project, an open and the
    // removal of a screen.
    TLedFactory *CurrentScreen() const { return m_currentScreen; }
    void SetCurrentScreen(TLedFactory *screen);
    // The full path of the project file; NewProjectName while the project has no file.
    const QString &FileName() const { return m_fileName; }
    // The text that stands for a project without a file ("(新工程)").
    const QString &NewProjectName() const { return m_newProjectName; }
    bool HasFile() const { return m_fileName != m_newProjectName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);
    // The change handler of every screen, program and region: the project is modified.
    // Never raises.
    void MarkChanged() noexcept;
    // While the current screen previews, the editing and publishing actions do nothing.
    bool Locked() const { return m_currentScreen && m_currentScreen->Previewing(); }
    // The item with every pointer found where it says (the screen in the project, the
    // program in the screen, the region in the program).
    bool Contains(const TProjectItem &item) const;
    // The node a project shows first: the first screen's first program's first region,
    // or that program, or that screen; null without screens.
    TProjectItem FirstItem() const;

    // ---- life cycle ---------------------------------------------------------------------
    // Replaces the project by the file's. On failure (Done false, Problems say why) the
    // open project, its file name and its saved state stay as they were. On success the
    // project is unmodified, Select is its first item, Problems may hold the notice of
    // parts that could not be read, and Missing lists the items whose files are missing
    // (those of a project moved with its files show them from its new folder). The file name is not taken: Open and OpenStart do that.
    TProjectOutcome Load(const QString &fileName);
    // Load, and the file becomes the project's (its name, the last project), unmodified.
    // The file already open, or an empty name, does nothing.
    TProjectOutcome Open(const QString &fileName);
    // The project of the first showing: StartFile when one was given (the command line),
    // else the last project when it is there, else the default project file. A project
    // that failed to open leaves the document without a file, so that no save replaces
    // it; a project without screens gets a default screen and, unless it failed to open,
    // is saved at once (Ask answers the file name when that save needs one). Done when a
    // file was read; Select is the project's first item or its new screen.
    TProjectOutcome OpenStart(const QString &startFile, const TAskFileName &ask);
    // A new project: the old one goes, the document has no file, and one screen is added
    // through the screen editor (which cannot be cancelled then). Unmodified afterwards.
    TProjectOutcome New();
    // Writes the project to its file; without a file, into the one Ask names. Done also
    // when there was nothing to write (no screens: Notes say so).
    TProjectOutcome Save(const TAskFileName &ask);
    // Writes the project into the file Ask names, which becomes its file. With no screens
    // nothing is written (Notes say so).
    TProjectOutcome SaveAs(const TAskFileName &ask);
    // Writes the project into FileName; AdoptName makes that the project's file. Records it
    // as the last project. A failure (Problems) leaves the name and the modified state.
    TProjectOutcome SaveTo(const QString &fileName, bool adoptName);
    // The save-changes question when the project is modified (IDYES at once otherwise):
    // Yes saves through Save (its failure answers IDCANCEL), Yes and No leave the project
    // unmodified; answers IDYES, IDNO or IDCANCEL.
    int AskSaveChanges(const TAskYesNoCancel &ask, const std::function<bool()> &save);
    // The old project goes whole (aboutToReplace, then replaced).
    void Clear();
    // After a language switch: NewProjectName in the new language; a project without a
    // file goes on standing for itself under the new wording.
    void Retranslate();

    // ---- structure ----------------------------------------------------------------------
    // A screen named 显示屏<n> (the first free), appended. With defaults 1024 x 128 (each
    // at most the first card model's largest), single colour, no grey, scan set 0, the
    // first model; otherwise through the screen editor, cancellable when the project has
    // screens. A new screen takes the GPRS parameters of the first screen that uses GPRS.
    TProjectOutcome AddScreen(bool useDefaults);
    // A program for the screen of Selected (the first screen when nothing is selected;
    // with no screen, one is added through the editor first), named 节目, 节目2, ...,
    // at Zoom, hidden. Problems: the card model's program limit.
    TProjectOutcome AddProgram(const TProjectItem &selected, int zoom);
    // A region of Kind (0 text ... 6 temperature) in the program of Selected, or the first
    // program of its screen; programs (and a screen) are added on the way where there is
    // none, at Zoom. The region fills the largest square of its screen's current program.
    // Problems: the card model's region and region-kind limits.
    TProjectOutcome AddRegion(const TProjectItem &selected, int kind, int zoom);
    // Whether Item may go: a program or region, or a screen while there are others.
    bool CanRemove(const TProjectItem &item) const;
    // Removes Item after Confirm said yes; the last screen stays (Problems). Select is the
    // sibling at its place (the last one when it was last), else its parent.
    TProjectOutcome Remove(const TProjectItem &item, const TConfirm &confirm);
    // A program or region becomes what Paste copies; anything else changes nothing.
    void Copy(const TProjectItem &item);
    const TProjectItem &CopySource() const { return m_copySource; }
    // A copy can go into the screen it was copied from: a program onto any item of it, a
    // region onto a program or region.
    bool CanPaste(const TProjectItem &target) const;
    // Appends a clone of the copy (made through a scratch database) to the target program
    // (a region) or the target's screen (a program), named 复件 <name>. Problems: limits.
    TProjectOutcome Paste(const TProjectItem &target);
    // A program or region moves Step places among its siblings (one up or down); nothing
    // past either end. Problems: no item given.
    TProjectOutcome Move(const TProjectItem &item, int step);
    // The new name of Item. An empty or unchanged name is refused silently; a screen name
    // that another screen carries is refused (Problems). A screen that is a cluster card
    // renames the card first (refused silently when that fails) and asks for a save at
    // once (SaveNow).
    TProjectOutcome Rename(const TProjectItem &item, const QString &text);
    // A copy of Screen (through a scratch database) appended as 复件 <name>; Select is
    // its first item.
    TProjectOutcome CloneScreen(TLedFactory *screen);

    // The card of Screen answered as Model (a name the card-model table spells): the screen
    // takes it, with the table's storage for it as a screen read from its file would, and
    // the project is changed. False when the screen already records that model.
    bool TakeCardModel(TLedFactory &screen, const QString &model);

    // ---- properties -----------------------------------------------------------------------
    // Each write marks the project changed when it changes a value (the model's change
    // handler does) and announces the property, whose views show it again.
    // A base value or display option of Item's region.
    void SetRegionOption(const TProjectItem &item, TRegionOption option, int value);
    // The moving border of Item: its region's, or its program's for a program item.
    void SetFlashBorder(const TProjectItem &item, const TFlashBorderValues &values);

    // The screen's parameters as Write leaves them (a dialog's values). The views show the
    // screen again first (the canvas takes its colours then); a change of colour mode draws
    // its table items again, and a change of colour mode, grey mode or threshold draws every
    // region again through the new colours.
    void SetScreenParams(TLedFactory &screen, const std::function<void(TMonitorInfo &)> &write);
    // What the card's display was last told, without marking the project changed: a send
    // switches it off and on again by itself, and every command that switches it sets the
    // value first, so nothing of the project follows from it.
    void RecordOpenScreen(TLedFactory &screen, quint8 value);

    // ---- look-ups and the configuration's notices -----------------------------------------
    // The first screen of exactly that name; null when there is none.
    TLedFactory *FindScreenByName(const QString &name) const;
    // The screen of each name in the names' order, unknown names skipped; empty when none.
    QList<TLedFactory *> ScreensByNames(const QStringList &names) const;
    QStringList ScreenNames() const;
    // The scan set at Index is about to leave the configuration's list: screens on it move
    // to set 0, those above it down by one.
    void ScanSetDeleted(int index);
    // A set came in front of the user sets: screens on a user set move up by one.
    void ScanSetAdded();
    // The user scan sets were read again: each screen on one follows its set by name.
    void ReloadUserScanSets();

    const TProjectTexts &Texts() const { return m_texts; }
    const TProjectNames &Names() const { return m_names; }
    const TProjectLimits &Limits() const { return m_limits; }

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void fileNameChanged(const QString &fileName);
    void currentScreenChanged(TLedFactory *screen);
    // The whole project is about to go (open, new): views let go of every screen.
    void aboutToReplace();
    // The screens are the new project's (possibly none).
    void replaced();
    // An addition comes with everything below it (a cloned screen with its programs).
    void screenAdded(TLedFactory *screen, int index);
    void screenAboutToBeRemoved(TLedFactory *screen, int index);
    void screenRemoved(int index);
    void screenRenamed(TLedFactory *screen);
    void programAdded(TLedFactory *screen, TProgramInfo *program, int index);
    void programAboutToBeRemoved(TLedFactory *screen, TProgramInfo *program, int index);
    void programRemoved(TLedFactory *screen, int index);
    // Views that show programs by position let go of the shown one first.
    void programAboutToBeMoved(TLedFactory *screen, int from, int to);
    void programMoved(TLedFactory *screen, int from, int to);
    void programRenamed(TLedFactory *screen, TProgramInfo *program);
    void regionAdded(TLedFactory *screen, TProgramInfo *program, TRegionInfo *region, int index);
    void regionAboutToBeRemoved(TLedFactory *screen, TProgramInfo *program, TRegionInfo *region, int index);
    void regionRemoved(TLedFactory *screen, TProgramInfo *program, int index);
    void regionMoved(TLedFactory *screen, TProgramInfo *program, int from, int to);
    void regionRenamed(TLedFactory *screen, TProgramInfo *program, TRegionInfo *region);
    // A property of Item changed, written through the document or on the canvas: the
    // views that show it show it again. The project is marked changed by the model's own
    // change handler, never by a view.
    void propertyChanged(const TProjectItem &item, TProjectProperty property);
    // A region was clicked (or double-clicked) on the canvas.
    void regionActivated(const TProjectItem &item, bool doubleClick);
    // An addition selects a node on its way (a region added where the first screen has no
    // program selects that screen before it adds the program), as the tree always did.
    void selectRequested(const TProjectItem &item);

private:
    Tdm &Db();
    // Every region of the project reports its canvas events through the document.
    void FollowRegionEvents();
    void AdoptScreen(TLedFactory &screen);
    void AdoptProgram(TProgramInfo &program);
    void AdoptRegion(TRegionInfo &region);
    void SetFileName(const QString &fileName);
    void RecordLastProject(const QString &fileName);
    // Frees the project: current screen, copy source and screens.
    void Release();
    TProjectItem Resolve(const TProjectItem &item) const;
    // The parameters and card model a new screen starts from.
    void PrepareNewScreen(TMonitorInfo &params, TCardModelInfo &record) const;
    // The program a region goes into, made on the way when the screen has none; null when
    // that failed (Outcome says why).
    TProjectItem TargetProgram(const TProjectItem &selected, int zoom, TProjectOutcome &outcome);
    TProjectOutcome AppendRegion(const TProjectItem &target, std::unique_ptr<TRegionInfo> region);
    TProjectOutcome PasteRegion(const TProjectItem &target);
    TProjectOutcome PasteProgram(const TProjectItem &target);
    void RemoveObject(const TProjectItem &item, int index);
    TProjectOutcome RenameScreen(TLedFactory &screen, const QString &text);

    TProjectServices m_services;
    TProjectTexts m_texts;
    TProjectNames m_names;
    TProjectLimits m_limits;
    Tdm *m_db = nullptr;
    std::unique_ptr<Tdm> m_ownDb;
    TNewScreenEditor m_newScreenEditor;
    // The handlers every region shares.
    TRegionInfo::TRegionEvent m_onRegionPlaced;
    TRegionInfo::TRegionEvent m_onRegionPages;
    TRegionInfo::TRegionEvent m_onRegionClicked;
    TRegionInfo::TRegionEvent m_onRegionDoubleClicked;

    TLedFactoryList m_screens;
    TLedFactory *m_currentScreen = nullptr;
    TProjectItem m_copySource;
    QString m_fileName;
    QString m_newProjectName;
    bool m_modified = false;
    // While true, a change the model reports does not mark the project.
    bool m_recording = false;
};
