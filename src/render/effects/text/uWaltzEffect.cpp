/*
 * Turns all characters together through ten pictures and then back through the same ones.
 * PrepareChar stores those ten per character and reuses them for the return, while TransformChar
 * reaches the same sequence by folding the frame number.
 */
#include "effects/text/uWaltzEffect.h"

#include "effects/uDynamicImageMaker.h"

namespace {

constexpr int Half = WaltzEffect::Frames / 2;
constexpr int Images = 10;

} // namespace

WaltzEffect::WaltzEffect(const TFlashTextRegionInfo &region, const IEffectGlyphSource &glyphs)
    : DynamicTextEffectBase(region, glyphs)
{
    SetCycleFrameCount(Frames, 0);
}

TLedBitmap WaltzEffect::FrameImage(const QImage &charImage, int f)
{
    const QImage turned = Mirrored(f) ? DynamicImageMaker::MirrorLeftRight(charImage) : charImage;
    return DynamicImageMaker::Enlarge(turned, WidthChange(f, charImage.width()), 0);
}

void WaltzEffect::TransformChar(int f, TLedBitmap &charImage, int &x, int &y)
{
    // Frames 11 to 19 show the pictures of frames 9 to 1, frame 20 the plain character.
    const int shown = f <= Half    ? f
                      : f < Frames ? Frames - f
                                   : 1;
    if (shown <= 1)
        return;
    const TLedBitmap image = FrameImage(charImage, shown);
    const QPoint offset = CellOffset(charImage.size(), image.size());
    x += offset.x();
    y += offset.y();
    charImage = image;
}

void WaltzEffect::PrepareChar(const TLedBitmap &charImage, int x, int y)
{
    // Holds only while every character appends exactly ten images and nothing else is added before
    // or between them.
    const int first = (CharIndex() - 1) * Images;
    const QSize cell = charImage.size();
    AddElementImage(charImage);
    QSize previous = cell;
    std::vector<LOCUSPARADCB> path = KeepRecords();
    for (int i = 2; i <= Images; ++i) {
        const TLedBitmap image = FrameImage(charImage, i);
        const int icon = AddElementImage(image);
        // The shift is relative to the previous image: going from 12 to 8 pixels wide in a
        // 16-pixel cell, the offsets 2 and 4 give a move of 2.
        path[static_cast<std::size_t>(i - 2)] =
            ShowStep(icon, CellOffset(cell, image.size()) - CellOffset(cell, previous));
        previous = image.size();
    }
    // Back through the same images: frames 11 to 19 show images 9 down to 1.
    for (int j = 0; j <= 8; ++j) {
        // j = 0 gives first + 8, the ninth image, and j = 8 gives first, the plain one. These fill
        // steps 9 to 17; step 18 keeps the plain character for frame 20.
        const int icon = first + Images - (j + 2);
        const QSize size = ElementImages()[static_cast<std::size_t>(icon)].size();
        path[9 + static_cast<std::size_t>(j)] =
            ShowStep(icon, CellOffset(cell, size) - CellOffset(cell, previous));
        previous = size;
    }
    AddCharElement(x, y, first, std::move(path));
}
