/*
 * Gives the characters, one after another, a six-frame cycle of three shapes, two full-area
 * flashes and the lit character, as preview frames and as card data. StartBinary checks where the
 * characters start and picks one of two card layouts, which PrepareChar then follows. FinishBinary
 * appends the shared flash element when that layout needs it, so it has to run after the last
 * character.
 */
#include "effects/text/uFlashBulbEffect.h"

#include <cmath>

FlashBulbEffect::FlashBulbEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Cycle, Cycle);
}

void FlashBulbEffect::TransformChar(int f, TLedBitmap &charImage, int &, int &)
{
    const int c = CharIndex();
    // The 1-based character whose cycle covers frame f: frames 1 to 6 give 1, frames 7 to 12 give
    // 2.
    const int turn = static_cast<int>(std::ceil(f / static_cast<double>(Cycle)));
    if (turn < c) {
        HideInPreview(charImage);
        return;
    }
    if (turn > c)
        return;
    switch (f % Cycle) {
    case 1:
    case 2:
    case 3:
        charImage = Shape(f % Cycle, charImage.size(), false);
        break;
    case 4:
        SetBackgroundMode(FontColorFrame);
        break;
    case 5:
        SetBackgroundMode(YellowFrame);
        break;
    default:
        SetBackgroundMode(ComposeChars);
        break;
    }
}

TLedBitmap FlashBulbEffect::AreaImage(QRgb color) const
{
    const TLedRect area = GetTextArea();
    TLedBitmap image(area.Width, area.Height);
    image.fill(color);
    return image;
}

void FlashBulbEffect::StartBinary()
{
    // The flash moves an element by (-x, -y) and back by (x, y), so both signs must fit a signed
    // byte; -128 is excluded because 128 does not fit.
    auto fits = [](int v) { return v >= -127 && v <= 127; };
    m_sharedFlash = false;
    for (const QPoint &start : CharStarts())
        if (!fits(start.x()) || !fits(start.y()))
            m_sharedFlash = true;
}

void FlashBulbEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    if (m_sharedFlash)
        PrepareSharedFlash(charImage, x, y);
    else
        PrepareOwnFlash(charImage, x, y);
}

void FlashBulbEffect::PrepareOwnFlash(const TLedBitmap &charImage, int x, int y)
{
    const int c = CharIndex();
    const int first = (c - 1) * Cycle;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 1; i <= Cycle; ++i) {
        const int p = i % Cycle;
        TLedBitmap image;
        QPoint shift;
        if (p >= 1 && p <= 3) {
            image = Shape(p, charImage.size(), true);
        } else if (p == 4) {
            image = AreaImage(FontColor().GetArgb());
            shift = QPoint(-x, -y); // to the corner of the text area, where the image belongs
        } else if (p == 5) {
            // No shift: the step before has already moved the element to the corner.
            image = AreaImage(FlashYellow);
        } else {
            image = charImage;
            shift = QPoint(x, y); // back to the character's place
        }
        // Frame first + i is set by step first + i - 2. For the very first image that would be -1,
        // so the start record shows it instead.
        if (c > 1 || i > 1)
            path[static_cast<std::size_t>(first + i - 2)] = ShowStep(first + i - 1, shift);
        AddElementImage(image);
    }
    // Hides frames 2 to first, while the start record hides frame 1. For c = 2 these are steps 0
    // to 4, and the dot follows at step 5.
    for (int k = 0; k < first - 1; ++k)
        path[static_cast<std::size_t>(k)] = HiddenRecord();
    AddCharElement(x, y, c == 1 ? 0 : LOCUSPARADCB::HiddenValue, std::move(path));
}

void FlashBulbEffect::PrepareSharedFlash(const TLedBitmap &charImage, int x, int y)
{
    constexpr int images = 4; // dot, ellipse, line, the character
    const int c = CharIndex();
    const int first = (c - 1) * images;
    const int start = (c - 1) * Cycle;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int p = 1; p <= 3; ++p)
        AddElementImage(Shape(p, charImage.size(), true));
    AddElementImage(charImage);
    for (int i = 1; i <= Cycle; ++i) {
        if (c == 1 && i == 1)
            continue; // the element's start image
        const int p = i % Cycle;
        LOCUSPARADCB &step = path[static_cast<std::size_t>(start + i - 2)];
        if (p >= 1 && p <= 3)
            step = ShowStep(first + p - 1);
        else if (p == 0)
            step = ShowStep(first + 3);
        else
            step = HiddenRecord(); // the flash element covers the area now
    }
    for (int k = 0; k < start - 1; ++k)
        path[static_cast<std::size_t>(k)] = HiddenRecord();
    AddCharElement(x, y, c == 1 ? 0 : LOCUSPARADCB::HiddenValue, std::move(path));
}

void FlashBulbEffect::FinishBinary()
{
    if (!m_sharedFlash || CharCount() == 0)
        return;
    // Appended after all the character images, so the indices (c - 1) x 4 + j used in their paths
    // stay valid.
    const int lit = AddElementImage(AreaImage(FontColor().GetArgb()));
    const int yellow = AddElementImage(AreaImage(FlashYellow));
    std::vector<LOCUSPARADCB> path(static_cast<std::size_t>(FrameCount() - 1), HiddenRecord());
    for (int c = 1; c <= CharCount(); ++c) {
        // Phases 4 and 5 of character c are frames 6c - 2 and 6c - 1, the same steps in which
        // PrepareSharedFlash hides the character: 2 and 3 for c = 1.
        path[static_cast<std::size_t>(Cycle * c - 4)] = ShowStep(lit);
        path[static_cast<std::size_t>(Cycle * c - 3)] = ShowStep(yellow);
    }
    AddCharElement(0, 0, LOCUSPARADCB::HiddenValue, std::move(path));
}
