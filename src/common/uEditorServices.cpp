/*
 * Passes messages from other parts of the program to the one attached editor and drops them while
 * there is none. Scan-set messages block the caller until the interface thread has handled them,
 * status codes are queued there without waiting, and project changes and the warning owner are
 * dealt with on the caller's own thread.
 */
#include "uEditorServices.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace {

// The attached editor. The lock is held while the editor is called, so Detach waits for a
// call in progress and the editor is never used after it detached.
QRecursiveMutex g_lock;
IEditorServices *g_services = nullptr;

bool OnInterfaceThread()
{
    // Without an application object no other thread can take the call, so the current one counts
    // as the interface thread.
    const QCoreApplication *app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

} // namespace

void TEditorServices::Attach(IEditorServices *services)
{
    QMutexLocker lock(&g_lock);
    g_services = services;
}

void TEditorServices::Detach(IEditorServices *services)
{
    QMutexLocker lock(&g_lock);
    // After a later Attach, a late Detach of the earlier editor must not remove its successor.
    if (g_services == services)
        g_services = nullptr;
}

template <typename Call> void TEditorServices::RunOnInterfaceThread(Call call)
{
    // The lock is taken inside run, on the thread that executes it: a caller holding it while
    // blocked would deadlock with the interface thread.
    auto run = [call]() {
        QMutexLocker lock(&g_lock);
        if (g_services != nullptr)
            call(*g_services);
    };
    // A blocking queued call to the current thread would wait for itself forever, hence the direct
    // call.
    if (OnInterfaceThread())
        run();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), run,
                                  Qt::BlockingQueuedConnection);
}

void TEditorServices::PostStatusCode(int code)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // The editor is looked up when the event runs, not when it is posted, so one detached
    // meanwhile is not called.
    QMetaObject::invokeMethod(
        app,
        [code]() {
            QMutexLocker lock(&g_lock);
            if (g_services != nullptr)
                g_services->ShowStatusCode(code);
        },
        Qt::QueuedConnection);
}

void TEditorServices::SendScanSetDeleted(int index)
{
    RunOnInterfaceThread([index](IEditorServices &s) { s.ScanSetDeleted(index); });
}

void TEditorServices::SendScanSetAdded()
{
    RunOnInterfaceThread([](IEditorServices &s) { s.ScanSetAdded(); });
}

void TEditorServices::SendReloadUserScanSets()
{
    RunOnInterfaceThread([](IEditorServices &s) { s.ReloadUserScanSets(); });
}

void TEditorServices::NotifyProjectChanged(const void *sender) noexcept
{
    QMutexLocker lock(&g_lock);
    if (g_services != nullptr)
        g_services->ProjectChanged(sender);
}

QObject *TEditorServices::WarningOwner()
{
    QMutexLocker lock(&g_lock);
    return g_services != nullptr ? g_services->WarningOwner() : nullptr;
}
