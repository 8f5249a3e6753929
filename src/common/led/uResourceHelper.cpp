/*
 * Finds, reads and decodes the library's pictures, makes their thumbnails, and hands out
 * flash-border patterns as LED bitmaps. Library loads all end in CallLoadRes, which checks the
 * name against the fixed counts before it opens a file: LoadPicture builds that name,
 * LoadPictureByName takes the numbers from an item name, and LoadPictureImage decodes the result.
 * The border methods go to FlashBorderPatterns instead. Nothing is cached, so each load reads its
 * file again.
 */
#include "led/uResourceHelper.h"

#include "picture/uPictureIntake.h"

#include "config/uAppPaths.h"
#include "led/uFlashBorderPatterns.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>

#include <array>

namespace {

// Indexed by category, and must match the shipped files: too high a count gives blank thumbnails
// at the end, too low a count makes the last pictures unreachable.
constexpr std::array<int, ResourceHelper::CategoryCount> Counts{35, 23, 33, 77, 20, 74, 167, 160, 77, 105};
// The picture tree's captions; the library's generator draws into each category what its
// caption names.
constexpr std::array<const char16_t *, ResourceHelper::CategoryCount> Captions{
    u"奥运", u"标识", u"箭头总汇", u"静态标识", u"星与旗帜", u"特殊字符", u"符号", u"生活", u"标识动画", u"表情"};

// Picture names are "<category name>_<index from 0>"; the category name holds two "_".
bool ParsePictureName(const QString &name, int &category, int &index)
{
    // The last "_" parts the index from the category name: "library_0_3_5" gives "library_0_3" and
    // 5.
    const int split = static_cast<int>(name.lastIndexOf(QLatin1Char('_')));
    if (split <= 0)
        return false;
    const QString prefix = name.left(split);
    bool ok = false;
    index = name.mid(split + 1).toInt(&ok);
    if (!ok || index < 0)
        return false;
    for (int c = 0; c < ResourceHelper::CategoryCount; ++c)
        if (ResourceHelper::GetCategoryName(static_cast<std::uint8_t>(c)) == prefix) {
            category = c;
            // Category and index may already be written when the answer is false, so callers use
            // them only on true. With 35 pictures in category 0, index 34 is the last accepted.
            return index < ResourceHelper::PictureCount(c);
        }
    return false;
}

int ItemField(const QString &itemName, int field, int invalid)
{
    const QStringList parts = itemName.split(QLatin1Char('_'));
    // A caption that itself holds "_" gives more than three parts and is refused. "箭头总汇_2_7" gives
    // 2 for field 1 and 7 for field 2.
    if (parts.size() != 3)
        return invalid;
    bool ok = false;
    const int value = parts[field].toInt(&ok);
    return ok ? value : invalid;
}

// The library's own pictures, through the same intake as any other (its first frame).
QImage Decode(const QByteArray &stream, bool animated)
{
    // The empty check lets every shape through: the library's pictures are not held to
    // TPictureBudget.
    return TPictureIntake(stream, {}, animated ? "gif" : "bmp").Still({}, [](const TPictureShape &) {});
}

} // namespace

int ResourceHelper::PictureCount(int category)
{
    return category >= 0 && category < CategoryCount ? Counts[static_cast<std::size_t>(category)] : 0;
}

QString ResourceHelper::GetCategoryName(std::uint8_t category)
{
    if (category < 8)
        return QStringLiteral("library_0_%1").arg(category);
    // Numbering starts again for the animated group, so category 8 is "library_1_0".
    if (category < CategoryCount)
        return QStringLiteral("library_1_%1").arg(category - 8);
    return {};
}

bool ResourceHelper::IsAnimatedCategory(std::uint8_t category) { return category == 8 || category == 9; }

QString ResourceHelper::CategoryCaption(int category)
{
    return category >= 0 && category < CategoryCount ? QString::fromUtf16(Captions[static_cast<std::size_t>(category)])
                                                     : QString();
}

QString ResourceHelper::GroupCaption(bool animated) { return animated ? QStringLiteral("动画") : QStringLiteral("图片"); }

// 255 has no category name, so LoadPicture answers 0 for it.
int ResourceHelper::CategoryFromName(const QString &itemName) { return ItemField(itemName, 1, 255); }

