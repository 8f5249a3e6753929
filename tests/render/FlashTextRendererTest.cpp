/*
 * Checks the pictures a flash-text region hands out: the effect frames it cycles through, the
 * still text it falls back to, and where that text sits. The expected frames come straight from
 * EffectsManager, which is asked for a frame by number, while the region keeps its own position
 * between calls to GetNextFrame. Text is recognised by its pure red pixels.
 */
#include "EffectFixtures.h"

#include "effects/uEffectsManager.h"
#include "effects/uFlashTextRenderer.h"

#include <gtest/gtest.h>

namespace {

int RedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == 0xFFFF0000u;
    return n;
}

} // namespace

TEST(FlashTextRegion, PreviewCyclesThroughTheEffectFrames)
{
    auto region = FlashRegion(QStringLiteral("AB"));
    region->DisplayInfo().SetStyle(static_cast<int>(DynamicTextEffectType::Domino));
    std::vector<TLedBitmap> expected;
    // Frame numbers start at 1 and the vector at 0, hence the f - 1 below.
    for (int f = 1; f <= 15; ++f) {
        int count = 0;
        expected.push_back(EffectsManager::Instance().GetTextEffectFrame(*region, f, count));
        EXPECT_EQ(count, 15);
    }
    // The second round shows the wrap: the call after frame 15 must give frame 1 again.
    for (int round = 0; round < 2; ++round)
        for (int f = 1; f <= 15; ++f)
            EXPECT_EQ(region->GetNextFrame(), expected[static_cast<std::size_t>(f - 1)]) << round << " " << f;
    // If the frames were all alike, the loop above would pass without proving any order.
    EXPECT_NE(expected[0], expected[3]);
    // a new preview run starts from frame 1
    region->GetNextFrame();
    // The call above has used up frame 1, so without a reset the next call would go on with frame
    // 2.
    region->SetPreviewing(true);
    EXPECT_EQ(region->GetNextFrame(), expected[0]);
    region->SetPreviewing(false);
}

TEST(FlashTextRegion, StylesWithoutAnEffectPreviewTheStillText)
{
    auto region = FlashRegion(QStringLiteral("AB"));
    region->DisplayInfo().SetStyle(static_cast<int>(DynamicTextEffectType::Magnet));
    const TLedBitmap still = region->GetNextFrame();
    ASSERT_EQ(still.size(), QSize(64, 16));
    EXPECT_GT(RedPixels(still), 0);
    EXPECT_EQ(region->GetNextFrame(), still);
    // the editor's picture of the region shows the same still text
    region->RefreshImage();
    EXPECT_EQ(region->ContentBitmap().copy(0, 0, 64, 16), still);

    // an effect without frames (flash bulb of an empty text) shows the still picture too
    auto empty = FlashRegion(QString());
    empty->DisplayInfo().SetStyle(static_cast<int>(DynamicTextEffectType::FlashBulb));
    const TLedBitmap blank = empty->GetNextFrame();
    ASSERT_EQ(blank.size(), QSize(64, 16));
    EXPECT_EQ(RedPixels(blank), 0);
}

TEST(FlashTextRegion, StillTextIsCentredInsideTheBorder)
{
    auto region = FlashRegion(QStringLiteral("I"), 64, 32);
    const QImage &content = region->ContentBitmap();
    ASSERT_EQ(content.size(), QSize(64, 32));
    // The bounds start inside out, so the first red pixel sets all four. With no red pixel right
    // stays -1 and the assertion below stops the test.
    int left = 64, right = -1, top = 32, bottom = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if (content.pixel(x, y) == 0xFFFF0000u) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // A span centred in columns 0 to 63 has ends that add up to 63, such as 30 and 33. A sum off
    // by 4 means a centre off by 2 pixels; the rows may be off by 4.
    EXPECT_LE(std::abs((left + right) - 63), 4) << left << ".." << right;
    EXPECT_LE(std::abs((top + bottom) - 31), 8) << top << ".." << bottom;
}
