#pragma once

#include "config/uCardModelInfo.h"
#include "uColonyPostBinaryFilesInfo.h"
#include "publish/uScreenFilesSource.h"

#include <QString>
#include <QStringList>

#include <memory>

class TColonyCardInfo;
class TLedFactory;
class TSystemConfigHandler;

// What one terminal's files are built from: the screen (a clone made for the send) taken
// on the interface thread, with the terminal's card model and storage.
struct TColonyPostSource
{
    QString DeviceId;
    QStringList Targets;
    TScreenSnapshot Screen;
    TScreenFilesSource Files;
    TCardModelInfo Model;
    qint64 Capacity = 0;
};

// Builds the upload record of one terminal from a clone of a project screen: the clone is
// pointed at the terminal (GPRS, its id, the cluster's 20-second time-out), its content
// compiled into the container's members and its screen-parameter file marked as a cluster
// card's. The build runs on any thread; the clone must live until it ends.
class TColonyPostBuilder
{
public:
    static constexpr int kClusterDelaySeconds = 20;

    enum class TOutcome {
        Built,
        OutOfCapacity,
        Failed
    };
    struct TBuilt
    {
        TOutcome Outcome = TOutcome::Failed;
        std::unique_ptr<TColonyPostBinaryFilesInfo> Record;
        QString Error;
    };

    // Interface thread: points the clone at the terminal and takes the source.
    static TColonyPostSource Take(TLedFactory &clone, const TColonyCardInfo &terminal, const QStringList &targets,
                                  const TSystemConfigHandler &config);
    // Any thread. A content larger than the terminal's storage is OutOfCapacity (equal fits).
    static TBuilt Build(const TColonyPostSource &source);
};
