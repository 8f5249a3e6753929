#pragma once

#include "office/convert/uOfficeConverter.h"
#include "uProtocolResult.h"
#include "uResultCodeType.h"

#include <gmock/gmock.h>

#include <QString>

#include <ostream>
#include <string>

// How results look in a failed assertion: by name and with the text the result carries, so
// a failure says why ("TimedOut: converting a.docx took over 600 s"), not only that it
// failed. Found by GoogleTest for these types wherever this header is included.
void PrintTo(ResultCodeType code, std::ostream *out);
void PrintTo(const TProtocolResult &result, std::ostream *out);
void PrintTo(TOfficeStatus status, std::ostream *out);
void PrintTo(TOfficeReason reason, std::ostream *out);
void PrintTo(const TOfficeResult &result, std::ostream *out);

namespace ResultPrinters {

inline bool Succeeded(const TProtocolResult &result) { return result.Succeeded(); }
// Any result that says Ok() (office results, conversions of the editors).
template <class TResult>
bool Succeeded(const TResult &result)
{
    return result.Ok();
}

std::string Text(const QString &message);

} // namespace ResultPrinters

// EXPECT_THAT(result, Succeeds()): a card exchange ended in Success, an office step is Ok;
// a failure prints the result's own message.
MATCHER(Succeeds, negation ? "fails" : "succeeds")
{
    if (ResultPrinters::Succeeded(arg))
        return true;
    *result_listener << "it failed: " << ResultPrinters::Text(arg.Message);
    return false;
}

// The same for results that say Ok() (TOfficeResult, the editors' conversion results).
MATCHER(IsOk, negation ? "is not ok" : "is ok")
{
    if (arg.Ok())
        return true;
    *result_listener << "it is not: " << ResultPrinters::Text(arg.Message);
    return false;
}

// EXPECT_THAT(result, HasCode(ResultCodeType::CancelSending)) for a card exchange.
MATCHER_P(HasCode, code, std::string(negation ? "has another code than " : "has code ") + ::testing::PrintToString(code))
{
    if (arg.ResultCode == code)
        return true;
    *result_listener << "its code is " << ::testing::PrintToString(arg.ResultCode) << ", its message "
                     << ResultPrinters::Text(arg.Message);
    return false;
}

// EXPECT_THAT(result, HasStatus(TOfficeStatus::TimedOut)) for an office result.
MATCHER_P(HasStatus, status, std::string(negation ? "has another status than " : "has status ") + ::testing::PrintToString(status))
{
    if (arg.Status == status)
        return true;
    *result_listener << "its status is " << ::testing::PrintToString(arg.Status) << ", its message "
                     << ResultPrinters::Text(arg.Message);
    return false;
}
