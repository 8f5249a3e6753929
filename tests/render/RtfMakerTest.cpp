/*
 * Checks the makers that turn RTF text, RTF files and office documents into finished LED pages,
 * from loading through to the colours of the pixels. SetRtfText or LoadRtfFile lays the content
 * out and returns the page count, and the render calls then draw from what the maker holds. The
 * first constructor flag chooses a running line over pages, the second whether the trailing gap
 * and last page height are measured. The helpers supply files with a chosen modification time and
 * an office source with known pages, so that results can be compared exactly.
 */
#include "RtfTestText.h"
#include "rtf/uRtfMaker.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uSafeRtfMaker.h"
#include "uOfficePages.h"
#include "regions/uRtfInfo.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>

// Names of this file stay apart from those of the files it is compiled with.
namespace RtfMakerTests {

namespace {

const TColorFilterOptions FullColour = TColorFilterOptions::ForScreen(3, 0, 28);
const TColorFilterOptions SingleColour = TColorFilterOptions::ForScreen(1, 0, 28);

// Alpha is forced to opaque, so one colour stored with different alpha values counts once. A null
// picture gives an empty set.
QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours << (image.pixel(x, y) | 0xFF000000);
    return colours;
}

// Opening for writing empties an existing file, so a second call replaces the text under the same
// name.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the time explicitly, so the reload test does not depend on the clock or on how finely the
// file system keeps time. ReadWrite leaves the content in place. A failed ASSERT leaves only this
// function, and the calling test goes on.
void SetModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Office pages of a fixed count; page 2 is missing.
class TFakeOffice : public IOfficePages
{
public:
    // The size must be set before GetPage: pages are made at the size last given, and without one
    // they would be null.
    void SetPageSize(int width, int height) override { m_size = QSize(width, height); }
    // Only counts the calls and ignores the path, so a test can name a file that does not exist.
    void Open(const QString &, int) override { ++Opened; }
    int GetPageCount() const override { return 3; }
    QImage GetPage(int n) const override
    {
        // Pages count from 1. Page 2 lies within the count of 3 but comes back null, as a page
        // that could not be had.
        if (n < 1 || n > 3 || n == 2)
            return {};
        QImage page(m_size, QImage::Format_RGB32);
        page.fill(0xFF00FF00);
        return page;
    }
    int Opened = 0;

private:
    QSize m_size;
};

} // namespace

// The text is made yellow by changing the red entry in the RTF's colour table. Full colour keeps
// yellow in the document; the other two screens store blue in its place, and drawing turns that
// blue into the colour shown.
TEST(RtfMaker, YellowTextShowsAsTheScreenShowsIt)
{
    const QString yellow = RtfTestText::Lines({QStringLiteral("黄色")}, 0, 24)
                               .replace(QStringLiteral("\\red255\\green0\\blue0;"),
                                        QStringLiteral("\\red255\\green255\\blue0;"));
    // Shown: the screen's yellow, or on a single-colour screen the red its card lights.
    struct Case
    {
        TColorFilterOptions Options;
        QRgb Stored = 0;
        QRgb Shown = 0;
    };
    const Case cases[] = {{SingleColour, 0xFF0000FF, 0xFFFF0000},
                          {TColorFilterOptions::ForScreen(2, 0, 28), 0xFF0000FF, 0xFFFFFF00},
                          {FullColour, 0xFFFFFF00, 0xFFFFFF00}};
    for (const Case &c : cases) {
        RtfMaker maker(false, true);
        maker.SetFilterOptions(c.Options);
        ASSERT_EQ(maker.SetRtfText(yellow, 64, 0, 32), 1);
        QTextCursor cursor(&maker.Document());
        // charFormat describes the character before the cursor, so position 1 reads the first one.
        cursor.setPosition(1);
        EXPECT_EQ(cursor.charFormat().foreground().color().rgba(), c.Stored) << c.Options.ColorMode;
        const QSet<QRgb> colours = Colours(maker.RenderPage(1, 1, 0, true));
        EXPECT_TRUE(colours.contains(c.Shown)) << c.Options.ColorMode;
        // The exact set also rules out blended edge pixels and any stored blue that drawing failed
        // to replace.
        EXPECT_EQ(colours, QSet<QRgb>({0xFF000000, c.Shown})) << c.Options.ColorMode;
    }
}

