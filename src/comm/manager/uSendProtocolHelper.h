#pragma once

#include "manager/uExchangeWorker.h"
#include "manager/uProtocolManager.h"

#include <QMetaType>
#include <QObject>

#include <optional>

// Runs one numbered card or cluster command on a worker thread of its own and reports
// the result with Completed, queued to the thread that made the helper. Every command
// completes, also one that fails inside (with a failed result carrying the text), so a
// dialog never waits for ever. Destroying the helper cancels and waits for the worker.
class SendProtocolHelper : public QObject
{
    Q_OBJECT

public:
    enum Command : int {
        spcScreenOn = 0,
        spcScreenOff = 1,
        spcTestConnection = 2,
        spcQueryDisplay = 3,
        spcSetTimedOnOff = 4,
        spcSetDateTime = 5,
        spcQueryCardInfo = 6,
        spcSetBrightnessNoSave = 7,
        spcSetBrightness = 8,
        spcReadScreenConfig = 9,
        spcSendScreenConfig = 10,
        spcColonyLogin = 11,
        spcColonyCardList = 12,
        spcColonyPostFile = 13,
        spcQueryGprsTerminal = 14,
    };

    // What the commands that do not act on a screen need.
    struct TArguments
    {
        TTransportTarget Target;    // 2, 14
        QByteArray Bytes;           // 10 (the screen-parameter file), 13
        ColonyClientInfo Colony;    // 11, 12, 13
        std::uint16_t FileCode = 0; // 13
    };

    SendProtocolHelper(int command, std::optional<TScreenSnapshot> screen, QObject *parent = nullptr);
    SendProtocolHelper(int command, std::optional<TScreenSnapshot> screen, TArguments arguments,
                       QObject *parent = nullptr);
    ~SendProtocolHelper() override;

    int CommandNumber() const { return m_command; }
    // Starts the worker; a second call does nothing.
    void Start();
    // Cancels the exchange in progress; callable from any thread.
    void Cancel();
    // Milliseconds of one second of time-out (tests shorten it).
    void SetTimeoutUnitMs(int ms) { m_worker.SetTimeoutUnitMs(ms); }

    // The command itself, on the calling thread.
    static TProtocolResult RunCommand(ProtocolManager &manager, int command, std::optional<TScreenSnapshot> &screen,
                                      const TArguments &arguments);

Q_SIGNALS:
    void Completed(int command, const TProtocolResult &result);

private:
    void Run();

    int m_command;
    std::optional<TScreenSnapshot> m_screen;
    TArguments m_arguments;
    TExchangeWorker m_worker;
};

Q_DECLARE_METATYPE(TProtocolResult)
