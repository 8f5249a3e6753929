// The one-pass reader of language files against Qt's stream reader: every file it takes
// must come out as the stream reader reads it, and every file it leaves must still be
// read (or refused, with the same reason) by the stream reader.
#include "config/uAppPaths.h"
#include "language/uLanguageDocument.h"
#include "language/uLanguageXmlReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <random>
#include <string>

namespace {

std::string Show(const QByteArray &xml)
{
    return xml.left(60).toPercentEncoding(" <>/=&;!-[]'\"").toStdString();
}

// Empty when the trees are alike, else the path of the first difference.
QString Difference(const TLanguageNode &a, const TLanguageNode &b, const QString &path = QString())
{
    QString here = path + QLatin1Char('/') + a.name;
    if (a.name != b.name || a.text != b.text || a.textOnly != b.textOnly || a.childNodeCount != b.childNodeCount
        || a.attributes != b.attributes || a.children.size() != b.children.size())
        return here;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (QString d = Difference(a.children[i], b.children[i], here); !d.isEmpty())
            return d;
    }
    return QString();
}

// Parse gives what the stream reader alone gives: the same tree, or no tree and the same
// reason. Answers whether the one-pass reader took the bytes.
bool ExpectSameAsStreamReader(const QByteArray &xml)
{
    QString fastError;
    QString generalError;
    const auto fast = TLanguageDocument::Parse(xml, &fastError);
    const auto general = TLanguageDocument::ParseGeneral(xml, &generalError);
    EXPECT_EQ(bool(fast), bool(general)) << Show(xml) << " " << generalError.toStdString();
    if (fast && general)
        EXPECT_EQ(Difference(fast->Root(), general->Root()).toStdString(), "") << Show(xml);
    else
        EXPECT_EQ(fastError, generalError) << Show(xml);
    TLanguageNode root;
    const bool taken = TLanguageXmlReader::Read(xml, root);
    EXPECT_FALSE(taken && !general) << "taken, though the stream reader refuses it: " << Show(xml);
    return taken;
}

