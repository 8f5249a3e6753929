#include "BenchReadPass.h"

namespace {

// One row: a plain reduction the vectoriser takes (no aliasing, unit stride, wrapping sum).
std::uint32_t SumRow(const std::uint32_t *__restrict row, int width)
{
    std::uint32_t sum = 0;
    for (int x = 0; x < width; ++x)
        sum += row[x];
    return sum;
}

} // namespace

std::uint32_t ReadPixels(const QImage &image)
{
    std::uint32_t sum = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y)
        sum += SumRow(reinterpret_cast<const std::uint32_t *>(image.constScanLine(y)), width);
    return sum;
}
