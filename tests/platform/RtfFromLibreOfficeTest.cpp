// RTF as LibreOffice writes it for a Word file: a DOCX made here (from a flat ODT with a
// table with merged, shaded and nested cells, a bulleted list and a picture) converted
// to RTF by soffice.
#include "LibreOfficeRunner.h"
#include "RtfDocumentCompare.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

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
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(0xFFFF0000);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        QByteArray text = fodt.readAll().replace("@PICTURE@", png.toBase64());
        const QString source = folder.filePath(QStringLiteral("document.fodt"));
        QFile out(source);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            return;
        out.close();
        const QString docx = TLibreOfficeRunner::Convert(source, folder.path(), QStringLiteral("docx"));
        if (docx.isEmpty())
            return;
        QTemporaryDir *rtfFolder = new QTemporaryDir(folder.filePath(QStringLiteral("rtf-XXXXXX")));
        const QString rtf = TLibreOfficeRunner::Convert(docx, rtfFolder->path(), QStringLiteral("rtf"));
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
