/*
 * Builds a screen's card files on a separate thread and reports the outcome through one Done
 * signal. MakeFiles calls Build on the stored source, then tests the total against the capacity,
 * then the cancel flag, so an oversized build reports mdOutOfCapacity even when it was cancelled.
 */
#include "uMakeDataThread.h"

#include "files/uBinaryFilesManager.h"
#include "uLogHandler.h"
#include "uProtocolError.h"
#include "content/uRCFBinaryFile.h"

#include <QThread>

TMakeDataThread::TMakeDataThread(TScreenFilesSource source, qint64 capacityBytes, QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_capacityBytes(capacityBytes)
{
    qRegisterMetaType<TExportFiles>();
}

TMakeDataThread::~TMakeDataThread()
{
    // The thread's lambda uses this object, so destruction blocks until MakeFiles has returned.
    if (m_thread)
        m_thread->wait();
}

void TMakeDataThread::Start()
{
    // The pointer stays set after the run, so one object builds at most once.
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { MakeFiles(); }));
    m_thread->start();
}

TExportFiles TMakeDataThread::Build(const TScreenFilesSource &source, qint64 &totalBytes)
{
    const TCardFileOptions options = BinaryFilesManager::ForDriveExport();
    TExportFiles files;
    files.Scf = source.BuildScf(options);
    totalBytes = files.Scf.size();
    if (source.UserScanSet) {
        files.Sef = source.BuildSef(options);
        totalBytes += files.Sef.size();
    }
    TCardScreen content = source.Content;
    RCFBinaryFile container(content, options);
    // One container object is serialised twice, and the flag has to be set before each ToBytes
    // call because it selects the word order.
    container.SetWriteSecondCopy(false);
    files.Container = container.ToBytes(options);
    container.SetWriteSecondCopy(true);
    files.ContainerLittleEndian = container.ToBytes(options);
    totalBytes += files.Container.size();
    files.Dcf = source.BuildDcf(options);
    totalBytes += files.Dcf.size();
    return files;
}

void TMakeDataThread::MakeFiles()
{
    TExportFiles files;
    qint64 total = 0;
    try {
        files = Build(m_source, total);
    } catch (const std::exception &error) {
        const QString text = ExceptionText(error);
        TLogHandler::Log(text);
        Q_EMIT Done(mdBuildFailed, {}, text);
        return;
    }
    // A total equal to the capacity still passes.
    if (total > m_capacityBytes) {
        Q_EMIT Done(mdOutOfCapacity, {}, {});
        return;
    }
    if (m_cancelled) {
        Q_EMIT Done(mdCancelled, {}, {});
        return;
    }
    Q_EMIT Done(mdFilesBuilt, files, {});
}
