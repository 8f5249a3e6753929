// The RTF editor in its three cases, driven through its editor and tool bar while it is
// shown modally, with a picture region and the project folder of a home of its own.
#include "../UiWaits.h"
#include "RtfDocumentCompare.h"
#include "TestCraftedPictures.h"
#include "TestPng.h"

#include "office/OfficeFixtures.h"
#include "config/uAppPaths.h"
#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "office/formats/uZipArchive.h"
#include "office/uOfficeImport.h"
#include "regions/uPictureRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "rtf/uRtfMaker.h"
#include "rtf/uRtfTextDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <QToolButton>
#include <QUrl>

#include <chrono>
#include <functional>

using ui_wait::OnModal;
using ui_wait::WaitFor;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text as an input method commits it: how Chinese reaches the editor.
void Commit(QWidget *editor, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(editor, &event);
}

// A converter that gives up at once, as LibreOffice does on a file it cannot read.
class TFailingConverter : public IOfficeConverter
{
public:
    bool IsAvailable() const override { return true; }
    TOfficeResult Run(const TOfficeRun &, const TOfficeCancel &, QString &) override
    {
        return TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("general input/output error"));
    }
};

} // namespace

class RtfEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("PAVIX_HOME");
        qputenv("PAVIX_HOME", m_home.path().toUtf8());
        AppPaths::Reset();
        QDir().mkpath(TSystemConfigHandler::GetProjectFolder());
        m_answers = std::make_shared<TScriptedAnswerer>();
        m_scoped = std::make_unique<TScopedAnswerer>(m_answers);
        m_region.SetOnChanged([this](const void *) { ++m_projectChanges; });
        m_dialog = std::make_unique<TDlgRtfEditor>();
        QObject::connect(m_dialog.get(), &TDlgRtfEditor::OnSaved,
                         [this](const QString &file, bool wasNew) { m_saves.push_back({file, wasNew}); });
    }
    void TearDown() override
    {
        m_dialog.reset();
        m_scoped.reset();
        TOfficeImport::Instance().SetConverter(nullptr);
        TOfficeImport::Instance().SetTimeLimit(TOfficeQueue::TestTimeLimit);
        qputenv("PAVIX_HOME", m_oldHome);
        AppPaths::Reset();
    }

    // Shows the dialog modally, runs Work while it is up, then closes it as the user does.
    void Show(const std::function<void(TDlgRtfEditor &)> &work)
    {
        bool ran = false;
        OnModal<TDlgRtfEditor>([&](TDlgRtfEditor &dialog) {
            ran = true;
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.Editor()->setFocus();
            work(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        m_dialog->exec();
        EXPECT_TRUE(ran);
    }
    QStringList ProjectFiles() const
    {
        return QDir(TSystemConfigHandler::GetProjectFolder()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    }
    QToolButton *Button(const char *name) { return m_dialog->findChild<QToolButton *>(QLatin1String(name)); }

    struct TSave
    {
        QString File;
        bool WasNew;
    };
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::shared_ptr<TScriptedAnswerer> m_answers;
    std::unique_ptr<TScopedAnswerer> m_scoped;
    TPictureRegionInfo m_region{64, 100};
    int m_projectChanges = 0;
    std::unique_ptr<TDlgRtfEditor> m_dialog;
    std::vector<TSave> m_saves;
};

TEST_F(RtfEditorTest, ANewItemIsMadeAtTheFirstTextAndWrittenAgainOnClose)
{
    // Closed without typing: nothing.
    m_dialog->SetNewDocument(true);
    m_dialog->SetRegion(&m_region);
    Show([](TDlgRtfEditor &) {});
    EXPECT_EQ(m_region.Items().Count(), 0);
    EXPECT_TRUE(ProjectFiles().isEmpty());
    EXPECT_TRUE(m_saves.empty());

    // Blanks only: still nothing, while the region follows the typing.
    m_dialog->SetNewDocument(true);
    Show([](TDlgRtfEditor &dialog) { QTest::keyClicks(dialog.Editor(), QStringLiteral("   ")); });
    EXPECT_EQ(m_region.Items().Count(), 0);
    EXPECT_TRUE(ProjectFiles().isEmpty());

    // Text: one item and one file at the first letter; the close writes the rest into it.
    m_dialog->SetNewDocument(true);
    ASSERT_TRUE(m_dialog->Editor()->toPlainText().isEmpty());
    Show([&](TDlgRtfEditor &dialog) {
        QTest::keyClicks(dialog.Editor(), QStringLiteral("Hi"));
        Commit(dialog.Editor(), QStringLiteral("欢迎"));
        EXPECT_EQ(m_region.Items().Count(), 1);
        EXPECT_EQ(ProjectFiles().size(), 1);
        EXPECT_FALSE(dialog.NewDocument());
    });
    ASSERT_EQ(m_region.Items().Count(), 1);
    const QStringList files = ProjectFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vq\\d+\\.rtf$")).match(files.front()).hasMatch())
        << files.front().toStdString();
    const TRtfRegion &item = m_region.Items().GetItem(0);
    EXPECT_EQ(item.GetRtfType(), rtRtf);
    EXPECT_TRUE(item.IsNewFile());
    EXPECT_EQ(m_region.CurrentItemIndex(), 0);
    const QByteArray written = ReadAll(item.GetFullFileName());
    EXPECT_TRUE(written.contains("\\u27426") && written.contains("Hi")) << written.constData();
    ASSERT_EQ(m_saves.size(), 2u);
    EXPECT_TRUE(m_saves[0].WasNew);
    EXPECT_FALSE(m_saves[1].WasNew);
    EXPECT_EQ(m_saves[1].File, item.GetFullFileName());
    EXPECT_EQ(item.RtfInfo()->VertAlignment(), vaCenter) << "a new page is centred";
}

TEST_F(RtfEditorTest, AnExistingItemKeepsItsFileUntilItChanges)
{
    const QString file = TSystemConfigHandler::GetProjectFolder() + QStringLiteral("/item.rtf");
    const QByteArray original = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;}\\pard\\cf1 Green\\par}";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(original);
    }
    ASSERT_NE(m_region.AddItem(rtRtf, QStringLiteral("item.rtf"), false, false), nullptr);
    m_region.Items().GetItem(0).RtfInfo()->SetVertAlignment(vaBottom);

    // Red on black on a screen that is not full colour; the colours kept on a full-colour one.
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        m_dialog->SetColorMode(mode);
        m_dialog->SetNewDocument(false);
        m_dialog->SetRegion(&m_region);
        m_dialog->LoadRtfFile(file);
        const QTextCharFormat format = m_dialog->Editor()->document()->begin().begin().fragment().charFormat();
        EXPECT_EQ(format.foreground().color(), mode == 2 ? QColor(0, 255, 0) : QColor(255, 0, 0));
        EXPECT_TRUE(Button("ToolButtonBottom")->isChecked());
    }

    // Only the vertical alignment changes: the project is changed, the file stays.
    m_projectChanges = 0;
    Show([&](TDlgRtfEditor &) { QTest::mouseClick(Button("ToolButtonTop"), Qt::LeftButton); });
    EXPECT_EQ(m_region.Items().GetItem(0).RtfInfo()->VertAlignment(), vaTop);
    EXPECT_GT(m_projectChanges, 0);
    // A vertical click counts as an edit, so the close writes the same text once more.
    EXPECT_TRUE(ReadAll(file).contains("Green"));

    // A file that cannot be read leaves the text as it was.
    m_dialog->LoadRtfFile(file + QStringLiteral(".missing"));
    EXPECT_EQ(m_dialog->Editor()->toPlainText(), QStringLiteral("Green"));
}

