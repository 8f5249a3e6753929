/*
 * Runs one numbered command away from the calling thread. Start hands Run to the worker, whose
 * Exchange supplies the ProtocolManager, and RunCommand picks the manager call for the number. The
 * result, or a failure text wrapped as a failed result, leaves through the Completed signal.
 * Snapshot and arguments are stored at construction, so nothing has to be passed in when the run
 * begins.
 */
#include "manager/uSendProtocolHelper.h"

#include "manager/uCardUpload.h"
#include "frames/uProtocolCodes.h"
#include "uProtocolError.h"
#include "uLinkTexts.h"

namespace {

TProtocolResult FailedResult(const QString &text)
{
    TProtocolResult result;
    result.ResultCode = ResultCodeType::Fail;
    result.Message = text;
    return result;
}

} // namespace

SendProtocolHelper::SendProtocolHelper(int command, std::optional<TScreenSnapshot> screen, QObject *parent)
    : SendProtocolHelper(command, std::move(screen), TArguments(), parent)
{
}

SendProtocolHelper::SendProtocolHelper(int command, std::optional<TScreenSnapshot> screen, TArguments arguments,
                                       QObject *parent)
    : QObject(parent), m_command(command), m_screen(std::move(screen)), m_arguments(std::move(arguments))
{
    // A queued connection can carry the result across threads only when its type is known to Qt's
    // meta-type system.
    qRegisterMetaType<TProtocolResult>();
}

// Run works on this object's members, so the worker has to stop while they still exist.
SendProtocolHelper::~SendProtocolHelper() { m_worker.Stop(); }

void SendProtocolHelper::Start()
{
    m_worker.Start([this] { Run(); });
}

void SendProtocolHelper::Cancel()
{
    m_worker.Cancel();
}

void SendProtocolHelper::Run()
{
    TProtocolResult result;
    // The lambda fills result by reference; a returned text means the exchange failed, and the
    // failed result then replaces whatever was stored.
    const std::optional<QString> failure = m_worker.Exchange(
        [&](ProtocolManager &manager) { result = RunCommand(manager, m_command, m_screen, m_arguments); });
    if (failure)
        result = FailedResult(*failure);
    // Emitted from the worker: the connection to a receiver on the creating thread queues it.
    Q_EMIT Completed(m_command, result);
}

TProtocolResult SendProtocolHelper::RunCommand(ProtocolManager &manager, int command,
                                               std::optional<TScreenSnapshot> &screen, const TArguments &arguments)
{
    if (command < spcScreenOn || command > spcQueryGprsTerminal)
        throw EProtocolError(LinkTexts::InvalidCommand.Text());
    // Numbers 0, 1 and 3 to 10 act on a screen; 2 and 11 to 14 take their target or cluster from
    // the arguments. This check must stay ahead of the switch, which dereferences the optional
    // without testing it again.
    const bool needsScreen = command != spcTestConnection && command < spcColonyLogin;
    if (needsScreen && !screen)
        throw EProtocolError(LinkTexts::NoScreen.Text({command}));
    switch (static_cast<Command>(command)) {
    case spcScreenOn:
    // The command number is not passed on, so the wanted on or off state must already be in the
    // snapshot.
    case spcScreenOff: return manager.SetScreenOnOff(*screen);
    case spcTestConnection: return manager.GetControlCardInfo(arguments.Target);
    case spcQueryDisplay: return manager.QueryDisplay(*screen);
    case spcSetTimedOnOff: return manager.SetTimedOnOff(*screen);
    case spcSetDateTime: return manager.SetDateTime(*screen);
    case spcQueryCardInfo: return manager.QueryCardInfo(*screen);
    case spcSetBrightnessNoSave: return manager.SetBrightnessNoSave(*screen);
    case spcSetBrightness: return manager.SetBrightness(*screen);
    case spcReadScreenConfig:
        return manager.ReadFile(*screen, ProtocolCodes::CmdScreenConfigRead, QStringLiteral("ALL_R.SCF"));
    case spcSendScreenConfig:
        return TCardUpload(manager, *screen).SendScreenParameters(arguments.Bytes);
    case spcColonyLogin: return manager.ColonyLogin(arguments.Colony);
    case spcColonyCardList: return manager.ColonyGetCardList(arguments.Colony);
    case spcColonyPostFile: return manager.ColonyPostFile(arguments.Colony, arguments.Bytes, arguments.FileCode);
    case spcQueryGprsTerminal: return manager.QueryGprsTerminal(arguments.Target);
    }
    throw EProtocolError(LinkTexts::InvalidCommand.Text());
}
