#include "animation/uAnimateType.h"
#include "animation/uBlinks.h"
#include "animation/uConsecutiveMove.h"
#include "animation/uShapes.h"
#include "animation/uEffectRegistry.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <functional>

// Names of this file stay apart from those of the files it is compiled with.
namespace EntryAnimationTests {

using namespace EntryAnimation;

namespace {

constexpr QRgb Black = 0xFF000000u;

// A picture whose every pixel is distinct and none is the background, so a frame shows
// exactly which pixels of it are where.
TLedBitmap Numbered(int w, int h, int page = 0)
{
    TLedBitmap picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, 0xFF000000u | (uint(page) << 20) | (uint(x + 1) << 8) | uint(y + 1));
    return picture;
}

std::unique_ptr<Effect> Make(const QString &name, const QImage &picture, int modeIndex = -1)
{
    std::unique_ptr<Effect> effect = TEffectRegistry::Create(name);
    effect->SetModeIndex(modeIndex);
    effect->SetSource({TLedBitmap(picture)});
    return effect;
}

int CountFrames(Effect &effect, int limit = 100000)
{
    int frames = 0;
    while (effect.GetOutputBitmap()) {
        if (++frames > limit)
            return -1;
    }
    return frames;
}

// The pixels of Frame that show the picture in place (the rest must be background).
QRegion Shown(const QImage &frame, const QImage &picture)
{
    QRegion shown;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (p == picture.pixel(x, y))
                shown += QRect(x, y, 1, 1);
            else if (p != Black)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is neither picture nor background";
        }
    }
    return shown;
}

// Regions built pixel by pixel keep a banding of their own; compare what they cover.
::testing::AssertionResult SameArea(const QRegion &actual, const QRegion &expected)
{
    const QRegion extra = actual - expected;
    const QRegion missing = expected - actual;
    if (extra.isEmpty() && missing.isEmpty())
        return ::testing::AssertionSuccess();
    auto text = [](const QRegion &r) {
        const QRect b = r.boundingRect();
        return QStringLiteral("%1 px in (%2,%3 %4x%5)").arg(r.rectCount()).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height()).toStdString();
    };
    return ::testing::AssertionFailure() << "extra: " << (extra.isEmpty() ? "none" : text(extra))
                                         << "; missing: " << (missing.isEmpty() ? "none" : text(missing));
}

const QImage *FrameAt(Effect &effect, int n)
{
    const QImage *frame = nullptr;
    for (int i = 0; i < n; ++i)
        frame = effect.GetOutputBitmap();
    return frame;
}

} // namespace

TEST(EntryAnimations, RegistryHoldsTheFiftyThreeClassesInValueOrder)
{
    const QStringList names = TEffectRegistry::ClassNames();
    ASSERT_EQ(names.size(), 53);
    EXPECT_EQ(names.first(), QStringLiteral("Animator01"));
    EXPECT_EQ(names.mid(1, 4), QStringList({QStringLiteral("Animator49"), QStringLiteral("Animator50"),
                                            QStringLiteral("Animator51"), QStringLiteral("Animator52")}));
    EXPECT_EQ(names[5], QStringLiteral("Animator06"));
    EXPECT_EQ(names[47], QStringLiteral("Animator48"));
    EXPECT_EQ(names.last(), QStringLiteral("Animator892"));
    for (int ordinal = 1; ordinal < AnimateTypes::Count; ++ordinal) {
        EXPECT_EQ(names[ordinal - 1], AnimateTypes::Name(ordinal)) << ordinal;
        EXPECT_EQ(AnimateTypes::FromName(names[ordinal - 1]), ordinal);
    }
    EXPECT_EQ(AnimateTypes::Name(AnimateType::Animator888), QStringLiteral("Animator888"));
    EXPECT_EQ(AnimateTypes::DisplayModeName(2), QStringLiteral("从左到右移入"));
    EXPECT_EQ(AnimateTypes::DisplayModeName(48), QStringLiteral("三角形右上边角覆盖"));
    EXPECT_TRUE(AnimateTypes::DisplayModeName(49).isEmpty());

    // Auto has no class, nor does a value outside the enumeration.
    for (const int bad : {0, 54, -1}) {
        try {
            TEffectRegistry::CreateForType(bad);
            ADD_FAILURE() << bad;
        } catch (const TTextException &error) {
            EXPECT_TRUE(error.Text().startsWith(QStringLiteral("Class "))) << bad;
            EXPECT_TRUE(error.Text().endsWith(QStringLiteral(" not found"))) << bad;
        }
    }
}

