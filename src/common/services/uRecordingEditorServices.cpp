/*
 * Records editor notices for later inspection: codes and indexes go into lists in order of
 * arrival, the others are only counted. The object is attached to TEditorServices from
 * construction to destruction. Notices, readers and Clear share one mutex, and the readers return
 * copies, so a result does not change when more notices arrive.
 */
#include "services/uRecordingEditorServices.h"

#include <QMutexLocker>

TRecordingEditorServices::TRecordingEditorServices(QObject *warningOwner)
    : m_warningOwner(warningOwner)
{
    TEditorServices::Attach(this);
}

TRecordingEditorServices::~TRecordingEditorServices()
{
    // Done in the destructor body, while the mutex and the lists still exist.
    TEditorServices::Detach(this);
}

void TRecordingEditorServices::ShowStatusCode(int code)
{
    QMutexLocker lock(&m_lock);
    m_statusCodes.append(code);
}

void TRecordingEditorServices::ScanSetDeleted(int index)
{
    QMutexLocker lock(&m_lock);
    m_deleted.append(index);
}

void TRecordingEditorServices::ScanSetAdded()
{
    QMutexLocker lock(&m_lock);
    ++m_added;
}

void TRecordingEditorServices::ReloadUserScanSets()
{
    QMutexLocker lock(&m_lock);
    ++m_reloads;
}

void TRecordingEditorServices::ProjectChanged(const void *) noexcept
{
    QMutexLocker lock(&m_lock);
    ++m_changes;
}

QList<int> TRecordingEditorServices::StatusCodes() const
{
    QMutexLocker lock(&m_lock);
    return m_statusCodes;
}

QList<int> TRecordingEditorServices::DeletedScanSets() const
{
    QMutexLocker lock(&m_lock);
    return m_deleted;
}

int TRecordingEditorServices::AddedScanSets() const
{
    QMutexLocker lock(&m_lock);
    return m_added;
}

int TRecordingEditorServices::ReloadRequests() const
{
    QMutexLocker lock(&m_lock);
    return m_reloads;
}

int TRecordingEditorServices::ProjectChanges() const
{
    QMutexLocker lock(&m_lock);
    return m_changes;
}

void TRecordingEditorServices::Clear()
{
    // One lock spans all the resets, so a notice from another thread is counted either wholly
    // before or wholly after them.
    QMutexLocker lock(&m_lock);
    m_statusCodes.clear();
    m_deleted.clear();
    m_added = m_reloads = m_changes = 0;
}
