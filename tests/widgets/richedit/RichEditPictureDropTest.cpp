// Pictures dragged over and dropped on the rich edit come through the picture intake: a
// drag passing over decodes nothing, a drop decodes no larger than a line of the text shows
// it, and a picture left out is named with its reason. Memory is measured in a process of
// its own for each step.
#include "ChildTestRun.h"
#include "PeakMemory.h"
#include "RtfDocumentCompare.h"
#include "TestCraftedPictures.h"
#include "TestGif.h"
#include "TestPng.h"

#include "richedit/uEasyOleRichEdit.h"
#include "rtf/uRtfTextDocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <cstdio>

namespace RichEditPictureDropTests {

using RtfDocumentCompare::Images;

namespace {

constexpr char StepVariable[] = "PAVIX_RICH_EDIT_DROP";
constexpr int WrapWidth = 200;

QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// An edit of a text of WrapWidth pixels, as the editor sets it for its region, shown.
struct TEditor
{
    TEasyOleRichEdit Edit;
    TEditor()
    {
        Edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        Edit.setLineWrapColumnOrWidth(WrapWidth);
        Edit.resize(400, 300);
        Edit.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Edit));
    }

    // A drag of Files entering and moving over the text: whether the edit takes it.
    bool DragOver(const QMimeData &files)
    {
        const QPoint at = Edit.viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit.viewport(), &move);
        return enter.isAccepted() && move.isAccepted();
    }
    void Drop(const QMimeData &files)
    {
        DragOver(files);
        QDropEvent drop(QPointF(Edit.viewport()->rect().center()), Qt::CopyAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(Edit.viewport(), &drop);
    }
};

QMimeData *FilesOf(const QStringList &files)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

// Four 62-byte GIFs of 5792 x 5792, dragged at once.
QStringList FourLargeGifs(const QTemporaryDir &folder)
{
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << WriteBytes(folder.filePath(QStringLiteral("screen%1.gif").arg(i)), MakeSparseGif({5792, 5792}, 1));
    return files;
}

} // namespace

// Run by the tests below, each time in a process of its own: "over" or "drop".
TEST(RichEditPictureDropChild, Step)
{
    const QString step = qEnvironmentVariable(StepVariable);
    if (step.isEmpty())
        GTEST_SKIP() << "run by RichEditPictureDrop.CostsWhatIsShown in a process of its own";
    QTemporaryDir folder;
    const std::unique_ptr<QMimeData> files(FilesOf(FourLargeGifs(folder)));
    TEditor editor;
    const TPeakMemory peak;
    ASSERT_TRUE(peak.Available());
    bool taken = true;
    if (step == QLatin1String("over"))
        taken = editor.DragOver(*files);
    else
        editor.Drop(*files);
    const QList<QTextImageFormat> images = Images(editor.Edit.Document());
    int widest = 0;
    for (const QTextImageFormat &image : images)
        widest = std::max(widest, TRtfTextDocument::Image(editor.Edit.Document(), image.name()).width());
    std::printf("PeakMB: %lld\nTaken: %d\nImages: %lld\nWidest: %d\n", static_cast<long long>(peak.GrowthMB()),
                taken ? 1 : 0, static_cast<long long>(images.size()), widest);
    std::fflush(stdout);
}

TEST(RichEditPictureDrop, CostsWhatIsShown)
{
    if (!TPeakMemory().Available())
        GTEST_SKIP() << "peak memory cannot be measured here (the kernel does not let a process reset its peak, or "
                        "a sanitizer holds freed memory back): memory bounds are NOT tested";
    // Passing over decodes nothing: the drag is taken on the pictures' shapes alone.
    const TChildTestRun over =
        RunChildTest(QStringLiteral("RichEditPictureDropChild.Step"), QString::fromLatin1(StepVariable), QStringLiteral("over"));
    ASSERT_TRUE(over.Finished && over.ExitCode == 0) << over.Output.toStdString();
    EXPECT_EQ(over.Value("Taken"), QByteArray("1")) << over.Output.toStdString();
    EXPECT_EQ(over.Value("Images"), QByteArray("0"));
    EXPECT_LT(over.Value("PeakMB").toLongLong(), 8) << over.Output.toStdString();
    // The drop decodes each at the width of a line (134 MB each, decoded whole).
    const TChildTestRun drop =
        RunChildTest(QStringLiteral("RichEditPictureDropChild.Step"), QString::fromLatin1(StepVariable), QStringLiteral("drop"));
    ASSERT_TRUE(drop.Finished && drop.ExitCode == 0) << drop.Output.toStdString();
    EXPECT_EQ(drop.Value("Images"), QByteArray("4")) << drop.Output.toStdString();
    EXPECT_LE(drop.Value("Widest").toInt(), WrapWidth) << drop.Output.toStdString();
    EXPECT_LT(drop.Value("PeakMB").toLongLong(), 48) << drop.Output.toStdString();
    std::printf("    drag-over %s MB, drop of four %s MB\n", over.Value("PeakMB").constData(),
                drop.Value("PeakMB").constData());
}

// What no budget takes is left out of the drop and named, with its size; the rest of the
// drop goes in. A file that is no picture makes the drag one the edit does not take.
TEST(RichEditPictureDrop, APictureLeftOutIsNamedWithItsReason)
{
    QTemporaryDir folder;
    const QString huge = WriteBytes(folder.filePath(QStringLiteral("huge.png")),
                                    TestLargePng({16384, 16384}, 8, 0xFFFF0000, 0xFF0000FF));
    const QString pages = WriteBytes(folder.filePath(QStringLiteral("pages.tif")), TwoPageTiff({6000, 6000}, {16, 16}));
    const QString small = WriteBytes(folder.filePath(QStringLiteral("small.png")), TestPng(8, 8, 0xFF00FF00));
    const QString text = WriteBytes(folder.filePath(QStringLiteral("notes.txt")), "no picture");
    TEditor editor;
    QSignalSpy refused(&editor.Edit, &TEasyOleRichEdit::PicturesRefused);
    const std::unique_ptr<QMimeData> withText(FilesOf({small, text}));
    EXPECT_FALSE(editor.DragOver(*withText));
    const std::unique_ptr<QMimeData> files(FilesOf({huge, small, pages}));
    ASSERT_TRUE(editor.DragOver(*files));
    editor.Drop(*files);
    EXPECT_EQ(Images(editor.Edit.Document()).size(), 1);
    ASSERT_EQ(refused.count(), 1);
    const QStringList texts = refused.first().first().toStringList();
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts[0].contains(huge) && texts[0].contains(QStringLiteral("16384"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(pages) && texts[1].contains(QStringLiteral("6000"))) << texts[1].toStdString();
}

} // namespace RichEditPictureDropTests