// How many frames each kind of fixed length shows before it yields nothing, for an even and
// an odd size, as the end rules give them.
TEST(EntryAnimations, FrameCountsOfTheKindsThatEnd)
{
    struct Case
    {
        const char *name;
        std::function<int(int w, int h)> frames;
    };
    const auto half = [](int v) { return v / 2 + 1; };
    const auto blind = [](int size) { return qMin(size / 2 + 1, size / 20 + 1); };
    const auto fan = [](int w, int h) { return (h - 1) + qMax(w / 2 - 1, 0); };
    const auto grid = [](int w, int) { return (w / 10 + 1 + 1) / 2; };
    const Case cases[] = {
        {"Animator06", [](int w, int) { return w + 1; }},
        {"Animator07", [](int w, int) { return w + 1; }},
        {"Animator08", [](int, int h) { return h + 1; }},
        {"Animator09", [](int, int h) { return h + 1; }},
        {"Animator10", [&](int w, int) { return half(w); }},
        {"Animator11", [&](int, int h) { return half(h); }},
        {"Animator12", [&](int w, int) { return half(w); }},
        {"Animator13", [&](int, int h) { return half(h); }},
        {"Animator14", [&](int w, int) { return blind(w); }},
        {"Animator15", [&](int w, int) { return blind(w); }},
        {"Animator16", [&](int, int h) { return blind(h); }},
        {"Animator17", [&](int, int h) { return blind(h); }},
        {"Animator18", [](int, int) { return 9; }},
        {"Animator19", [](int w, int) { return w - 1; }},
        {"Animator20", [](int w, int) { return w - 1; }},
        {"Animator21", [](int, int h) { return h - 1; }},
        {"Animator22", [](int, int h) { return h - 1; }},
        {"Animator23", [](int w, int h) { return w + h - 2; }},
        {"Animator24", [](int w, int h) { return w + h - 2; }},
        {"Animator25", fan},
        {"Animator26", fan},
        {"Animator27", [](int w, int h) { return w + h; }},
        {"Animator28", [](int w, int h) { return w + h; }},
        {"Animator29", [](int w, int) { return w; }},
        {"Animator30", [](int, int h) { return h; }},
        {"Animator33", grid},
        {"Animator34", [](int, int) { return 10; }},
        {"Animator35", [](int w, int h) { return qMax(w, h) / 2; }},
        {"Animator36", [](int w, int h) { return int(qMax(w, h) / 2.0 + 1); }},
        {"Animator37", [](int w, int h) { return qMax(w, h); }},
        {"Animator38", [](int w, int h) { return qMin(w, h); }},
        {"Animator39", [](int w, int h) { return qMax(w, h) / 2; }},
        {"Animator40", [](int w, int h) { return qMax(w, h) / 3; }},
    };
    for (const QSize size : {QSize(64, 32), QSize(37, 15), QSize(20, 41)}) {
        for (const Case &c : cases) {
            auto effect = Make(QString::fromLatin1(c.name), Numbered(size.width(), size.height()));
            EXPECT_EQ(CountFrames(*effect), c.frames(size.width(), size.height())) << c.name << " " << size.width()
                                                                                   << "x" << size.height();
        }
        // Corner covers end after min(W, H) frames whatever the aspect ratio.
        for (int k = 41; k <= 48; ++k) {
            auto effect = Make(AnimateTypes::Name(k), Numbered(size.width(), size.height()));
            EXPECT_EQ(CountFrames(*effect), qMin(size.width(), size.height())) << k;
        }
    }
    // Rolling blinds: 32 rows give ten bands of four rows; the wave has passed after 12
    // frames.
    EXPECT_EQ(CountFrames(*Make(QStringLiteral("Animator31"), Numbered(64, 32))), 12);
    EXPECT_EQ(CountFrames(*Make(QStringLiteral("Animator32"), Numbered(32, 64))), 12);
}

