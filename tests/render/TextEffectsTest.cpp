/*
 * Checks the text effects from both sides: the data built for the card by MakeBinary, read through
 * Elements, Loci and ElementImages, and the frames drawn for the preview by GetFrameBitmap. Block
 * glyphs of known size make positions, paths and pictures computable by hand. ElementImages holds
 * the card's whole picture list after MakeBinary, but one picture per character after a frame was
 * drawn, so FrameOf draws on a new effect and leaves the card data of the one under test alone. A
 * path begins at frame 2: record j, counted from 0, leads to frame j + 2, while the start image
 * belongs to frame 1.
 */
#include "EffectFixtures.h"

#include "effects/text/uExcursionEffect.h"
#include "effects/text/uFlashBulbEffect.h"
#include "effects/text/uRollOverEffect.h"
#include "effects/text/uWaltzEffect.h"
#include "effects/uDynamicImageMaker.h"
#include "effects/uEffectError.h"
#include "uColorFilter.h"
#include "led/uFlashBorderPatterns.h"

#include <gtest/gtest.h>

// Names of this file stay apart from those of the files it is compiled with.
namespace TextEffectsTests {

namespace {

// What the preview yields for one frame. Rects and Images are indexed by character, not by the
// picture numbers that the card's paths use.
struct TFrame
{
    TLedBitmap Picture;
    std::vector<TLedRect> Rects;
    std::vector<TLedBitmap> Images;
    int Count = 0;
};

// Frame F of a fresh effect of the same class as Effect, as the preview asks for it.
TFrame FrameOf(const DynamicTextEffectBase &like, const TFlashTextRegionInfo &region,
               const IEffectGlyphSource &glyphs, int f)
{
    // The effect is looked up by class name, so the one passed in serves only to name the class.
    // GetFrameBitmap has to run first: the rectangles and images read after it are those of the
    // frame it drew, and it also writes the frame count.
    const auto effect = TDynamicEffectRegistry::Instance().CreateText(like.ClassName(), region, glyphs);
    TFrame frame;
    frame.Picture = effect->GetFrameBitmap(f, frame.Count);
    frame.Rects = effect->ElementRects();
    frame.Images = effect->ElementImages();
    return frame;
}

// One string per element, in element order. A number is a zero-based index into the card's
// ElementImages, a pair in brackets is the shift in pixels made with that step, k keeps what is
// shown and h hides the element.
QStringList Paths(const DynamicEffect &effect)
{
    QStringList paths;
    for (const auto &path : effect.Loci())
        paths << PathText(path);
    return paths;
}

// The picture each element shows in frame 1, as a zero-based index into ElementImages; 0xFFFF
// stands for an element that begins hidden.
std::vector<int> StartImages(const DynamicEffect &effect)
{
    std::vector<int> icons;
    for (const ELEMENTPARADCB &e : effect.Elements())
        icons.push_back(e.IconIndex);
    return icons;
}

// Compares the whole ARGB value, so a half-transparent or blended pixel does not count. An image
// without pixels gives false, so a test for absence says something only if the image is known to
// have a size.
bool HasColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

// Alpha is part of the value: only fully opaque red matches.
constexpr QRgb Red = 0xFFFF0000u;

} // namespace

TEST(TextEffectBase, CharactersSitSideBySideCentredInTheTextArea)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"));
    auto effect = TextEffect("HeartBeatEffect", *region, glyphs);
    // The frame is 64 x 16, "A" is 8 wide and "B" 9, both 12 high: (64 - 17) / 2 = 23 and (16 -
    // 12) / 2 = 2, with the half pixel dropped. "B" then starts at 23 + 8 = 31.
    EXPECT_EQ(effect->GetTextOrigin(), QPoint(23, 2));
    effect->MakeBinary();
    ASSERT_EQ(effect->Elements().size(), 2u);
    EXPECT_EQ(effect->Elements()[0].SignedStartX(), 23);
    EXPECT_EQ(effect->Elements()[1].SignedStartX(), 31);
    EXPECT_EQ(effect->Elements()[1].SignedStartY(), 2);

