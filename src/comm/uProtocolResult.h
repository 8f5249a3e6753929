#pragma once

#include "uResultCodeType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The outcome of one exchange: code, the accepted reply, an error text and what the
// caller needs to know which request it answers. A value type: copies are independent.
struct TProtocolResult
{
    QString Name;                 // caller's label (tagged execute)
    std::int32_t Tag = 0;         // caller's tag (tagged execute)
    ResultCodeType ResultCode = ResultCodeType::Fail;
    std::uint16_t ReplyCode = 0;  // code of the accepted reply frame
    QByteArray Data;              // payload of the accepted reply frame
    QString Message;              // error text when an exception ended the exchange

    bool Succeeded() const { return ResultCode == ResultCodeType::Success; }
};