// Which part of the picture shows after n frames: the revealed or covered rectangles.
TEST(EntryAnimations, RevealedAndCoveredAreas)
{
    const int w = 64;
    const int h = 32;
    struct Case
    {
        const char *name;
        int frame;
        QRegion shown;
    };
    QRegion slats; // Animator14, frame 1: the first column of every slat of 4
    for (int b = 0; b < 16; ++b)
        slats += QRect(b * 4, 0, 1, h);
    QRegion grid; // Animator33, frame 1: bars of 5 in cells of 7 x 4
    const Case cases[] = {
        {"Animator06", 5, QRect(0, 0, 5, h)},
        {"Animator07", 5, QRect(59, 0, 5, h)},
        {"Animator08", 3, QRect(0, 0, w, 3)},
        {"Animator09", 3, QRect(0, 29, w, 3)},
        {"Animator10", 3, QRect(29, 0, 6, h)},
        {"Animator11", 3, QRect(0, 13, w, 6)},
        {"Animator12", 3, QRegion(QRect(0, 0, w, h)) - QRect(3, 0, 58, h)},
        {"Animator13", 3, QRegion(QRect(0, 0, w, h)) - QRect(0, 3, w, 26)},
        {"Animator14", 1, slats},
        {"Animator35", 4, QRect(28, 12, 8, 8)},
        {"Animator36", 4, QRegion(QRect(0, 0, w, h)) - QRect(4, 4, 56, 24)},
        {"Animator41", 16, QRect(0, 16, 32, 16)},
        {"Animator42", 16, QRect(0, 0, 32, 16)},
        {"Animator43", 16, QRect(32, 16, 32, 16)},
        {"Animator44", 16, QRect(32, 0, 32, 16)},
        {"Animator41", 32, QRect(0, 0, w, h)},
    };
    for (const Case &c : cases) {
        const TLedBitmap picture = Numbered(w, h);
        auto effect = Make(QString::fromLatin1(c.name), picture);
        const QImage *frame = FrameAt(*effect, c.frame);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_TRUE(SameArea(Shown(*frame, picture), c.shown)) << c.name << " frame " << c.frame;
    }
}

namespace {

// Covers the picture with the next list of rectangles each frame.
class CoverEachFrame : public Effect
{
public:
    explicit CoverEachFrame(std::vector<std::vector<QRectF>> frames) : m_frames(std::move(frames)) {}

    const QImage *GetOutputBitmap() override
    {
        const int n = BeginFrame();
        if (n > int(m_frames.size()))
            return nullptr;
        CoverRects(m_frames[std::size_t(n - 1)]);
        return &OutputBitmap();
    }

private:
    std::vector<std::vector<QRectF>> m_frames;
};

// The picture with the whole-pixel rectangles filled black, drawn plainly.
QImage Covered(const QImage &picture, const std::vector<QRectF> &areas)
{
    QImage expected = picture.copy();
    for (const QRectF &area : areas)
        if (HasArea(area))
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (area.contains(QPointF(x + 0.5, y + 0.5)))
                        expected.setPixel(x, y, Black);
    return expected;
}

} // namespace

