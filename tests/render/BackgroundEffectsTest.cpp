/*
 * Builds background effects by class name for areas of given sizes and compares the data made for
 * the card with worked values. Counts and tile sizes follow from the area at once, while frames,
 * start places, paths and images exist after MakeBinary; GetFrameBitmap works without that call.
 * An element starts at the place in its record and then follows the path of the same index in
 * Loci, one step for each frame after the first. Particle effects draw from a random source, which
 * is scripted or seeded where the exact result matters.
 */
#include "EffectFixtures.h"

#include "effects/background/uTileEffectBase.h"
#include "effects/uEffectError.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace {

QString Starts(const DynamicEffect &effect)
{
    QStringList starts;
    for (const ELEMENTPARADCB &e : effect.Elements())
        starts << QStringLiteral("%1,%2").arg(e.SignedStartX()).arg(e.SignedStartY());
    return starts.join(QLatin1Char(' '));
}

} // namespace

TEST(BackgroundEffectBase, ElementsFollowTheArea)
{
    // An element stands for 4096 pixels and a started block counts whole: 100 x 41 is 4100 pixels
    // and makes two. The budget is four spawns an element, so 1024 x 128 gives 32 and 128.
    const struct
    {
        int w, h, elements, budget;
    } cases[] = {{64, 32, 1, 4}, {128, 64, 2, 8}, {100, 41, 2, 8}, {1024, 128, 32, 128}, {0, 16, 0, 0}};
    for (const auto &c : cases) {
        const auto snow = BackgroundEffect("SnowEffect", c.w, c.h);
        EXPECT_EQ(snow->ElementCount(), c.elements) << c.w << "x" << c.h;
        EXPECT_EQ(snow->SpawnBudget(), c.budget) << c.w << "x" << c.h;
    }
    // The tile is the smallest of width, height and 32, and only whole tiles count: 100 x 70 holds
    // 100 / 32 = 3 columns and 70 / 32 = 2 rows. An empty area has to give zero columns and rows
    // although its tile size is zero.
    const struct
    {
        int w, h, tile, columns, rows;
    } tiles[] = {{64, 32, 32, 2, 1}, {40, 20, 20, 2, 1}, {100, 70, 32, 3, 2}, {0, 0, 0, 0, 0}, {5, 300, 5, 1, 60}};
    for (const auto &t : tiles) {
        const auto effect = BackgroundEffect("BlockEffect", t.w, t.h);
        const auto &tile = dynamic_cast<const TileEffectBase &>(*effect);
        EXPECT_EQ(tile.TileSize(), t.tile) << t.w << "x" << t.h;
        EXPECT_EQ(tile.Columns(), t.columns);
        EXPECT_EQ(tile.Rows(), t.rows);
        EXPECT_EQ(tile.ElementCount(), t.columns * t.rows);
        // The budget follows the area and not the tiles: 100 x 70 has six tiles, but 7000 / 4096
        // rounds up to 2 and gives 8. The divisor is a double because integer division would drop
        // the fraction before ceil sees it.
        EXPECT_EQ(tile.SpawnBudget(), 4 * static_cast<int>(std::ceil(t.w * t.h / 4096.0)));
    }
}

