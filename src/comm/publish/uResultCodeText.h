#pragma once

#include "uProtocolResult.h"

#include <QString>

// The text shown for a result code: the language text "Comm." + the code's name in the
// common "Messages" section, "未知错误" when the language file has none.
QString ResultCodeText(ResultCodeType code);

// Why an exchange failed, for the user: its own message when it has one, else the text of
// its result code, so a failure never goes without a reason.
QString FailureReason(const TProtocolResult &result);
