/*
 * Tests how stored style numbers become effect objects, what errors come for styles without a
 * class, and what frame data the built effects leave behind. Programs and regions are set up in
 * each test and handed to the manager or the registry, both reached through Instance(), and the
 * results are compared by class name, error text or list contents. The image and random helpers
 * are checked by themselves. The last test builds the effects listed in the fixtures and compares
 * their parallel lists: icons with images, elements with paths, and path lengths with the frame
 * count.
 */
#include "EffectFixtures.h"

#include "effects/uDynamicImageMaker.h"
#include "effects/uEffectError.h"
#include "effects/uEffectRandom.h"
#include "effects/uEffectsManager.h"

#include <gtest/gtest.h>

TEST(EffectsManager, StylesNameTheirClasses)
{
    TProgramInfo program(128, 1024);
    for (int style = 0; style < 12; ++style) {
        program.SetDynamicBackgroundStyle(style);
        const auto effect = EffectsManager::Instance().CreateBackgroundEffect(program, TLedRect::Create(0, 0, 64, 32));
        EXPECT_EQ(effect->ClassName(), EffectsManager::BackgroundEffectTypeName(style) + QStringLiteral("Effect"));
    }
    // The loop compares the class with the manager's own style name, so a shift in both would pass
    // there. Literal names for style 3 and the last style, 11, pin the numbering itself.
    program.SetDynamicBackgroundStyle(3);
    EXPECT_EQ(EffectsManager::Instance().CreateBackgroundEffect(program, {})->ClassName(), QStringLiteral("SnowEffect"));
    program.SetDynamicBackgroundStyle(11);
    EXPECT_EQ(EffectsManager::Instance().CreateBackgroundEffect(program, {})->ClassName(),
              QStringLiteral("SingleScanEffect"));

    const auto region = FlashRegion(QStringLiteral("AB"));
    // The position in this list is the style number: 0 must give HeartBeatEffect and 7
    // DominoEffect.
    const char *const textClasses[] = {"HeartBeatEffect", "WaltzEffect", "ExcursionEffect", "RadioWaveEffect",
                                       "FlashBulbEffect", "SpringEffect", "RollOverEffect", "DominoEffect"};
    for (int style = 0; style < 8; ++style)
        EXPECT_EQ(EffectsManager::Instance().CreateTextEffect(*region, style)->ClassName(),
                  QString::fromLatin1(textClasses[style]));
    // the bases are known by name but cannot be made
    for (const char *base : {"DynamicTextEffectBase", "DynamicBackgroundEffectBase", "TileEffectBase"}) {
        // A base counts as registered, yet creating it gives the same "not found" text as an
        // unknown name. ErrorText returns an empty string when nothing is raised, so a base that
        // could be made would fail the comparison too.
        EXPECT_TRUE(TDynamicEffectRegistry::Instance().IsRegistered(QString::fromLatin1(base)));
        EXPECT_EQ(ErrorText([&] { TDynamicEffectRegistry::Instance().CreateText(QString::fromLatin1(base), *region,
                                                                                DefaultEffectGlyphs()); }),
                  QStringLiteral("Class %1 not found").arg(QString::fromLatin1(base)));
    }
}

TEST(EffectsManager, StylesWithoutAClassNameRegionStyleAndClass)
{
    const auto region = FlashRegion(QStringLiteral("AB"));
    const struct
    {
        int style;
        const char *name;
    } cases[] = {{8, "Shiver"}, {9, "Feature"}, {10, "Flash"}, {11, "Magnet"}};
    for (const auto &c : cases) {
        region->DisplayInfo().SetStyle(c.style);
        // Starts at -1, which is no frame count, so the check at the end of the loop shows that a
        // failing call leaves the out parameter alone.
        int frames = -1;
        const QString preview = ErrorText([&] { EffectsManager::Instance().GetTextEffectFrame(*region, 1, frames); });
        const QString build = ErrorText([&] { EffectsManager::Instance().MakeTextEffectBinary(*region); });
        // Preview and build must report the same text, which names the region, the style and the
        // class.
        EXPECT_EQ(preview, build);
        EXPECT_TRUE(preview.contains(QStringLiteral("“flash”"))) << preview.toStdString();
        EXPECT_TRUE(preview.contains(QString::fromLatin1(c.name))) << preview.toStdString();
        EXPECT_TRUE(preview.contains(QStringLiteral("Class %1Effect not found").arg(QString::fromLatin1(c.name))))
            << preview.toStdString();
        EXPECT_EQ(frames, -1);
    }
    // Style 12 lies one past the last named style and -1 below the first. Only some error is
    // required here, not its wording.
    region->DisplayInfo().SetStyle(12);
    EXPECT_FALSE(ErrorText([&] { EffectsManager::Instance().MakeTextEffectBinary(*region); }).isEmpty());
    TProgramInfo program(32, 64);
    program.SetDynamicBackgroundStyle(-1);
    EXPECT_FALSE(ErrorText([&] { EffectsManager::Instance().MakeBackgroundEffectBinary(program, {}); }).isEmpty());
}

