/*
 * Loads pictures of several formats into a TLedBitmap and compares them with what Qt's own reader
 * decodes from the same file. Files come from installed packages or are written into a temporary
 * folder by Write. Whatever cannot be decoded must yield the placeholder bitmap and a false
 * result. The last test measures how far italic text leans past its advance.
 */
#include "led/uItalicOverhang.h"
#include "led/uPictureLoader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {

// Pictures that the installed system packages ship (qt6-base-dev, libreoffice-common).
const char *const kSystemPng = "/usr/share/qt6/doc/global/template/images/Qt-footer_shadow.png";
const char *const kSystemJpeg = "/usr/share/qt6/doc/global/template/images/Qt-footer-bg.jpg";
const char *const kSystemGif = "/usr/lib/libreoffice/share/gallery/apples.gif";

// A picture with an opaque red block on a transparent ground, as a format that no system
// package ships is written by Qt's own writer.
QImage TestPattern()
{
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(0u);
    // The block covers x 3 to 8 and y 2 to 5, so the tests find red at (4, 3) and the transparent
    // ground at (0, 0).
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 9; ++x)
            image.setPixel(x, y, 0xFFFF0000u);
    return image;
}

// The format is passed apart from the name, which lets a test write a PNG under a .jpg name.
QString Write(const QTemporaryDir &dir, const char *name, const char *format)
{
    QString path = dir.filePath(QString::fromUtf8(name));
    QImageWriter writer(path, format);
    EXPECT_TRUE(writer.write(TestPattern())) << format << ": " << writer.errorString().toStdString();
    return path;
}

// The ASSERT macros need a void function and leave only this helper, so the caller goes on to the
// next picture after a failure.
void ExpectDecodedAsReaderSees(const QString &path)
{
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString() << " missing: install the test packages";
    // Both sides are brought to ARGB32, as a JPEG or GIF may decode to another pixel format and
    // would not compare pixel for pixel.
    const QImage expected = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << path.toStdString();
    TLedBitmap bitmap;
    EXPECT_TRUE(LoadPictureToBitmap(path, bitmap)) << path.toStdString();
    EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
    EXPECT_EQ(bitmap.dotsPerMeterX(), TLedBitmap::DotsPerMeter);
    EXPECT_EQ(bitmap.size(), expected.size());
    EXPECT_TRUE(bitmap == TLedBitmap(expected)) << path.toStdString();
}

TEST(PictureLoader, EveryFormatOfTheChainLoads)
{
    for (const char *path : {kSystemPng, kSystemJpeg, kSystemGif})
        ExpectDecodedAsReaderSees(QString::fromUtf8(path));

    QTemporaryDir dir;
    for (const auto &[name, format] : {std::pair{"pattern.bmp", "bmp"}, std::pair{"pattern.tif", "tiff"},
                                       std::pair{"pattern.ico", "ico"}, std::pair{"pattern.png", "png"}}) {
        const QString path = Write(dir, name, format);
        ExpectDecodedAsReaderSees(path);
        TLedBitmap bitmap;
        ASSERT_TRUE(LoadPictureToBitmap(path, bitmap));
        EXPECT_EQ(bitmap.pixel(4, 3), 0xFFFF0000u) << name;
        if (QByteArray(format) != "bmp") { // BMP keeps no transparency
            EXPECT_EQ(qAlpha(bitmap.pixel(0, 0)), 0) << name;
        }
    }
}

TEST(PictureLoader, ContentCountsMoreThanTheName)
{
    QTemporaryDir dir;
    const QString png = Write(dir, "really-a-png.jpg", "png");
    const QString ico = Write(dir, "really-an-icon.bmp", "ico");
    for (const QString &path : {png, ico}) {
        TLedBitmap bitmap;
        EXPECT_TRUE(LoadPictureToBitmap(path, bitmap)) << path.toStdString();
        EXPECT_EQ(bitmap.size(), QSize(16, 12));
        EXPECT_EQ(bitmap.pixel(4, 3), 0xFFFF0000u);
    }
}

TEST(PictureLoader, DamagedOrMissingFilesGiveThePlaceholder)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("broken.png"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A valid 8-byte PNG signature followed by 26 bytes of text: the content is recognised as
        // PNG, and then decoding fails.
        f.write(QByteArray("\x89PNG\r\n\x1a\n this is no picture at all", 34));
    }
    const QString empty = dir.filePath(QStringLiteral("empty.gif"));
    // Opening for writing creates the file, and the temporary closes it at once, leaving zero
    // bytes.
    QFile(empty).open(QIODevice::WriteOnly);

    const TLedBitmap placeholder = MakeInvalidPictureBitmap();
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_GT(placeholder.width(), placeholder.height()); // four glyphs on one line
    bool hasInk = false;
    for (int y = 0; y < placeholder.height() && !hasInk; ++y)
        for (int x = 0; x < placeholder.width() && !hasInk; ++x)
            hasInk = placeholder.pixel(x, y) == 0xFF000000u;
    EXPECT_TRUE(hasInk);

    for (const QString &path : {garbage, empty, dir.filePath(QStringLiteral("missing.bmp")), QString()}) {
        // Starts with a size of its own, so a loader that fails without replacing the bitmap would
        // be noticed.
        TLedBitmap bitmap(3, 3);
        EXPECT_FALSE(LoadPictureToBitmap(path, bitmap)) << path.toStdString();
        EXPECT_TRUE(bitmap == placeholder) << path.toStdString();
    }
}

TEST(ItalicOverhang, OnlyItalicTextReachesPastItsAdvance)
{
    QFont upright(QStringLiteral("DejaVu Serif"));
    upright.setPixelSize(40);
    QFont italic = upright;
    italic.setItalic(true);
    const QString text = QStringLiteral("Af");
    EXPECT_EQ(GetItalicOverhang(upright, text), 0);
    EXPECT_EQ(GetItalicOverhang(italic, QString()), 0);
    // Italic alone is not enough: the result is 0 when the text ends in a Chinese character.
    EXPECT_EQ(GetItalicOverhang(italic, QStringLiteral("A中")), 0);
    // An italic "f" leans over its right edge in a serif face.
    EXPECT_GT(GetItalicOverhang(italic, text), 0);
    TLedBitmap device(10, 10);
    // The font is sized in pixels, so measuring against a device must not change the result.
    EXPECT_EQ(GetItalicOverhang(italic, text, &device), GetItalicOverhang(italic, text));
}

} // namespace