    // a text wider than the area starts left of it, stored as 16-bit two's complement
    auto wide = FlashRegion(QStringLiteral("ABABABAB"), 40, 16);
    // Four times "AB" is 4 * 17 = 68 pixels wide, so the start is (40 - 68) / 2 = -14, stored as
    // 65536 - 14 = 0xFFF2.
    auto wideEffect = TextEffect("DominoEffect", *wide, glyphs);
    wideEffect->MakeBinary();
    EXPECT_EQ(wideEffect->Elements()[0].SignedStartX(), (40 - 68) / 2);
    EXPECT_EQ(wideEffect->Elements()[0].StartX, 0xFFF2);
    const TFrame first = FrameOf(*wideEffect, *wide, glyphs, 1);
    EXPECT_EQ(first.Picture.size(), QSize(40, 16));
    EXPECT_EQ(first.Rects[0].X, -14); // cut off at the left of the frame

    // a 2-pixel border leaves a 60 x 12 text area, measured from its corner
    int index = 0;
    // The pattern is searched by its thickness instead of being named by a fixed index, so the
    // order of the table does not matter here; the search needs a pattern 2 pixels thick to end.
    while (FlashBorderPatterns::ThicknessOf(index) != 2)
        ++index;
    region->GetFlashBorder().SetStyle(1);
    region->GetFlashBorder().SetStyleIndex(index);
    region->GetFlashBorder().SetEnabled(true);
    auto bordered = TextEffect("HeartBeatEffect", *region, glyphs);
    EXPECT_EQ(bordered->GetTextArea(), TLedRect::Create(2, 2, 60, 12));
    // Centred again within the smaller area: (60 - 17) / 2 = 21 and (12 - 12) / 2 = 0. The
    // border's own 2 pixels are not added, and the frame picture below is likewise only as large
    // as the text area.
    EXPECT_EQ(bordered->GetTextOrigin(), QPoint(21, 0));
    EXPECT_EQ(FrameOf(*bordered, *region, glyphs, 1).Picture.size(), QSize(60, 12));
}

TEST(TextEffectBase, FrameCountsFollowTheCharacterCount)
{
    TBlockGlyphs glyphs;
    const struct
    {
        const char *name;
        // For n characters the rows follow 2, 20, 10, 4n, 6n, 4 + n, 19 + n and 11 + 2n. Only the
        // effects that play their characters strictly in turn have no frames at all for an empty
        // text.
        int frames[4]; // for 0, 1, 2 and 3 characters
    } cases[] = {{"HeartBeatEffect", {2, 2, 2, 2}},
                 {"WaltzEffect", {20, 20, 20, 20}},
                 {"ExcursionEffect", {10, 10, 10, 10}},
                 {"RadioWaveEffect", {0, 4, 8, 12}},
                 {"FlashBulbEffect", {0, 6, 12, 18}},
                 {"SpringEffect", {4, 5, 6, 7}},
                 {"RollOverEffect", {19, 20, 21, 22}},
                 {"DominoEffect", {11, 13, 15, 17}}};
    const QString texts[] = {QString(), QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("A中B")};
    for (const auto &c : cases)
        for (int n = 0; n < 4; ++n) {
            auto region = FlashRegion(texts[n]);
            auto effect = TextEffect(c.name, *region, glyphs);
            EXPECT_EQ(effect->FrameCount(), c.frames[n]) << c.name << " with " << n << " characters";
            // Starting from -1 shows that the count is written even when the frame asked for lies
            // past the end and a null picture comes back.
            int count = -1;
            EXPECT_TRUE(effect->GetFrameBitmap(c.frames[n] + 1, count).isNull());
            EXPECT_EQ(count, c.frames[n]);
            // With 0 frames there is no last frame to draw; the call above has already asked for
            // frame 1 and expected null.
            if (c.frames[n] > 0) {
                EXPECT_FALSE(effect->GetFrameBitmap(c.frames[n], count).isNull()) << c.name;
            }
            effect->MakeBinary();
            EXPECT_EQ(effect->Elements().size(), static_cast<std::size_t>(n));
        }
}

