/*
 * Turns result codes, office statuses and whole results into the text a failed assertion shows.
 * The printers for whole results build on those for their parts: the code or status comes first,
 * then the message through ResultPrinters::Text, then details that are set. An enumeration value
 * without a name is still printed, as a number.
 */
#include "ResultPrinters.h"

namespace {

// Without a default case, a compiler that checks switches can point out an enumerator added later
// but not named here.
const char *StatusName(TOfficeStatus status)
{
    switch (status) {
    case TOfficeStatus::Done: return "Done";
    case TOfficeStatus::NotInstalled: return "NotInstalled";
    case TOfficeStatus::TimedOut: return "TimedOut";
    case TOfficeStatus::Cancelled: return "Cancelled";
    case TOfficeStatus::Failed: return "Failed";
    case TOfficeStatus::Refused: return "Refused";
    case TOfficeStatus::Stalled: return "Stalled";
    }
    // Reached by a value that no case names; PrintName takes the null pointer as its sign to print
    // the number.
    return nullptr;
}

const char *ReasonName(TOfficeReason reason)
{
    switch (reason) {
    case TOfficeReason::Unknown: return "Unknown";
    case TOfficeReason::Missing: return "Missing";
    case TOfficeReason::BadRegion: return "BadRegion";
    case TOfficeReason::Unreadable: return "Unreadable";
    case TOfficeReason::SourceUnreadable: return "SourceUnreadable";
    case TOfficeReason::WorkFiles: return "WorkFiles";
    case TOfficeReason::TargetUnwritable: return "TargetUnwritable";
    case TOfficeReason::NoPdfReader: return "NoPdfReader";
    }
    return nullptr;
}

// A value outside the enumeration is shown as its number: it is what a fault looks like.
template <class TEnum>
void PrintName(const char *name, TEnum value, std::ostream *out)
{
    if (name)
        *out << name;
    else
        *out << "(value " << static_cast<long long>(value) << ")";
}

} // namespace

std::string ResultPrinters::Text(const QString &message)
{
    // An empty message is spelled out without quotes, so it cannot be mistaken for a message
    // holding that text.
    if (message.isEmpty())
        return "(no message)";
    // Built in place: GCC 12 at -O3 warns (-Wrestrict) on a chain of temporaries here.
    std::string text(1, '"');
    text += message.toStdString();
    text += '"';
    return text;
}

// The number accompanies the name too. A code that ResultCodeName calls "Unknown" counts as having
// no name, so 250 would then print as "(value 250)".
void PrintTo(ResultCodeType code, std::ostream *out)
{
    const auto number = static_cast<long long>(code);
    if (ResultCodeName(code) == QLatin1String("Unknown"))
        *out << "(value " << number << ")";
    else
        *out << ResultCodeName(code).toStdString() << " (" << number << ")";
}

void PrintTo(const TProtocolResult &result, std::ostream *out)
{
    PrintTo(result.ResultCode, out);
    *out << ", message " << ResultPrinters::Text(result.Message);
    // Zero means there is no reply code to show, and an empty name is likewise left out.
    if (result.ReplyCode != 0)
        *out << ", reply code " << result.ReplyCode;
    if (!result.Name.isEmpty())
        *out << ", for \"" << result.Name.toStdString() << "\"";
}

void PrintTo(TOfficeStatus status, std::ostream *out) { PrintName(StatusName(status), status, out); }

void PrintTo(TOfficeReason reason, std::ostream *out) { PrintName(ReasonName(reason), reason, out); }

void PrintTo(const TOfficeResult &result, std::ostream *out)
{
    PrintTo(result.Status, out);
    // TOfficeReason::Unknown stands for no reason given. A failure with reason Missing begins
    // "Failed (Missing), message", one without a reason "Failed, message".
    if (result.Reason != TOfficeReason::Unknown) {
        *out << " (";
        PrintTo(result.Reason, out);
        *out << ")";
    }
    *out << ", message " << ResultPrinters::Text(result.Message);
}
