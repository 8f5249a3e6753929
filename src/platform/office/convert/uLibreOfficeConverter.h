#pragma once

#include "office/convert/uNetworkFence.h"
#include "office/convert/uOfficeConverter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

// LibreOffice run headless as a converter: an argument list (never a shell), behind the
// network fence wherever the kernel allows it, its own throw-away profile (macros off, links
// never updated, no lock files beside the document), its own process group so that a run
// past its time limit is killed whole. A run that makes no progress (no CPU time and no
// output for a while: a start that hangs) is ended and started once more. Where no fence can
// be had, only documents whose outside references were taken out are converted. Runs are
// made one at a time: one profile serves one soffice at once. Where the programs of a
// machine take turns at soffice (OfficeTurns), a run waits for its turn first.
struct TOfficeRunRecord;

class TLibreOfficeConverter : public IOfficeConverter
{
public:
    // Program: the soffice to run; empty looks it up on PATH and in the usual install folder.
    // WorkFolder: where the profile lives (the system temporary folder when empty).
    explicit TLibreOfficeConverter(const QString &program = {}, const QString &workFolder = {},
                                   const TNetworkFence &fence = TNetworkFence());
    ~TLibreOfficeConverter() override;

    static QString FindProgram();
    const QString &Program() const { return m_program; }

    bool IsAvailable() const override;
    TOfficeResult Run(const TOfficeRun &run, const TOfficeCancel &cancel, QString &outputFile) override;

    // The settings the profile starts with (registrymodifications.xcu).
    static QByteArray ProfileSettings();
    // The sockets through which a running soffice of that profile takes requests from
    // later starts, fenced or not; a killed one leaves them behind.
    static QStringList IpcSockets(const QString &profileFolder);

    // How long a run may show no progress before it is ended.
    static constexpr std::chrono::milliseconds DefaultStallLimit{30'000};
    void SetStallLimit(std::chrono::milliseconds limit) { m_stallMs = limit.count(); }

private:
    TOfficeResult Attempt(const TOfficeRun &run, const TOfficeCancel &cancel, bool fenced,
                          const QStringList &extraEnvironment, TOfficeRunRecord &record, bool &stalled);
    QString ProfileFolder();
    void DropProfile();

    QString m_program;
    QString m_workFolder;
    TNetworkFence m_fence;
    std::mutex m_lock;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::atomic<qint64> m_stallMs{DefaultStallLimit.count()};
};
