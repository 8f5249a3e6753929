#pragma once

#include "uLibraryArt.h"

#include <cstdint>
#include <string>
#include <vector>

// The files of the picture library: still pictures as 4-bit BMP files, animations as
// looping GIF files, all on the palette of TLedInk.
std::vector<std::uint8_t> EncodeBmp(const TPixelCanvas &canvas);
std::vector<std::uint8_t> EncodeGif(const TLibraryPicture &picture);

// "library_0_3" for category 3, "library_1_0" for category 8.
std::string CategoryName(int category);
// The path of picture Index of Category below the library folder.
std::string PicturePath(int category, int index);
