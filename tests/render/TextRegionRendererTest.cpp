/*
 * Compares the frames of a running text and the pages of a text region with pictures worked out
 * another way. The stream tests give TTextStreamFrames screens whose pixels number the text
 * columns, and hold its frames against a loop that paints them in turn. The region tests set RTF
 * on a region and read back pages, trailing gap and frames through its renderer. Page and frame
 * numbers start at 1, while the vectors beside them start at 0. The last test needs the region
 * drawn before the edit, or nothing kept from the old text could show.
 */
#include "RtfTestText.h"
#include "rtf/uTextRegionRenderer.h"
#include "rtf/uTextStreamFrames.h"
#include "uColorFilter.h"
#include "regions/uTextRegionInfo.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <numeric>

namespace {

// Screens whose column c of screen s shows the text column s x W + c as a colour, so a
// frame tells which text columns it holds.
std::vector<TLedBitmap> NumberedScreens(int screens, int width, int gap)
{
    std::vector<TLedBitmap> out;
    for (int s = 0; s < screens; ++s) {
        TLedBitmap screen(width, 2);
        screen.fill(0xFF000000);
        // Colours start at 1, so column 0 differs from the black filling, and the last gap columns
        // of the last screen stay black. Two screens of 10 with gap 3 carry the colours 1 to 17.
        for (int c = 0; c < width; ++c)
            if (s + 1 < screens || c < width - gap)
                for (int y = 0; y < 2; ++y)
                    screen.setPixel(c, y, 0xFF000000 | static_cast<QRgb>(s * width + c + 1));
        out.push_back(screen);
    }
    return out;
}

// The frames as the leftward join builds them step by step: the last screen trimmed by the
// gap, then the text drawn again after it, frame after frame, until a screen ends exactly
// where a frame ends.
std::vector<QImage> JoinedFramesStepByStep(const std::vector<TLedBitmap> &screens, int gap)
{
    const int w = screens[0].width(), h = screens[0].height();
    std::vector<QImage> frames(screens.begin(), screens.end());
    // The source screens are held apart from the frames, because the last frame is painted over
    // while its own text is still needed as a source.
    std::vector<QImage> scratch(screens.begin(), screens.end());
    scratch.back() = scratch.back().copy(0, 0, w - gap, h);
    // x is the next free column of the target frame, j the source screen and s its first column
    // not yet drawn. One screen of 10 with gap 4 starts at x = 6 and closes after 3 frames.
    int x = w - gap, j = 0, s = 0;
    QImage *target = &frames.back();
    for (;;) {
        {
            // The painter ends with this block, before push_back below can move the image it
            // paints on.
            QPainter p(target);
            p.drawImage(QPoint(x, 0), scratch[static_cast<size_t>(j)], QRect(s, 0, scratch[static_cast<size_t>(j)].width() - s, h));
        }
        const int pageWidth = scratch[static_cast<size_t>(j)].width();
        // r is the source column that would fall just past the frame's right edge. Within the
        // screen, the next frame goes on from there; at or past its end, the screen is used up and
        // the next one starts at column 0.
        int r = w + s - x;
        if (r >= pageWidth) {
            j = (j + 1) % static_cast<int>(scratch.size());
            r = 0;
        }
        // x counts the whole rest of the screen, even the part cut off at the edge, so x > w means
        // text is left over for a new frame and x == w closes the loop.
        x += pageWidth - s;
        if (x == w)
            break;
        s = r;
        if (x > w) {
            QImage next(w, h, QImage::Format_ARGB32);
            next.fill(0xFF000000);
            frames.push_back(next);
            // Taken again because push_back may have moved the frames.
            target = &frames.back();
            x = 0;
        }
    }
    return frames;
}

// A region of Width x Height on a board of that size.
struct TSizedRegion : TTextRegionInfo
{
    // Height comes before width, so TSizedRegion(32, 96) is 96 columns wide and 32 rows high.
    TSizedRegion(int height, int width) : TTextRegionInfo(height, width)
    {
        BaseInfo().SetWidth(width);
        BaseInfo().SetHeight(height);
    }
};

TTextRegionInfo &WithText(TTextRegionInfo &region, const QString &text)
{
    region.SetRtf(RtfTestText::Lines({text}, 1, 24));
    return region;
}

TTextRegionRenderer &RendererOf(TTextRegionInfo &region)
{
    // The region must hold a TTextRegionRenderer; for a renderer of another type the cast gives
    // null.
    return *dynamic_cast<TTextRegionRenderer *>(region.Renderer());
}

} // namespace

