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
#include <QTextFrame>
#include <QTextTable>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfFidelityTests {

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

// A space has no script of its own: it takes the formatting of the text it stands in, the
// character before it or, leading a run, the one after it. LibreOffice writes a Chinese run
// as {\dbch\afs18\dbch ...} after a paragraph's \fs24, spaces and all.
TEST(RtfAssociatedFonts, ASpaceTakesTheSizeAndWeightOfTheTextItStandsIn)
{
    struct Case
    {
        const char *Name;
        QByteArray Run;    // inside {\dbch\afs18\ab\dbch ...} after \fs24
        int Space;         // the position of the space looked at
        bool TakesChinese; // 9 pt bold, or the paragraph's 12 pt
    };
    const Case cases[] = {
        {"between Chinese characters", "\\u20013?\\u25991? \\u23383?", 2, true},
        {"after Chinese, before Latin", "\\u20013? x", 1, true},
        {"after Latin, before Chinese", "x \\u20013?", 1, false},
        {"leading a Chinese run", " \\u20013?", 0, true},
        {"leading a Latin run", " x\\u20013?", 0, false},
        {"a run of spaces only", "  ", 1, false},
        {"a no-break space (\\~) is a space too", "\\u20013?\\~\\u25991?", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        TRtfReader::Read(Rtf("\\pard\\plain\\fs24 {\\dbch\\afs18\\ab\\dbch " + c.Run + "}\\par"), document);
        const QTextCharFormat space = CharAt(document, c.Space);
        ASSERT_TRUE(document.characterAt(c.Space).isSpace()) << Text(document).toStdString();
        EXPECT_EQ(space.fontPointSize(), c.TakesChinese ? 9 : 12) << Describe(space).toStdString();
        EXPECT_EQ(space.fontWeight() >= QFont::Bold, c.TakesChinese) << Describe(space).toStdString();
    }
}

// A space written in a group of its own after Chinese text (as LibreOffice writes one) is
// in the paragraph's Chinese text: it takes the double-byte size and weight, as spaces do
// between Chinese characters of one run. A new paragraph starts without that history.
TEST(RtfAssociatedFonts, ASpaceInAGroupOfItsOwnTakesTheTextBeforeIt)
{
    struct Case
    {
        const char *Name;
        QByteArray Body; // after \pard\plain\fs24; the space looked at is at Space
        int Space;
        bool TakesChinese;
    };
    const QByteArray chinese = "{\\dbch\\afs36\\ab\\dbch \\u31895?\\u20307?}";
    const QByteArray space = "{\\rtlch\\af1 \\ltrch\\loch\\dbch\\afs36\\ab\\af1\\dbch  }";
    const Case cases[] = {
        {"after Chinese, as LibreOffice writes it", chinese + space + "{\\loch\\fs36\\b bold}", 2, true},
        {"after Latin", "{\\loch Latin}" + space + "{\\dbch\\afs36\\ab\\dbch \\u31895?}", 5, false},
        {"leading a Latin run after Chinese", chinese + "{\\dbch\\afs36\\ab\\dbch  x}", 2, true},
        {"after a list's label, leading a Chinese run", "{\\listtext\\'95\\tab}{\\dbch\\afs36\\ab\\dbch  \\u31895?}", 2,
         true},
        {"in the next paragraph", chinese + "\\par " + space + "{\\loch x}", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        TRtfReader::Read(Rtf("\\pard\\plain\\fs24 " + c.Body + "\\par"), document);
        ASSERT_TRUE(document.characterAt(c.Space).isSpace()) << Text(document).toStdString();
        const QTextCharFormat f = CharAt(document, c.Space);
        EXPECT_EQ(f.fontPointSize(), c.TakesChinese ? 18 : 12) << Describe(f).toStdString();
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, c.TakesChinese) << Describe(f).toStdString();
    }
}

// A bullet given as a glyph number of a symbol face (as a byte of its symbol character set
// or moved to the private area) shows as the character that face draws there; a label in
// a face of no symbol set gets the bullets labels are most often in.
TEST(RtfSymbolFaces, BulletsShowAsTheCharactersTheirFaceDraws)
{
    struct Case
    {
        const char *Face;
        int Charset;
        QByteArray Label;
        const char16_t *Shown;
    };
    const Case cases[] = {
        {"starbats", 2, "\\u61589\\'95", u"\u2022"}, // LibreOffice's default bullet
        {"StarBats", 2, "\\'95", u"\u2022"},
        {"Symbol", 2, "\\u61623\\'3f", u"\u2022"},
        {"Symbol", 2, "\\'b7", u"\u2022"},
        {"Symbol", 2, "l", u"l"}, // Symbol's lambda is no bullet of Wingdings'
        {"Wingdings", 2, "\\u61548\\'3f", u"\u25CF"},
        {"Wingdings", 2, "\\u61554\\'3f", u"\u2752"},
        {"Wingdings", 2, "\\u61549\\'3f", u"\u274D"},
        {"Wingdings", 2, "\\'a7", u"\u25AA"},
        {"Wingdings", 2, "\\'9f", u"\u2022"},
        {"Wingdings", 2, "\\'d8", u"\u27A2"},
        {"Liberation Serif", 0, "\\u61623\\'3f", u"\u2022"},
        {"Liberation Serif", 0, "\\u61589\\'3f", u"\u2022"},
        {"Liberation Serif", 0, "\\u61548\\'3f", u"\u25CF"},
        {"Liberation Serif", 0, "l", u"l"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Face) + " " + c.Label.constData());
        const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Arial;}{\\f5\\fnil\\fcharset"
                               + QByteArray::number(c.Charset) + " " + c.Face
                               + ";}}\\pard\\li720\\fi-360{\\listtext\\pard\\plain \\f5 " + c.Label
                               + "\\tab}item\\par}";
        TRtfTextDocument document;
        TRtfReader::Read(rtf, document);
        EXPECT_EQ(document.begin().text(), QString::fromUtf16(c.Shown) + QStringLiteral("\titem"));
    }
}

