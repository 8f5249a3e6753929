/*
 * Parses the effect tables of a background or flash-text file and plays them back as pictures. The
 * two factory functions check the file's kind and tell Read where that kind keeps its counts and
 * table offsets; Read loads the images and elements, Play turns the elements' paths into one list
 * of places per frame, and Draw paints such a list using Decode. Faults found on the way are
 * collected in Problems and do not stop the replay, so Problems is complete only after Play has
 * run.
 */
#include "EffectReplayer.h"

#include <QPainter>

namespace {

// Reads little-endian values with bounds checks. It holds references to the bytes and the problem
// list, so it must not outlive either.
struct Reader
{
    const QByteArray &Bytes;
    QStringList &Problems;

    // Positions are 64-bit, so a 32-bit offset from the file plus a size cannot overflow here.
    bool Has(qint64 at, qint64 size) const { return at >= 0 && at + size <= Bytes.size(); }
    std::uint16_t U16(qint64 at) const
    {
        if (!Has(at, 2)) {
            Problems << QStringLiteral("read past the end at %1").arg(at);
            return 0;
        }
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(Bytes[at])
                                          | static_cast<std::uint8_t>(Bytes[at + 1]) << 8);
    }
    // The low word comes first: bytes 78 56 34 12 give 0x12345678.
    std::uint32_t U32(qint64 at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    std::uint8_t U8(qint64 at) const { return Has(at, 1) ? static_cast<std::uint8_t>(Bytes[at]) : 0; }
};

} // namespace

TEffectReplay TEffectReplay::FromBackgroundFile(const QByteArray &bcf, int planeCount)
{
    TEffectReplay replay;
    if (!bcf.startsWith("BCF"))
        replay.Problems << QStringLiteral("not a background file");
    // The three counts stand at 12, 14 and 16 and the two table offsets at 20 and 24. A flash-text
    // file has the same arrangement 16 bytes further on.
    replay.Read(bcf, 12, 20, planeCount);
    replay.Speed = Reader{bcf, replay.Problems}.U8(18);
    return replay;
}

TEffectReplay TEffectReplay::FromFlashTextFile(const QByteArray &acf, int planeCount)
{
    TEffectReplay replay;
    Reader r{acf, replay.Problems};
    if (!acf.startsWith("ACF") || r.U16(10) != 7)
        replay.Problems << QStringLiteral("not a flash-text region file");
    replay.Read(acf, 28, 36, planeCount);
    replay.Speed = r.U8(34);
    replay.Delay = r.U8(35);
    return replay;
}

void TEffectReplay::Read(const QByteArray &file, int countsAt, int offsetsAt, int planeCount)
{
    m_planeCount = planeCount;
    Reader r{file, Problems};
    FrameCount = r.U16(countsAt);
    const int elements = r.U16(countsAt + 2);
    const int images = r.U16(countsAt + 4);
    const qint64 elementAt = r.U32(offsetsAt);
    const qint64 imageAt = r.U32(offsetsAt + 4);
    for (int i = 0; i < images; ++i) {
        // An image record takes 8 bytes: the offset of its words, then width and height.
        const qint64 at = imageAt + 8 * qint64{i};
        Image image{r.U16(at + 4), r.U16(at + 6), {}};
        // Rows are padded to whole 16-bit words. An image of 20 x 10 in 3 planes has 2 * 10 * 3 =
        // 60 words, or 120 bytes.
        const qint64 words = static_cast<qint64>((image.Width + 15) / 16) * image.Height * planeCount;
        const qint64 wordsAt = r.U32(at);
        // Checking the whole range first gives one problem per image, not one per word. The image
        // is kept without words, so the numbers of later images still match, and it decodes as
        // black.
        if (!r.Has(wordsAt, 2 * words))
            Problems << QStringLiteral("image %1: words outside the file").arg(i);
        else
            for (qint64 k = 0; k < words; ++k)
                image.Words.push_back(r.U16(wordsAt + 2 * k));
        Images.push_back(image);
    }
    for (int e = 0; e < elements; ++e) {
        // An element record takes 12 bytes: path offset, step count, signed start position and
        // start image. Each step of its path takes 8.
        const qint64 at = elementAt + 12 * qint64{e};
        Element element;
        const qint64 pathAt = r.U32(at);
        const int steps = r.U16(at + 4);
        element.StartX = static_cast<std::int16_t>(r.U16(at + 6));
        element.StartY = static_cast<std::int16_t>(r.U16(at + 8));
        element.StartImage = r.U16(at + 10);
        for (int s = 0; s < steps; ++s) {
            const qint64 p = pathAt + 8 * qint64{s};
            element.Path.push_back({r.U16(p), static_cast<std::int8_t>(r.U8(p + 2)),
                                    static_cast<std::int8_t>(r.U8(p + 3)), r.U8(p + 4), r.U8(p + 5),
                                    r.U16(p + 6)});
        }
        // 0xFFFF means the element starts without an image; any other number must be in the image
        // table.
        if (element.StartImage != 0xFFFF && element.StartImage >= images)
            Problems << QStringLiteral("element %1 starts with image %2 of %3").arg(e).arg(element.StartImage).arg(images);
        Elements.push_back(std::move(element));
    }
}

