/*
 * Pins down how TXmlHandler reads, changes, loads and saves XML. The child getters never fail but
 * fall back on a default, the setters change a document in memory, and SaveFile brings it to disk.
 * LoadFile and SaveFile report trouble by throwing TXmlFileError. The last two tests generate
 * documents at and beyond the limits for nesting depth and for attributes per element, and expect
 * the load to be refused just past each limit.
 */
#include "config/uXmlHandler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

TEST(XmlHandler, ChildValuesReadLeniently)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(u"<r><n>12a</n><m> 7 </m><neg>-5</neg><big>99999999999</big>"
                               "<b>TRUE</b><y>yes</y><s>text</s><s>second</s><e/></r>"_s));
    const QDomElement r = doc.documentElement();
    struct IntCase
    {
        const char *name;
        int expected;
    };
    // Text that is not wholly a number reads as 0, and so does 99999999999, which exceeds the int
    // maximum of 2147483647. Surrounding blanks are ignored, so " 7 " gives 7.
    const IntCase ints[] = {{"n", 0}, {"m", 7}, {"neg", -5}, {"big", 0}, {"missing", 0}, {"e", 0}};
    for (const IntCase &c : ints)
        EXPECT_EQ(TXmlHandler::GetChildInt(r, QString::fromLatin1(c.name)), c.expected) << c.name;
    // The given default stands in for a missing child and also for one whose text is no number.
    EXPECT_EQ(TXmlHandler::GetChildIntDef(r, u"missing"_s, -1), -1);
    EXPECT_EQ(TXmlHandler::GetChildIntDef(r, u"n"_s, -1), -1);
    EXPECT_TRUE(TXmlHandler::GetChildBool(r, u"b"_s));
    EXPECT_FALSE(TXmlHandler::GetChildBool(r, u"y"_s));
    EXPECT_FALSE(TXmlHandler::GetChildBool(r, u"missing"_s));
    EXPECT_EQ(TXmlHandler::GetChildString(r, u"s"_s), u"text"_s) << "the first of the name";
    EXPECT_EQ(TXmlHandler::GetChildString(r, u"missing"_s), QString());
    // A null element acts like one without children, so callers may chain firstChildElement calls
    // without testing each result.
    EXPECT_EQ(TXmlHandler::GetChildString(QDomElement(), u"s"_s), QString());
}

TEST(XmlHandler, SetChildTellsWhetherItAppended)
{
    QDomDocument doc = TXmlHandler::NewDocument(u"Root"_s);
    QDomElement root = doc.documentElement();
    // True means that a new child was appended, false that an existing one got a new value.
    EXPECT_TRUE(TXmlHandler::SetChildInt(doc, root, u"Port"_s, 5050));
    EXPECT_FALSE(TXmlHandler::SetChildInt(doc, root, u"Port"_s, 6060));
    EXPECT_TRUE(TXmlHandler::SetChildBool(doc, root, u"On"_s, true));
    // The document keeps plain text and no types, so a child written as a bool can be overwritten
    // as a string. A null string empties the element and does not remove it.
    EXPECT_FALSE(TXmlHandler::SetChildString(doc, root, u"On"_s, QString()));
    EXPECT_EQ(root.elementsByTagName(u"Port"_s).size(), 1);
    EXPECT_EQ(TXmlHandler::GetChildInt(root, u"Port"_s), 6060);
    EXPECT_EQ(TXmlHandler::GetChildString(root, u"On"_s), QString());
}

