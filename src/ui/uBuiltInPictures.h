#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// The pictures the program draws for itself: splash and about artwork, the product
// picture, tool-bar and tree icons. Drawn once at the size asked, no files needed.
class TBuiltInPictures
{
public:
    static QImage Splash(const QSize &size);
    static QImage AboutArt(const QSize &size);
    static QImage ProductInfo(const QSize &size);
    // A tool or tree icon: a rounded tile in the colour with a short symbol on it.
    static QIcon Icon(const QString &symbol, QRgb colour, int size = 48);
    // Project-tree images by index: 0 screen, 1 program, 3 picture, 4 text, 5 flash text,
    // 6 clock, 7 dial, 8 timing, 9 temperature; none for other indexes.
    static QIcon TreeImage(int index);
    // The glyphs of the tree images in the language shown, by index (an empty entry keeps
    // the built-in glyph); the images are drawn anew. Interface thread only.
    static void SetTreeSymbols(const QStringList &symbols);
    // The built-in glyphs, as a list text of the language files ({'屏','节',...}).
    static QString TreeSymbolsDefault();
    // A PNG picture of the configuration folder ("qdhm.qdz"), or a null image when it is
    // missing or cannot be read.
    static QImage LoadConfigPicture(const QString &fileName);
};
