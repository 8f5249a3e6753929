#include "uSendFileThread.h"

#include "uLogHandler.h"
#include "uProtocolCodes.h"
#include "uProtocolError.h"
#include "uProtocolManager.h"

#include <QThread>

TSendFileThread::TSendFileThread(const TColonyPostBinaryFilesInfo &post, QObject *parent)
    : QObject(parent), m_post(post)
{
}

TSendFileThread::~TSendFileThread()
{
    if (!m_thread)
        return;
    m_exchange.Cancel();
    m_thread->wait();
}

void TSendFileThread::Start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { Execute(); }));
    m_thread->start();
}

void TSendFileThread::Execute()
{
    Q_EMIT Status(m_post.DeviceId, fsSending);
    int status = fsScreenParamFail;
    m_exchange.Run(m_timeoutUnitMs, [&](ProtocolManager &manager) {
        try {
            status = Send(manager);
        } catch (const std::exception &error) {
            TLogHandler::Log(ExceptionText(error));
        }
    });
    if (status == fsConnectFail)
        Q_EMIT ConnectionFailed();
    Q_EMIT Status(m_post.DeviceId, status);
    Q_EMIT Ended();
}

int TSendFileThread::Send(ProtocolManager &manager)
{
    TScreenSnapshot screen = m_post.Screen;
    TProtocolResult result =
        manager.SendFile(screen, ProtocolCodes::CmdScreenConfigFile, m_post.ScfData, QStringLiteral("ALL.SCF"));
    if (!result.Succeeded())
        return result.ResultCode == ResultCodeType::SocketError ? fsConnectFail : fsOffline;
    result = manager.SendContentFiles(screen, ProtocolCodes::CmdContentFile, m_post.Members);
    return result.Succeeded() ? fsSuccess : fsScreenParamFail;
}
