#include "uResultCodeText.h"

#include "language/uLanguageHandler.h"

QString ResultCodeText(ResultCodeType code)
{
    const QString def = QStringLiteral("未知错误");
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetMessage(ResultCodeLanguageKey(code), def) : def;
}

QString FailureReason(const TProtocolResult &result)
{
    const QString message = result.Message.trimmed();
    return message.isEmpty() ? ResultCodeText(result.ResultCode) : message;
}
