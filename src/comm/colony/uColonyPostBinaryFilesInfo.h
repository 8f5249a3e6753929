#pragma once

#include "manager/uProtocolManager.h"
#include "manager/uScreenSnapshot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Base of the cluster command records: the terminals a record was built for (for
// information; the upload reads only the screen) and the screen that reaches the
// terminal: the GPRS transport with the terminal's id, its time-out and frame size.
struct TColonyCommandInfo
{
    QStringList Targets;
    QString DeviceId;
    TScreenSnapshot Screen;
};

// One terminal's files: the screen-parameter file as sent, then the content files in the
// container's member order ("ALL.ccf" first, then the program, background and region files).
struct TColonyPostBinaryFilesInfo : TColonyCommandInfo
{
    QByteArray ScfData;
    std::vector<TContentFile> Members;

    QStringList MemberNames() const;
    qint64 ContentSize() const;
};

// The records of one regular group send.
struct TColonyPostBinaryFilesByGroupInfo
{
    std::vector<std::unique_ptr<TColonyPostBinaryFilesInfo>> Posts;
};
