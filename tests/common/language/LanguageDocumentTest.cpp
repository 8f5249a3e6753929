/*
 * Checks the language file parser from both sides: input it has to refuse, and one small document
 * whose tree is then queried. Parse gives either a document or an error text, so a refusal counts
 * only when there is no document and the reason is filled in. Find takes the name of an element
 * below the root and a dotted path inside it.
 */
#include "language/uLanguageDocument.h"

#include <gtest/gtest.h>

TEST(LanguageDocument, RefusesWhatIsNoWellFormedLanguageFile)
{
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += "<e>";
    // All 100 levels are closed again, so the depth alone is the reason for the refusal.
    for (int i = 0; i < 100; ++i)
        deep += "</e>";
    // One element with more attributes than any language file (the reader compares each
    // with all the others: minutes for 100,000).
    QByteArray crowded = QByteArrayLiteral("<Lang><S");
    // The running number keeps the names distinct, so this cannot be refused for a duplicate
    // attribute.
    for (int i = 0; i < 100000; ++i)
        crowded.append(" a").append(QByteArray::number(i)).append("=\"1\"");
    crowded.append("/></Lang>");
    const QByteArray cases[] = {
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a/><b/>",
        "<a>&undefined;</a>",
        "<a><b></a>",
        deep,
        crowded,
    };
    for (const QByteArray &xml : cases) {
        QString error;
        EXPECT_FALSE(TLanguageDocument::Parse(xml, &error)) << xml.left(40).constData();
        EXPECT_FALSE(error.isEmpty()) << xml.left(40).constData();
    }
}

TEST(LanguageDocument, KeepsTextsAttributesAndDocumentOrder)
{
    QString error;
    const auto doc = TLanguageDocument::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- texts -->\n"
        "<Lang><S>\n  <A V=\"0\" X=\"1\">a &amp; b</A>\n  <B><![CDATA[<raw>]]></B>\n"
        "  <C>\n    <First>1</First>\n    <Second>2</Second>\n  </C>\n  <A>second A</A>\n"
        "  <Blank>   </Blank><Mixed>m<I>i</I>x</Mixed></S></Lang>",
        &error);
    ASSERT_TRUE(doc) << qPrintable(error);
    // S holds two A elements; the first in document order is found.
    const TLanguageNode *a = doc->Find(QStringLiteral("S"), QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, QStringLiteral("a & b"));
    EXPECT_TRUE(a->Hidden());
    EXPECT_EQ(a->Attribute(QStringLiteral("X")), QStringLiteral("1"));
    EXPECT_EQ(doc->Find(QStringLiteral("S"), QStringLiteral("B"))->text, QStringLiteral("<raw>"));
    const TLanguageNode *c = doc->Find(QStringLiteral("S"), QStringLiteral("C"));
    EXPECT_FALSE(c->textOnly);
    // The line breaks and indents around First and Second are not counted as nodes.
    EXPECT_EQ(c->childNodeCount, 2);
    EXPECT_EQ(c->AllText(), QStringLiteral("12"));
    EXPECT_TRUE(doc->Find(QStringLiteral("S"), QStringLiteral("Blank"))->text.isEmpty());
    const TLanguageNode *mixed = doc->Find(QStringLiteral("S"), QStringLiteral("Mixed"));
    EXPECT_EQ(mixed->childNodeCount, 3);
    EXPECT_EQ(doc->Find(QStringLiteral("S"), QStringLiteral("C.Second"))->text, QStringLiteral("2"));
    EXPECT_FALSE(doc->Find(QStringLiteral("S"), QStringLiteral("C.Third")));
    EXPECT_FALSE(doc->Find(QStringLiteral("Other"), QStringLiteral("A")));
}
