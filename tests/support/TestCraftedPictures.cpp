#include "TestCraftedPictures.h"

#include <QList>

#include <utility>

namespace {

void CraftedLe16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void CraftedLe32(QByteArray &out, qint64 value)
{
    CraftedLe16(out, int(value & 0xFFFF));
    CraftedLe16(out, int((value >> 16) & 0xFFFF));
}

} // namespace

QByteArray IconWithPngEntry(const QByteArray &png, int side)
{
    QByteArray icon;
    CraftedLe16(icon, 0);
    CraftedLe16(icon, 1); // an icon
    CraftedLe16(icon, 1); // one entry
    icon.append(char(side));
    icon.append(char(side));
    icon.append(char(0));
    icon.append(char(0));
    CraftedLe16(icon, 1);  // planes
    CraftedLe16(icon, 32); // bits
    CraftedLe32(icon, png.size());
    CraftedLe32(icon, 22);
    return icon + png;
}

QByteArray RunLengthBmp(QSize size)
{
    QByteArray row;
    for (int left = size.width(); left > 0; left -= 255) {
        row.append(char(std::min(left, 255)));
        row.append(char(1));
    }
    row.append(char(0));
    row.append(char(0)); // the end of the row
    QByteArray data = row.repeated(size.height());
    data.append(char(0));
    data.append(char(1)); // the end of the picture
    QByteArray info;
    CraftedLe32(info, 40);
    CraftedLe32(info, size.width());
    CraftedLe32(info, size.height());
    CraftedLe16(info, 1);
    CraftedLe16(info, 8);
    CraftedLe32(info, 1); // run-length, 8 bits
    CraftedLe32(info, data.size());
    CraftedLe32(info, 2835);
    CraftedLe32(info, 2835);
    CraftedLe32(info, 2); // colours
    CraftedLe32(info, 0);
    const QByteArray palette = QByteArrayLiteral("\x00\x00\x00\x00\x00\x00\xff\x00"); // black, red
    QByteArray bmp("BM");
    const qint64 offset = 14 + info.size() + palette.size();
    CraftedLe32(bmp, offset + data.size());
    CraftedLe32(bmp, 0);
    CraftedLe32(bmp, offset);
    return bmp + info + palette + data;
}

QByteArray TwoPageTiff(QSize first, QSize second)
{
    // Header, then each page's directory: width, height, 8 bits, no compression, black is
    // zero, one strip at the end of the file of the page's size.
    QByteArray tiff("II*\0", 4);
    CraftedLe32(tiff, 8);
    const QList<QSize> pages{first, second};
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QSize size = pages[page];
        const QList<std::pair<int, qint64>> entries{
            {256, size.width()},
            {257, size.height()},
            {258, 8},
            {259, 1},
            {262, 1},
            {273, 0},
            {277, 1},
            {278, size.height()},
            {279, qint64(size.width()) * size.height()}};
        CraftedLe16(tiff, int(entries.size()));
        const qsizetype directoryEnd = tiff.size() + entries.size() * 12 + 4;
        for (const auto &[tag, value] : entries) {
            CraftedLe16(tiff, tag);
            CraftedLe16(tiff, tag == 256 || tag == 257 || tag == 278 || tag == 273 || tag == 279 ? 4 : 3);
            CraftedLe32(tiff, 1);
            // The strip starts past the directories: the data is never there.
            CraftedLe32(tiff, tag == 273 ? 4096 : value);
        }
        CraftedLe32(tiff, page + 1 < pages.size() ? directoryEnd : 0);
    }
    return tiff;
}
