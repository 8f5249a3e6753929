#include "office/convert/uLibreOfficeConverter.h"
#include "office/formats/uDocxEditor.h"
#include "office/uOfficeHandler.h"
#include "office/uOfficeImport.h"
#include "office/formats/uXlsxWorkbook.h"
#include "office/formats/uZipArchive.h"

#include "office/OfficeFixtures.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <thread>

// Names of this file stay apart from those of the files it is compiled with.
namespace OfficeImportTests {

using namespace OfficeFixtures;

namespace {

class OfficeImport : public TOfficeImportFixture
{
protected:
    // A Word document of many pages at a 128 x 32 region.
    QString WordDocument()
    {
        QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("long.html"), NumberedParagraphs(12),
                                      QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
        EXPECT_FALSE(docx.isEmpty());
        return docx;
    }

    QString Workbook(const QString &name = QStringLiteral("prices.csv"))
    {
        return MakeWithOffice(m_dir.path(), name, "Name\tQty\n苹果\t3\nPear\t4\n",
                              QStringLiteral("xlsx:Calc Office Open XML"),
                              QStringLiteral("Text - txt - csv (StarCalc):9,34,76"));
    }
};

void ExpectPagesOfSize(const TOfficePages &pages, int width, int height)
{
    ASSERT_TRUE(pages.Result.Ok()) << pages.Result.Message.toStdString();
    for (const QImage &page : pages.Pages)
        EXPECT_EQ(page.size(), QSize(width, height));
}

TEST_F(OfficeImport, WordPagesHaveTheRegionSizeAndAreMadeOncePerFileAndSize)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = WordDocument();
    const int made = Runs();
    const auto pages = Import().Pages(docx, 128, 32);
    ExpectPagesOfSize(*pages, 128, 32);
    EXPECT_GE(pages->Pages.size(), 3);
    EXPECT_TRUE(HasDarkPixels(pages->Pages.first()));
    // A .docx takes its page size in place: one office run.
    EXPECT_EQ(Runs() - made, 1);

    // The same unchanged file: no office run at all.
    EXPECT_EQ(Import().Pages(docx, 128, 32), pages);
    EXPECT_EQ(Runs() - made, 1);

    // Another region size: laid out again.
    const auto smaller = Import().Pages(docx, 64, 16);
    ExpectPagesOfSize(*smaller, 64, 16);
    EXPECT_EQ(Runs() - made, 2);