TEST(DynamicImageMaker, RotateTurnsAboutTheCentreAndEnlargeStretches)
{
    // A 5 x 4 image: the turn is about the point (2, 2), a pixel corner, so the pixel
    // [3, 4) x [2, 3) turns clockwise onto [1, 2) x [3, 4), and [4, 5) x [2, 3) leaves.
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(0xFF000000u);
    image.setPixel(3, 2, 0xFFFF0000u);
    image.setPixel(4, 2, 0xFF00FF00u);
    // Worked from pixel centres: red at (3.5, 2.5) is (1.5, 0.5) from the centre, which turns to
    // (-0.5, 1.5) and lands at (1.5, 3.5), pixel (1, 3). Green would land at (1.5, 4.5), below the
    // last row.
    const TLedBitmap turned = DynamicImageMaker::Rotate(image, 90.0f);
    ASSERT_EQ(turned.size(), QSize(5, 4));
    // Every matching pixel is collected, so a stray or doubled one fails as well as a missing one.
    QList<QPoint> red, green;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            if (turned.pixel(x, y) == 0xFFFF0000u)
                red << QPoint(x, y);
            if (turned.pixel(x, y) == 0xFF00FF00u)
                green << QPoint(x, y);
        }
    EXPECT_EQ(red, QList<QPoint>{QPoint(1, 3)});
    EXPECT_TRUE(green.isEmpty());
    EXPECT_EQ(turned.pixel(4, 0), 0xFF000000u); // uncovered corners carry the background

    // The arguments are added to the size, they are not the new size: 5 / 2 is 2 in integers, so
    // the width is 5 - 2 = 3. Below, 5 + 5 by 4 + 4 gives 10 x 8, and pixel (3, 2) covers columns
    // 6 to 7 and rows 4 to 5.
    const TLedBitmap narrower = DynamicImageMaker::Enlarge(image, -(5 / 2), 0);
    EXPECT_EQ(narrower.size(), QSize(3, 4));
    const TLedBitmap doubled = DynamicImageMaker::Enlarge(image, 5, 4);
    ASSERT_EQ(doubled.size(), QSize(10, 8));
    for (const QPoint p : {QPoint(6, 4), QPoint(7, 4), QPoint(6, 5), QPoint(7, 5)})
        EXPECT_EQ(doubled.pixel(p), 0xFFFF0000u) << p.x() << "," << p.y();
    EXPECT_EQ(doubled.pixel(8, 5), 0xFF00FF00u);
    EXPECT_EQ(doubled.pixel(5, 4), 0xFF000000u);
    EXPECT_TRUE(DynamicImageMaker::Rotate(QImage(), 15.0f).isNull());
    EXPECT_TRUE(DynamicImageMaker::Enlarge(QImage(), 1, 1).isNull());
    // A change of -5 leaves a width of 0, which gives a null bitmap just as a null source does.
    EXPECT_TRUE(DynamicImageMaker::Enlarge(image, -5, 0).isNull());
}

TEST(EffectRandom, EmptyRangesGiveZeroAndASeedRepeatsTheSequence)
{
    TEffectRandom random;
    for (int range : {0, -1, -100})
        EXPECT_EQ(random.Value(range), 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Value(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
    TEffectRandom a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(a.Value(1000), b.Value(1000));
    // A script takes the place of the seeded sequence. It answers 7 for a range of 5, and Value
    // still returns a number inside the range, 2, the remainder of 7 by 5.
    a.Script([](int range) { return range + 2; });
    EXPECT_EQ(a.Value(5), 2);
}

// The lists every effect leaves obey the frame model, whatever the effect.
TEST(DynamicEffect, ListsAgreeAfterMakeBinary)
{
    for (const char *name : BackgroundEffectClasses) {
        const auto effect = BackgroundEffect(name, 96, 48);
        effect->MakeBinary();
        SCOPED_TRACE(name);
        ASSERT_EQ(effect->Icons().size(), effect->ElementImages().size());
        for (std::size_t i = 0; i < effect->Icons().size(); ++i) {
            EXPECT_EQ(effect->Icons()[i].Width, effect->ElementImages()[i].width());
            EXPECT_EQ(effect->Icons()[i].Height, effect->ElementImages()[i].height());
        }
        ASSERT_EQ(effect->Elements().size(), effect->Loci().size());
        EXPECT_GT(effect->Elements().size(), 0u);
        for (std::size_t e = 0; e < effect->Elements().size(); ++e) {
            EXPECT_EQ(effect->Elements()[e].LocusCount, effect->Loci()[e].size());
            EXPECT_TRUE(effect->Elements()[e].IconIndex < effect->Icons().size()
                        || effect->Elements()[e].IconIndex == 0xFFFF);
            // Frame 1 comes before the first step, so the count starts at 1. A step fills Tail
            // frames, or one when Tail is 0: a path of the single step "k(1,0)*59" makes 60
            // frames.
            int frames = 1;
            for (const LOCUSPARADCB &step : effect->Loci()[e]) {
                frames += std::max<int>(step.Tail, 1);
                EXPECT_TRUE(step.Value < effect->Icons().size() || step.Value == 0xFFFF || !step.Show());
            }
            EXPECT_EQ(frames, effect->FrameCount()) << "element " << e;
        }
        // a second build starts afresh
        const std::size_t elements = effect->Elements().size();
        // The lists must be cleared on each build; appending to them would double the element
        // count.
        effect->MakeBinary();
        EXPECT_EQ(effect->Elements().size(), elements);
    }
    TBlockGlyphs glyphs;
    const auto region = FlashRegion(QStringLiteral("AB中"), 64, 16);
    for (const char *name : TextEffectClasses) {
        const auto effect = TextEffect(name, *region, glyphs);
        effect->MakeBinary();
        effect->MakeBinary();
        SCOPED_TRACE(name);
        ASSERT_EQ(effect->Icons().size(), effect->ElementImages().size());
        // One element for each of the three characters, also after two builds.
        ASSERT_EQ(effect->Elements().size(), 3u);
        ASSERT_EQ(effect->Loci().size(), 3u);
        for (std::size_t e = 0; e < 3; ++e) {
            // Text effects keep one step for each frame after the first, without gathering equal
            // steps into repeats.
            EXPECT_EQ(effect->Loci()[e].size(), static_cast<std::size_t>(effect->FrameCount() - 1));
            EXPECT_EQ(effect->Elements()[e].LocusCount, effect->Loci()[e].size());
        }
    }
}
