// Text of old Mac documents and of fonts that name their own code page reads as its
// author wrote it; symbol faces named without their character set draw their bullets.
#include "RtfDocumentCompare.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>

namespace RtfCodePagesTests {

using namespace RtfDocumentCompare;

namespace {

const QByteArray SimplifiedBytes = "\\'d6\\'d0\\'ce\\'c4\\'cf\\'d4\\'ca\\'be\\'c6\\'c1";                   // 中文显示屏, GB2312
const QByteArray JapaneseBytes = "\\'82\\'a8\\'93\\'c7\\'82\\'dd\\'82\\'ad\\'82\\'be\\'82\\'b3\\'82\\'a2"; // Shift-JIS
const QByteArray TraditionalBytes = "\\'a4\\'a4\\'a4\\'e5\\'c5\\'e3\\'a5\\'dc\\'ab\\'cc";                  // 中文顯示屏, Big5
const QByteArray KoreanBytes = "\\'be\\'c8\\'b3\\'bb";                                                     // 안내, EUC-KR

QString Read(const QByteArray &rtf)
{
    TRtfTextDocument document;
    TRtfReader::Read(rtf, document);
    return Text(document);
}

} // namespace

TEST(RtfCodePages, MacAndPerFontCodePagesGiveTheTextTheirAuthorsWrote)
{
    const struct
    {
        const char *Name;
        QByteArray Header; // what stands between "{\rtf1" and the font table
        QByteArray Font;   // the words of the font's entry before its name
        QByteArray Bytes;
        const char16_t *Text;
    } cases[] = {
        {"Mac Simplified Chinese set", "\\mac", "\\fcharset80", SimplifiedBytes, u"中文显示屏"},
        {"Mac Japanese set", "\\mac", "\\fcharset78", JapaneseBytes, u"お読みください"},
        {"Mac Traditional Chinese set", "\\mac", "\\fcharset81", TraditionalBytes, u"中文顯示屏"},
        {"Mac Korean set", "\\mac", "\\fcharset79", KoreanBytes, u"안내"},
        {"Mac Roman set", "\\mac", "\\fcharset77", "caf\\'8e", u"café"},
        {"Mac Simplified Chinese code page", "\\mac\\ansicpg10008", "", SimplifiedBytes, u"中文显示屏"},
        {"Mac Japanese code page", "\\mac\\ansicpg10001", "", JapaneseBytes, u"お読みください"},
        {"Mac Traditional Chinese code page", "\\mac\\ansicpg10002", "", TraditionalBytes, u"中文顯示屏"},
        {"Mac Korean code page", "\\mac\\ansicpg10003", "", KoreanBytes, u"안내"},
        {"a font's code page", "\\ansi\\ansicpg1252", "\\fcharset0\\cpg936", SimplifiedBytes, u"中文显示屏"},
        {"a font's code page over its set", "\\ansi\\ansicpg936", "\\fcharset134\\cpg950", TraditionalBytes, u"中文顯示屏"},
        {"ASCII around the bytes stays", "\\mac\\ansicpg10001", "", "a\\\\b " + JapaneseBytes + " ~", u"a\\b お読みください ~"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray rtf = "{\\rtf1" + c.Header + "\\deff0{\\fonttbl{\\f0\\fnil" + c.Font + " Song;}}\\pard\\f0 "
                               + c.Bytes + "\\par}";
        EXPECT_EQ(Read(rtf), QString::fromUtf16(c.Text));
    }
}

TEST(RtfCodePages, AFontsCodePageDecidesItsName)
{
    TRtfTextDocument document;
    TRtfReader::Read("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\cpg936 \\'cb\\'ce\\'cc\\'e5;}}\\pard\\f0 x\\par}",
                     document);
    QTextCursor cursor(document.begin());
    cursor.movePosition(QTextCursor::Right);
    const QStringList shown = cursor.charFormat().fontFamilies().toStringList();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("宋体"));
}

// Symbol and Wingdings written without \fcharset2 (as older writers and hand-made files
// do): the face's name says its text is glyph numbers, in a Chinese document as well.
TEST(RtfCodePages, SymbolFacesNamedWithoutTheirSetDrawTheirBullets)
{
    const struct
    {
        const char *Face;
        QByteArray Words, Label;
        const char16_t *Shown;
    } cases[] = {
        {"Symbol", "", "\\'b7", u"\u2022"},
        {"Symbol", "\\fcharset0", "\\'b7", u"\u2022"},
        {"Wingdings", "", "\\'a7", u"\u25AA"},
        {"Wingdings", "\\fcharset0", "\\'9f", u"\u2022"},
        {"wingdings", "\\fnil", "\\'d8", u"\u27A2"},
        {"Symbol", "", "l", u"l"},
    };
    for (const QByteArray &document : {QByteArray("\\ansi\\ansicpg1252"), QByteArray("\\ansi\\ansicpg936")}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(document.constData()) + " " + c.Face + c.Words.constData() + " " + c.Label.constData());
            const QByteArray rtf = "{\\rtf1" + document + "\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f3" + c.Words
                                   + " " + c.Face + ";}}\\pard\\li720\\fi-360{\\listtext\\pard\\plain \\f3 " + c.Label
                                   + "\\tab}item\\par}";
            TRtfTextDocument read;
            TRtfReader::Read(rtf, read);
            EXPECT_EQ(read.begin().text(), QString::fromUtf16(c.Shown) + QStringLiteral("\titem"));
        }
    }
    // A face of another name keeps its Latin text.
    EXPECT_EQ(Read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f3 Arial;}}\\pard\\f3 \\'a7\\'b7\\par}"), QStringLiteral("§·"));
}

} // namespace RtfCodePagesTests