TEST(TextEffectBase, CharactersAreCodePoints)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("😀A"));
    EXPECT_EQ(DynamicTextEffectBase::SplitCharacters(region->Text()),
              (QStringList{QStringLiteral("😀"), QStringLiteral("A")}));
    auto effect = TextEffect("SpringEffect", *region, glyphs);
    // The emoji takes two UTF-16 units, so counting units would give 3 + 4 = 7 frames instead of
    // 6.
    EXPECT_EQ(effect->FrameCount(), 2 + 4);
    effect->MakeBinary();
    ASSERT_EQ(effect->Elements().size(), 2u);
    EXPECT_EQ(effect->ElementImages()[0].width(), 6); // one glyph for the whole character
    // a lone surrogate stays a character of its own rather than vanishing
    EXPECT_EQ(DynamicTextEffectBase::SplitCharacters(QString(QChar(0xD83D)) + QStringLiteral("A")).size(), 2);
}

TEST(TextEffectBase, EmptyTextAndAreaWithoutRoom)
{
    TBlockGlyphs glyphs;
    auto empty = FlashRegion(QString());
    auto domino = TextEffect("DominoEffect", *empty, glyphs);
    EXPECT_TRUE(domino->GetBitmap().isNull());
    const TFrame frame = FrameOf(*domino, *empty, glyphs, 1);
    // The size is asserted first because HasColor would also find no red in a null picture. An
    // empty text still has frames here, 11 of them for this effect, and they are blank but of full
    // size.
    ASSERT_EQ(frame.Picture.size(), QSize(64, 16));
    EXPECT_FALSE(HasColor(frame.Picture, Red));
    domino->MakeBinary();
    EXPECT_TRUE(domino->Elements().empty());

    // A border of 2 pixels on each side uses up all 4 pixels both ways, leaving a text area of 0 x
    // 0.
    auto region = FlashRegion(QStringLiteral("AB"), 4, 4);
    int index = 0;
    while (FlashBorderPatterns::ThicknessOf(index) != 2)
        ++index;
    region->GetFlashBorder().SetStyle(1);
    region->GetFlashBorder().SetStyleIndex(index);
    region->GetFlashBorder().SetEnabled(true);
    for (const char *name : TextEffectClasses) {
        auto effect = TextEffect(name, *region, glyphs);
        int count = 0;
        EXPECT_TRUE(effect->GetFrameBitmap(1, count).isNull()) << name;
        // The preview answers such an area with a null picture, whereas building card data has to
        // throw. ADD_FAILURE does not leave the function, so the remaining classes are still tried
        // after one has failed.
        try {
            effect->MakeBinary();
            ADD_FAILURE() << name << " built card data for an area without room";
        } catch (const EEffectError &e) {
            EXPECT_TRUE(e.Text().contains(QStringLiteral("“flash”"))) << e.Text().toStdString();
        }
    }
}

TEST(DominoEffect, RocksEachCharacterTwoFramesAfterThePrevious)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"));
    auto effect = TextEffect("DominoEffect", *region, glyphs);
    effect->MakeBinary();
    EXPECT_EQ(effect->FrameCount(), 15);
    // Each character owns 13 pictures, "A" 0 to 12 and "B" 13 to 25. "B" keeps its first picture
    // for two records and "A" keeps its last for two, so both paths have 14 records for the 15
    // frames.
    EXPECT_EQ(Paths(*effect),
              (QStringList{QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 k k"),
                           QStringLiteral("k k 14 15 16 17 18 19 20 21 22 23 24 25")}));
    EXPECT_EQ(StartImages(*effect), (std::vector<int>{0, 13}));
    EXPECT_EQ(effect->ElementImages().size(), 26u);
    // step 7 and 13 are the upright character again, step 4 leans 45 degrees
    EXPECT_EQ(effect->ElementImages()[6], effect->ElementImages()[0]);
    EXPECT_EQ(effect->ElementImages()[12], effect->ElementImages()[0]);
    EXPECT_NE(effect->ElementImages()[3], effect->ElementImages()[0]);

    const TFrame first = FrameOf(*effect, *region, glyphs, 1);
    EXPECT_EQ(first.Images[0], effect->ElementImages()[0]);  // "A" at phase 1
    EXPECT_EQ(first.Images[1], effect->ElementImages()[13]); // "B" at phase -1
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 4).Images[0], effect->ElementImages()[3]);

    auto single = FlashRegion(QStringLiteral("A"));
    auto one = TextEffect("DominoEffect", *single, glyphs);
    one->MakeBinary();
    EXPECT_EQ(one->FrameCount(), 13);
    EXPECT_EQ(FrameOf(*one, *single, glyphs, 13).Images[0], one->ElementImages()[0]); // phase 0: upright
    // Frame 12 is reached by record 10, which shows picture 11.
    EXPECT_EQ(FrameOf(*one, *single, glyphs, 12).Images[0], one->ElementImages()[11]);
}