    // The file changed on disk: made again.
    QFile file(docx);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    const auto again = Import().Pages(docx, 128, 32);
    ExpectPagesOfSize(*again, 128, 32);
    EXPECT_NE(again, pages);
    EXPECT_EQ(Runs() - made, 3);
}

TEST_F(OfficeImport, OtherWordFormatsAreReadOnceForEveryRegionSize)
{
    SKIP_WITHOUT_SOFFICE();
    const QString rtf = MakeWithOffice(m_dir.path(), QStringLiteral("notes.html"), NumberedParagraphs(8),
                                       QStringLiteral("rtf"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(rtf.isEmpty());
    const int made = Runs();
    const auto pages = Import().Pages(rtf, 128, 32);
    ExpectPagesOfSize(*pages, 128, 32);
    EXPECT_GE(pages->Pages.size(), 2);
    EXPECT_EQ(Runs() - made, 2); // read into a flat copy, laid out
    ExpectPagesOfSize(*Import().Pages(rtf, 96, 48), 96, 48);
    EXPECT_EQ(Runs() - made, 3); // the flat copy serves the new size
}

TEST_F(OfficeImport, ADocxGetsThePageSizeOfTheRegion)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = WordDocument();
    const QByteArray edited = TDocxEditor::WithPageSize(docx, TOfficeImport::WordPageFor(128, 32));
    ASSERT_FALSE(edited.isEmpty());
    const QString copy = Path(QStringLiteral("edited.docx"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(edited);
    file.close();
    EXPECT_EQ(TZipArchive::MemberNames(copy), TZipArchive::MemberNames(docx));
    const QString document = QString::fromUtf8(TZipArchive::ReadMember(copy, QStringLiteral("word/document.xml"), 1 << 24));
    // 144 x 36 points in twentieths of a point, no margins.
    EXPECT_TRUE(document.contains(QStringLiteral("w:w=\"2880\""))) << document.toStdString();
    EXPECT_TRUE(document.contains(QStringLiteral("w:h=\"720\"")));
    EXPECT_TRUE(document.contains(QStringLiteral("w:top=\"0\"")));
    EXPECT_TRUE(document.contains(QStringLiteral("w:left=\"0\"")));
    EXPECT_TRUE(TDocxEditor::WithPageSize(Path(QStringLiteral("missing.docx")), {144, 36}).isEmpty());
}

TEST_F(OfficeImport, HandlerCountsTheOnePageAskedFor)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = WordDocument();
    TOfficeHandler handler;
    handler.SetPageSize(128, 32);
    handler.Open(docx, -1);
    const int all = handler.GetPageCount();
    ASSERT_GE(all, 3);
    EXPECT_TRUE(handler.GetPage(0).isNull());
    EXPECT_TRUE(handler.GetPage(all + 1).isNull());
    const QImage third = handler.GetPage(3);
    handler.Open(docx, 3);
    EXPECT_EQ(handler.GetPageCount(), 1);
    EXPECT_EQ(handler.GetPage(1), third);
    EXPECT_TRUE(handler.GetPage(2).isNull());
    EXPECT_THAT(handler.LastResult(), IsOk());
}

TEST_F(OfficeImport, AWorkbookAndAWebPageAreAsManyPagesAsTheirText)
{
    SKIP_WITHOUT_SOFFICE();
    const QString xlsx = Workbook();
    ASSERT_FALSE(xlsx.isEmpty());
    // Three rows of cells fit a page of 128 x 64, not one of 128 x 32.
    const auto sheet = Import().Pages(xlsx, 128, 64);
    ExpectPagesOfSize(*sheet, 128, 64);
    ASSERT_EQ(sheet->Pages.size(), 1);
    EXPECT_TRUE(HasDarkPixels(sheet->Pages.first()));
    const auto low = Import().Pages(xlsx, 128, 32);
    ExpectPagesOfSize(*low, 128, 32);
    EXPECT_EQ(low->Pages.size(), 2);

    // Capital letters in the extension: still a workbook.
    const QString capital = Path(QStringLiteral("PRICES.XLSX"));
    ASSERT_TRUE(QFile::copy(xlsx, capital));
    EXPECT_EQ(Import().Pages(capital, 128, 64)->Pages.size(), 1);

    const QString html = Path(QStringLiteral("page.htm"));
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(NumberedParagraphs(30));
    file.close();
    const auto web = Import().Pages(html, 128, 32);
    ExpectPagesOfSize(*web, 128, 32);
    // Thirty paragraphs in a region of 32 rows: pages as a Word document's.
    ASSERT_GE(web->Pages.size(), 10);
    for (const QImage &page : web->Pages)
        EXPECT_TRUE(HasDarkPixels(page));
}

QString Utf16Text(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("(no byte order mark)");
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

TEST_F(OfficeImport, WorkbookTextIsTheActiveSheet)
{
    SKIP_WITHOUT_SOFFICE();
    const QByteArray twoSheets = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>
<table:table table:name="First"><table:table-row><table:table-cell office:value-type="string"><text:p>one</text:p></table:table-cell></table:table-row></table:table>
<table:table table:name="Second"><table:table-row><table:table-cell office:value-type="string"><text:p>两</text:p></table:table-cell><table:table-cell office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document>)";
    const QString saved = MakeWithOffice(m_dir.path(), QStringLiteral("two.fods"), twoSheets, QStringLiteral("xlsx"));
    ASSERT_FALSE(saved.isEmpty());
    const QString target = Path(QStringLiteral("sheet.txt"));
    ASSERT_THAT(Import().ConvertExcelToText(saved, target), IsOk());
    EXPECT_EQ(Utf16Text(target), QStringLiteral("one\r\n"));

    // LibreOffice always saves the first sheet as active; a workbook saved with the second
    // sheet active (as Excel saves it) shows that one.
    QList<QPair<QString, QByteArray>> members;
    for (const QString &name : TZipArchive::MemberNames(saved)) {
        QByteArray data = TZipArchive::ReadMember(saved, name, 1 << 24);
        if (name == QLatin1String("xl/workbook.xml"))
            data.replace("activeTab=\"0\"", "activeTab=\"1\"");
        members.append({name, data});
    }
    const QString second = Path(QStringLiteral("second-active.xlsx"));
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TZipArchive::WriteStored(members));
    file.close();
    ASSERT_EQ(TXlsxWorkbook::ActiveSheet(second), 1);
    ASSERT_TRUE(TOfficeHandler::ConvertExcelToText(second, target));
    EXPECT_EQ(Utf16Text(target), QStringLiteral("两\t5\r\n"));
}

// The colours ("r,g,b") of every cell border of an RTF file, through its colour table.
QStringList BorderColours(const QByteArray &rtf)
{
    QStringList table;
    const qsizetype start = rtf.indexOf("{\\colortbl");
    const qsizetype end = rtf.indexOf('}', start);
    if (start < 0 || end < 0)
        return {};
    static const QRegularExpression entry(QStringLiteral("(?:\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+))?;"));
    const QString colours = QString::fromLatin1(rtf.mid(start + 10, end - start - 10));
    for (auto it = entry.globalMatch(colours); it.hasNext();) {
        const auto m = it.next();
        table << (m.captured(1).isEmpty() ? QStringLiteral("auto")
                                          : m.captured(1) + QLatin1Char(',') + m.captured(2) + QLatin1Char(',') + m.captured(3));
    }
    QStringList borders;
    static const QRegularExpression border(QStringLiteral("\\\\clbrdr[tlbr](?:\\\\(?!clbrdr)[a-z]+-?\\d*)*?\\\\brdrcf(\\d+)"));
    for (auto it = border.globalMatch(QString::fromLatin1(rtf)); it.hasNext();)
        borders << table.value(it.next().captured(1).toInt(), QStringLiteral("?"));
    return borders;
}

TEST_F(OfficeImport, WordBecomesRtfWithRedTableBordersOnLimitedScreens)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = MakeWithOffice(m_dir.path(), QStringLiteral("table.html"),
                                        "<html><body><p>Table</p><table border=\"1\" style=\"border-collapse:collapse\">"
                                        "<tr><td style=\"border:1px solid #000000\">A</td><td style=\"border:1px solid #000000\">B</td></tr>"
                                        "</table></body></html>",
                                        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    const auto rtfOf = [&](bool red) {
        const QString target = Path(red ? QStringLiteral("red.rtf") : QStringLiteral("plain.rtf"));
        EXPECT_THAT(Import().ConvertWordToRtf(docx, target, red), IsOk());
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray plain = rtfOf(false);
    const QByteArray red = rtfOf(true);
    EXPECT_TRUE(plain.startsWith("{\\rtf1"));
    EXPECT_TRUE(red.startsWith("{\\rtf1"));
    const QStringList plainBorders = BorderColours(plain);
    const QStringList redBorders = BorderColours(red);
    ASSERT_FALSE(plainBorders.isEmpty());
    EXPECT_FALSE(plainBorders.contains(QStringLiteral("255,0,0")));
    EXPECT_EQ(redBorders, QStringList(redBorders.size(), QStringLiteral("255,0,0")));
}

TEST_F(OfficeImport, AHangingConversionIsStoppedByItsTimeLimit)
{
    const auto hanging = std::make_shared<THangingConverter>();
    Import().SetConverter(hanging);
    Import().SetTimeLimit(std::chrono::milliseconds(300));
    // A package of a Word document's kind, which only the office program could find wanting.
    const QByteArray types = "<Types><Override PartName=\"/word/document.xml\" ContentType=\"application/"
                             "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QString docx = WriteFile(QStringLiteral("any.docx"),
                                   TZipArchive::WriteStored({{QStringLiteral("[Content_Types].xml"), types},
                                                             {QStringLiteral("word/document.xml"), "<document>not really a document</document>"}}));

    QElapsedTimer clock;
    clock.start();
    const auto pages = Import().Pages(docx, 128, 32);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_THAT(pages->Result, HasStatus(TOfficeStatus::TimedOut));
    EXPECT_TRUE(pages->Pages.isEmpty());
    EXPECT_TRUE(pages->Result.Message.contains(QStringLiteral("any.docx"))) << pages->Result.Message.toStdString();
    // The same unchanged file is not tried again: the editor would hang at every redraw.
    Import().Pages(docx, 128, 32);
    EXPECT_EQ(hanging->Runs, 1);
}

// Pids of processes whose command line mentions Text.
QList<int> ProcessesMentioning(const QString &text)
{
    QList<int> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(cmdline.readAll()).contains(text))
            found << pid;
    }
    return found;
}