std::vector<std::vector<TEffectReplay::Place>> TEffectReplay::Play()
{
    std::vector<std::vector<Place>> frames(static_cast<std::size_t>(std::max(FrameCount, 0)));
    for (std::size_t e = 0; e < Elements.size(); ++e) {
        const Element &element = Elements[e];
        Place place{element.StartImage != 0xFFFF, element.StartX, element.StartY, element.StartImage};
        // The start place is frame 0, before any step. Steps with Repeat 0 and 4 then add 1 and 4
        // frames, so such a track has 6.
        std::vector<Place> track{place};
        for (const Step &step : element.Path) {
            if (step.Zero != 0)
                Problems << QStringLiteral("element %1: fourth step byte %2").arg(e).arg(step.Zero);
            // This exact combination hides the element and leaves its position alone.
            const bool hidden = step.Value == 0xFFFF && step.Dx == 0 && step.Dy == 0 && step.Show == 0
                                && step.Repeat == 0;
            // This count hides the outer list of the same name until the end of the step loop.
            const int frames = step.Repeat > 0 ? step.Repeat : 1;
            for (int k = 0; k < frames; ++k) {
                if (hidden) {
                    place.Visible = false;
                } else {
                    // The move is applied in each repeated frame: Dx -2 with Repeat 3 goes from x
                    // 10 to 8, 6 and 4. The image changes only in the first of them.
                    place.X = static_cast<std::int16_t>(place.X + step.Dx);
                    place.Y = static_cast<std::int16_t>(place.Y + step.Dy);
                    if (step.Show == 1 && k == 0) {
                        place.Image = step.Value;
                        place.Visible = step.Value != 0xFFFF;
                        if (place.Visible && place.Image >= static_cast<int>(Images.size()))
                            Problems << QStringLiteral("element %1 shows image %2").arg(e).arg(place.Image);
                    }
                }
                track.push_back(place);
            }
        }
        if (static_cast<int>(track.size()) != FrameCount)
            Problems << QStringLiteral("element %1 plays %2 frames of %3").arg(e).arg(track.size()).arg(FrameCount);
        // A short track holds its last place and a long one is cut off. Places are added in
        // element order, which Draw uses as the stacking order.
        for (std::size_t f = 0; f < frames.size(); ++f)
            frames[f].push_back(f < track.size() ? track[f] : track.back());
    }
    return frames;
}

QImage TEffectReplay::Decode(const Image &image) const
{
    QImage picture(image.Width, image.Height, QImage::Format_ARGB32);
    // Unlit pixels are opaque black, so a drawn image also covers what lies beneath its dark
    // parts.
    picture.fill(0xFF000000u);
    const int rowWords = (image.Width + 15) / 16;
    for (int p = 0; p < m_planeCount && p < 3; ++p)
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) {
                // Planes follow one another, each with all its rows. With width 20 and height 10,
                // pixel (17, 2) of plane 1 is in word (10 + 2) * 2 + 1 = 25.
                const std::size_t at = (static_cast<std::size_t>(p) * image.Height + y) * rowWords + x / 16;
                if (at >= image.Words.size())
                    continue;
                // Pixel words low byte first: the first eight pixels in the low byte.
                const std::uint16_t word = image.Words[at];
                const std::uint8_t byte = x % 16 < 8 ? word & 0xFF : word >> 8;
                // The leftmost pixel is the highest bit, so x 17 tests 0x40 of the low byte.
                // Planes 0, 1 and 2 add red, green and blue, and a pixel lit in the first two
                // becomes yellow.
                if (byte & (0x80 >> (x % 8)))
                    picture.setPixel(x, y, picture.pixel(x, y) | (0xFF0000u >> (8 * p)));
            }
    return picture;
}

QImage TEffectReplay::Draw(const std::vector<Place> &frame, QSize size) const
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(0xFF000000u);
    QPainter painter(&picture);
    for (const Place &place : frame)
        if (place.Visible && place.Image >= 0 && place.Image < static_cast<int>(Images.size()))
            painter.drawImage(place.X, place.Y, Decode(Images[static_cast<std::size_t>(place.Image)]));
    return picture;
}

std::vector<bool> LitPixels(const QImage &frame)
{
    // Row by row, pixel (x, y) ends up at y * width + x. Converting first gives formats without
    // alpha an opaque one.
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    std::vector<bool> lit;
    lit.reserve(static_cast<std::size_t>(argb.width()) * argb.height());
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // Partly transparent pixels count as dark whatever their colour.
            lit.push_back(qAlpha(p) == 255 && (p & 0xFFFFFF) != 0);
        }
    return lit;
}
