/*
 * Converts text to and from GBK through a TCodePage built per call, so calls share no converter.
 */
#include "uAnsiText.h"

#include "uCodePage.h"

QByteArray AnsiText::Encode(const QString &text)
{
    return TCodePage(TCodePage::Gbk).Encode(text, '?');
}

QString AnsiText::Decode(const QByteArray &bytes)
{
    return TCodePage(TCodePage::Gbk).Decode(bytes);
}