TEST(XmlHandler, SaveWritesUtf8AndNeverHalfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"c.xml"_s);
    {
        // The surrounding block closes the file, which flushes its buffer before LoadFile reads
        // the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><N>old</N></R>");
    }
    QDomDocument doc = TXmlHandler::LoadFile(path);
    QDomElement root = doc.documentElement();
    // These characters do not exist in ISO-8859-1, the encoding the old file declares. Keeping
    // that declaration while writing UTF-8 would make the text unreadable on the next load.
    TXmlHandler::SetChildString(doc, root, u"N"_s, u"扫描"_s);
    TXmlHandler::SaveFile(doc, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains(u"扫描"_s.toUtf8()));
    EXPECT_EQ(TXmlHandler::GetChildString(TXmlHandler::LoadFile(path).documentElement(), u"N"_s),
              u"扫描"_s);

    // SaveFile does not create missing folders; it throws.
    EXPECT_THROW(TXmlHandler::SaveFile(doc, dir.filePath(u"no/such/folder.xml"_s)), TXmlFileError);
    EXPECT_THROW(TXmlHandler::LoadFile(dir.filePath(u"missing.xml"_s)), TXmlFileError);
    QFile bad(dir.filePath(u"bad.xml"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<R><N></R>");
    // Without the close the text could still sit in the buffer, and the load would fail on an
    // empty file and not on the wrong end tag.
    bad.close();
    EXPECT_THROW(TXmlHandler::LoadFile(bad.fileName()), TXmlFileError);
}

TEST(XmlHandler, NestingDeeperThanAnyFileOfTheSystemIsRefusedQuickly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"deep.xml"_s);
    // Depth counts the elements including the root: nested(2) gives <a><a>x</a></a>.
    auto nested = [](int depth) {
        QByteArray text;
        for (int i = 0; i < depth; ++i)
            text.append("<a>");
        text.append('x');
        for (int i = 0; i < depth; ++i)
            text.append("</a>");
        return text;
    };
    struct Case
    {
        int depth;
        bool loads;
    };
    // 200,000 levels used to overflow the stack of the document reader.
    for (const Case c : {Case{TXmlHandler::MaxDepth, true}, Case{TXmlHandler::MaxDepth + 1, false}, Case{200000, false}}) {
        SCOPED_TRACE(c.depth);
        QFile file(path);
        // WriteOnly truncates, so nothing of the previous case remains in the file that all cases
        // share.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nested(c.depth));
        file.close();
        if (c.loads) {
            EXPECT_NO_THROW(TXmlHandler::LoadFile(path));
        } else {
            EXPECT_THROW(TXmlHandler::LoadFile(path), TXmlFileError);
        }
    }
}

TEST(XmlHandler, ElementsWithMoreAttributesThanAnyFileOfTheSystemAreRefused)
{
    // The readers compare every attribute with all the others of its element: 100,000
    // attributes on one element took minutes.
    auto crowded = [](int attributes, const QByteArray &value = QByteArrayLiteral("1")) {
        QByteArray text = QByteArrayLiteral("<A");
        for (int i = 0; i < attributes; ++i)
            text.append(" a").append(QByteArray::number(i)).append("=\"").append(value).append('"');
        return text.append("/>");
    };
    auto element = [&](int attributes, const QByteArray &value = QByteArrayLiteral("1")) {
        QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!-- a=1 b=2 -->\n<ConfigsInfo>\n");
        return text.append(crowded(attributes, value)).append("</ConfigsInfo>");
    };
    // Two attributes with this value hold six times MaxAttributes equals signs, so a check that
    // merely counted the signs would refuse a harmless file.
    const QByteArray equalsInValues(qsizetype{3} * TXmlBounds::MaxAttributes, '=');
    QByteArray utf16 = element(100000);
    // The text is plain ASCII, so each byte becomes one 16-bit unit and the size doubles. The
    // temporary QString lives to the end of the statement, long enough for the QByteArray to copy
    // its data.
    utf16 = QByteArray(reinterpret_cast<const char *>(QString::fromLatin1(utf16).utf16()), utf16.size() * 2);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool loads;
    };
    const Case cases[] = {
        {"at the limit", element(TXmlBounds::MaxAttributes), true},
        {"one more", element(TXmlBounds::MaxAttributes + 1), false},
        {"a hundred thousand", element(100000), false},
        {"in UTF-16", utf16, false},
        {"'=' inside quoted values", element(2, equalsInValues), true},
        {"inside a comment and CDATA",
         QByteArray("<R><!-- ").append(crowded(1000)).append(" --><![CDATA[").append(crowded(1000)).append("]]></R>"),
         true},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(u"configs.xml"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        if (c.loads) {
            EXPECT_NO_THROW(TXmlHandler::LoadFile(path));
            continue;
        }
        // Caught by hand because the message matters: any other parse error would throw the same
        // type, but without naming the attributes and the line.
        try {
            TXmlHandler::LoadFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const TXmlFileError &e) {
            EXPECT_NE(std::string(e.what()).find("attributes (line 4)"), std::string::npos) << e.what();
        }
    }
}