// The bar effects on a 64 x 16 area, as their runs are defined.
TEST(BackgroundEffects, BarRuns)
{
    // clang-format off
    const struct {
        const char *name;
        // One more than the steps of a path, since the first frame shows the start places: 51 + 52
        // steps make 104 frames.
        int frames;
        QString starts;
        // One text for each element; k(1,0)*59 stands for 59 successive moves of one pixel to the
        // right. The arrows start at 21 and 32, and 21 steps take the left one to 0 and the right
        // one to 53, where its 11 pixels end at the edge of 64.
        QStringList paths;
        QList<QSize> images;
    } cases[] = {
        {"SingleScanEffect", 60, QStringLiteral("0,0 60,0"), {QStringLiteral("k(1,0)*59"), QStringLiteral("k(-1,0)*59")}, {{4, 16}}},
        {"CrewelScanEffect", 104, QStringLiteral("0,0"), {QStringLiteral("k(1,0)*51 k(-1,0)*52")}, {{12, 16}}},
        {"FaceToFaceSlipLineEffect", 93, QStringLiteral("-27,0 -19,0 -11,0 -3,0 64,0 72,0 80,0 88,0"),
         {QStringLiteral("k(1,0)*92"), QStringLiteral("k(1,0)*92"), QStringLiteral("k(1,0)*92"), QStringLiteral("k(1,0)*92"),
          QStringLiteral("k(-1,0)*92"), QStringLiteral("k(-1,0)*92"), QStringLiteral("k(-1,0)*92"), QStringLiteral("k(-1,0)*92")},
         {{3, 16}}},
        {"SideswaySlipLineEffect", 128, QStringLiteral("-64,0 -55,0 -46,0 -37,0 -28,0 -19,0 -10,0 -1,0"),
         QStringList(8, QStringLiteral("k(1,0)*127")), {{3, 16}}},
        {"ArrowEffect", 22, QStringLiteral("21,0 32,0"), {QStringLiteral("k(-1,0)*21"), QStringLiteral("k(1,0)*21")}, {{11, 16}, {11, 16}}},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto effect = BackgroundEffect(c.name, 64, 16);
        effect->MakeBinary();
        EXPECT_EQ(effect->FrameCount(), c.frames);
        EXPECT_EQ(Starts(*effect), c.starts);
        QStringList paths;
        for (const auto &path : effect->Loci())
            paths << PathText(path);
        EXPECT_EQ(paths, c.paths);
        QList<QSize> images;
        for (const TLedBitmap &image : effect->ElementImages())
            images << image.size();
        EXPECT_EQ(images, c.images);
        // An effect with OwnIconIndex starts its elements at image 0; otherwise element e carries
        // the number e.
        for (std::size_t e = 0; e < effect->Elements().size(); ++e)
            EXPECT_EQ(effect->Elements()[e].IconIndex, effect->OwnIconIndex() ? 0 : e);
    }
    // The left arrow is the right one mirrored.
    const auto arrow = BackgroundEffect("ArrowEffect", 64, 16);
    arrow->MakeBinary();
    EXPECT_EQ(arrow->ElementImages()[0], arrow->ElementImages()[1].mirrored(true, false));
}

TEST(BackgroundEffects, TilesGrowOneOutlineInEveryTile)
{
    const struct
    {
        const char *name;
        int w, h, frames, images;
    } cases[] = {{"BlockEffect", 64, 32, 13, 13},
                 {"DiamondEffect", 64, 32, 13, 13},
                 {"CircleEffect", 64, 32, 25, 25},
                 {"BlockEffect", 100, 70, 13, 13}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto effect = BackgroundEffect(c.name, c.w, c.h);
        effect->MakeBinary();
        EXPECT_EQ(effect->FrameCount(), c.frames);
        ASSERT_EQ(static_cast<int>(effect->ElementImages().size()), c.images);
        EXPECT_EQ(effect->ElementImages()[0].size(), QSize(8, 8)); // the blank start
        // The steps of a tile's path name images instead of moves: the element starts with image
        // 0, and for 13 images the path then shows 1 to 12, one a frame. All tiles carry the same
        // path, so they grow in step.
        QStringList shows;
        for (int i = 1; i < c.images; ++i)
            shows << QString::number(i);
        for (std::size_t e = 0; e < effect->Elements().size(); ++e) {
            EXPECT_EQ(effect->Elements()[e].IconIndex, 0);
            EXPECT_EQ(PathText(effect->Loci()[e]), shows.join(QLatin1Char(' ')));
        }
    }
    const auto block = BackgroundEffect("BlockEffect", 100, 70);
    block->MakeBinary();
    EXPECT_EQ(Starts(*block), QStringLiteral("0,0 0,32 32,0 32,32 64,0 64,32")); // column by column
    // the last square spans 24 pixels about the tile centre
    const TLedBitmap &last = block->ElementImages().back();
    int left = 32, right = -1;
    for (int x = 0; x < 32; ++x)
        if (last.pixel(x, 16) == 0xFFFF0000u) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // The centre is 16, and 12 pixels to either side give 4 and 28.
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 28);
}