TEST(TextStreamFrames, TheJoinedLoopIsTheStepByStepLoopCutOnDemand)
{
    struct Case
    {
        int Screens, Width, Gap;
    };
    const Case cases[] = {{1, 10, 4}, {2, 10, 3}, {3, 8, 4}, {2, 12, 6}, {1, 7, 1}, {4, 16, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screens << " screens of " << c.Width << ", gap " << c.Gap);
        const std::vector<TLedBitmap> screens = NumberedScreens(c.Screens, c.Width, c.Gap);
        const std::vector<QImage> expected = JoinedFramesStepByStep(screens, c.Gap);
        const TTextStreamFrames frames(screens, c.Gap, true);
        const int length = c.Screens * c.Width - c.Gap;
        // The loop closes when whole frames and whole passes of the text end together. Three
        // screens of 8 with gap 4 hold 20 columns, and gcd(8, 4) = 4 gives 5 frames: 5 x 8 = 40
        // columns, two passes. gcd(W, gap) serves for gcd(W, length), since length is a multiple
        // of W less the gap.
        EXPECT_EQ(frames.FrameCount(), length / std::gcd(c.Width, c.Gap));
        // Stops the test on a difference, because the loop below indexes expected by the frame
        // number.
        ASSERT_EQ(frames.FrameCount(), static_cast<int>(expected.size()));
        // QImage compares formats too, so both sides are brought to RGB32 and just the colours
        // decide.
        for (int i = 1; i <= frames.FrameCount(); ++i)
            ASSERT_EQ(frames.Frame(i).convertToFormat(QImage::Format_RGB32),
                      expected[static_cast<size_t>(i - 1)].convertToFormat(QImage::Format_RGB32))
                << "frame " << i;
        EXPECT_TRUE(frames.Frame(0).isNull());
        EXPECT_TRUE(frames.Frame(frames.FrameCount() + 1).isNull());
    }
}

