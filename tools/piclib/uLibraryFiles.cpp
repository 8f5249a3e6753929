/*
 * Turns canvases into the bytes of picture files and names the paths they belong under. EncodeBmp
 * lays out a 16-colour bitmap by hand from one canvas, while EncodeGif passes the frames of a
 * picture to giflib, which returns its output through AppendOutput. Both write the inks as palette
 * indices and take the palette from InkRgb. PicturePath builds on CategoryName and on the table in
 * LibraryArt, whose Animated flag decides the extension.
 */
#include "uLibraryFiles.h"

#include <gif_lib.h>

#include <stdexcept>

namespace {

// Low byte first, as BMP requires, whatever the byte order of the machine.
void Put16(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The write callback of giflib. UserData is the vector handed to EGifOpen, which must live until
// the file is closed. Returning less than length would count as a failed write.
int AppendOutput(GifFileType *gif, const GifByteType *data, int length)
{
    auto *out = static_cast<std::vector<std::uint8_t> *>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void Check(int status, const char *what)
{
    if (status != GIF_OK)
        throw std::runtime_error(std::string("GIF writing failed at ") + what);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const TPixelCanvas &canvas)
{
    const std::uint32_t width = static_cast<std::uint32_t>(canvas.Width());
    const std::uint32_t height = static_cast<std::uint32_t>(canvas.Height());
    // Two pixels share a byte, and rows are padded to a multiple of four bytes: a width of 64
    // gives 32, a width of 5 needs 3 and gives 4.
    const std::uint32_t stride = ((width + 1) / 2 + 3) / 4 * 4;
    const std::uint32_t headers = 14 + 40 + 4 * InkCount;
    std::vector<std::uint8_t> out;
    out.reserve(headers + stride * height);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headers + stride * height);
    Put32(out, 0);
    Put32(out, headers);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height); // rows bottom-up
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, stride * height);
    Put32(out, 3780); // 96 DPI
    Put32(out, 3780);
    Put32(out, InkCount);
    Put32(out, 0);
    for (std::uint8_t ink = 0; ink < InkCount; ++ink) {
        const std::uint32_t rgb = InkRgb(ink);
        out.push_back(static_cast<std::uint8_t>(rgb & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
        out.push_back(0);
    }
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < canvas.Width(); ++x)
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(canvas.At(x, y) << (x % 2 ? 0 : 4));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeGif(const TLibraryPicture &picture)
{
    if (picture.Frames.empty())
        throw std::runtime_error("an animation without frames");
    const int width = picture.Frames.front().Width();
    const int height = picture.Frames.front().Height();
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, AppendOutput, &error);
    if (!gif)
        throw std::runtime_error("GIF writer could not start");
    GifColorType colours[InkCount];
    for (std::uint8_t ink = 0; ink < InkCount; ++ink) {
        const std::uint32_t rgb = InkRgb(ink);
        colours[ink] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>((rgb >> 8) & 0xFF),
                        static_cast<GifByteType>(rgb & 0xFF)};
    }
    // giflib accepts only a power of two as the number of colours here. The map stays ours, so
    // both ways out of this function free it.
    ColorMapObject *map = GifMakeMapObject(InkCount, colours);
    try {
        // Has to precede the screen descriptor, since that call writes the version into the
        // header.
        EGifSetGifVersion(gif, true);
        Check(EGifPutScreenDesc(gif, width, height, 4, 0, map), "screen");
        // Loop for ever.
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop");
        Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop");
        const GifByteType loop[3] = {1, 0, 0};
        Check(EGifPutExtensionBlock(gif, 3, loop), "loop");
        Check(EGifPutExtensionTrailer(gif), "loop");
        for (const TPixelCanvas &frame : picture.Frames) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSE_DO_NOT;
            control.UserInputFlag = false;
            // GIF counts in hundredths of a second, so 250 ms becomes 25 and anything below 10 ms
            // becomes 0.
            control.DelayTime = picture.DelayMs / 10;
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            GifByteType extension[4];
            const size_t length = EGifGCBToExtension(&control, extension);
            Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "frame");
            Check(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), "frame");
            // The size comes from the first frame, so the other frames must have the same size.
            for (int y = 0; y < height; ++y) {
                std::vector<GifPixelType> row(static_cast<std::size_t>(width));
                for (int x = 0; x < width; ++x)
                    row[static_cast<std::size_t>(x)] = frame.At(x, y);
                Check(EGifPutLine(gif, row.data(), width), "row");
            }
        }
    } catch (...) {
        // Closing also releases the writer. Its result is ignored here so that the first error is
        // the one passed on.
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        throw;
    }
    // Closing writes the end of the file, so the bytes are complete only if this succeeds.
    const int closed = EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    if (closed != GIF_OK)
        throw std::runtime_error("GIF writer could not finish");
    return out;
}

// Categories 0 to 7 form the first group and later ones start again at 0 in the second, so 9 gives
// library_1_1.
std::string CategoryName(int category)
{
    return category < 8 ? "library_0_" + std::to_string(category) : "library_1_" + std::to_string(category - 8);
}

// Category 3 with index 12 gives library_0_3/library_0_3_12.bmp. The category must be a valid row,
// as the lookup does not check it.
std::string PicturePath(int category, int index)
{
    const std::string name = CategoryName(category);
    const bool animated = LibraryArt()[static_cast<std::size_t>(category)].Animated;
    return name + "/" + name + "_" + std::to_string(index) + (animated ? ".gif" : ".bmp");
}