// A frame that covers the picture as the one before did in most places writes only what
// differs: whatever the rectangles do from frame to frame, and whether or not the caller
// still holds the frame before, each frame is the picture with its own rectangles covered.
TEST(EntryAnimations, CoveredFramesFollowTheirRectanglesFromFrameToFrame)
{
    const int w = 70, h = 20;
    std::vector<std::vector<QRectF>> frames;
    for (int e = 5; e >= 0; --e) { // blind slats narrowing, as Animator32's do
        std::vector<QRectF> slats;
        for (int k = 7; k >= 0; --k)
            slats.emplace_back(10 * k - e, 0, e, h);
        frames.push_back(slats);
    }
    frames.push_back({QRectF(3, 2, 20, 5), QRectF(10, 4, 30, 10)});    // overlapping
    frames.push_back({QRectF(4, 2, 20, 6), QRectF(12, 4, 30, 10)});    // moved a little
    frames.push_back({QRectF(4, 2, 20, 6), QRectF(12, 4, 30, 10)});    // the same again
    frames.push_back({QRectF(-5, -3, 20, 8), QRectF(60, 15, 30, 30)}); // partly outside
    frames.push_back({});                                              // none
    frames.push_back({QRectF(0, 0, w, h)});                            // all
    frames.push_back({QRectF(2.5, 1, 10, 4)});                         // a fractional edge: the painter's
    frames.push_back({QRectF(2, 1, 10, 4), QRectF(30, 0, 1, h)});
    frames.push_back({QRectF(2, 1, 10, 4), QRectF(31, 0, 1, h)});
    for (const bool holdLast : {false, true}) {
        const TLedBitmap picture = Numbered(w, h);
        CoverEachFrame effect(frames);
        effect.SetSource({picture});
        QImage held, heldExpected;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const QImage *frame = effect.GetOutputBitmap();
            ASSERT_NE(frame, nullptr);
            const bool whole = std::all_of(frames[i].begin(), frames[i].end(),
                                           [](const QRectF &r) { return QRectF(r.toRect()) == r; });
            if (!whole) { // the painter's own edges, not checked here
                held = heldExpected = QImage();
                continue;
            }
            const QImage expected = Covered(picture, frames[i]);
            EXPECT_TRUE(*frame == expected) << "frame " << i << ", last held " << holdLast;
            if (holdLast) {
                EXPECT_TRUE(held == heldExpected) << "held frame " << i;
                held = *frame; // shared, not copied
                heldExpected = expected;
            }
        }
        EXPECT_EQ(effect.GetOutputBitmap(), nullptr);
    }
}

TEST(EntryAnimations, ShapesGrowAndShrinkAboutTheCentre)
{
    const TLedBitmap picture = Numbered(64, 32);
    // Diamond of radius 10 about (32, 16): its tips are in, the corners of its box are out.
    auto diamond = Make(QStringLiteral("Animator37"), picture);
    const QRegion open = Shown(*FrameAt(*diamond, 10), picture);
    EXPECT_TRUE(open.contains(QPoint(32, 16)));
    EXPECT_TRUE(open.contains(QPoint(24, 16)));
    EXPECT_FALSE(open.contains(QPoint(24, 8)));
    EXPECT_FALSE(open.contains(QPoint(43, 16)));
    // Cross of scale 4: arms of 24 x 8 and 8 x 24.
    auto cross = Make(QStringLiteral("Animator39"), picture);
    const QRegion plus = Shown(*FrameAt(*cross, 4), picture);
    EXPECT_TRUE(plus.contains(QPoint(21, 16)));
    EXPECT_TRUE(plus.contains(QPoint(32, 5)));
    EXPECT_FALSE(plus.contains(QPoint(22, 6)));
    EXPECT_EQ(plus.boundingRect(), QRect(20, 4, 24, 24));
    // Triangles with legs 2W x s and 2H x s: at s = 1/2 the top-left one reaches (64, 0)
    // and (0, 32), so it covers half of the picture.
    auto triangle = Make(QStringLiteral("Animator46"), picture);
    const QRegion corner = Shown(*FrameAt(*triangle, 16), picture);
    EXPECT_TRUE(corner.contains(QPoint(1, 1)));
    EXPECT_TRUE(corner.contains(QPoint(30, 14)));
    EXPECT_FALSE(corner.contains(QPoint(34, 16)));
    EXPECT_FALSE(corner.contains(QPoint(62, 30)));
    // Sweeps reveal everything by their last frame.
    for (const char *sweep : {"Animator27", "Animator28"}) {
        auto effect = Make(QString::fromLatin1(sweep), picture);
        EXPECT_TRUE(SameArea(Shown(*FrameAt(*effect, 96), picture), QRegion(0, 0, 64, 32))) << sweep;
    }
}

