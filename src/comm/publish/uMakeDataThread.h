#pragma once

#include "uScreenFilesSource.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// The card files of one screen as a removable drive takes them.
struct TExportFiles
{
    QByteArray Scf;
    QByteArray Container; // pixel words big-endian
    QByteArray Dcf;
    QByteArray ContainerLittleEndian; // the same content, pixel words little-endian
    QByteArray Sef;                   // empty when the screen has no user scan set file
};

// Builds every card file of a screen for a removable drive on a worker thread of its own
// and reports once with Done, queued to the thread that made it: the files, or why there
// are none. Cancelling is looked at once, after the build; it prevents the writing.
// Destroying the object waits for the worker.
class TMakeDataThread : public QObject
{
    Q_OBJECT

public:
    enum TResult : int {
        mdFilesBuilt = 0,
        mdOutOfCapacity = 1,
        mdCancelled = 2,
        // The build stopped with an error; its text comes with the result.
        mdBuildFailed = 3,
    };

    // capacityBytes: the card model's storage.
    TMakeDataThread(TScreenFilesSource source, qint64 capacityBytes, QObject *parent = nullptr);
    ~TMakeDataThread() override;

    void Start();
    void CancelMaking() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    // The files of a screen and their total against the capacity, on the calling thread.
    // Raises on build errors. Only the first container copy counts.
    static TExportFiles Build(const TScreenFilesSource &source, qint64 &totalBytes);

Q_SIGNALS:
    void Done(int result, const TExportFiles &files, const QString &error);

private:
    void MakeFiles();

    TScreenFilesSource m_source;
    qint64 m_capacityBytes;
    std::atomic<bool> m_cancelled{false};
    std::unique_ptr<QThread> m_thread;
};

Q_DECLARE_METATYPE(TExportFiles)