TEST(FlashBulbEffect, DotEllipseLineFlashThenTheCharacter)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"));
    auto effect = TextEffect("FlashBulbEffect", *region, glyphs);
    effect->MakeBinary();
    EXPECT_EQ(effect->FrameCount(), 12);
    // The cast to a reference throws if the name yields an effect of another class, so the test
    // cannot pass on the wrong one.
    EXPECT_FALSE(dynamic_cast<FlashBulbEffect &>(*effect).SharedFlash());
    // Six pictures per character. The fourth and fifth fill the whole area, so the element first
    // moves from its cell to the corner, (-23,-2) for "A" at (23,2), and goes back with the sixth,
    // the character itself. "B" starts at x = 31 and moves by 31 accordingly. Were a return shift
    // missing, the character would stay in the corner.
    EXPECT_EQ(Paths(*effect),
              (QStringList{QStringLiteral("1 2 3(-23,-2) 4 5(23,2) k k k k k k"),
                           QStringLiteral("h h h h h 6 7 8 9(-31,-2) 10 11(31,2)")}));
    EXPECT_EQ(StartImages(*effect), (std::vector<int>{0, 0xFFFF}));
    EXPECT_EQ(effect->ElementImages()[3].size(), QSize(64, 16));
    EXPECT_EQ(effect->ElementImages()[4].pixel(0, 0), DynamicTextEffectBase::FlashYellow);

    // "A" takes frames 1 to 6. The image of "B" is still present in the list during that time, but
    // without a lit pixel.
    for (int f = 1; f <= 6; ++f) {
        const TFrame frame = FrameOf(*effect, *region, glyphs, f);
        EXPECT_FALSE(HasColor(frame.Images[1], Red)) << "B is dark in frame " << f;
    }
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 1).Images[0].pixel(0, 6), Red); // the dot of "A"
    // Frame 10 is record 8, the first flash picture of "B". Opposite corners are probed to show
    // that it covers the whole 64 x 16 area and not just the character's cell.
    const TFrame lit = FrameOf(*effect, *region, glyphs, 10);
    EXPECT_EQ(lit.Picture.pixel(0, 0), Red);
    EXPECT_EQ(lit.Picture.pixel(63, 15), Red);
    // The card shows its flash frame yellow, and so does the preview.
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 11).Picture.pixel(40, 8), DynamicTextEffectBase::FlashYellow);
    const TFrame last = FrameOf(*effect, *region, glyphs, 12);
    EXPECT_EQ(last.Images[0], effect->ElementImages()[5]);
    EXPECT_EQ(last.Images[1], effect->ElementImages()[11]);
}

