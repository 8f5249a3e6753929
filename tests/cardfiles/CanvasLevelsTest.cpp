// What the canvas shows of a grey-level screen of one or two colours packs into the very
// words the picture itself packs into, and those words read back into what the canvas shows:
// the canvas lights what the card lights, and a build of the shown picture changes nothing.
#include "CardWordsPicture.h"
#include "bitplanes/uBitPlanePacker.h"
#include "uCardLevels.h"

#include <gtest/gtest.h>

#include <QImage>

namespace CanvasLevelsTests {

struct TLevelCase
{
    const char *Name;
    int Planes;
    int GreyCode; // 1: 32 levels, 2: 256
    float Gamma;
    bool Z7;
};

// Every value of each component on its own, and mixed with the others.
QImage EveryComponent()
{
    QImage image(256, 5, QImage::Format_ARGB32);
    for (int v = 0; v < 256; ++v) {
        image.setPixel(v, 0, qRgb(v, 0, 0));
        image.setPixel(v, 1, qRgb(0, v, 0));
        image.setPixel(v, 2, qRgb(0, 0, v));
        image.setPixel(v, 3, qRgb(v, 255 - v, v / 2));
        image.setPixel(v, 4, qRgb((v * 7) % 256, (v * 13) % 256, 255));
    }
    return image;
}

TEST(CanvasLevels, TheShownPicturePacksAsThePictureAndReadsBackAsShown)
{
    const TLevelCase cases[] = {
        {"single, 256 levels, gamma 3", 1, 2, 3.0f, false},
        {"single, 32 levels, gamma 3", 1, 1, 3.0f, false},
        {"double, 32 levels, gamma 2.5", 2, 1, 2.5f, false},
        {"double, 256 levels, gamma 1", 2, 2, 1.0f, false},
        {"single, 256 levels, gamma 2.2, Z7", 1, 2, 2.2f, true},
        {"double, 256 levels, gamma 4, Z7", 2, 2, 4.0f, true},
    };
    const QImage picture = EveryComponent();
    for (const TLevelCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int levels = c.GreyCode == 1 ? 32 : 256;
        const TColorFilterOptions screen = TColorFilterOptions::ForScreen(c.Planes, c.GreyCode, 28, c.Gamma);
        ASSERT_TRUE(TCardLevels::ChangesPixels(screen));
        QImage shown = picture;
        TCardLevels::Show(shown, screen);
        const TBitPlanePacker packer({c.Planes, levels, c.Gamma, c.Z7});
        const TWordList words = packer.Pack(picture, 0xFF000000u);
        EXPECT_EQ(packer.Pack(shown, 0xFF000000u), words) << "the shown picture changes the card's words";
        const QImage onCard = CardLevelsPicture(words, picture.width(), picture.height(), {c.Planes, levels, c.Gamma, c.Z7});
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += (shown.pixel(x, y) & 0xFFFFFF) != (onCard.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "pixels the card shows otherwise than the canvas";
        // Blue never shows, green only on two colours; the levels step each value down to
        // where its level starts, and full strength stays full.
        for (int v = 0; v < 256; ++v) {
            EXPECT_EQ(qBlue(shown.pixel(v, 2)), 0);
            EXPECT_LE(qRed(shown.pixel(v, 0)), v);
            EXPECT_LE(qGreen(shown.pixel(v, 1)), c.Planes == 2 ? v : 0);
        }
        EXPECT_EQ(qRed(shown.pixel(255, 0)), 255);
        EXPECT_EQ(qGreen(shown.pixel(255, 1)), c.Planes == 2 ? 255 : 0);
    }
}

TEST(CanvasLevels, ScreensWhoseCardKeepsEveryComponentShowThePictureAsItIs)
{
    for (const TColorFilterOptions &screen :
         {TColorFilterOptions::ForScreen(1, 0, 28), TColorFilterOptions::ForScreen(2, 0, 28),
          TColorFilterOptions::ForScreen(3, 2, 28), TColorFilterOptions::Disabled()}) {
        EXPECT_FALSE(TCardLevels::ChangesPixels(screen));
        QImage shown = EveryComponent();
        TCardLevels::Show(shown, screen);
        EXPECT_EQ(shown, EveryComponent());
    }
    EXPECT_EQ(TCardLevels::KeptComponents(0xFFFFFF, 1), 0x0000FFu);
    EXPECT_EQ(TCardLevels::KeptComponents(0xFFFFFF, 2), 0x00FFFFu);
    EXPECT_EQ(TCardLevels::KeptComponents(0xFF8040, 3), 0xFF8040u);
}

} // namespace CanvasLevelsTests