// Name and modification time decide whether a file is read again, not its content. Each step
// changes one thing: the content alone, then the time, then the text held by the maker.
TEST(RtfMaker, AFileIsReadAgainOnlyWhenItChanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("item.rtf"));
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
    ASSERT_TRUE(WriteFile(path, RtfTestText::Lines({QStringLiteral("first")}).toLatin1()));
    SetModified(path, stamp);
    RtfMaker maker(false, true);
    maker.LoadRtfFile(path, 64, 32, 0, -1, nullptr);
    EXPECT_EQ(maker.PlainText(), QStringLiteral("first"));

    ASSERT_TRUE(WriteFile(path, RtfTestText::Lines({QStringLiteral("second")}).toLatin1()));
    // Rewriting the file gave it a new time; putting the old one back leaves the content as the
    // only difference.
    SetModified(path, stamp);
    maker.LoadRtfFile(path, 64, 32, 0, -1, nullptr);
    EXPECT_EQ(maker.PlainText(), QStringLiteral("first")) << "same name and time: the loaded text is kept";

    SetModified(path, stamp.addSecs(10));
    maker.LoadRtfFile(path, 64, 32, 0, -1, nullptr);
    EXPECT_EQ(maker.PlainText(), QStringLiteral("second")) << "a new time reloads";

    // Note the argument order: SetRtfText takes the height last, LoadRtfFile right after the
    // width.
    maker.SetRtfText(RtfTestText::Lines({QStringLiteral("text")}), 64, 0, 32);
    maker.LoadRtfFile(path, 64, 32, 0, -1, nullptr);
    EXPECT_EQ(maker.PlainText(), QStringLiteral("second")) << "text set in between forces the reload";

    // A file that cannot be read keeps what the maker holds.
    maker.LoadRtfFile(folder.filePath(QStringLiteral("missing.rtf")), 64, 32, 0, -1, nullptr);
    EXPECT_EQ(maker.PlainText(), QStringLiteral("second"));
}

// Two lines of exactly 300 twips are 20 pixels each at 96 DPI, so a page 64 high ends with 40
// used. With the extras off, both values stay 0.
TEST(RtfMaker, ExtrasAreMeasuredOnlyWhenAskedFor)
{
    const QString text = RtfTestText::Lines({QStringLiteral("short"), QStringLiteral("two")}, 1, 24, 300);
    struct Case
    {
        bool SingleLine, Extras;
        int Gap, LastHeight;
    };
    const Case cases[] = {{false, true, 0, 40}, {false, false, 0, 0}, {true, false, 0, 0}};
    for (const Case &c : cases) {
        RtfMaker maker(c.SingleLine, c.Extras);
        maker.SetRtfText(text, 200, 0, 64);
        EXPECT_EQ(maker.TrailingGap(), c.Gap) << c.SingleLine << c.Extras;
        EXPECT_EQ(maker.LastPageHeight(), c.LastHeight) << c.SingleLine << c.Extras;
    }
    RtfMaker line(true, true);
    line.SetRtfText(RtfTestText::Lines({QStringLiteral("short")}), 200, 0, 32);
    EXPECT_EQ(line.PageCount(), 1);
    EXPECT_GT(line.TrailingGap(), 0);
    EXPECT_LT(line.TrailingGap(), 200);
    EXPECT_EQ(line.LastPageHeight(), 0);
}

TEST(RtfMaker, EmptyTextGivesNoPages)
{
    // Both modes are asked for both kinds of pages, so a render call that does not match the
    // maker's mode must cope with empty text too.
    for (const bool single : {false, true}) {
        RtfMaker maker(single, true);
        EXPECT_EQ(maker.SetRtfText(RtfTestText::Document(QString()), 64, 0, 32), 0);
        EXPECT_TRUE(maker.IsEmpty());
        EXPECT_TRUE(maker.RenderPages(1, 0).empty());
        EXPECT_TRUE(maker.RenderLinePages(1).empty());
        EXPECT_TRUE(maker.RenderLinePage(1, 1, true).isNull());
    }
    RtfMaker blanks(true, true);
    blanks.SetRtfText(RtfTestText::Lines({QStringLiteral("   ")}), 64, 0, 32);
    EXPECT_TRUE(blanks.IsEmpty()) << "blanks alone are nothing to show";
}