TEST(TextStreamFrames, WithoutTheStreamTheFramesAreTheScreens)
{
    const std::vector<TLedBitmap> screens = NumberedScreens(3, 10, 4);
    // Either condition alone switches the joining off: a gap without the stream, or the stream
    // without a gap to fill.
    for (const auto &[gap, stream] : {std::pair{4, false}, std::pair{0, true}}) {
        const TTextStreamFrames frames(screens, gap, stream);
        ASSERT_EQ(frames.FrameCount(), 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(frames.Frame(i), screens[static_cast<size_t>(i - 1)]);
    }
    // A one-pixel gap on a wide board: a thousand frames, none of them kept.
    const TTextStreamFrames wide(NumberedScreens(1, 1024, 1), 1, true);
    EXPECT_EQ(wide.FrameCount(), 1023);
    // Each frame starts 1024 columns further on in a text of 1023, so its start moves by one
    // column. Frame 1023 therefore starts at column 1022, counted from 0, whose colour is 1023.
    EXPECT_EQ(wide.Frame(1023).pixel(0, 0), 0xFF000000 | 1023u);
}

TEST(TextRegionRenderer, ANewRegionShowsTheBackgroundOnOnePage)
{
    TSizedRegion region(32, 96);
    EXPECT_EQ(region.PageCount(), 1);
    EXPECT_EQ(region.DisplayInfo().GetModeIndex(), 3);
    EXPECT_TRUE(region.ContinuousLeft());
    EXPECT_EQ(region.RtfInfo().VertAlignment(), vaCenter);
    const QImage &content = region.ContentBitmap();
    // The alpha bits are forced on, so that the colour alone is compared.
    for (int y = 0; y < content.height(); ++y)
        for (int x = 0; x < content.width(); ++x)
            ASSERT_EQ(content.pixel(x, y) | 0xFF000000, TRegionInfo::LedBackground);
    EXPECT_TRUE(region.IsTextEmpty());
}

TEST(TextRegionRenderer, PagesAreTheScreensOfTheLine)
{
    TSizedRegion region(32, 48);
    WithText(region, QStringLiteral("A long running text 中文 that needs screens"));
    const int pages = region.PageCount();
    // More than two pages make page 2 a middle page, with text on both sides of it.
    EXPECT_GT(pages, 2);
    EXPECT_EQ(pages, RendererOf(region).Maker().PageCount());
    EXPECT_EQ(region.CurrentPage(), 1);
    EXPECT_FALSE(region.IsTextEmpty());
    const QImage first = region.ContentBitmap();
    // Page numbers outside 1 to PageCount are ignored, not clamped: a clamp would turn pages + 1
    // into the last page and fail the check for page 1.
    region.SetCurrentPage(0);
    region.SetCurrentPage(pages + 1);
    EXPECT_EQ(region.CurrentPage(), 1);
    EXPECT_EQ(region.ContentBitmap(), first);
    region.SetCurrentPage(2);
    EXPECT_EQ(region.CurrentPage(), 2);
    EXPECT_NE(region.ContentBitmap(), first);
}

TEST(TextRegionRenderer, AShortTextRunsAroundAsOneStream)
{
    TSizedRegion region(32, 96);
    WithText(region, QStringLiteral("Hi 你好"));
    ASSERT_EQ(region.PageCount(), 1);
    TTextRegionRenderer &renderer = RendererOf(region);
    const int gap = renderer.Maker().TrailingGap();
    // Without a gap there would be nothing to join, and the checks below would compare no columns.
    ASSERT_GT(gap, 0);
    const TTextStreamFrames &frames = renderer.Frames();
    // One screen holds 96 - gap text columns. A gap of 40, for example, would give 56 / 8 = 7
    // frames.
    EXPECT_EQ(frames.FrameCount(), (96 - gap) / std::gcd(96, gap));
    // The first frame is filled to its right edge with the text's beginning again.
    const QImage frame = frames.Frame(1);
    const QImage page = region.ContentBitmap();
    // Column 96 - gap of the frame shows column 0 of the page. This holds up to a gap of 48; a
    // wider one would let the text start a second time within the frame, which the page does not
    // show.
    for (int x = 96 - gap; x < 96; ++x)
        for (int y = 0; y < 32; ++y)
            ASSERT_EQ(frame.pixel(x, y) | 0xFF000000, page.pixel(x - (96 - gap), y) | 0xFF000000) << x << "," << y;
    // Frames come round again after the last.
    for (int i = 0; i < frames.FrameCount(); ++i)
        region.GetNextFrame();
    // The loop above took FrameCount frames, so this call is the first of the second round.
    EXPECT_EQ(region.GetNextFrame(), frames.Frame(1));

    // With the stream off the gap is no longer filled, and the single page is the single frame.
    region.SetContinuousLeft(false);
    region.UpdateContent();
    EXPECT_EQ(region.PageCount(), 1);
    EXPECT_EQ(RendererOf(region).Maker().PageCount(), 1);
    EXPECT_FALSE(region.PlainText().isEmpty());
    EXPECT_EQ(RendererOf(region).Frames().FrameCount(), 1);
}

TEST(TextRegionRenderer, BlanksAreNoContent)
{
    TSizedRegion region(32, 96);
    WithText(region, QStringLiteral("    "));
    EXPECT_TRUE(region.IsTextEmpty());
}

// A region keeps what it worked out from one text to the next (the line's width, the
// screen it draws on); after each edit it must draw, page for page, what a region that
// never held the text before draws: the same pages, gap and pixels.
TEST(TextRegionRenderer, AnEditedTextDrawsAsAFreshOne)
{
    const auto paragraphs = [](const QStringList &texts) { return RtfTestText::Lines(texts, 1, 24); };
    // Puts the body in one paragraph, so an edit stays within a line. Braces in a body confine a
    // format change to the words inside them, as an RTF group restores the earlier format at its
    // end.
    const auto runs = [](const QString &body) {
        return RtfTestText::Document(QStringLiteral("\\pard\\plain\\f1\\fs24\\cf1 ") + body + QStringLiteral("\\par "),
                                     QStringLiteral("\\red255\\green0\\blue0;\\red0\\green255\\blue0;"));
    };
    const QString line = QStringLiteral("Running text 欢迎光临 that takes a few screens");
    struct Case
    {
        const char *Name;
        QString Before, After;
        // Zero leaves the change of page count unchecked; it does not demand that the count stay
        // the same.
        int PagesMoveBy; // the edit's change of the page count, where it is the point
    };
    const Case cases[] = {
        {"typing in the middle paragraph",
         paragraphs({QStringLiteral("第一段 first"), QStringLiteral("the middle one"), QStringLiteral("last")}),
         paragraphs({QStringLiteral("第一段 first"), QStringLiteral("the midxdle one"), QStringLiteral("last")}), 0},
        {"deleting a paragraph break", paragraphs({QStringLiteral("one line"), QStringLiteral(" joined to the next")}),
         paragraphs({QStringLiteral("one line joined to the next")}), 0},
        {"typing in the middle of one line", runs(line), runs(QStringLiteral("Running text 欢迎x光临 that takes a few screens")),
         0},
        {"changing the format of a word", runs(line),
         runs(QStringLiteral("Running {\\b\\cf2\\fs36 text} 欢迎光临 that takes a few screens")), 0},
        {"pushing the text onto the next screen", runs(QStringLiteral("Short")),
         runs(QStringLiteral("Short and then some more")), 1},
        {"taking a screen away", runs(QStringLiteral("Short and then some more")), runs(QStringLiteral("Short")), -1},
    };
    const auto pagesOf = [](TTextRegionInfo &region) {
        std::vector<QImage> pages;
        for (int page = 1; page <= region.PageCount(); ++page) {
            region.SetCurrentPage(page);
            // A deep copy, so the stored page shares no pixels with the bitmap the region draws
            // its next page on.
            pages.push_back(region.ContentBitmap().copy());
        }
        // Leaves the region on its first page, whatever its page count.
        region.SetCurrentPage(1);
        return pages;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TSizedRegion edited(32, 96);
        edited.SetRtf(c.Before);
        const int pagesBefore = edited.PageCount();
        pagesOf(edited); // every screen drawn once before the edit
        edited.SetRtf(c.After);
        TSizedRegion fresh(32, 96);
        fresh.SetRtf(c.After);
        if (c.PagesMoveBy != 0) {
            // Shows that the case does cross a screen boundary; the next check then ties the
            // edited region to the same count.
            EXPECT_EQ(fresh.PageCount(), pagesBefore + c.PagesMoveBy);
        }
        // Must hold before the pages are compared, since the loop indexes both lists by the size
        // of one.
        ASSERT_EQ(edited.PageCount(), fresh.PageCount());
        EXPECT_EQ(RendererOf(edited).Maker().TrailingGap(), RendererOf(fresh).Maker().TrailingGap());
        const std::vector<QImage> editedPages = pagesOf(edited);
        const std::vector<QImage> freshPages = pagesOf(fresh);
        for (size_t i = 0; i < freshPages.size(); ++i)
            EXPECT_EQ(editedPages[i], freshPages[i]) << "page " << i + 1;
        EXPECT_EQ(RendererOf(edited).Frames().FrameCount(), RendererOf(fresh).Frames().FrameCount());
    }
}
