// A file whose content is not what its name says is refused before the office program sees
// it (which reads anything, as text when nothing else fits), by every door that converts,
// and the user is told why in the chosen language.
#include "TestLanguage.h"
#include "ResultPrinters.h"
#include "office/OfficeFixtures.h"
#include "office/formats/uOfficeFileKind.h"
#include "office/formats/uZipArchive.h"
#include "office/uOfficeImport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

namespace OfficeFileKindTests {

namespace {

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator generator(59);
    for (char &b : bytes)
        b = static_cast<char>(generator.bounded(256));
    return bytes;
}

QByteArray Package(const char *mainType)
{
    const QByteArray types = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/>)")
                             + R"(<Override PartName="/main.xml" ContentType="application/vnd.)" + mainType
                             + R"(+xml"/></Types>)";
    return TZipArchive::WriteStored({{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("main.xml"), "<x/>"}});
}

// A converter that counts what it is given and gives nothing.
class TRefusingConverter : public IOfficeConverter
{
public:
    bool IsAvailable() const override { return true; }
    TOfficeResult Run(const TOfficeRun &, const TOfficeCancel &, QString &) override
    {
        ++Runs;
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("general input/output error"));
    }
    std::atomic<int> Runs{0};
};

} // namespace

TEST(OfficeFileKind, AFileFitsItsNameByContentOnly)
{
    const QByteArray random = RandomBytes(3000);
    const QByteArray compound = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');
    const QByteArray utf16Page = QByteArray("\xFF\xFE", 2) + QByteArray("<\0h\0t\0m\0l\0>\0", 12);
    const struct
    {
        const char *Name;
        QByteArray Content;
        bool Fits;
    } cases[] = {
        {"broken.docx", random, false},
        {"broken.xlsx", random, false},
        {"broken.pptx", random, false},
        {"broken.doc", random, false},
        {"broken.xls", random, false},
        {"broken.rtf", random, false},
        {"broken.html", random, false},
        {"broken.mht", random, false},
        {"broken.odt", random, false},
        {"broken.fodt", random, false},
        {"letter.docx", Package("openxmlformats-officedocument.wordprocessingml.document.main"), true},
        {"macros.DOCM", Package("ms-word.document.macroEnabled.main"), true},
        {"book.xlsx", Package("openxmlformats-officedocument.spreadsheetml.sheet.main"), true},
        {"slides.pptx", Package("openxmlformats-officedocument.presentationml.presentation.main"), true},
        // A zip of another kind: a workbook named as a letter.
        {"book.docx", Package("openxmlformats-officedocument.spreadsheetml.sheet.main"), false},
        {"cut.docx", Package("openxmlformats-officedocument.wordprocessingml.document.main").left(300), false},
        {"letter.doc", compound, true},
        {"prices.xls", compound, true},
        {"compound.docx", compound, false},
        // Word and web systems write RTF and web pages under the binary names.
        {"saved-as.doc", "{\\rtf1\\ansi text}", true},
        {"export.xls", "<table><tr><td>1</td></tr></table>", true},
        {"notice.rtf", "\xEF\xBB\xBF {\\rtf1 text}", true},
        {"page.rtf", "<html></html>", false},
        {"page.htm", "\r\n  <!DOCTYPE html><html></html>", true},
        {"page.html", utf16Page, true},
        {"text.html", "plain words, no markup", false},
        {"binary.html", QByteArray("<p\0\x01\x02", 5), false},
        {"saved.mht", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=x\r\n", true},
        {"flat.fodt", "<?xml version=\"1.0\"?><office:document/>", true},
        {"notes.txt", random, true}, // a kind no check is known for: the office program decides
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        file.close();
        EXPECT_EQ(TOfficeFileKind::Fits(path), c.Fits);
    }
    EXPECT_FALSE(TOfficeFileKind::Fits(dir.filePath(QStringLiteral("missing.docx"))));
}

class OfficeFileKindImport : public TOfficeImportFixture
{
protected:
    void SetUp() override
    {
        TOfficeImportFixture::SetUp();
        Import().SetConverter(m_refusing);
    }
    std::shared_ptr<TRefusingConverter> m_refusing = std::make_shared<TRefusingConverter>();
};

// 3000 random bytes named as each kind: pages, the RTF of a Word document and the text of a
// workbook are all refused, in the language of the moment, and the office program is never
// given the file.
TEST_F(OfficeFileKindImport, EveryDoorRefusesAFileOfAnotherKindSayingWhy)
{
    const QByteArray random = RandomBytes(3000);
    const struct
    {
        const char *Name;
        const char *Chinese, *English; // what the reason says the file should be
    } kinds[] = {
        {"broken.docx", "含有 Word 文档各部分的 ZIP 压缩包", "zip archive holding the parts of its kind (Word)"},
        {"broken.xlsx", "含有 Excel 文档各部分的 ZIP 压缩包", "zip archive holding the parts of its kind (Excel)"},
        {"broken.doc", "复合文档", "compound file"},
        {"broken.rtf", "{\\rtf", "{\\rtf"},
        {"broken.html", "网页（HTML）", "web page (HTML)"},
    };
    const QString rtf = Path(QStringLiteral("made.rtf")), text = Path(QStringLiteral("made.txt"));
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const QString name = QString::fromLatin1(kind.Name);
        const QString file = WriteFile(name, random);
        for (const bool english : {false, true}) {
            const TShippedLanguage chosen(english ? TShippedLanguage::English : TShippedLanguage::SimplifiedChinese);
            const QString reason = QString::fromUtf8(english ? kind.English : kind.Chinese);
            const QString opening = english ? QStringLiteral("The Office document “%1” could not be converted: it is not of the kind its extension says.")
                                            : QStringLiteral("无法转换 Office 文档“%1”：它不是扩展名所表示的格式。");
            const auto pages = Import().Pages(file, 256, 128);
            EXPECT_THAT(pages->Result, HasStatus(TOfficeStatus::Failed));
            EXPECT_TRUE(pages->Pages.isEmpty());
            for (const TOfficeResult &told : {pages->Result, Import().ConvertWordToRtf(file, rtf, false, 256),
                                              Import().ConvertExcelToText(file, text)}) {
                EXPECT_THAT(told, HasStatus(TOfficeStatus::Failed));
                EXPECT_TRUE(told.Message.startsWith(opening.arg(name))) << told.Message.toStdString();
                EXPECT_TRUE(told.Message.contains(reason)) << told.Message.toStdString();
            }
        }
    }
    EXPECT_EQ(m_refusing->Runs, 0);
    EXPECT_FALSE(QFile::exists(rtf));
    EXPECT_FALSE(QFile::exists(text));

    // The same bytes in a file of a kind that fits are given to the office program.
    const QString package =
        WriteFile(QStringLiteral("letter.docx"), Package("openxmlformats-officedocument.wordprocessingml.document.main"));
    EXPECT_THAT(Import().Pages(package, 256, 128)->Result, HasStatus(TOfficeStatus::Failed));
    EXPECT_GT(m_refusing->Runs, 0);
}

} // namespace OfficeFileKindTests