TEST(EntryAnimations, GridBarsOfNoWidthAreNotDrawn)
{
    // Cells of 7: bars of 5, 3, 1 and finally -1, which must cover nothing (a normalised
    // rectangle would cover one column).
    const TLedBitmap picture = Numbered(64, 32);
    auto effect = Make(QStringLiteral("Animator33"), picture);
    const QImage *last = FrameAt(*effect, 4);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(static_cast<const EntryAnimation::Animator33 &>(*effect).BarWidth(), -1);
    EXPECT_TRUE(SameArea(Shown(*last, picture), QRegion(0, 0, 64, 32)));
    EXPECT_EQ(effect->GetOutputBitmap(), nullptr);
}

TEST(EntryAnimations, BlinkAlternatesPictureAndBackground)
{
    const TLedBitmap picture = Numbered(8, 4);
    auto blink = Make(QStringLiteral("Animator18"), picture);
    for (int n = 1; n <= 9; ++n) {
        const QImage *frame = blink->GetOutputBitmap();
        ASSERT_NE(frame, nullptr) << n;
        EXPECT_EQ(Shown(*frame, picture).isEmpty(), n % 2 == 0) << n;
    }
    EXPECT_EQ(blink->GetOutputBitmap(), nullptr);
    // The border blink never ends.
    auto endless = Make(QStringLiteral("Animator888"), picture, 0);
    for (int n = 1; n <= 200; ++n)
        ASSERT_NE(endless->GetOutputBitmap(), nullptr);
}

TEST(EntryAnimations, InverseBlinkRecoloursOddFramesAndTurnsLedGreenRed)
{
    TLedBitmap picture(5, 1);
    const QRgb in[] = {Black, 0xFFFF0000u, 0xFF00FF00u, 0xFF008000u, 0xFF0000FFu};
    const QRgb out[] = {0xFFFFFF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u, Black};
    for (int x = 0; x < 5; ++x)
        picture.setPixel(x, 0, in[x]);
    auto effect = Make(QStringLiteral("Animator34"), picture);
    for (int n = 1; n <= 10; ++n) {
        const QImage *frame = effect->GetOutputBitmap();
        ASSERT_NE(frame, nullptr) << n;
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(frame->pixel(x, 0), n % 2 ? out[x] : in[x]) << "frame " << n << " pixel " << x;
    }
    EXPECT_EQ(effect->GetOutputBitmap(), nullptr);
}

TEST(EntryAnimations, OverlapEndsWithAStay)
{
    auto effect = Make(QStringLiteral("Animator06"), Numbered(10, 4));
    for (int n = 1; n <= 11; ++n) {
        ASSERT_NE(effect->GetOutputBitmap(), nullptr);
        EXPECT_FALSE(effect->Done());
    }
    EXPECT_EQ(effect->GetOutputBitmap(), nullptr);
    EXPECT_TRUE(effect->Done());
    // Other kinds of fixed length end without the stay.
    auto curtain = Make(QStringLiteral("Animator10"), Numbered(10, 4));
    CountFrames(*curtain);
    EXPECT_FALSE(curtain->Done());
}

TEST(EntryAnimations, ImmediateShowsEachNextPictureWithAStay)
{
    auto effect = Make(QStringLiteral("Animator01"), Numbered(6, 3));
    EXPECT_EQ(effect->GetOutputBitmap(), nullptr) << "nothing to show without a provider";
    auto shown = Make(QStringLiteral("Animator01"), Numbered(6, 3));
    int page = 0;
    shown->SetNextImage([&](int, int) { return ++page <= 3 ? QImage(Numbered(6, 3, page)) : QImage(); });
    for (int p = 1; p <= 3; ++p) {
        const QImage *frame = shown->GetOutputBitmap();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(*frame, Numbered(6, 3, p));
        EXPECT_TRUE(shown->Done());
    }
    EXPECT_EQ(shown->GetOutputBitmap(), nullptr);
}

