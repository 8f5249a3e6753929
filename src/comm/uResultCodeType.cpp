/*
 * Turns result codes into names and language keys and card numbers into codes, with the size of
 * kNames as the one range limit.
 */
#include "uResultCodeType.h"

#include <array>

namespace {

// Indexed by the enum's value, so the order must follow ResultCodeType.
const std::array<const char *, 10> kNames = {
    "Success",
    "Fail",
    "UnauthorizedAccessReplyPacket",
    "OpenPortFail",
    "CancelSending",
    "CreateFail",
    "SocketError",
    "ColonyNotExists",
    "ColonyOffline",
    "ColonyBusy",
};

} // namespace

QString ResultCodeName(ResultCodeType code)
{
    const auto index = static_cast<std::size_t>(code);
    if (index >= kNames.size())
        return QStringLiteral("Unknown");
    return QString::fromLatin1(kNames[index]);
}

QString ResultCodeLanguageKey(ResultCodeType code)
{
    return QStringLiteral("Comm.") + ResultCodeName(code);
}

bool ResultCodeFromNumber(long long number, ResultCodeType &code)
{
    // Checked before the cast: 256 would narrow to 0 and pass as Success. On false, code stays
    // untouched.
    if (number < 0 || number >= static_cast<long long>(kNames.size()))
        return false;
    code = static_cast<ResultCodeType>(number);
    return true;
}
