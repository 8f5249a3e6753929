/*
 * Runs one upload on the worker and turns its result into status signals. Execute does the
 * reporting, while Send talks to the card and only returns a status.
 */
#include "uSendFileThread.h"

#include "manager/uCardUpload.h"

TSendFileThread::TSendFileThread(const TColonyPostBinaryFilesInfo &post, QObject *parent)
    : QObject(parent), m_post(post)
{
}

TSendFileThread::~TSendFileThread() { m_worker.Stop(); }

void TSendFileThread::Start()
{
    m_worker.Start([this] { Execute(); });
}

void TSendFileThread::Execute()
{
    Q_EMIT Status(m_post.DeviceId, fsSending);
    // This status is reported if the exchange ends without Send returning one.
    int status = fsScreenParamFail;
    m_worker.Exchange([&](ProtocolManager &manager) { status = Send(manager); });
    if (status == fsConnectFail)
        Q_EMIT ConnectionFailed();
    Q_EMIT Status(m_post.DeviceId, status);
    Q_EMIT Ended();
}

int TSendFileThread::Send(ProtocolManager &manager)
{
    TScreenSnapshot screen = m_post.Screen;
    TCardUpload upload(manager, screen);
    TProtocolResult result = upload.SendScreenParameters(m_post.ScfData);
    // Content is not sent after this failure; only a socket error counts as a failed connection.
    if (!result.Succeeded())
        return result.ResultCode == ResultCodeType::SocketError ? fsConnectFail : fsOffline;
    result = upload.SendContent(m_post.Members);
    return result.Succeeded() ? fsSuccess : fsScreenParamFail;
}
