// Documents as their authors made them: the control words Word writes around its runs, the
// shapes pictures come in, and read, write, read round trips over every fixture.
#include "RtfDocumentCompare.h"
#include "TestPng.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

using namespace RtfDocumentCompare;

namespace {

// f0 宋体 (GBK), f1 Arial, as Word's font tables name them.
QByteArray Rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg936\\deff1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
           + body + "}";
}

QString Family(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

QList<QTextImageFormat> Images(const QTextDocument &document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    return images;
}

} // namespace

// \rtlch, \ltrch, \loch, \hich and \dbch name the text that the associated properties
// (\af, \afs, \ab, \ai) after them describe; only \dbch's are the CJK characters'.
TEST(RtfAssociatedFonts, ApplyToTheCharactersTheyName)
{
    struct Case
    {
        const char *Name;
        QByteArray Body; // 中 and a Latin letter follow
        qreal ChinesePoints;
        const char16_t *ChineseFamily;
        bool ChineseBold;
        qreal LatinPoints;
    };
    const Case cases[] = {
        // Word: the paragraph leaves \dbch selected; the run's \rtlch\afs24 is the size of
        // right-to-left text, its \fs21 (10.5 pt) the size of everything else.
        {"Word run after a paragraph's \\dbch",
         "\\pard\\plain\\ltrpar\\rtlch\\fcs1 \\af1\\afs24 \\ltrch\\fcs0 \\fs21\\loch\\af1\\hich\\af1\\dbch\\af0 "
         "{\\rtlch\\fcs1 \\af1\\afs24 \\ltrch\\fcs0 \\fs21 \\u20013?x}\\par",
         10.5, u"宋体", false, 10.5},
        {"\\plain ends the double-byte selection",
         "\\dbch\\afs40 \\plain\\rtlch\\afs24 \\ltrch\\fs21 \\u20013?x\\par", 10.5, u"", false, 10.5},
        {"\\pard ends it for the words after it",
         "\\fs21\\dbch\\af0 y\\par\\pard\\afs24 \\u20013?x\\par", 10.5, u"宋体", false, 10.5},
        // LibreOffice: \dbch\afs21 is the CJK size, \dbch\ab CJK bold.
        {"LibreOffice's double-byte size and weight",
         "{\\rtlch\\afs24 \\ltrch\\fs24\\dbch\\afs21\\ab\\af0\\dbch \\u20013?x}\\par", 10.5, u"宋体", true, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        TRtfReader::Read(Rtf(c.Body), document);
        const QString text = document.toPlainText();
        const int chinese = static_cast<int>(text.indexOf(QStringLiteral("中")));
        ASSERT_GE(chinese, 0) << text.toStdString();
        const QTextCharFormat wide = CharAt(document, chinese), latin = CharAt(document, chinese + 1);
        EXPECT_EQ(wide.fontPointSize(), c.ChinesePoints);
        EXPECT_EQ(Family(wide), QString::fromUtf16(c.ChineseFamily));
        EXPECT_EQ(wide.fontWeight() >= QFont::Bold, c.ChineseBold);
        EXPECT_EQ(latin.fontPointSize(), c.LatinPoints);
        EXPECT_LT(latin.fontWeight(), QFont::Bold);
    }
}

TEST(RtfShapes, PicturesInShapesAreShownOncePerPair)
{
    const QByteArray png = TestPng(20, 10, 0xFF0000FF).toHex();
    struct Case
    {
        const char *Name;
        QByteArray Body;
        int Pictures;
        const char *Text;
        int Warnings;
    };
    const Case cases[] = {
        {"LibreOffice's floating picture",
         "a{\\shp{\\*\\shpinst\\shpleft0\\shpright300{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv "
         "{\\pict\\picscalex100\\picscaley100\\picw20\\pich10\\picwgoal300\\pichgoal150\\pngblip " + png + "}}}}}b",
         1, "a\xEF\xBF\xBC" "b", 0},
        {"Word's shape with a result for older readers",
         "a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png + "}}}}"
         "{\\shprslt{\\*\\do\\dobxcolumn}{\\pict\\wmetafile8 0100}old}}b",
         1, "a\xEF\xBF\xBC" "b", 0},
        {"a shape group", "{\\shpgrp{\\*\\shpinst{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv{\\pict\\pngblip " + png + "}}}}}}}",
         1, "\xEF\xBF\xBC", 0},
        {"a picture and its metafile twin",
         "{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}", 1, "\xEF\xBF\xBC", 0},
        {"a shape whose picture cannot be shown falls back to its result",
         "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv{\\pict\\wmetafile8 0100}}}}{\\shprslt fallback}}", 0, "fallback", 1},
        {"a shape without a picture is logged", "a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}b", 0, "ab", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        const TRtfReadReport report = TRtfReader::Read(Rtf(c.Body), document);
        const QList<QTextImageFormat> images = Images(document);
        ASSERT_EQ(images.size(), c.Pictures);
        EXPECT_EQ(Text(document).toStdString(), c.Text);
        EXPECT_EQ(report.Warnings.size(), c.Warnings) << report.Warnings.join(QLatin1Char(';')).toStdString();
        if (c.Pictures > 0) {
            EXPECT_EQ(TRtfTextDocument::Image(document, images[0].name()).size(), QSize(20, 10));
        }
    }
}