// \shpleft, \shptop, \shpright and \shpbottom place a shape in twips; the picture its "pib"
// property holds fills it, whatever \picwgoal says or its pixels' resolution would give.
TEST(RtfShapes, APictureFillsItsShape)
{
    const QByteArray png = TestPng(32, 32, 0xFF0000FF).toHex();
    const auto shape = [&](const QByteArray &place, const QByteArray &goal) -> QByteArray {
        return "{\\shp{\\*\\shpinst" + place + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict" + goal
               + "\\picw32\\pich32\\pngblip " + png + "}}}}}";
    };
    struct Case
    {
        const char *Name;
        QByteArray Body;
        QSizeF Shown; // pixels at 96 DPI
    };
    const Case cases[] = {
        {"Word's shape of 565 x 565 twips, no goal", shape("\\shpleft0\\shptop0\\shpright565\\shpbottom565", ""),
         QSizeF(565 / 15.0, 565 / 15.0)},
        {"the shape, not the goal of the picture it was made from",
         shape("\\shpleft1000\\shptop200\\shpright1900\\shpbottom650", "\\picwgoal480\\pichgoal480"), QSizeF(60, 30)},
        {"a shape without a height: the goal", shape("\\shpleft0\\shpright300", "\\picwgoal300\\pichgoal150"),
         QSizeF(20, 10)},
        {"a shape inside a group is placed in the group's units: the goal",
         "{\\shpgrp{\\*\\shpinst\\shpleft0\\shptop0\\shpright9000\\shpbottom9000"
             + shape("\\shpleft0\\shptop0\\shpright20000\\shpbottom20000", "\\picwgoal300\\pichgoal150") + "}}",
         QSizeF(20, 10)},
        {"a picture outside any shape keeps its goal", "{\\pict\\picwgoal600\\pichgoal300\\pngblip " + png + "}",
         QSizeF(40, 20)},
        {"no goal and no shape: its pixels", "{\\pict\\pngblip " + png + "}", QSizeF(32, 32)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        const TRtfReadReport report = TRtfReader::Read(Rtf(c.Body), document);
        const QList<QTextImageFormat> images = Images(document);
        ASSERT_EQ(images.size(), 1) << report.Warnings.join(QLatin1Char(';')).toStdString();
        EXPECT_NEAR(images[0].width(), c.Shown.width(), 0.01);
        EXPECT_NEAR(images[0].height(), c.Shown.height(), 0.01);
        // Written back, the shown size stays.
        TRtfTextDocument back;
        TRtfReader::Read(TRtfWriter::Write(document), back);
        ASSERT_EQ(Images(back).size(), 1);
        EXPECT_NEAR(Images(back)[0].width(), images[0].width(), 0.1);
        EXPECT_NEAR(Images(back)[0].height(), images[0].height(), 0.1);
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
    // clang-format off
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
    // clang-format on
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

// A damaged table: a row of 150 cells 10 twips wide (narrower than a pixel), then rows
// whose \cellx edges fall between the first row's. The grid keeps every edge, so a second
// write gives back what the first wrote, and the first row's \cellx stay as they came.
TEST(RtfRoundTrip, ATableOfCellsNarrowerThanAPixelKeepsItsEdges)
{
    const auto narrowRow = []() -> QByteArray {
        QByteArray row = "\\trowd";
        for (int i = 1; i <= 150; ++i)
            row += "\\cellx" + QByteArray::number(i * 10);
        row += "\\pard\\intbl ";
        for (int i = 1; i <= 150; ++i)
            row += "c\\cell ";
        return row + "\\row";
    };
    struct Case
    {
        const char *Name;
        QByteArray Second; // the row after the narrow one
    };
    const Case cases[] = {
        {"merged row on the grid", "\\trowd\\clmgf\\cellx750\\clmrg\\cellx1500\\pard\\intbl m\\cell\\cell\\row"},
        {"merged row off the grid", "\\trowd\\clmgf\\cellx1005\\clmrg\\cellx1507\\pard\\intbl m\\cell\\cell\\row"},
        {"merged row wider than the table", "\\trowd\\clmgf\\cellx3001\\clmrg\\cellx6002\\pard\\intbl m\\cell\\cell\\row"},
        {"cells merged down", "\\trowd\\clvmrg\\cellx755\\clvmrg\\cellx1500\\pard\\intbl \\cell\\cell\\row"},
        {"edges going backwards", "\\trowd\\cellx900\\cellx400\\cellx401\\pard\\intbl a\\cell b\\cell c\\cell\\row"},
    };
    for (const Case &c : cases) {
        const QByteArray rtf = Rtf(narrowRow() + c.Second + "\\pard end\\par");
        ExpectStableRoundTrip(rtf, c.Name);
        TRtfTextDocument document;
        TRtfReader::Read(rtf, document);
        const QByteArray written = TRtfWriter::Write(document);
        for (int i = 1; i <= 150; ++i) {
            const QByteArray edge = "\\cellx" + QByteArray::number(i * 10);
            ASSERT_TRUE(written.contains(QByteArray(edge + "\r\n")) || written.contains(QByteArray(edge + "\\")))
                << c.Name << ": edge " << i * 10 << " lost\n"
                << written.left(3000).constData();
        }
    }
}

// Edges of different rows closer than a pixel (15 twips) are one column edge, placed
// where the first row has it; a pixel apart they are two. Edges of one row stay apart.
TEST(RtfTables, EdgesOfRowsCloserThanAPixelAreOne)
{
    const auto row = [](std::initializer_list<int> edges, bool mergeFirstTwo = false) -> QByteArray {
        QByteArray r = "\\trowd";
        int n = 0;
        for (const int edge : edges) {
            if (mergeFirstTwo && n < 2)
                r += n == 0 ? "\\clmgf" : "\\clmrg";
            r += "\\cellx" + QByteArray::number(edge);
            ++n;
        }
        r += "\\pard\\intbl ";
        for (int i = 0; i < n; ++i)
            r += "c\\cell ";
        return r + "\\row";
    };
    struct Case
    {
        const char *Name;
        QByteArray Rows;
        int Columns;
        QList<qreal> Widths; // pixels
    };
    // clang-format off
    const Case cases[] = {
        {"a twip apart, as LibreOffice writes a merged row", row({2267, 4534, 6801}) + row({4535, 6801}), 3,
         {2267 / 15.0, 2267 / 15.0, 2267 / 15.0}},
        {"a merged row of two cells a twip off", row({2267, 4534, 6801}) + row({2267, 4535, 6802}, true), 3,
         {2267 / 15.0, 2267 / 15.0, 2267 / 15.0}},
        {"14 twips apart", row({1500, 3000}) + row({1514, 3000}), 2, {100, 100}},
        {"a pixel apart", row({1500, 3000}) + row({1515, 3000}), 3, {100, 1, 99}},
        {"one row's cells narrower than a pixel", row({1500, 1505, 3000}), 3, {100, 5 / 15.0, 1495 / 15.0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRtfTextDocument document;
        TRtfReader::Read(Rtf(c.Rows + "\\pard end\\par"), document);
        QTextTable *table = nullptr;
        for (auto it = document.rootFrame()->begin(); !it.atEnd() && !table; ++it)
            table = qobject_cast<QTextTable *>(it.currentFrame());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns(), c.Columns);
        QList<qreal> widths;
        for (const QTextLength &column : table->format().columnWidthConstraints())
            widths << column.rawValue();
        ASSERT_EQ(widths.size(), c.Widths.size());
        for (qsizetype i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.Widths[i], 0.01) << "column " << i;
    }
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

} // namespace RtfFidelityTests