// A character more than 127 pixels from the corner cannot be moved there by one step: the
// flash then lives in one shared element at the corner.
TEST(FlashBulbEffect, FarCharactersShareOneFlashElement)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"), 400, 16);
    auto effect = TextEffect("FlashBulbEffect", *region, glyphs);
    effect->MakeBinary();
    ASSERT_TRUE(dynamic_cast<FlashBulbEffect &>(*effect).SharedFlash());
    // "A" would start at (400 - 17) / 2 = 191, beyond one step. Each character hides for its two
    // flash frames, 4 and 5 for "A" and 10 and 11 for "B", and in just those frames the third
    // element shows pictures 8 and 9. The three paths have to stay in step, or the flash would
    // overlap a character or leave a gap.
    EXPECT_EQ(Paths(*effect), (QStringList{QStringLiteral("1 2 h h 3 k k k k k k"),
                                           QStringLiteral("h h h h h 4 5 6 h h 7"),
                                           QStringLiteral("h h 8 9 h h h h 8 9 h")}));
    EXPECT_EQ(StartImages(*effect), (std::vector<int>{0, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(effect->Elements()[2].SignedStartX(), 0);
    // Four pictures for each of the two characters plus the two flash pictures they share; with a
    // flash of their own it would be twelve.
    EXPECT_EQ(effect->ElementImages().size(), 10u);
    EXPECT_EQ(effect->ElementImages()[8].size(), QSize(400, 16));
}

TEST(RadioWaveEffect, ShapesThenTheCharacterOneAfterAnother)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"));
    auto effect = TextEffect("RadioWaveEffect", *region, glyphs);
    effect->MakeBinary();
    // Four frames per character: "A" ends on picture 3 in frame 4 and keeps it, while "B" stays
    // hidden for three records and first shows in frame 5 with picture 4.
    EXPECT_EQ(Paths(*effect), (QStringList{QStringLiteral("1 2 3 k k k k"), QStringLiteral("h h h 4 5 6 7")}));
    const TFrame fourth = FrameOf(*effect, *region, glyphs, 4);
    EXPECT_EQ(fourth.Images[0], effect->ElementImages()[3]); // "A" lit as it is
    EXPECT_FALSE(HasColor(fourth.Images[1], Red));           // "B" dark
    const TFrame fifth = FrameOf(*effect, *region, glyphs, 5);
    EXPECT_EQ(fifth.Images[1].pixel(4, 6), Red);                    // the dot of "B" ...
    EXPECT_EQ(fifth.Images[1].pixel(0, 0), 0u);                     // ... on a transparent box
    EXPECT_EQ(effect->ElementImages()[4].pixel(0, 0), 0xFF000000u); // the card's is cleared
}

TEST(ExcursionEffect, CharactersGrowOutOfTheLeftEdge)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("AB"));
    auto effect = TextEffect("ExcursionEffect", *region, glyphs);
    effect->MakeBinary();
    // Both characters move at the same time, each through ten pictures of its own, so neither path
    // holds a hidden or a kept step.
    EXPECT_EQ(Paths(*effect), (QStringList{QStringLiteral("1 2 3 4 5 6 7 8 9"),
                                           QStringLiteral("11 12 13 14 15 16 17 18 19")}));
    EXPECT_EQ(StartImages(*effect), (std::vector<int>{0, 10}));
    const TLedBitmap plain = glyphs.MakeTextBitmap(region->Font(), region->Font().Color, QStringLiteral("A"),
                                                   TColorFilterOptions::Disabled());
    EXPECT_EQ(effect->ElementImages()[9], plain);
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 10).Images[0], plain); // frame 10 shows the character as drawn
    // frame 5: the right-hand half of "A" squeezed into its left 4 pixels
    const TFrame fifth = FrameOf(*effect, *region, glyphs, 5);
    int lastLit = -1;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 12; ++y)
            if (fifth.Images[0].pixel(x, y) != 0u)
                lastLit = std::max(lastLit, x);
    // Frame 5 has a cut of 5 * 0.8 = 4 pixels. Column dx reads source column 4 + (dx + 0.5) * 2,
    // which is 5 for dx 0 and 7 for dx 1; dx 2 would read 9, past the 8-pixel glyph. Only columns
    // 0 and 1 are therefore lit, not all four.
    EXPECT_EQ(lastLit, 1);
}

