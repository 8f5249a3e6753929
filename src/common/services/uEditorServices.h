#pragma once

#include <QObject>

// What the shared services and the model need of the editor's main window. The main
// window implements IEditorServices and attaches itself with TEditorServices::Attach for
// its lifetime (attach and detach on the interface thread, where the editor is always
// called; WarningOwner must be safe from any thread); code below the user interface
// reaches it only through TEditorServices,
// and works (silently) when no editor is attached, as in tools, workers and tests.

// Event codes kept from the window messages the main window receives.
enum TEditorMessage : int {
    WM_STATUS_CODE = 0x801,
    WM_SCANSET_DELETED = 0x802,
    WM_SCANSET_ADDED = 0x804,
    WM_RELOAD_USER_SCANSETS = 0xC00,
};

// Status codes the editor shows in its status bar (WM_STATUS_CODE); texts and colours are
// the editor's. scConfigSaveFailed: a configuration file could not be written (posted once
// per run; suggested text "Comm.ConfigSaveFail", built-in "配置文件无法保存，请检查配置文件夹。",
// red).
enum TStatusCode : int {
    scNone = 0,
    scProtocolTestStart = 1,
    scNetworkTestSuccess = 2,
    scNetworkTestFail = 3,
    scProtocolSuccess = 4,
    scProtocolFail = 5,
    scOnScreenSuccess = 6,
    scOffScreenSuccess = 7,
    scSetAutoOnOff = 8,
    scReadParamsSuccess = 16,
    scColonyServerConnected = 17,
    scColonyServerFailed = 18,
    scColonyServerConnecting = 19,
    scConfigSaveFailed = 20,
    // A card named a model the card-model table does not know; the screen kept its own.
    scUnknownCardModel = 21,
};

class IEditorServices
{
public:
    virtual ~IEditorServices() = default;

    // WM_STATUS_CODE: show the text and colour of a status code in the first status-bar
    // panel (TStatusCode; other codes change nothing). Always called on the
    // interface thread, queued behind the poster.
    virtual void ShowStatusCode(int code) = 0;

    // WM_SCANSET_DELETED: the scan set at `index` is about to leave the list. Every screen
    // on that set moves to set 0, every screen on a higher index moves down by one.
    // Called synchronously, before the entry is removed.
    virtual void ScanSetDeleted(int index) = 0;

    // WM_SCANSET_ADDED: a configs.xml scan set was added in front of the user sets, so
    // every screen on a user scan set moves up by one. Called synchronously.
    virtual void ScanSetAdded() = 0;

    // WM_RELOAD_USER_SCANSETS: the scan-setup program saved new files into Orvix.
    virtual void ReloadUserScanSets() = 0;

    // The project change handler given to the screen list: marks the project modified,
    // ignores the sender, never raises.
    virtual void ProjectChanged(const void *sender) noexcept = 0;

    // The window that owns warning boxes (the main window once created; nullptr while it
    // is still being built, so warnings then have no owner).
    virtual QObject *WarningOwner() const = 0;
};

// Process-wide access to the attached editor. Safe from any thread.
class TEditorServices
{
public:
    // The main window attaches itself once built and detaches before it is destroyed.
    static void Attach(IEditorServices *services);
    static void Detach(IEditorServices *services);

    // Posts a status code to the editor from any thread. Delivery is queued to the
    // application's thread; a code posted while no editor is attached, or delivered after
    // it detached, is dropped. Needs a running QCoreApplication.
    static void PostStatusCode(int code);

    // Tells the editor synchronously: directly on the interface thread, else blocking the
    // worker until the interface thread ran it (so the interface thread must not be
    // waiting for that worker).
    static void SendScanSetDeleted(int index);
    static void SendReloadUserScanSets();

    // The project change handler as a plain function, for model callbacks (queued when
    // called off the interface thread).
    static void NotifyProjectChanged(const void *sender) noexcept;

    static QObject *WarningOwner();

private:
    // Sent by one place only, the system configuration when it adds a scan set in front of
    // the user sets: a second sender (the screen-parameter dialog) would shift every screen
    // on a user set twice.
    friend class TSystemConfigHandler;
    friend struct TEditorServicesTestAccess;
    static void SendScanSetAdded();

    template <typename Call> static void RunOnInterfaceThread(Call call, bool wait);
};
