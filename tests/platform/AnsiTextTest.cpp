#include "uAnsiText.h"

#include <gtest/gtest.h>

TEST(AnsiText, EncodesEveryCharacterAsItsGbkBytesOrOneQuestionMark)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("ALL.SCF"), QByteArrayLiteral("ALL.SCF")},
        {QStringLiteral("中文"), QByteArrayLiteral("\xD6\xD0\xCE\xC4")},
        // Outside GBK, also outside the 16-bit plane: one '?' per character, never per byte.
        {QString::fromUtf8("a\xF0\x9F\x98\x80\xE4\xB8\xAD"), QByteArrayLiteral("a?\xD6\xD0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnsiText::Encode(c.text), c.bytes) << c.text.toStdString();
}

TEST(AnsiText, DecodesGbkAndMarksBrokenBytes)
{
    EXPECT_EQ(AnsiText::Decode(QByteArrayLiteral("\xD6\xD0\xCE\xC4")), QStringLiteral("中文"));
    const QString broken = AnsiText::Decode(QByteArrayLiteral("A\xFF"));
    EXPECT_TRUE(broken.startsWith(QLatin1Char('A')));
    EXPECT_TRUE(broken.contains(QChar(0xFFFD)));
}
