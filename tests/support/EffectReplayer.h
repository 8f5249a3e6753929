#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <vector>

// Reads the moving elements of a dynamic-background file (BCF) or a flash-text region file
// (ACF type 7) and plays them frame by frame the way a card does, independently of the
// code that wrote them, so a test can put the card's frames beside the preview's.
class TEffectReplay
{
public:
    struct Step
    {
        std::uint16_t Value = 0;
        std::int8_t Dx = 0;
        std::int8_t Dy = 0;
        std::uint8_t Show = 0;
        std::uint8_t Zero = 0;
        std::uint16_t Repeat = 0;
    };
    struct Element
    {
        int StartX = 0;
        int StartY = 0;
        int StartImage = 0; // 0xFFFF: not shown at the start
        std::vector<Step> Path;
    };
    struct Image
    {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint16_t> Words;
    };
    // Where one element is in one frame.
    struct Place
    {
        bool Visible = false;
        int X = 0;
        int Y = 0;
        int Image = 0;
    };

    static TEffectReplay FromBackgroundFile(const QByteArray &bcf, int planeCount);
    static TEffectReplay FromFlashTextFile(const QByteArray &acf, int planeCount);

    int FrameCount = 0;
    int Speed = 0;
    int Delay = 0; // flash text only
    std::vector<Element> Elements;
    std::vector<Image> Images;
    // What did not read as it should; the replay is sound when this stays empty.
    QStringList Problems;

    // Every frame, 1 .. FrameCount: the place of every element. Each path must cover
    // FrameCount - 1 frames; one that does not is a problem.
    std::vector<std::vector<Place>> Play();
    // The visible elements drawn with their decoded images (plane 0 red, 1 green, 2 blue)
    // on a black picture of Size.
    QImage Draw(const std::vector<Place> &frame, QSize size) const;

private:
    void Read(const QByteArray &file, int countsAt, int offsetsAt, int planeCount);
    QImage Decode(const Image &image) const;

    int m_planeCount = 1;
};

// The pixels that light an LED: opaque and not black. A picture composited on black and
// the card's frame agree when their lit pixels do.
std::vector<bool> LitPixels(const QImage &frame);
