#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

// The source column of every target column (and row of every row) of a nearest-neighbour
// stretch, exactly as QImage::scaled(Qt::FastTransformation) picks them: a stretch made by
// gathering these pixels has QImage's pixels without its blank fill, blend pipeline and
// thread hand-offs. The picks are taken from QImage itself, on a strip of numbered pixels
// per axis in the picture's format (QImage stretches some formats its own way), so they
// follow its rounding wherever it lies.
class TNearestSamples
{
public:
    // The picks of one stretch of a 32-bit picture; Complete() false when QImage leaves
    // some target pixel blank or the picture is too large to number.
    static TNearestSamples For(const QSize &source, const QSize &target, QImage::Format format);

    bool Complete() const { return m_columns && m_rows; }
    // The source index by target index; only when Complete().
    const std::vector<int> &Columns() const { return *m_columns; }
    const std::vector<int> &Rows() const { return *m_rows; }

private:
    using TPicks = std::shared_ptr<const std::vector<int>>;

    // Null when some target index has no source pixel.
    static TPicks Axis(int source, int target, bool columns, QImage::Format format);
    static TPicks MeasureAxis(int source, int target, bool columns, QImage::Format format);

    TPicks m_columns, m_rows;
};
