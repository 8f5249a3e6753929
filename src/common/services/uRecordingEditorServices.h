#pragma once

#include "services/uEditorServices.h"

#include <QList>
#include <QMutex>

// A stand-in editor for tests and tools: records every notice it receives and attaches
// itself for its lifetime. Safe to inspect from any thread.
class TRecordingEditorServices : public IEditorServices
{
public:
    explicit TRecordingEditorServices(QObject *warningOwner = nullptr);
    ~TRecordingEditorServices() override;
    TRecordingEditorServices(const TRecordingEditorServices &) = delete;
    TRecordingEditorServices &operator=(const TRecordingEditorServices &) = delete;

    void ShowStatusCode(int code) override;
    void ScanSetDeleted(int index) override;
    void ScanSetAdded() override;
    void ReloadUserScanSets() override;
    void ProjectChanged(const void *sender) noexcept override;
    QObject *WarningOwner() const override { return m_warningOwner; }

    QList<int> StatusCodes() const;
    QList<int> DeletedScanSets() const;
    int AddedScanSets() const;
    int ReloadRequests() const;
    int ProjectChanges() const;
    void Clear();

private:
    QObject *m_warningOwner;
    mutable QMutex m_lock;
    QList<int> m_statusCodes;
    QList<int> m_deleted;
    int m_added = 0;
    int m_reloads = 0;
    int m_changes = 0;
};
