#include "services/uEditorServices.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

namespace {

// The attached editor. It is attached and detached on the interface thread and called only
// there, so no call can overlap its detaching; the lock only guards the pointer itself.
QMutex g_lock;
IEditorServices *g_services = nullptr;

IEditorServices *Current()
{
    QMutexLocker lock(&g_lock);
    return g_services;
}

bool OnInterfaceThread()
{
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
    if (g_services == services)
        g_services = nullptr;
}

template <typename Call> void TEditorServices::RunOnInterfaceThread(Call call, bool wait)
{
    auto run = [call]() {
        if (IEditorServices *services = Current())
            call(*services);
    };
    if (OnInterfaceThread())
        run();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), run,
                                  wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void TEditorServices::PostStatusCode(int code)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // Always queued, also on the interface thread: a post never runs the editor at once.
    QMetaObject::invokeMethod(
        app,
        [code]() {
            if (IEditorServices *services = Current())
                services->ShowStatusCode(code);
        },
        Qt::QueuedConnection);
}

void TEditorServices::SendScanSetDeleted(int index)
{
    RunOnInterfaceThread([index](IEditorServices &s) { s.ScanSetDeleted(index); }, true);
}

void TEditorServices::SendScanSetAdded()
{
    RunOnInterfaceThread([](IEditorServices &s) { s.ScanSetAdded(); }, true);
}

void TEditorServices::SendReloadUserScanSets()
{
    RunOnInterfaceThread([](IEditorServices &s) { s.ReloadUserScanSets(); }, true);
}

void TEditorServices::NotifyProjectChanged(const void *sender) noexcept
{
    RunOnInterfaceThread([sender](IEditorServices &s) { s.ProjectChanged(sender); }, false);
}

QObject *TEditorServices::WarningOwner()
{
    IEditorServices *services = Current();
    return services != nullptr ? services->WarningOwner() : nullptr;
}