TEST(RtfWriter, RaisedAndLoweredRunsEndWithNoSuperSub)
{
    TRtfTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain, raised, lowered;
    plain.setFontPointSize(12);
    raised = lowered = plain;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("E=mc"), plain);
    cursor.insertText(QStringLiteral("2"), raised);
    cursor.insertText(QStringLiteral(" H"), plain);
    cursor.insertText(QStringLiteral("2"), lowered);
    cursor.insertText(QStringLiteral("O"), plain);
    const QByteArray rtf = TRtfWriter::Write(document);
    EXPECT_EQ(rtf.count("\\nosupersub"), 2) << rtf.constData();
    EXPECT_LT(rtf.indexOf("\\super"), rtf.indexOf("\\nosupersub")) << rtf.constData();
    TRtfTextDocument back;
    TRtfReader::Read(rtf, back);
    EXPECT_TRUE(Differences(document, back).isEmpty()) << Differences(document, back).join(QLatin1Char('\n')).toStdString();
}

// A document read, written and read again holds the same text, the same paragraphs and the
// same formats, and writes the same bytes again.
void ExpectStableRoundTrip(const QByteArray &rtf, const std::string &name)
{
    SCOPED_TRACE(name);
    TRtfTextDocument first, second, third;
    TRtfReader::Read(rtf, first);
    const QByteArray written = TRtfWriter::Write(first);
    TRtfReader::Read(written, second);
    const QStringList differences = Differences(first, second);
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 8).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(second.blockCount(), first.blockCount());
    EXPECT_EQ(second.defaultFont().family(), first.defaultFont().family());
    TRtfReader::Read(TRtfWriter::Write(second), third);
    EXPECT_EQ(TRtfWriter::Write(third), written);
}

TEST(RtfRoundTrip, TablesOneAfterAnotherAndRunsWithoutAFont)
{
    const QByteArray table = "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row";
    ExpectStableRoundTrip(Rtf(table + table + "\\pard after\\par"), "two tables, then text");
    ExpectStableRoundTrip(Rtf(table + "\\pard\\par" + table), "two tables with a paragraph between");
    ExpectStableRoundTrip(Rtf(table + table), "two tables at the end");
    ExpectStableRoundTrip("plain text\r\nno font", "text that is no RTF");

    // Text that names no face takes the document's own, and still does after a round trip.
    TRtfTextDocument first, second;
    TRtfReader::Read(Rtf("\\plain no face\\par"), first);
    EXPECT_EQ(Family(CharAt(first, 1)), QString());
    EXPECT_EQ(first.defaultFont().family(), QStringLiteral("Arial"));
    TRtfReader::Read(TRtfWriter::Write(first), second);
    EXPECT_EQ(Family(CharAt(second, 1)), QString());
    EXPECT_EQ(second.defaultFont().family(), QStringLiteral("Arial"));

    // Inserted into another document, it keeps the face it was written in.
    TRtfTextDocument target;
    QTextCursor cursor(&target);
    TRtfReader::Insert(Rtf("\\plain pasted"), cursor);
    EXPECT_EQ(Family(CharAt(target, 1)), QStringLiteral("Arial"));
}

TEST(RtfRoundTrip, EveryFixtureOfTheSuite)
{
    const QString root = QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf");
    int files = 0;
    for (const QString &folder : QStringList{root, root + QStringLiteral("/corpus")})
        for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            ExpectStableRoundTrip(file.readAll(), info.fileName().toStdString());
            ++files;
        }
    EXPECT_GE(files, 10);
}