TEST(BackgroundEffects, SnowFlakeLivesAndRebirths)
{
    // Every draw at the top of its range: flakes of size 14 that drift up-left for 28
    // frames, born alternately at the right and the left of a 400-pixel area.
    const auto snow = BackgroundEffect("SnowEffect", 400, 10);
    ASSERT_EQ(snow->ElementCount(), 1);
    int births = 0;
    // The draw over 320 sets where a flake is born: its highest value 319 gives x 395 and 0 gives
    // x 76. The counter moves on with that draw alone, so other draws do not disturb the
    // alternation.
    snow->Random().Script([&](int range) {
        if (range == 320)
            return births++ % 2 ? 0 : range - 1;
        return range - 1;
    });
    snow->MakeBinary();
    EXPECT_EQ(snow->SpawnCount(), 4);
    EXPECT_EQ(snow->FrameCount(), 85); // born in frames 0, 28, 56 and 84; 84 is the last
    const std::vector<LOCUSPARADCB> &path = snow->Loci()[0];
    ASSERT_EQ(path.size(), 84u);
    // The last frame of a 28-frame life is hidden, just before the next flake is born in frames
    // 28, 56 and 84.
    for (int frame : {27, 55, 83})
        EXPECT_TRUE(DynamicEffect::IsHidden(path[static_cast<std::size_t>(frame - 1)])) << frame;
    EXPECT_EQ(snow->Elements()[0].SignedStartX(), 395);
    EXPECT_EQ(snow->Elements()[0].SignedStartY(), 5);
    EXPECT_EQ(path[0].Dx(), -4);
    EXPECT_EQ(path[0].Dy(), -4);
    // Frame 28 jumps from the last visible place (x 291, frame 26) to x 76: -215 kept as
    // its low byte, as cards have always read it.
    EXPECT_EQ(path[27].Dx(), static_cast<std::int8_t>(-215));
    // After 26 steps of -4 the flake stands at y 5 - 104 = -99, and the way back to 5 is 104,
    // which fits a signed byte. The x step does not fit: -215 + 256 leaves 41.
    EXPECT_EQ(path[27].Dy(), 104);
    // one image per flake width, shared by every frame of that width
    QSet<int> widths;
    for (const TLedBitmap &image : snow->ElementImages()) {
        EXPECT_FALSE(widths.contains(image.width()) && image.width() != 8);
        widths.insert(image.width());
    }
}

TEST(BackgroundEffects, ParticlesEndWithTheirBudget)
{
    for (const char *name : {"CirqueEffect", "FivePointedStarEffect", "BabysbreathEffect", "SnowEffect"}) {
        SCOPED_TRACE(name);
        const auto effect = BackgroundEffect(name, 128, 64, 7);
        effect->MakeBinary();
        EXPECT_EQ(effect->SpawnCount(), effect->SpawnBudget());
        EXPECT_GT(effect->FrameCount(), 1);
        const auto again = BackgroundEffect(name, 128, 64, 7);
        again->MakeBinary();
        EXPECT_EQ(again->FrameCount(), effect->FrameCount()); // the seed decides everything
        EXPECT_EQ(again->Loci(), effect->Loci());
    }
    const auto sparks = BackgroundEffect("BabysbreathEffect", 128, 64);
    EXPECT_EQ(sparks->Multiplier(), 2);
    // Two blocks of 4096 pixels times the multiplier 2 make four elements, but the budget is 12
    // and not the 16 that four spawns an element would give.
    EXPECT_EQ(sparks->SpawnBudget(), 4 * 2 + 2 * 2);
    sparks->MakeBinary();
    EXPECT_EQ(sparks->Elements().size(), 4u);
}

TEST(BackgroundEffects, AreasTooSmallStopWithAMessage)
{
    // The scan cases sit on both sides of the smallest width that works, such as 13 and 14. The
    // last two bound the area from above: 2048 x 512 is 256 blocks of 4096 pixels and is refused,
    // 2048 x 496 is 248 blocks and passes.
    const struct
    {
        const char *name;
        int w, h;
        bool fails;
    } cases[] = {
        {"SingleScanEffect", 5, 16, true},
        {"SingleScanEffect", 6, 16, false},
        {"CrewelScanEffect", 13, 16, true},
        {"CrewelScanEffect", 14, 16, false},
        {"ArrowEffect", 16, 16, true},
        {"ArrowEffect", 20, 16, true},
        {"ArrowEffect", 23, 16, false},
        {"BabysbreathEffect", 2048, 512, true},
        {"BabysbreathEffect", 2048, 496, false},
    };
    for (const auto &c : cases) {
        const auto effect = BackgroundEffect(c.name, c.w, c.h);
        const QString error = ErrorText([&] { effect->MakeBinary(); });
        EXPECT_EQ(!error.isEmpty(), c.fails) << c.name << " " << c.w << "x" << c.h << ": " << error.toStdString();
        if (c.fails) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.name))) << error.toStdString();
        }
    }
    // Empty areas have no elements at all, and the smallest ones never crash.
    for (const char *name : BackgroundEffectClasses)
        for (const QSize size : {QSize(0, 16), QSize(64, 0), QSize(-3, 5), QSize(1, 1), QSize(1, 64), QSize(64, 1)}) {
            const auto effect = BackgroundEffect(name, size.width(), size.height());
            // A refusal by EEffectError is an accepted answer for these sizes; another exception
            // would fail the test.
            try {
                effect->MakeBinary();
            } catch (const EEffectError &) {
                continue;
            }
            if (size.width() <= 0 || size.height() <= 0) {
                EXPECT_TRUE(effect->Elements().empty()) << name;
                EXPECT_EQ(effect->FrameCount(), 0) << name;
            }
        }
}

