// RTF as LibreOffice writes it for a Word file: a DOCX made here (from a flat ODT with a
// table with merged, shaded and nested cells, a bulleted list and a picture) converted
// to RTF by soffice; and documents made here that LibreOffice writes in ways of its own.
#include "LibreOfficeRunner.h"
#include "RtfDocumentCompare.h"
#include "TestPng.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfFromLibreOfficeTests {

using namespace RtfDocumentCompare;

namespace {

// The LibreOffice RTF of the test document, made once per run.
class LibreOfficeRtf : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (TLibreOfficeRunner::Executable().isEmpty())
            return;
        static QTemporaryDir folder;
        QFile fodt(QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf/word-document.fodt"));
        if (!fodt.open(QIODevice::ReadOnly))
            return;
        QByteArray text = fodt.readAll().replace("@PICTURE@", TestPng(20, 10, 0xFFFF0000).toBase64());
        const QString source = folder.filePath(QStringLiteral("document.fodt"));
        QFile out(source);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            return;
        out.close();
        const QString docx = TLibreOfficeRunner::Convert(source, folder.path(), QStringLiteral("docx"));
        if (docx.isEmpty())
            return;
        const QTemporaryDir rtfFolder(folder.filePath(QStringLiteral("rtf-XXXXXX")));
        const QString rtf = TLibreOfficeRunner::Convert(docx, rtfFolder.path(), QStringLiteral("rtf"));
        QFile file(rtf);
        if (file.open(QIODevice::ReadOnly))
            Rtf() = file.readAll();
    }

    void SetUp() override
    {
        if (TLibreOfficeRunner::Executable().isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/install-deps.sh installs it";
        ASSERT_FALSE(Rtf().isEmpty()) << "soffice did not convert the test document";
    }

    static QByteArray &Rtf()
    {
        static QByteArray rtf;
        return rtf;
    }
};

QTextTable *FirstTable(const QTextDocument &document)
{
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            return table;
    return nullptr;
}

} // namespace

TEST_F(LibreOfficeRtf, ReadsTextTablesListsAndPictures)
{
    TRtfTextDocument document;
    const TRtfReadReport report = TRtfReader::Read(Rtf(), document);
    EXPECT_TRUE(report.Warnings.isEmpty()) << report.Warnings.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(Text(document).toStdString(),
              "Plain 红色粗体 宋体中文[合并;纵向;#甲;/[内1;内2;#]/;#]\n•\t第一项\n•\t第二项\n\xEF\xBF\xBC");

    // Chinese text takes the double-byte formatting (\dbch\ab: bold).
    const QTextCharFormat red = CharAt(document, 6);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(red.fontWeight() >= QFont::Bold);
    // LibreOffice writes 宋体 in Shift-JIS bytes under its character set.
    EXPECT_EQ(CharAt(document, 11).fontFamilies().toStringList().value(0).toStdString(), "宋体");

    QTextTable *table = FirstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    const QTextTableCellFormat shaded = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(shaded.background().color(), QColor(0, 255, 0));
    EXPECT_EQ(shaded.topBorderBrush().color(), QColor(0, 0, 255));
    EXPECT_GE(shaded.topBorder(), 1.0);

    QList<QTextImageFormat> images;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    ASSERT_EQ(images.size(), 1);
    EXPECT_NEAR(images[0].width(), 75.6, 1.0); // 2 cm at 96 DPI
    EXPECT_NEAR(images[0].height(), 37.8, 1.0);
    EXPECT_EQ(TRtfTextDocument::Image(document, images[0].name()).pixel(5, 5), 0xFFFF0000);
}

TEST_F(LibreOfficeRtf, IsWrittenBackWithoutLoss)
{
    TRtfTextDocument first, second;
    TRtfReader::Read(Rtf(), first);
    TRtfReader::Read(TRtfWriter::Write(first), second);
    const QStringList differences = Differences(first, second);
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

namespace {

// A text document made here with what LibreOffice writes in its own way: Chinese at a size
// of its own (10.5 pt, right-to-left text 12 pt), raised and lowered text, two tables one
// after the other, a picture anchored to its paragraph (a shape in RTF), and Chinese with
// spaces at a size and weight of its own (9 pt, and a 16 pt bold title, in paragraphs
// whose Latin text is 12 pt and not bold), each paragraph once more without its spaces.
QByteArray FidelityDocument()
{
    const QByteArray png = TestPng(20, 10, 0xFF00FF00);
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls><style:font-face style:name="宋体" svg:font-family="宋体"/></office:font-face-decls>
 <office:automatic-styles>
  <style:style style:name="T1" style:family="text"><style:text-properties fo:font-size="10.5pt" style:font-size-asian="10.5pt" style:font-name-asian="宋体" style:font-size-complex="12pt"/></style:style>
  <style:style style:name="Sup" style:family="text"><style:text-properties style:text-position="super 58%"/></style:style>
  <style:style style:name="Small" style:family="paragraph"><style:text-properties fo:font-size="12pt" style:font-size-asian="9pt" style:font-name-asian="宋体"/></style:style>
  <style:style style:name="Title" style:family="paragraph"><style:text-properties fo:font-size="12pt" fo:font-weight="normal" style:font-size-asian="16pt" style:font-weight-asian="bold" style:font-name-asian="宋体"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p><text:span text:style-name="T1">小五号 text</text:span></text:p>
  <text:p>E=mc<text:span text:style-name="Sup">2</text:span> after</text:p>
  <table:table table:name="A"><table:table-column/><table:table-row><table:table-cell><text:p>a1</text:p></table:table-cell></table:table-row></table:table>
  <table:table table:name="B"><table:table-column/><table:table-row><table:table-cell><text:p>b1</text:p></table:table-cell></table:table-row></table:table>
  <text:p>Float <draw:frame draw:name="pic" text:anchor-type="paragraph" svg:width="2cm" svg:height="1cm" svg:x="1cm" svg:y="0cm"><draw:image><office:binary-data>)"
           + png.toBase64() + R"(</office:binary-data></draw:image></draw:frame>after</text:p>
  <text:p text:style-name="Small">中文 字符 测试</text:p>
  <text:p text:style-name="Small">中文字符测试</text:p>
  <text:p text:style-name="Title">标题 加粗 文字</text:p>
  <text:p text:style-name="Title">标题加粗文字</text:p>
 </office:text></office:body>
</office:document>)";
}