// "net:[inode]" of a process ("self" or a pid), empty when it has gone.
QString NetworkNamespaceOf(const QString &process)
{
    char target[128] = {};
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/ns/net").arg(process));
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 ? QString::fromLatin1(target, length) : QString();
}

TEST_F(OfficeImport, AHungOfficeProgramIsKilledWithAllItsProcesses)
{
    SKIP_WITHOUT_SOFFICE();
    if (!TNetworkFence().IsAvailable())
        GTEST_SKIP() << "this kernel lets no program run in a network namespace of its own, so the RTF that hangs "
                        "LibreOffice is refused here and the killing of a hung LibreOffice is NOT tested";
    // The four seconds are for the hung program itself, not for a wait behind other tests' runs.
    const TUnqueuedOffice atOnce;
    Import().SetTimeLimit(std::chrono::seconds(4));
    // soffice never finishes reading a picture that claims a huge binary length.
    const QString rtf = Path(QStringLiteral("hang.rtf"));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi {\\pict\\wmetafile8 \\bin999999999 abc}}");
    file.close();
    // The profiles the run uses, seen while it runs: they go with it. The office program
    // runs without the network of this process where the kernel allows it, and is killed
    // all the same.
    std::atomic<bool> running{true};
    QStringList profiles;
    const QString ownNetwork = NetworkNamespaceOf(QStringLiteral("self"));
    bool fenced = false;
    std::thread watcher([&] {
        while (running) {
            for (const QString &name : QDir(m_dir.path()).entryList({QStringLiteral("office-profile-*")}, QDir::Dirs))
                if (!profiles.contains(m_dir.filePath(name)))
                    profiles << m_dir.filePath(name);
            for (const int pid : ProcessesMentioning(m_dir.path())) {
                const QString network = NetworkNamespaceOf(QString::number(pid));
                fenced = fenced || (!network.isEmpty() && network != ownNetwork);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto pages = Import().Pages(rtf, 128, 32);
    running = false;
    watcher.join();
    EXPECT_THAT(pages->Result, HasStatus(TOfficeStatus::TimedOut));
    EXPECT_TRUE(ProcessesMentioning(m_dir.path()).isEmpty());
    EXPECT_TRUE(fenced) << "it ran in this process's network namespace " << ownNetwork.toStdString();
    // Nor is the socket of the stopped soffice left behind.
    ASSERT_FALSE(profiles.isEmpty());
    for (const QString &profile : profiles)
        for (const QString &socket : TLibreOfficeConverter::IpcSockets(profile))
            EXPECT_FALSE(QFileInfo::exists(socket)) << socket.toStdString();
}

TEST_F(OfficeImport, DamagedAndMissingDocumentsSayWhy)
{
    SKIP_WITHOUT_SOFFICE();
    const QString damaged = Path(QStringLiteral("damaged.docx"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, '\x7f'));
    file.close();
    const auto pages = Import().Pages(damaged, 128, 32);
    EXPECT_FALSE(pages->Result.Ok());
    EXPECT_TRUE(pages->Result.Message.contains(QStringLiteral("damaged.docx"))) << pages->Result.Message.toStdString();
    const int runs = Runs();
    Import().Pages(damaged, 128, 32);
    EXPECT_EQ(Runs(), runs);

    const auto missing = Import().Pages(Path(QStringLiteral("missing.docx")), 128, 32);
    EXPECT_THAT(missing->Result, HasStatus(TOfficeStatus::Failed));
    EXPECT_EQ(Runs(), runs);
}

TEST_F(OfficeImport, WithoutLibreOfficeImportIsOffWithAClearMessage)
{
    Import().SetConverter(std::make_shared<TLibreOfficeConverter>(Path(QStringLiteral("no/soffice"))));
    EXPECT_FALSE(Import().IsAvailable());
    const QString docx = Path(QStringLiteral("a.docx"));
    QFile file(docx);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const auto pages = Import().Pages(docx, 128, 32);
    EXPECT_THAT(pages->Result, HasStatus(TOfficeStatus::NotInstalled));
    EXPECT_EQ(pages->Result.Message, TOfficeImport::UnavailableMessage());
    EXPECT_FALSE(TOfficeHandler::ConvertExcelToText(docx, Path(QStringLiteral("a.txt"))));
}

TEST_F(OfficeImport, TheEditorAndACardBuildAskingAtOnceShareOneConversion)
{
    SKIP_WITHOUT_SOFFICE();
    const QString docx = WordDocument();
    const int made = Runs();
    std::shared_ptr<const TOfficePages> fromWorker;
    std::thread worker([&] { fromWorker = Import().Pages(docx, 128, 32); });
    const auto fromEditor = Import().Pages(docx, 128, 32);
    worker.join();
    ExpectPagesOfSize(*fromEditor, 128, 32);
    EXPECT_EQ(fromWorker, fromEditor);
    EXPECT_EQ(Runs() - made, 1);
}

} // namespace

} // namespace OfficeImportTests