TEST(BackgroundEffectBase, PreviewPlaysTheCardData)
{
    const auto effect = BackgroundEffect("SingleScanEffect", 64, 16);
    EXPECT_EQ(ErrorText([&] { effect->GetBitmap(); }), QStringLiteral("NotImplemented"));
    int frames = 0;
    // Frames count from 1. Frame 0 gives no picture but still reports the number of frames, here
    // without an earlier call of MakeBinary.
    EXPECT_TRUE(effect->GetFrameBitmap(0, frames).isNull());
    EXPECT_EQ(frames, 60);
    const TLedBitmap first = effect->GetFrameBitmap(1, frames);
    const TLedBitmap tenth = effect->GetFrameBitmap(10, frames);
    ASSERT_EQ(first.size(), QSize(64, 16));
    EXPECT_EQ(first.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(first.pixel(4, 0), 0u);
    EXPECT_EQ(first.pixel(63, 15), 0xFFFF0000u);
    EXPECT_EQ(tenth.pixel(9, 5), 0xFFFF0000u); // bar 0 moved 9 pixels right
    EXPECT_EQ(tenth.pixel(8, 5), 0u);
    // Nine steps take bar 1 from 60 to 51, so 54 is its rightmost pixel.
    EXPECT_EQ(tenth.pixel(54, 5), 0xFFFF0000u);          // bar 1 moved 9 pixels left
    EXPECT_EQ(effect->GetFrameBitmap(1, frames), first); // going back plays from the start
    EXPECT_TRUE(effect->GetFrameBitmap(61, frames).isNull());
}

namespace {

// Everything the card gets of a seeded background: the element records, every path and
// every image's pixels.
QString CardDataDigest(const DynamicBackgroundEffectBase &effect)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (std::size_t i = 0; i < effect.Elements().size(); ++i) {
        const ELEMENTPARADCB &e = effect.Elements()[i];
        hash.addData(QStringLiteral("%1,%2,%3:").arg(e.SignedStartX()).arg(e.SignedStartY()).arg(e.IconIndex).toUtf8());
        hash.addData(PathText(effect.Loci()[i]).toUtf8());
    }
    for (const TLedBitmap &image : effect.ElementImages()) {
        hash.addData(QStringLiteral("|%1x%2|").arg(image.width()).arg(image.height()).toUtf8());
        // Rows are read one at a time at four bytes a pixel, which leaves out padding a row might
        // have. The bytes are taken as they lie in memory, so the digest depends on the machine's
        // byte order.
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), 4 * qsizetype{image.width()}));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

// The particles' sizes and images, pinned for a few seeds and areas: a faster way of
// sizing a figure must give the card the same data.
TEST(BackgroundEffects, SeededParticlesGiveTheSameCardData)
{
    struct TCase
    {
        const char *Name;
        int Width, Height;
        std::uint64_t Seed;
        const char *Digest;
    };
    // A digest tells that something differs, not what. A change in the order of the random draws
    // can alter it even when the drawing itself stays the same.
    const TCase cases[] = {
        {"FivePointedStarEffect", 1024, 128, 7, "1a0cf558830054f9"},
        {"FivePointedStarEffect", 333, 77, 42, "943216b8774abaee"},
        {"BabysbreathEffect", 1024, 128, 7, "a888c3ac9d18f548"},
        {"BabysbreathEffect", 333, 77, 42, "d4ea13dcd9d2f06d"},
        {"SnowEffect", 1024, 128, 7, "84e30b539397f55f"},
        {"SnowEffect", 333, 77, 42, "cef33fefdd7643d2"},
        {"CirqueEffect", 1024, 128, 7, "bc01c659418dd4d3"},
    };
    for (const TCase &c : cases) {
        const auto effect = BackgroundEffect(c.Name, c.Width, c.Height, c.Seed);
        effect->MakeBinary();
        EXPECT_EQ(CardDataDigest(*effect).toStdString(), c.Digest)
            << c.Name << " " << c.Width << "x" << c.Height << ", seed " << c.Seed;
    }
}