// The cut pictures are made row by row through picked columns; every width, step and fill
// must give the pixels the pixel-by-pixel cut gave.
TEST(ExcursionEffect, CutPicturesMatchThePixelByPixelCut)
{
    for (const int w : {1, 3, 7, 10, 16, 33}) {
        TLedBitmap glyph(w, 5);
        // Blue falls by 7 per column and stays distinct over the 33 columns of the widest glyph,
        // so a column picked wrongly shows up. The alternating alpha of 255 and 205 covers pixels
        // that are not fully opaque.
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < w; ++x)
                glyph.setPixel(x, y, qRgba(17 * x, 41 * y, 255 - 7 * x, 255 - 50 * ((x + y) % 2)));
        // Both ends are included: step 0 leaves the picture blank, and the last step copies every
        // column.
        for (int k = 0; k <= ExcursionEffect::Cycle; ++k)
            for (const bool cleared : {false, true}) {
                TLedBitmap expected(w, glyph.height());
                if (cleared)
                    expected.fill(TColorFilter::BackgroundColor().GetArgb());
                const float step = static_cast<float>(w) / 10.0f;
                // The product is formed in single precision and only then widened, since a
                // different rounding could pick another column. The last step takes the width
                // itself, so rounding cannot lose a column of the full character.
                const double cut = k == ExcursionEffect::Cycle ? w : static_cast<double>(static_cast<float>(k) * step);
                // The check of cut comes first and keeps step 0 from dividing by zero. Sampling is
                // at pixel centres, hence the 0.5.
                for (int dx = 0; cut > 0 && dx + 0.5 < cut; ++dx) {
                    // For width 10 and step 3 the cut is 3: dx 0 reads 7 + 0.5 * 10 / 3 = 8.67,
                    // column 8, and dx 1 would read 12, which ends the loop. Columns from there on
                    // keep the background.
                    const double sx = (w - cut) + (dx + 0.5) * w / cut;
                    if (sx >= w)
                        break;
                    for (int y = 0; y < glyph.height(); ++y)
                        expected.setPixel(dx, y, glyph.pixel(static_cast<int>(sx), y));
                }
                EXPECT_EQ(ExcursionEffect::CutImage(glyph, k, cleared), expected)
                    << "width " << w << ", step " << k << (cleared ? ", cleared" : "");
            }
    }
}

TEST(HeartBeatEffect, HalfSizeForOneFrameStaysCentred)
{
    TBlockGlyphs glyphs;
    // Odd sizes bring out the rounding: half of 9 x 15 is rounded up to 5 x 8, while the centring
    // shift is rounded down, (9 - 5) / 2 = 2 and (15 - 8) / 2 = 3.
    glyphs.Sizes[QStringLiteral("A")] = {9, 15};
    auto region = FlashRegion(QStringLiteral("A"));
    auto effect = TextEffect("HeartBeatEffect", *region, glyphs);
    effect->MakeBinary();
    EXPECT_EQ(effect->ElementImages()[1].size(), QSize(5, 8));
    EXPECT_EQ(Paths(*effect), QStringList{QStringLiteral("1(2,3)")});
    const TFrame second = FrameOf(*effect, *region, glyphs, 2);
    const QPoint start(effect->Elements()[0].SignedStartX(), effect->Elements()[0].SignedStartY());
    EXPECT_EQ(QPoint(second.Rects[0].X, second.Rects[0].Y), start + QPoint(2, 3));
}