// The continuous move of a region: a conveyor of pages, each drawn exactly in place when it
// arrives (no column cut off, none blank), with the provider asked as the pages come.
TEST(EntryAnimations, ContinuousMovePutsEachPageExactlyInPlace)
{
    struct Case
    {
        const char *name;
        bool vertical;
        int direction;
        int firstFetchFrame; // the frame at which page 2 is asked for
    };
    const int w = 12;
    const int h = 6;
    const Case cases[] = {
        {"Animator49", false, 1, 1},
        {"Animator50", false, -1, w},
        {"Animator51", true, 1, 1},
        {"Animator52", true, -1, h},
    };
    for (const Case &c : cases) {
        const int size = c.vertical ? h : w;
        auto effect = Make(QString::fromLatin1(c.name), Numbered(w, h, 0));
        std::vector<int> fetchedAt;
        int frame = 0;
        effect->SetNextImage([&](int index, int mode) {
            EXPECT_EQ(index, 0);
            EXPECT_EQ(mode, -1);
            fetchedAt.push_back(frame);
            return fetchedAt.size() <= 3 ? QImage(Numbered(w, h, int(fetchedAt.size()))) : QImage();
        });
        for (int page = 0; page < 3; ++page) {
            const QImage *out = nullptr;
            for (int i = 0; i < size; ++i) {
                ++frame;
                out = effect->GetOutputBitmap();
                ASSERT_NE(out, nullptr) << c.name << " frame " << frame;
                EXPECT_EQ(effect->Done(), i == size - 1) << c.name << " frame " << frame;
            }
            EXPECT_EQ(*out, Numbered(w, h, page)) << c.name << ": page " << page << " in place at frame " << frame;
        }
        ASSERT_FALSE(fetchedAt.empty());
        EXPECT_EQ(fetchedAt.front(), c.firstFetchFrame) << c.name;
        // Halfway between two pages both are shown, side by side with no gap.
        ++frame;
        const QImage *between = effect->GetOutputBitmap();
        ASSERT_NE(between, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_NE(between->pixel(x, y), Black) << c.name << " gap at " << x << "," << y;
        // The provider runs dry: the run ends and stays ended.
        const int more = CountFrames(*effect, 1000);
        EXPECT_GE(more, 0) << c.name;
        EXPECT_EQ(effect->GetOutputBitmap(), nullptr);
    }
}

// A border side scrolls its pattern endlessly and seamlessly; the blinking sides move only
// on odd frames and show background in between.
TEST(EntryAnimations, BorderSidesScrollWithoutSeams)
{
    const TLedBitmap pattern = Numbered(64, 2);
    for (const char *name : {"Animator49", "Animator50", "Animator889", "Animator890"}) {
        const bool blinking = QByteArray(name).startsWith("Animator8");
        const int direction = QByteArray(name).endsWith("49") || QByteArray(name).endsWith("889") ? 1 : -1;
        auto effect = Make(QString::fromLatin1(name), pattern, 0);
        int moves = 0;
        for (int n = 1; n <= 300; ++n) {
            const QImage *frame = effect->GetOutputBitmap();
            ASSERT_NE(frame, nullptr) << name << " " << n;
            if (blinking && n % 2 == 0) {
                EXPECT_TRUE(Shown(*frame, TLedBitmap(64, 2)).isEmpty());
                continue;
            }
            // After m moves the pattern has scrolled by m - 1 pixels.
            const int shift = ((moves++ * direction) % 64 + 64) % 64;
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(frame->pixel(x, 1), pattern.pixel((x - shift + 64) % 64, 1))
                    << name << " frame " << n << " column " << x;
        }
    }
}

} // namespace EntryAnimationTests
