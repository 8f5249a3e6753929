#pragma once

#include "led/uLedBitmap.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

// The program's built-in pictures: the picture library (ten categories of ready-made
// pictures, BMP files in categories 0-7 and GIF animations in 8 and 9, drawn by our
// generator and shipped in the data folder "library") and the flash-border patterns.
// Read-only data: safe from any thread.
class ResourceHelper
{
public:
    static constexpr int CategoryCount = 10;
    static constexpr int ThumbnailSize = 128;

    // The fixed number of pictures of each category; 0 for any other number.
    static int PictureCount(int category);
    // "library_0_0" .. "library_0_7", "library_1_0", "library_1_1"; empty otherwise.
    static QString GetCategoryName(std::uint8_t category);
    static bool IsAnimatedCategory(std::uint8_t category);
    // The category's caption in the editor's picture tree ("箭头总汇" for 2), which names
    // what its pictures show; empty for any other number. The tree's groups are "图片"
    // (the still categories) and "动画" (the animated ones).
    static QString CategoryCaption(int category);
    static QString GroupCaption(bool animated);
    // Library items are named "caption_category_index": the category (255) and the index
    // (-1) when the name has not exactly three parts or a part is not a number.
    static int CategoryFromName(const QString &itemName);
    static int IndexFromName(const QString &itemName);

    // The file of picture Name ("library_0_3_5") into Stream; Index is its number counted
    // from 1 and must agree with the name. 1 when the stream holds the picture, 0 when the
    // library or the picture is missing.
    static int CallLoadRes(const QString &pictureName, int index, QByteArray &stream);
    static int CallLoadResLoaded(const QString &pictureName, int index, QByteArray &stream)
    {
        return CallLoadRes(pictureName, index, stream);
    }
    // Picture Index (from 0) of Category: CallLoadRes with its name and Index + 1.
    static int LoadPicture(int category, int index, QByteArray &stream);
    static bool LoadPictureByName(const QString &itemName, QByteArray &stream);
    // The picture decoded (the first frame of an animation); a null image when it cannot be
    // read.
    static QImage LoadPictureImage(int category, int index);
    // One 128 x 128 thumbnail per picture of the category, in index order; a picture that
    // cannot be read leaves its thumbnail blank. Empty when the library or the category
    // folder is missing.
    static QList<QImage> LoadCategoryPictures(int category);
    // A picture on a blank 128 x 128 thumbnail: unscaled and centred (a larger one is cut
    // to its centre).
    static QImage MakeThumbnail(const QImage &picture);

    // The flash-border pattern "wb1_T_S" (single colour) or "wb2_T_S"; a null image when
    // there is none.
    static TLedBitmap LoadBorderImage(int thickness, int style, bool singleColorFamily);
    // As stored, turned 180, 270 and 90 degrees clockwise; empty when there is none.
    static QList<TLedBitmap> LoadBorderImages(int thickness, int style, bool singleColorFamily);

    // The library's folder (the home root's "library", else the shipped one).
    static QString LibraryFolder();
};