TEST_F(RtfEditorTest, LinesBreakWhereTheRegionBreaksThem)
{
    struct Case
    {
        int RegionWidth;
        int EditorWidth;
        int Margin;
    };
    const Case cases[] = {{100, 729, 629}, {800, 729, 0}, {729, 729, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.RegionWidth);
        TPictureRegionInfo region(64, c.RegionWidth);
        region.BaseInfo().SetWidth(c.RegionWidth);
        region.BaseInfo().SetHeight(64);
        m_dialog->SetRegion(&region);
        m_dialog->Editor()->setFixedWidth(c.EditorWidth);
        m_dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_dialog->RightMargin(), c.Margin);
        EXPECT_EQ(m_dialog->Editor()->lineWrapMode(), c.Margin ? QTextEdit::FixedPixelWidth : QTextEdit::WidgetWidth);
        m_dialog->hide();
    }
    m_dialog->SetRegion(nullptr);
    EXPECT_EQ(m_dialog->RightMargin(), 0);
}

TEST_F(RtfEditorTest, AWordDocumentBecomesTheNewItem)
{
    SKIP_WITHOUT_SOFFICE();
    QTemporaryDir work;
    const QString docx = OfficeFixtures::MakeWithOffice(
        work.path(), QStringLiteral("notice.html"),
        "<html><head><meta charset=\"utf-8\"></head><body><p style=\"color:#00ff00\">通知 Notice</p>"
        "<table border=\"1\" style=\"border-collapse:collapse\"><tr><td style=\"border:1px solid #000000\">A</td>"
        "</tr></table></body></html>",
        QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    m_dialog->SetColorMode(0);
    m_dialog->SetNewDocument(true);
    m_dialog->SetDocumentToOpen(docx);
    m_dialog->SetRegion(&m_region);
    bool sawProgress = false;
    Show([&](TDlgRtfEditor &dialog) {
        ASSERT_TRUE(WaitFor([&] { return dialog.Converting(); }, 5000));
        sawProgress = dialog.findChild<QLabel *>(QStringLiteral("PanelProgress"))->isVisible();
        ASSERT_TRUE(WaitFor([&] { return !dialog.Converting(); }, 180000));
        EXPECT_TRUE(dialog.Editor()->toPlainText().contains(QStringLiteral("通知 Notice")));
    });
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(m_answers->Requests().empty());
    ASSERT_EQ(m_region.Items().Count(), 1);
    const QByteArray rtf = ReadAll(m_region.Items().GetItem(0).GetFullFileName());
    EXPECT_TRUE(rtf.contains("Notice"));
    EXPECT_FALSE(rtf.contains("\\green255\\blue0")) << "a single-colour screen shows the text red";
    EXPECT_EQ(ProjectFiles().size(), 1) << "the converted file is not left behind";
}

// A Word table wider than the region comes into the editor narrowed to the region's text,
// as on the region's Word pages: on the board it ends inside the region, its right border
// shown.
TEST_F(RtfEditorTest, AWordTableWiderThanTheRegionIsNarrowedToIt)
{
    SKIP_WITHOUT_SOFFICE();
    QTemporaryDir work;
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><p>表格 Table</p>"
                      "<table width=\"600\" style=\"border-collapse:collapse\">";
    for (const char *row : {"<td>Alpha</td><td>Beta</td><td>Gamma</td>", "<td>一</td><td>二</td><td>三</td>"})
        html += QByteArray("<tr>") + row + "</tr>";
    html.replace("<td>", "<td width=\"200\" style=\"border:1px solid #000000\">");
    const QString docx = OfficeFixtures::MakeWithOffice(work.path(), QStringLiteral("wide.html"),
                                                        html + "</table></body></html>",
                                                        QStringLiteral("docx:MS Word 2007 XML"),
                                                        QStringLiteral("HTML (StarWriter)"));
    ASSERT_FALSE(docx.isEmpty());
    constexpr int RegionWidth = 256, RegionHeight = 96;
    TPictureRegionInfo region(RegionHeight, RegionWidth);
    region.BaseInfo().SetWidth(RegionWidth);
    region.BaseInfo().SetHeight(RegionHeight);
    m_dialog->SetColorMode(0);
    m_dialog->SetNewDocument(true);
    m_dialog->SetDocumentToOpen(docx);
    m_dialog->SetRegion(&region);
    qreal tableWidth = 0;
    Show([&](TDlgRtfEditor &dialog) {
        ASSERT_TRUE(WaitFor([&] { return dialog.Converting(); }, 5000));
        ASSERT_TRUE(WaitFor([&] { return !dialog.Converting(); }, 180000));
        for (QTextBlock block = dialog.Editor()->document()->begin(); block.isValid(); block = block.next())
            if (QTextTable *table = QTextCursor(block).currentTable(); table && tableWidth == 0)
                for (const QTextLength &column : table->format().columnWidthConstraints())
                    tableWidth += column.rawValue();
    });
    EXPECT_LE(tableWidth, RegionWidth);
    EXPECT_GT(tableWidth, RegionWidth * 0.9) << "narrowed to the region, not below it";
    m_dialog->SetRegion(nullptr);

    // The region's page: the table's top rule ends where its right border stands, inside.
    ASSERT_EQ(region.Items().Count(), 1);
    RtfMaker maker(false, true);
    maker.LoadRtfFile(region.Items().GetItem(0).GetFullFileName(), RegionWidth, RegionHeight, 0, -1, nullptr);
    const std::vector<TLedBitmap> pages = maker.RenderPages(0, 0);
    ASSERT_FALSE(pages.empty());
    const QImage &page = pages.front();
    const auto red = [&](int x, int y) { return qRed(page.pixel(x, y)) > 150 && qGreen(page.pixel(x, y)) < 90; };
    int rule = -1, right = -1;
    for (int y = 0; y < page.height() && rule < 0; ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += red(x, y);
        if (count > RegionWidth * 3 / 4)
            rule = y;
    }
    ASSERT_GE(rule, 0) << "the table's top rule";
    for (int x = 0; x < page.width(); ++x)
        if (red(x, rule))
            right = x;
    EXPECT_LT(right, RegionWidth - 1) << "the table ends inside the region";
    EXPECT_TRUE(red(right, rule + 3)) << "its right border is drawn";
}

TEST_F(RtfEditorTest, AFailedConversionSaysWhyAndWritesNothing)
{
    QTemporaryDir work;
    const QString docx = work.filePath(QStringLiteral("broken.docx"));
    {
        // Of a Word document's kind by its parts: only the office program finds it wanting.
        const QByteArray types = "<Types><Override PartName=\"/word/document.xml\" ContentType=\"application/"
                                 "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
        QFile out(docx);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(TZipArchive::WriteStored({{QStringLiteral("[Content_Types].xml"), types},
                                            {QStringLiteral("word/document.xml"), "<document>not a document</document>"}}));
    }
    struct Case
    {
        const char *Name;
        std::shared_ptr<IOfficeConverter> Converter;
        std::chrono::milliseconds Limit;
    };
    const Case cases[] = {
        {"failed", std::make_shared<TFailingConverter>(), std::chrono::seconds(30)},
        // The limit leaves a loaded machine time to show the dialog before the conversion ends.
        {"timed out", std::make_shared<THangingConverter>(), std::chrono::seconds(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TOfficeImport::Instance().SetConverter(c.Converter);
        TOfficeImport::Instance().SetTimeLimit(c.Limit);
        const std::size_t boxes = m_answers->Requests().size();
        m_dialog->SetNewDocument(true);
        m_dialog->SetDocumentToOpen(docx);
        m_dialog->SetRegion(&m_region);
        Show([&](TDlgRtfEditor &dialog) {
            ASSERT_TRUE(WaitFor([&] { return dialog.Converting(); }, 5000));
            // The window is answered meanwhile: a key reaches the tool bar's owner.
            QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("ToolButtonBold")), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return !dialog.Converting(); }, 30000));
            EXPECT_TRUE(dialog.Editor()->toPlainText().isEmpty());
        });
        ASSERT_EQ(m_answers->Requests().size(), boxes + 1);
        EXPECT_FALSE(m_answers->Requests().back().Text.isEmpty());
        EXPECT_EQ(m_region.Items().Count(), 0);
        EXPECT_TRUE(ProjectFiles().isEmpty());
    }
}

