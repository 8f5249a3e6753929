#include "uResultCodeText.h"

QString ResultCodeText(ResultCodeType code)
{
    const auto index = static_cast<std::size_t>(code);
    // The last entry stands for a code outside the list.
    const std::size_t known = std::size(ResultCodeTexts::All) - 1;
    return ResultCodeTexts::All[index < known ? index : known]->Text();
}

QString FailureReason(const TProtocolResult &result)
{
    const QString message = result.Message.trimmed();
    return message.isEmpty() ? ResultCodeText(result.ResultCode) : message;
}
