#pragma once

#include <QString>

#include <cstdint>

// Outcome of one exchange with a card or server. The values travel in card replies
// (a result number) and their names form the language keys "Comm." + name.
enum class ResultCodeType : std::uint8_t {
    Success = 0,
    Fail = 1,
    UnauthorizedAccessReplyPacket = 2,
    OpenPortFail = 3,
    CancelSending = 4,
    CreateFail = 5,
    SocketError = 6,
    ColonyNotExists = 7,
    ColonyOffline = 8,
    ColonyBusy = 9,
};

// "Success", "Fail", ... as used in the language keys.
QString ResultCodeName(ResultCodeType code);

// The language key of a code: "Comm." + its name.
QString ResultCodeLanguageKey(ResultCodeType code);

// A card's result number as a code; numbers outside the known range are not codes.
bool ResultCodeFromNumber(long long number, ResultCodeType &code);
