#pragma once

// The two choices one build job makes for all the card files it creates. They travel with
// the build instead of living in process-wide switches, so two jobs never see each other's.
struct TCardFileOptions
{
    // The content container builds every member twice: big-endian pixel words, then
    // little-endian (removable-drive export).
    bool MakeSecondCopy = false;
    // Pixel words are written high byte first (the card model's byte order).
    bool SwapPixelWords = false;
};