// An index of -1 is refused later by ParsePictureName.
int ResourceHelper::IndexFromName(const QString &itemName) { return ItemField(itemName, 2, -1); }

QString ResourceHelper::LibraryFolder() { return AppPaths::FindDataFile(QStringLiteral("library")); }

int ResourceHelper::CallLoadRes(const QString &pictureName, int index, QByteArray &stream)
{
    int category = -1;
    int number = -1;
    // The name counts from 0 and index from 1, so "library_0_3_5" goes only with 6. A refusal here
    // leaves the stream untouched.
    if (!ParsePictureName(pictureName, category, number) || number + 1 != index)
        return 0;
    const QString folder = GetCategoryName(static_cast<std::uint8_t>(category));
    const QString extension = IsAnimatedCategory(static_cast<std::uint8_t>(category)) ? QStringLiteral(".gif")
                                                                                      : QStringLiteral(".bmp");
    // Each category has its own folder, as in "library_0_3/library_0_3_5.bmp" below the library
    // folder.
    QFile file(LibraryFolder() + QLatin1Char('/') + folder + QLatin1Char('/') + pictureName + extension);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    stream = file.readAll();
    // An empty file counts as missing, though the stream's old content is gone by then.
    return stream.isEmpty() ? 0 : 1;
}

int ResourceHelper::LoadPicture(int category, int index, QByteArray &stream)
{
    const QString name = GetCategoryName(static_cast<std::uint8_t>(category));
    if (name.isEmpty())
        return 0;
    return CallLoadRes(name + QLatin1Char('_') + QString::number(index), index + 1, stream);
}

bool ResourceHelper::LoadPictureByName(const QString &itemName, QByteArray &stream)
{
    return LoadPicture(CategoryFromName(itemName), IndexFromName(itemName), stream) == 1;
}

QImage ResourceHelper::LoadPictureImage(int category, int index)
{
    QByteArray stream;
    if (LoadPicture(category, index, stream) != 1)
        return {};
    return Decode(stream, IsAnimatedCategory(static_cast<std::uint8_t>(category)));
}

QImage ResourceHelper::MakeThumbnail(const QImage &picture)
{
    TLedBitmap thumbnail(ThumbnailSize, ThumbnailSize);
    thumbnail.fill(Qt::black);
    if (picture.isNull())
        return thumbnail;
    QPainter painter(&thumbnail);
    // A picture 64 wide starts at 32; one 200 wide starts at -36 and loses 36 pixels on each side.
    painter.drawImage((ThumbnailSize - picture.width()) / 2, (ThumbnailSize - picture.height()) / 2, picture);
    return thumbnail;
}

QList<QImage> ResourceHelper::LoadCategoryPictures(int category)
{
    QList<QImage> thumbnails;
    const QString folder = LibraryFolder() + QLatin1Char('/') + GetCategoryName(static_cast<std::uint8_t>(category));
    // Without the folder test a missing library would give a full list of black thumbnails instead
    // of an empty one.
    if (PictureCount(category) == 0 || !QFileInfo(folder).isDir())
        return thumbnails;
    // An unreadable picture still adds its thumbnail, so a position in the list is the picture's
    // index.
    for (int i = 0; i < PictureCount(category); ++i)
        thumbnails << MakeThumbnail(LoadPictureImage(category, i));
    return thumbnails;
}

TLedBitmap ResourceHelper::LoadBorderImage(int thickness, int style, bool singleColorFamily)
{
    const QImage pattern = FlashBorderPatterns::LoadBorderImage(thickness, style, singleColorFamily);
    // A missing pattern is answered with a default-constructed bitmap.
    return pattern.isNull() ? TLedBitmap() : TLedBitmap(pattern);
}

QList<TLedBitmap> ResourceHelper::LoadBorderImages(int thickness, int style, bool singleColorFamily)
{
    QList<TLedBitmap> frames;
    // Keeps the order of the patterns, and gives an empty list when there are none.
    for (const QImage &frame : FlashBorderPatterns::LoadBorderImages(thickness, style, singleColorFamily))
        frames << TLedBitmap(frame);
    return frames;
}
