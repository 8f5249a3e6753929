/*
 * Finds the optional data-centre library in the given folders, opens it with dlopen and keeps the
 * addresses of its five functions. One shared instance holds the handle, path and function table,
 * and a mutex guards them all. Callers load first, then take a copy of the table with Get and call
 * through it without the lock.
 */
#include "uDataCentreLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

const QString TDataCentreLibrary::FileName = QStringLiteral("libgprsdll.so");

TDataCentreLibrary &TDataCentreLibrary::Instance()
{
    static TDataCentreLibrary library;
    return library;
}

TDataCentreLibrary::~TDataCentreLibrary() { Unload(); }

bool TDataCentreLibrary::Load(const QStringList &folders)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return LoadLocked(folders);
}

bool TDataCentreLibrary::LoadOnce(const QStringList &folders)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Tested under the same lock as the search, so two threads asking at once cannot both run it.
    if (m_tried)
        return m_handle != nullptr;
    return LoadLocked(folders);
}

// The caller must hold m_lock; std::mutex is not recursive, so nothing called from here may lock
// it again.
bool TDataCentreLibrary::LoadLocked(const QStringList &folders)
{
    m_tried = true;
    if (m_handle)
        return m_functions.Init && m_functions.Close && m_functions.Send && m_functions.Receive
               && m_functions.SendAuth;
    for (const QString &folder : folders) {
        // An empty or relative folder would be resolved against the current directory, so it is
        // passed over.
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir(folder).absoluteFilePath(FileName);
        if (!QFileInfo(path).isFile())
            continue;
        // A path with a slash is never looked up in the search path.
        void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            continue;
        // The first file that opens ends the search; one that dlopen refuses only moves it to the
        // next folder.
        m_handle = handle;
        m_path = path;
        m_functions.Init = reinterpret_cast<dcc_init_fn>(::dlsym(handle, "dcc_init"));
        m_functions.Close = reinterpret_cast<dcc_close_fn>(::dlsym(handle, "dcc_close"));
        m_functions.Send = reinterpret_cast<dcc_msg_send_fn>(::dlsym(handle, "dcc_msg_send"));
        m_functions.Receive = reinterpret_cast<dcc_msg_receive_fn>(::dlsym(handle, "dcc_msg_receive"));
        m_functions.SendAuth = reinterpret_cast<dcc_msg_send_auth_fn>(::dlsym(handle, "dcc_msg_send_auth"));
        return m_functions.Init && m_functions.Close && m_functions.Send && m_functions.Receive
               && m_functions.SendAuth;
    }
    return false;
}

// m_tried stays set, so LoadOnce does not search again after this, while Load does.
void TDataCentreLibrary::Unload()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_handle)
        ::dlclose(m_handle);
    // Cleared so that the destructor does not close the same handle again after an explicit
    // Unload.
    m_handle = nullptr;
    m_path.clear();
    m_functions = Functions();
}

bool TDataCentreLibrary::IsLoaded() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_handle != nullptr;
}

QString TDataCentreLibrary::LoadedPath() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_path;
}

TDataCentreLibrary::Functions TDataCentreLibrary::Get() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The copy does not keep the library loaded: its pointers must not be called after Unload.
    return m_functions;
}