TEST_F(RtfEditorTest, ANewItemNeverTakesTheNameOfAFileThatIsThere)
{
    // The names to come are made from the millisecond tick: the next few hundred are taken.
    const auto tick = std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    const QString folder = TSystemConfigHandler::GetProjectFolder();
    QStringList taken;
    for (std::uint32_t t = tick; t < tick + 400; ++t) {
        QFile file(folder + QStringLiteral("/vq%1.rtf").arg(t));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("taken");
        taken << QDir::cleanPath(file.fileName());
    }
    m_dialog->SetNewDocument(true);
    m_dialog->SetRegion(&m_region);
    Show([](TDlgRtfEditor &dialog) { QTest::keyClicks(dialog.Editor(), QStringLiteral("new")); });
    ASSERT_EQ(m_region.Items().Count(), 1);
    const QString made = m_region.Items().GetItem(0).GetFullFileName();
    EXPECT_FALSE(taken.contains(QDir::cleanPath(made)));
    EXPECT_TRUE(ReadAll(made).contains("new"));
    for (const QString &file : taken)
        ASSERT_EQ(ReadAll(file), QByteArray("taken")) << file.toStdString();
}

// A picture dropped on the editor that no budget takes is left out and named in a warning,
// with its size; the drop's other pictures go in.
TEST_F(RtfEditorTest, ADroppedPictureLeftOutIsNamedInAWarning)
{
    const QString folder = TSystemConfigHandler::GetProjectFolder();
    const QString large = folder + QStringLiteral("/large.tif");
    const QString small = folder + QStringLiteral("/small.png");
    for (const auto &[file, bytes] : {std::pair{large, TwoPageTiff({6000, 6000}, {16, 16})},
                                      std::pair{small, TestPng(8, 8, 0xFF00FF00)}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(large), QUrl::fromLocalFile(small)});
    const std::size_t asked = m_answers->Requests().size();
    m_dialog->SetNewDocument(true);
    m_dialog->SetRegion(&m_region);
    Show([&](TDlgRtfEditor &dialog) {
        QWidget *viewport = dialog.Editor()->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_EQ(RtfDocumentCompare::Images(dialog.Editor()->Document()).size(), 1);
    });
    ASSERT_GT(m_answers->Requests().size(), asked);
    const QString warning = m_answers->Requests()[asked].Text;
    EXPECT_TRUE(warning.contains(large) && warning.contains(QStringLiteral("6000"))) << warning.toStdString();
}