// The document as LibreOffice writes it as RTF, straight and by way of a DOCX.
class LibreOfficeFidelity : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (TLibreOfficeRunner::Executable().isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: RTF as LibreOffice writes it is NOT tested";
        ASSERT_TRUE(m_dir.isValid());
        QString source = m_dir.filePath(QStringLiteral("fidelity.fodt"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FidelityDocument());
        file.close();
        if (GetParam()) {
            source = TLibreOfficeRunner::Convert(source, m_dir.path(), QStringLiteral("docx"));
            ASSERT_FALSE(source.isEmpty());
        }
        const QString out = m_dir.filePath(QStringLiteral("rtf"));
        QDir().mkpath(out);
        QFile rtf(TLibreOfficeRunner::Convert(source, out, QStringLiteral("rtf")));
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << "soffice did not write the RTF";
        m_rtf = rtf.readAll();
    }

    QTemporaryDir m_dir;
    QByteArray m_rtf;
};

} // namespace

TEST_P(LibreOfficeFidelity, ChineseSizeShapePicturesAndTablesComeThrough)
{
    TRtfTextDocument document;
    TRtfReader::Read(m_rtf, document);
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("小五号 text\nE=mc2 after\n"))) << text.toStdString();
    EXPECT_EQ(CharAt(document, 0).fontPointSize(), 10.5);
    EXPECT_EQ(CharAt(document, 0).fontFamilies().toStringList().value(0).toStdString(), "宋体");
    EXPECT_EQ(CharAt(document, static_cast<int>(text.indexOf(QLatin1Char('2')))).verticalAlignment(),
              QTextCharFormat::AlignSuperScript);

    QList<QImage> pictures;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << TRtfTextDocument::Image(document, it.fragment().charFormat().toImageFormat().name());
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].pixel(5, 5), 0xFF00FF00);

    // A space between Chinese characters is as high and as bold as they are, so its line
    // is no taller than the same line without spaces.
    document.setTextWidth(2000);
    struct Line
    {
        const char16_t *Text, *Unspaced;
        qreal Points;
    };
    for (const Line &line : {Line{u"中文 字符 测试", u"中文字符测试", 9}, Line{u"标题 加粗 文字", u"标题加粗文字", 16}}) {
        const QString spaced = QString::fromUtf16(line.Text);
        SCOPED_TRACE(spaced.toStdString());
        const QTextBlock block = document.find(spaced).block(), unspaced = document.find(QString::fromUtf16(line.Unspaced)).block();
        ASSERT_TRUE(block.isValid() && unspaced.isValid()) << text.toStdString();
        for (int i = 0; i < block.length() - 1; ++i) {
            const QTextCharFormat f = CharAt(document, block.position() + i);
            EXPECT_EQ(f.fontPointSize(), line.Points) << i << ": " << Describe(f).toStdString();
            EXPECT_EQ(f.fontWeight() >= QFont::Bold, line.Points == 16) << i << ": " << Describe(f).toStdString();
        }
        EXPECT_EQ(document.documentLayout()->blockBoundingRect(block).height(),
                  document.documentLayout()->blockBoundingRect(unspaced).height());
    }

    TRtfTextDocument second;
    TRtfReader::Read(TRtfWriter::Write(document), second);
    const QStringList differences = Differences(document, second);
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 8).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(second.blockCount(), document.blockCount());
}

INSTANTIATE_TEST_SUITE_P(StraightAndByWayOfDocx, LibreOfficeFidelity, testing::Bool());

// What our writer makes, LibreOffice reads whole: no text after a raised or lowered run is
// lost or moved.
TEST(RtfWriterForLibreOffice, ReadsTheTextBackWhole)
{
    if (TLibreOfficeRunner::Executable().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: our RTF in LibreOffice is NOT tested";
    TRtfTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain, raised, lowered;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText(QStringLiteral("E=mc"), plain);
    cursor.insertText(QStringLiteral("2"), raised);
    cursor.insertText(QStringLiteral(" after"), plain);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("H"), plain);
    cursor.insertText(QStringLiteral("2"), lowered);
    cursor.insertText(QStringLiteral("O 中文"), plain);
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("ours.rtf"));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TRtfWriter::Write(document));
    file.close();
    QFile text(TLibreOfficeRunner::Convert(rtf, dir.path(), QStringLiteral("txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString read = QString::fromUtf8(text.readAll());
    read.remove(QChar(0xFEFF)).remove(QLatin1Char('\r'));
    EXPECT_EQ(read.trimmed().toStdString(), "E=mc2 after\nH2O 中文");
}

} // namespace RtfFromLibreOfficeTests