// The path leads nowhere, so the three pages can only come from the office object. They are made
// at 48 x 16, and the last page height is the full 16.
TEST(RtfMaker, OfficePagesAndTextSetAfterThem)
{
    TFakeOffice office;
    RtfMaker maker(false, true);
    EXPECT_EQ(maker.LoadRtfFile(QStringLiteral("/nonexistent/sheet.xlsx"), 48, 16, 0, -1, &office), 3);
    EXPECT_EQ(office.Opened, 1);
    EXPECT_EQ(maker.LastPageHeight(), 16);
    const std::vector<TLedBitmap> pages = maker.RenderPages(1, 0);
    // The missing page keeps its place in the list, so page 3 stays at index 2.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), QSize(48, 16));
    EXPECT_EQ(pages[0].pixel(3, 3), 0xFF00FF00);
    EXPECT_TRUE(pages[1].isNull()) << "a missing office page stays a gap";
    // Text set afterwards is laid out itself; the office document is forgotten.
    EXPECT_EQ(maker.SetRtfText(RtfTestText::Lines({QStringLiteral("x")}, 1, 24, 300), 48, 0, 16), 1);
    // Green is the fill of the office pages and red the colour of the test text, so the colours
    // tell which source was drawn.
    const QSet<QRgb> colours = Colours(maker.RenderPage(1, 0, 0, true));
    EXPECT_FALSE(colours.contains(0xFF00FF00));
    EXPECT_TRUE(colours.contains(0xFFFF0000));
}

TEST(RtfMaker, LedTextHasNoBlendedPixels)
{
    RtfMaker maker(true, true);
    maker.SetFilterOptions(FullColour);
    maker.SetRtfText(RtfTestText::Lines({QStringLiteral("中文 Latin 123")}, 0, 32), 96, 0, 32);
    for (const TLedBitmap &page : maker.RenderLinePages(1)) {
        const QSet<QRgb> colours = Colours(page);
        // At most two, not exactly two, since a page may come out all black.
        EXPECT_LE(colours.size(), 2);
        for (const QRgb c : colours)
            EXPECT_TRUE(c == 0xFF000000 || c == 0xFFFF0000) << std::hex << c;
    }
}

// The same text is built on this thread and on a worker, each with a maker of its own, and the
// results must match pixel for pixel.
TEST(RtfMaker, CardBuildsMakeTheSamePagesOnAWorkerThreadAndGetTheirErrorsThere)
{
    const QString text = RtfTestText::Lines({QStringLiteral("线程中的中文和 Latin 文字")}, 0, 24);
    SafeRtfMaker here(true, true, FullColour);
    here.SetRtfText(text, 64, 0, 32);
    const std::vector<TLedBitmap> expected = here.RenderLinePages(vaCenter);
    // More than one page is needed for the comparison to cover the cuts between pages as well.
    ASSERT_GT(expected.size(), 1u);

    std::vector<TLedBitmap> pages;
    QString error;
    int gap = -1;
    // The worker writes pages, gap and error without a lock; this thread reads them only after
    // wait has returned.
    QThread *worker = QThread::create([&] {
        SafeRtfMaker maker(true, true, FullColour);
        maker.SetRtfText(text, 64, 0, 32);
        pages = maker.RenderLinePages(vaCenter);
        gap = maker.GetTrailingGap();
        // 7 is no valid alignment. The exception is caught inside the worker, because one that
        // left the thread function would end the program; only its text is passed out.
        try {
            maker.RenderLinePages(7);
        } catch (const TTextException &e) {
            error = e.Text();
        }
    });
    worker->start();
    ASSERT_TRUE(worker->wait(30000));
    // A QThread may be deleted only once it has finished, so this comes after the wait.
    delete worker;
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], expected[i]) << i;
    EXPECT_EQ(gap, here.GetTrailingGap());
    EXPECT_EQ(error, QStringLiteral("TextVerticalAlignment不存在的值。"));
}

} // namespace RtfMakerTests
