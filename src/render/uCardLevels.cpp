/*
 * Maps colour components to the grey steps a card stores and back to component values that can be
 * drawn. StoredLevels holds the forward step, and ShownTable and ShownComponent both search its
 * result for the least value of a level. Show builds one table per image, after ChangesPixels has
 * let the screen through, and looks up each pixel in it. KeptComponents only masks a colour and
 * uses no gamma.
 */
#include "uCardLevels.h"

#include "services/uQuendraHelper.h"

#include <algorithm>

namespace {

int LevelCountOf(const TColorFilterOptions &screen)
{
    return screen.GreyLevel == 1   ? 32
           : screen.GreyLevel == 2 ? 256
                                   : 0;
}

// The level the card stores for each component value: its grey step,
// Trunc((v / 255) ^ gamma x (levels - 1)), as the bit planes are packed.
std::array<int, 256> StoredLevels(int levelCount, float gamma)
{
    std::array<int, 256> levels{};
    const int top = levelCount - 1;
    // With no step above 0 every value stays at level 0, and no gamma table is requested.
    if (top <= 0)
        return levels;
    const QuendraHelper::GammaTable &table = QuendraHelper::GetGammaTable(top, gamma);
    for (std::size_t v = 0; v < levels.size(); ++v) {
        const int level = table[v];
        levels[v] = level == QuendraHelper::NoGammaValue ? 0 : std::clamp(level, 0, top);
    }
    return levels;
}

} // namespace

bool TCardLevels::ChangesPixels(const TColorFilterOptions &screen)
{
    return LevelCountOf(screen) > 0 && (screen.ColorMode == 1 || screen.ColorMode == 2);
}

std::uint32_t TCardLevels::KeptComponents(std::uint32_t windowsColour, int cardColorMode)
{
    // Red is the low byte of a Windows colour, green the next.
    if (cardColorMode == 1)
        return windowsColour & 0x0000FFu;
    if (cardColorMode == 2)
        return windowsColour & 0x00FFFFu;
    return windowsColour;
}

TCardLevels::TShownTable TCardLevels::ShownTable(int levelCount, float gamma)
{
    const std::array<int, 256> levels = StoredLevels(levelCount, gamma);
    // The levels only grow with the value: the first value of each level is where it starts.
    std::array<int, 256> first{};
    // -1 marks a level not met yet, since 0 is itself a valid first value. Levels the gamma skips
    // keep -1 but are never looked up below.
    first.fill(-1);
    for (int v = 0; v < 256; ++v)
        if (first[std::size_t(levels[std::size_t(v)])] < 0)
            first[std::size_t(levels[std::size_t(v)])] = v;
    // With 32 levels and gamma 1, values 9 to 16 all store level 1, so each is shown as 9.
    TShownTable shown{};
    for (std::size_t v = 0; v < shown.size(); ++v)
        shown[v] = std::uint8_t(first[std::size_t(levels[v])]);
    return shown;
}

int TCardLevels::ShownComponent(int level, int levelCount, float gamma)
{
    const std::array<int, 256> levels = StoredLevels(levelCount, gamma);
    // Searching for at least the level, not equality, covers levels the gamma skips; one beyond
    // the top gives 255.
    const auto reached = std::find_if(levels.begin(), levels.end(), [level](int stored) { return stored >= level; });
    return reached == levels.end() ? 255 : int(reached - levels.begin());
}

void TCardLevels::Show(QImage &image, const TColorFilterOptions &screen)
{
    if (!ChangesPixels(screen) || image.isNull())
        return;
    // The loop below reads pixels as 32-bit QRgb words, so other layouts must be converted first.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    const TShownTable shown = ShownTable(LevelCountOf(screen), screen.Gamma);
    const bool green = screen.ColorMode == 2;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(shown[std::size_t(qRed(pixel))], green ? shown[std::size_t(qGreen(pixel))] : 0, 0,
                            qAlpha(pixel));
        }
    }
}