QByteArray ShippedFile(const QString &name)
{
    for (const QString &folder : AppPaths::DataFolders()) {
        QFile file(QDir(folder).filePath(QStringLiteral("Languages/") + name));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

} // namespace

TEST(LanguageXmlReader, ShippedFilesReadInOnePassAsTheStreamReaderReadsThem)
{
    for (const QString &name : {QStringLiteral("zh-CN.xml"), QStringLiteral("zh-Hant.xml"), QStringLiteral("en.xml")}) {
        const QByteArray xml = ShippedFile(name);
        ASSERT_FALSE(xml.isEmpty()) << name.toStdString();
        EXPECT_TRUE(ExpectSameAsStreamReader(xml)) << name.toStdString() << " is left to the slow reader";
    }
}

TEST(LanguageXmlReader, EveryFormOfXmlComesOutAsTheStreamReaderReadsIt)
{
    // Each is read by both readers; "taken" says whether the one-pass reader must take it
    // (what it may leave to the stream reader is not its fault, but the plain forms of a
    // language file must stay fast).
    const struct
    {
        QByteArray xml;
        bool taken;
    } cases[] = {
        // Text pieces: references stay in their piece; comments and CDATA split pieces.
        {"<a>x&amp;y&lt;&gt;&quot;&apos;</a>", true},
        {"<a>x&#65;&#x42;&#x1F600;y</a>", true},
        {"<a>x<!--c-->y</a>", true},
        {"<a> <!--c--> </a>", true},
        {"<a> <![CDATA[ ]]> </a>", true},
        {"<a>x<![CDATA[<c>]]>y</a>", true},
        {"<a>&#32;</a>", true},
        {"<a>&#9;&#10;&#13;</a>", true},
        {"<a>  \t\n </a>", true},
        {"<a>\xE3\x80\x80</a>", true},
        {"<a>\xC2\x85\xE2\x80\xA8</a>", true},
        {"<a><b/>t<c/> </a>", true},
        {"<a><b>1</b>\n<c>2</c></a>", true},
        {"<a>x\r\ny\rz\r</a>", true},
        {"<a>a]b]]c>d</a>", true},
        // Attributes: blanks and line ends as spaces, references as their characters.
        {"<a b='1\t2\n3\r\n4\r5&#10;6&#9;7' c=\"&lt;&quot;'\" d='\"&amp;'/>", true},
        {"<a\n b\n=\n'1'\n   c = \"2\" ></a>", true},
        {"<a b=''/>", true},
        {"<A.b-c_d1 _e.f-g='x'/>", true},
        // Declaration, byte-order mark, comments around the document element.
        {"<?xml version='1.0'?><a/>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<a/>", true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>x</a>", true},
        {"<!-- one --><!----> <a/> <!-- two -->\n", true},
        {" \n<a/>\n", true},
        // Left to the stream reader, and read or refused there.
        {"<?xml version='1.0' encoding='GBK'?><a>\xB0\xA1</a>", false},
        {"<?xml version='1.1'?><a/>", false},
        {"<?xml encoding='UTF-8' version='1.0'?><a/>", false},
        {" <?xml version='1.0'?><a/>", false},
        {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", false},
        {"<a>x<?pi d?>y</a>", false},
        {"<?pi?><a/>", false},
        {"<p:a xmlns:p='u'><p:b p:c='1'/></p:a>", false},
        {"<a xmlns='u'/>", false},
        {"<\xC3\xA9 \xC3\xA9='1'/>", false},
        {"<a><![CDATA[]]></a>", false},
        {"<a><![CDATA[x\r\ny]]></a>", false},
        {QByteArrayLiteral("\xFF\xFE<\0a\0/\0>\0"), false},
        {QByteArrayLiteral("<\0a\0/\0>\0"), false},
        // Faults: refused by both readers, with the stream reader's reason.
        {"", false},
        {"<a>", false},
        {"<a></b>", false},
        {"<a></a ", false},
        {"<a/><b/>", false},
        {"<a/>x", false},
        {"x<a/>", false},
        {"<a>x]]>y</a>", false},
        {"<a>\x01</a>", false},
        {"<a>\xEF\xBF\xBE</a>", false},
        {"<a>\xC3\x28</a>", false},
        {"<a>\xE3\x80</a>", false},
        {"<a>&unknown;</a>", false},
        {"<a>&amp</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>&#xD800;</a>", false},
        {"<a>&#x110000;</a>", false},
        {"<a>&#123456789;</a>", false},
        {"<a>&#X41;</a>", false},
        {"<a>&#;</a>", false},
        {"<a b='1' b='2'/>", false},
        {"<a b='1'c='2'/>", false},
        {"<a b=1/>", false},
        {"<a b='<'/>", false},
        {"<a b='x/>", false},
        {"<a b/>", false},
        {"<a><!-- a -- b --></a>", false},
        {"<a><!-- a ---></a>", false},
        {"<a><!-- open</a>", false},
        {"<1a/>", false},
        {"<a/><!--", false},
        {"<?xml version='1.0'?>", false},
        {"<?xml version='1.0'", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpectSameAsStreamReader(c.xml), c.taken) << Show(c.xml);
}

TEST(LanguageXmlReader, LimitsOfNestingAndAttributesKeepTheirReasons)
{
    const auto nested = [](int levels) {
        QByteArray xml;
        for (int i = 0; i < levels; ++i)
            xml += "<e>";
        xml += "x";
        for (int i = 0; i < levels; ++i)
            xml += "</e>";
        return xml;
    };
    const auto crowded = [](int attributes) {
        QByteArray xml = QByteArrayLiteral("<Lang>\n<S");
        for (int i = 0; i < attributes; ++i)
            xml.append(" a").append(QByteArray::number(i)).append("='1'");
        xml.append("/></Lang>");
        return xml;
    };
    // The document element and 64 levels below it are allowed; one more is not.
    EXPECT_TRUE(ExpectSameAsStreamReader(nested(65)));
    EXPECT_FALSE(ExpectSameAsStreamReader(nested(66)));
    EXPECT_TRUE(ExpectSameAsStreamReader(crowded(256)));
    EXPECT_FALSE(ExpectSameAsStreamReader(crowded(257)));
    QString error;
    EXPECT_FALSE(TLanguageDocument::Parse(crowded(100000), &error));
    EXPECT_EQ(error, QStringLiteral("an element with more than 256 attributes (line 2)"));
    EXPECT_FALSE(TLanguageDocument::Parse(nested(100000), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("elements nested too deep"))) << error.toStdString();
}

TEST(LanguageXmlReader, DamagedFilesReadAsTheStreamReaderReadsThem)
{
    // The shipped file with one to three bytes changed at random places, by characters
    // that mean something to XML (and some that XML refuses).
    const QByteArray shipped = ShippedFile(QStringLiteral("zh-CN.xml"));
    ASSERT_FALSE(shipped.isEmpty());
    const QByteArray alphabet("<>/=&;#x!-[]?'\" \t\r\n\x01"
                              "a9\xE4\xB8\xAD");
    std::mt19937 random(20261216);
    int taken = 0;
    const int rounds = 400;
    for (int round = 0; round < rounds; ++round) {
        QByteArray xml = shipped;
        for (int edits = 1 + int(random() % 3); edits > 0; --edits) {
            const qsizetype at = qsizetype(random() % quint32(xml.size()));
            const char c = alphabet[qsizetype(random() % quint32(alphabet.size()))];
            switch (random() % 3) {
            case 0:
                xml.insert(at, c);
                break;
            case 1:
                xml.remove(at, 1);
                break;
            default:
                xml[at] = c;
                break;
            }
        }
        taken += ExpectSameAsStreamReader(xml) ? 1 : 0;
        if (::testing::Test::HasFailure())
            break;
    }
    // Some changes leave a file the one-pass reader still takes, so both of its ways
    // (reading, and leaving the file to the stream reader) are compared.
    EXPECT_GT(taken, rounds / 20);
    EXPECT_LT(taken, rounds - rounds / 20);
}
