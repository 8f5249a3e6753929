#include "led/uFlashBorderPatterns.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTransform>

#include <array>

namespace {

// First pattern index of each thickness 1..8, plus the end.
constexpr std::array<int, 9> ThicknessStart = {0, 8, 18, 30, 41, 46, 51, 56, 61};

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Black = 0xFF000000;
constexpr int DotsPerMetre = 3780; // 96 DPI

QImage NewPatternImage(int thickness)
{
    QImage image(FlashBorderPatterns::PatternWidth, thickness, QImage::Format_ARGB32);
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(Black);
    return image;
}

// The colour of pixel (x, y) of the flash family: bands of red, yellow and green that the
// card lights in turn, so the border seems to run and change colour.
QRgb FlashColor(int x, int y, int variant)
{
    static constexpr std::array<QRgb, 3> Colors = {Red, Yellow, Green};
    return Colors[static_cast<size_t>((x / (2 + variant % 3) + y + variant) % 3)];
}

// Our own drawings: each variant within a thickness is one of a few motifs (dashes,
// dots, stripes, chevrons, blocks) with its own period.
bool IsLit(int x, int y, int thickness, int variant)
{
    const int period = 4 + 2 * (variant % 4);
    const int phase = x % period;
    switch (variant % 5) {
    case 0: // dashes
        return phase < period / 2;
    case 1: // dots with one gap
        return phase % 2 == 0;
    case 2: // diagonal stripes
        return ((x + y) % period) < period / 2;
    case 3: { // chevrons
        const int middle = thickness / 2;
        const int offset = y <= middle ? y : thickness - 1 - y;
        return ((x + offset) % period) < 2;
    }
    default: // solid with notches
        return phase != 0;
    }
}

QImage DrawPattern(bool singleColor, int thickness, int index)
{
    QImage image = NewPatternImage(thickness);
    const int variant = index - ThicknessStart[static_cast<size_t>(thickness - 1)];
    for (int y = 0; y < thickness; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < FlashBorderPatterns::PatternWidth; ++x) {
            if (IsLit(x, y, thickness, variant))
                line[x] = singleColor ? Red : FlashColor(x, y, variant);
        }
    }
    return image;
}

// Every region's border holds its pattern: one drawing of each pattern, shared by all (a
// large project has a hundred thousand borders).
QImage SharedPattern(bool singleColor, int thickness, int index)
{
    static QMutex lock;
    static std::array<QImage, std::size_t{2} * FlashBorderPatterns::PatternCount> drawn;
    const int drawing = (singleColor ? FlashBorderPatterns::PatternCount : 0) + index;
    QImage &slot = drawn[static_cast<std::size_t>(drawing)];
    const QMutexLocker locker(&lock);
    if (slot.isNull())
        slot = DrawPattern(singleColor, thickness, index);
    return slot;
}

} // namespace

int FlashBorderPatterns::ThicknessOf(int index)
{
    if (index < 0 || index >= PatternCount)
        return 0;
    int thickness = 1;
    while (index >= ThicknessStart[static_cast<size_t>(thickness)])
        ++thickness;
    return thickness;
}

QString FlashBorderPatterns::GetBorderName(int family, int index)
{
    const int thickness = ThicknessOf(index);
    if (thickness == 0)
        return {};
    return QStringLiteral("wb%1_%2_%3").arg(family == 1 ? 1 : 2).arg(thickness).arg(index);
}

QStringList FlashBorderPatterns::BorderNames(int family)
{
    QStringList names;
    for (int index = 0; index < PatternCount; ++index)
        names << GetBorderName(family, index);
    return names;
}

QImage FlashBorderPatterns::LoadBorderBitmap(int family, int index)
{
    const int thickness = ThicknessOf(index);
    if (thickness == 0)
        return {};
    return SharedPattern(family == 1, thickness, index);
}

QImage FlashBorderPatterns::LoadBorderImage(int thickness, int style, bool singleColorFamily)
{
    if (ThicknessOf(style) != thickness || thickness == 0)
        return {};
    return SharedPattern(singleColorFamily, thickness, style);
}

QList<QImage> FlashBorderPatterns::LoadBorderImages(int thickness, int style, bool singleColorFamily)
{
    const QImage stored = LoadBorderImage(thickness, style, singleColorFamily);
    if (stored.isNull())
        return {};
    auto turned = [&stored](int degrees) { return stored.transformed(QTransform().rotate(degrees)); };
    return {stored, turned(180), turned(270), turned(90)};
}
