#pragma once

#include "uDataCentreAbi.h"

#include <QString>
#include <QStringList>

#include <mutex>

// The GPRS data-centre library, loaded by full path from the program's own folders only
// (never through the library search path). It is optional: while it is missing every
// call answers "not available".
class TDataCentreLibrary
{
public:
    static const QString FileName; // "libgprsdll.so"

    struct Functions
    {
        dcc_init_fn Init = nullptr;
        dcc_close_fn Close = nullptr;
        dcc_msg_send_fn Send = nullptr;
        dcc_msg_receive_fn Receive = nullptr;
        dcc_msg_send_auth_fn SendAuth = nullptr;
    };

    static TDataCentreLibrary &Instance();

    // Loads FileName from the first folder that holds it; true when all five functions
    // were found. A library already loaded stays.
    bool Load(const QStringList &folders);
    // Load, but only the first time it is asked: the library is looked for once per run.
    bool LoadOnce(const QStringList &folders);
    void Unload();
    bool IsLoaded() const;
    QString LoadedPath() const;
    // The functions found (null where missing).
    Functions Get() const;

    ~TDataCentreLibrary();

private:
    TDataCentreLibrary() = default;

    mutable std::mutex m_lock;
    bool LoadLocked(const QStringList &folders);

    void *m_handle = nullptr;
    bool m_tried = false;
    QString m_path;
    Functions m_functions;
};
