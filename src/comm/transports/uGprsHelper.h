#pragma once

#include "uDataCentreAbi.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

using TDccRecord = std::array<unsigned char, DCC_RECORD_SIZE>;

// Calls into the GPRS data-centre library, loaded on first use from the home folder's
// library folder or the program's own folder. Each call answers 0 while the library or
// its function is missing, except SendAuth, which then answers "rejected": a login the
// library cannot check must not pass.
class GprsHelper2
{
public:
    static constexpr int AuthUnavailable = -1;

    static bool EnsureLoaded();
    static int Init(const QString &serverIp, int port);
    static void Close(int handle);
    static int SendMessage(int handle, TDccRecord &record);
    static int ReceiveMessage(int handle, TDccRecord &record);
    static int SendAuth(int handle, const QString &account, const QString &password);

    // The payload area: the frame followed by zeros; nothing when it does not fit.
    static bool MakeMessageData(const QByteArray &frame, TDccRecord &record);
    // A data record for a terminal.
    static bool MakeMessage(const QString &terminalId, std::uint8_t type, const QByteArray &frame,
                            TDccRecord &record);
    // The payload of a record; a length beyond the payload area is cut to it.
    static QByteArray GetMessageData(const TDccRecord &record);
    static std::uint8_t GetMessageType(const TDccRecord &record) { return record[DCC_TYPE_OFFSET]; }
    // The terminal id field as bytes up to its first zero.
    static QByteArray GetTerminalId(const TDccRecord &record);
    // A terminal id as the record holds it: the low byte of each character, at most 32.
    static QByteArray TerminalIdBytes(const QString &terminalId);
};