TEST(WaltzEffect, TurnsAboutTheVerticalAxisAndBack)
{
    // Widths of a 16-pixel character for frames 1 to 20, narrowest at 2 in frames 5 and 15. The
    // second half checks the formula alone: frames 11 to 19 are played with the pictures of the
    // first half, as the end of this test shows.
    const int widths[] = {16, 12, 9, 6, 2, 4, 7, 10, 13, 16, 15, 12, 9, 6, 2, 4, 7, 10, 13, 16};
    for (int f = 1; f <= 20; ++f)
        EXPECT_EQ(16 + WaltzEffect::WidthChange(f, 16), widths[f - 1]) << "frame " << f;
    EXPECT_TRUE(WaltzEffect::Mirrored(6));
    EXPECT_TRUE(WaltzEffect::Mirrored(15));
    EXPECT_FALSE(WaltzEffect::Mirrored(16));

    TBlockGlyphs glyphs;
    glyphs.Sizes[QStringLiteral("A")] = {16, 12};
    auto region = FlashRegion(QStringLiteral("A"));
    auto effect = TextEffect("WaltzEffect", *region, glyphs);
    effect->MakeBinary();
    ASSERT_EQ(effect->ElementImages().size(), 10u);
    const std::vector<LOCUSPARADCB> &path = effect->Loci()[0];
    ASSERT_EQ(path.size(), 19u);
    // Frame 11 is record 9 and shows picture 8, and so on down to picture 0 in frame 19. Ten
    // pictures thus serve all twenty frames, the last one just keeping what frame 19 showed.
    for (int j = 0; j <= 8; ++j)
        EXPECT_EQ(path[static_cast<std::size_t>(9 + j)].Value, 8 - j);
    EXPECT_EQ(path[18], DynamicEffect::KeepRecord());
    // Every step keeps the character centred on its cell: the shifts add up to the
    // centring offset of the image shown, and back to 0 at the end.
    int x = 0;
    // The closing record is the keep record checked above and is left out, as its value is used
    // here as an index into the pictures. A picture 13 wide, for instance, needs a total shift of
    // (16 - 13) / 2 = 1.
    for (std::size_t k = 0; k < 18; ++k) {
        x += path[k].Dx();
        EXPECT_EQ(x, (16 - effect->ElementImages()[path[k].Value].width()) / 2) << "step " << k;
    }
    EXPECT_EQ(x, 0);

    const TFrame tenth = FrameOf(*effect, *region, glyphs, 10);
    EXPECT_EQ(tenth.Images[0], DynamicImageMaker::MirrorLeftRight(effect->ElementImages()[0]));
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 1).Images[0], effect->ElementImages()[0]);
    // The card plays frames 11 to 19 with the pictures of frames 9 to 1; the preview too.
    for (int f = 11; f <= 19; ++f)
        EXPECT_EQ(FrameOf(*effect, *region, glyphs, f).Images[0], effect->ElementImages()[static_cast<std::size_t>(19 - f)]) << f;
}

TEST(SpringEffect, StretchesAndSettlesWhereItStarted)
{
    // The jump up by the full height is taken back in three parts that must add up to it exactly:
    // 8 + 4 + 3 = 15 and 8 + 4 + 4 = 16. The odd height shows that the last part absorbs the
    // rounding; otherwise the character would drift with every round.
    const struct
    {
        int h;
        QString path;
    } cases[] = {{15, QStringLiteral("1(0,-15) 2(0,8) 3(0,4) 4(0,3)")}, {16, QStringLiteral("1(0,-16) 2(0,8) 3(0,4) 4(0,4)")}};
    for (const auto &c : cases) {
        TBlockGlyphs glyphs;
        glyphs.Sizes[QStringLiteral("A")] = {8, c.h};
        auto region = FlashRegion(QStringLiteral("A"), 64, 64);
        auto effect = TextEffect("SpringEffect", *region, glyphs);
        effect->MakeBinary();
        EXPECT_EQ(PathText(effect->Loci()[0]), c.path);
        const int startY = effect->Elements()[0].SignedStartY();
        int y = startY;
        for (int f = 2; f <= 5; ++f) {
            // Frame f is reached by record f - 2, so the sum of the card's shifts up to there must
            // equal the position the preview draws at.
            y += effect->Loci()[0][static_cast<std::size_t>(f - 2)].Dy();
            EXPECT_EQ(FrameOf(*effect, *region, glyphs, f).Rects[0].Y, y) << "height " << c.h << " frame " << f;
        }
        EXPECT_EQ(y, startY);
    }
}

TEST(StaggeredEffects, LaterCharactersWaitHidden)
{
    TBlockGlyphs glyphs;
    auto region = FlashRegion(QStringLiteral("ABC"));
    for (const char *name : {"SpringEffect", "RollOverEffect"}) {
        SCOPED_TRACE(name);
        auto effect = TextEffect(name, *region, glyphs);
        effect->MakeBinary();
        // Only the first character is visible in frame 1. Each later one starts a frame after the
        // one before it, so "B" has no hidden record and "C" has one.
        EXPECT_EQ(StartImages(*effect), (std::vector<int>{0, 0xFFFF, 0xFFFF}));
        EXPECT_FALSE(DynamicEffect::IsHidden(effect->Loci()[1][0])); // "B" shows in frame 2
        EXPECT_TRUE(effect->Loci()[1][0].Show());
        EXPECT_TRUE(DynamicEffect::IsHidden(effect->Loci()[2][0])); // "C" waits
        EXPECT_TRUE(effect->Loci()[2][1].Show());
        for (int f = 1; f <= 2; ++f)
            EXPECT_FALSE(HasColor(FrameOf(*effect, *region, glyphs, f).Images[2], Red)) << "frame " << f;
        EXPECT_TRUE(HasColor(FrameOf(*effect, *region, glyphs, 3).Images[2], Red));
    }
}

TEST(RollOverEffect, RollsOverItsHorizontalAxis)
{
    // Indexed by phase, which starts at 0. Phases 1 to 19 run through the same sizes as frames 1
    // to 19 in the waltz test, and phase 0 is the full height.
    const int heights[] = {16, 16, 12, 9, 6, 2, 4, 7, 10, 13, 16, 15, 12, 9, 6, 2, 4, 7, 10, 13};
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(16 + RollOverEffect::HeightChange(p, 16), heights[p]) << "phase " << p;
    EXPECT_EQ(2 + RollOverEffect::HeightChange(2, 2), 3); // small characters never vanish
    EXPECT_EQ(1 + RollOverEffect::HeightChange(6, 1), 1);

    TBlockGlyphs glyphs;
    glyphs.Sizes[QStringLiteral("A")] = {8, 16};
    auto region = FlashRegion(QStringLiteral("A"), 64, 32);
    auto effect = TextEffect("RollOverEffect", *region, glyphs);
    EXPECT_EQ(effect->FrameCount(), 20);
    const TFrame last = FrameOf(*effect, *region, glyphs, 20);
    const TLedBitmap plain = glyphs.MakeTextBitmap(region->Font(), region->Font().Color, QStringLiteral("A"),
                                                   TColorFilterOptions::Disabled());
    EXPECT_EQ(last.Images[0], plain);
    // Halfway through, the height is 16 again, so size alone could not tell this frame from the
    // upright one; the flipped comparison below does.
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 10).Images[0].size(), QSize(8, 16));
    EXPECT_EQ(FrameOf(*effect, *region, glyphs, 10).Images[0], plain.mirrored(false, true)); // upside down
    effect->MakeBinary();
    int y = 0;
    // A single character never waits, so each record's value can be used as a picture index. The
    // running sum must centre each picture in the 16-pixel cell: one 12 high sits (16 - 12) / 2 =
    // 2 lower.
    for (const LOCUSPARADCB &step : effect->Loci()[0]) {
        y += step.Dy();
        EXPECT_EQ(y, (16 - effect->ElementImages()[step.Value].height()) / 2);
    }
}

TEST(TextEffects, MovesBeyondOneStepStopTheBuild)
{
    TBlockGlyphs glyphs;
    // The first step of this effect lifts the character by its full height, here -130, more than
    // one step can hold. The build must throw with that number in the message instead of storing a
    // shortened shift.
    glyphs.Sizes[QStringLiteral("A")] = {8, 130};
    auto region = FlashRegion(QStringLiteral("A"), 64, 200);
    auto effect = TextEffect("SpringEffect", *region, glyphs);
    try {
        effect->MakeBinary();
        FAIL() << "a shift of -130 pixels was written";
    } catch (const EEffectError &e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("-130"))) << e.Text().toStdString();
    }
}

} // namespace TextEffectsTests
