// Every door a picture comes through reads it with the reader that decodes it: the shape the
// budget sees is the one decoded, whatever the file's directory, signature or name says.
// Memory is measured in a process of its own for each door and file, so that what this
// process already holds hides nothing.
#include "ChildTestRun.h"
#include "PeakMemory.h"
#include "TestCraftedPictures.h"
#include "TestGif.h"
#include "TestLanguage.h"
#include "TestPng.h"

#include "led/uPictureLoader.h"
#include "picture/uPictureIntake.h"
#include "picture/uPictureItemPages.h"
#include "regions/uPictureRegionInfo.h"
#include "uImageMaker.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace PictureIntakeTests {

namespace {

const TColorFilterOptions FullColour = TColorFilterOptions::ForScreen(3, 0, 28);
const QSize Region(64, 32);
constexpr char DoorVariable[] = "PAVIX_PICTURE_DOOR";

QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

QByteArray Gif88a(QSize canvas)
{
    QByteArray gif = MakeSparseGif(canvas, 1);
    gif.replace(0, 6, "GIF88a");
    return gif;
}

QByteArray SvgOf(QSize size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"#ff0000\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// The pictures the doors were open to: each with the name it comes under and the shape its
// decoder decodes.
struct TCrafted
{
    const char *What;
    QByteArray Bytes;
    const char *Name;
    QSize Canvas;
    int Frames;
};

std::vector<TCrafted> CraftedPictures()
{
    const QByteArray bigPng = TestLargePng({5792, 5792}, 8, 0xFFFF0000, 0xFF0000FF);
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(0xFF336699);
    // clang-format off
    std::vector<TCrafted> crafted{
        {"an icon whose directory says 16 x 16 and whose entry is a 5792 x 5792 PNG", IconWithPngEntry(bigPng),
         "icon.ico", {5792, 5792}, 1},
        {"the same icon named as a PNG", IconWithPngEntry(bigPng), "logo.png", {5792, 5792}, 1},
        {"62 bytes of GIF of 5792 x 5792 signed GIF88a", Gif88a({5792, 5792}), "odd.gif", {5792, 5792}, 1},
        {"the same GIF88a under another name", Gif88a({5792, 5792}), "odd.picture", {5792, 5792}, 1},
        {"a run-length BMP of 5792 x 5792", RunLengthBmp({5792, 5792}), "runs.bmp", {5792, 5792}, 1},
        // Its first page alone is decoded, whatever the pages after it declare.
        {"a TIFF of 6000 x 6000 grey without its pixels", TwoPageTiff({6000, 6000}, {16, 16}), "pages.tif",
         {6000, 6000}, 1},
        {"a TIFF whose second page is 6000 x 6000", TwoPageTiff({16, 16}, {6000, 6000}), "second.tif", {16, 16}, 1},
        {"an SVG of 4000 x 4000", SvgOf({4000, 4000}), "drawing.svg", {4000, 4000}, 1},
    };
    // clang-format on
    if (QImageWriter::supportedImageFormats().contains("webp"))
        crafted.push_back({"a WebP of 3000 x 2000", Encoded(photo, "webp"), "photo.webp", {3000, 2000}, 1});
    else
        ADD_FAILURE() << "Qt's WebP plugin is missing: WebP pictures are NOT tested";
    return crafted;
}

// The work of one door on one file, in the child: its peak and what it refused.
void RunDoor(const QString &door, const QString &file)
{
    const ImageMaker maker(Region.width(), Region.height(), FullColour);
    const TPeakMemory peak;
    ASSERT_TRUE(peak.Available());
    QString refused;
    QSize shown;
    try {
        if (door == QLatin1String("picture")) {
            shown = maker.LoadPicture(file).size();
        } else if (door == QLatin1String("animation")) {
            shown = maker.LoadAllFrames(file).front().size();
        } else if (door == QLatin1String("table")) {
            shown = maker.LoadPictureAsPages(file, true).front().size();
        } else if (door == QLatin1String("editor")) {
            TLedBitmap bitmap;
            LoadPictureToBitmap(file, bitmap, {Region, true}, TPictureBudget::StillCheck(Region, file));
            shown = bitmap.size();
        }
    } catch (const TTextException &e) {
        refused = e.Text();
    }
    std::printf("PeakMB: %lld\nShown: %dx%d\nRefused: %s\n", static_cast<long long>(peak.GrowthMB()),
                shown.width(), shown.height(), refused.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

// Run by the test below, each time in a process of its own: "door|file".
TEST(PictureIntakeChild, Door)
{
    const QString job = qEnvironmentVariable(DoorVariable);
    if (job.isEmpty())
        GTEST_SKIP() << "run by PictureIntake.EveryDoorCostsWhatItShows in a process of its own";
    RunDoor(job.section(QLatin1Char('|'), 0, 0), job.section(QLatin1Char('|'), 1));
}

TEST(PictureIntake, TheShapeIsTheOneItsDecoderDecodes)
{
    QTemporaryDir folder;
    for (const TCrafted &c : CraftedPictures()) {
        SCOPED_TRACE(c.What);
        if (QByteArray(c.Name).endsWith(".svg") && !QImageReader::supportedImageFormats().contains("svg")) {
            ADD_FAILURE() << "Qt's SVG plugin is missing: SVG pictures are NOT tested";
            continue;
        }
        const QString file = WriteBytes(folder.filePath(QString::fromLatin1(c.Name)), c.Bytes);
        const TPictureShape shape = TPictureIntake::OfFile(file).Shape();
        EXPECT_EQ(shape.Canvas, c.Canvas);
        EXPECT_EQ(shape.Frames, c.Frames);
        EXPECT_EQ(PictureFileShape(file).Canvas, c.Canvas);
    }
    // A run-length BMP decodes to a palette first and is converted after: five bytes a pixel
    // used whole (as a table's pages are), refused there; shown smaller, it is shrunk before
    // it is converted.
    const QString runs = WriteBytes(folder.filePath(QStringLiteral("runs.bmp")), RunLengthBmp({5792, 5792}));
    const TPictureShape shape = TPictureIntake::OfFile(runs).Shape();
    EXPECT_TRUE(shape.Converted);
    EXPECT_EQ(shape.WholeBytesPerPixel(), 5);
    EXPECT_THROW(ImageMaker(64, 32, FullColour).LoadPictureAsPages(runs, false), TTextException);
    const TLedBitmap shown = ImageMaker(64, 32, FullColour).LoadPicture(runs);
    ASSERT_EQ(shown.size(), Region);
    EXPECT_EQ(shown.pixel(10, 20) & 0xFFFFFF, 0xFF0000u) << std::hex << shown.pixel(10, 20);
    // Bytes no reader takes have no shape, and the intake decodes nothing of them.
    EXPECT_FALSE(TPictureIntake(QByteArrayLiteral("not a picture"), {}).IsPicture());
}

// Each crafted file through each door, in a fresh process: refused on its shape (named,
// with its size) or decoded at the size it is shown at, never at the size it declares.
TEST(PictureIntake, EveryDoorCostsWhatItShows)
{
    if (!TPeakMemory().Available())
        GTEST_SKIP() << "peak memory cannot be measured here (the kernel does not let a process reset its peak, or "
                        "a sanitizer holds freed memory back): memory bounds are NOT tested";
    QTemporaryDir folder;
    for (const TCrafted &c : CraftedPictures()) {
        const QString file = WriteBytes(folder.filePath(QString::fromLatin1(c.Name)), c.Bytes);
        for (const char *door : {"picture", "animation", "table", "editor"}) {
            SCOPED_TRACE(std::string(c.What) + ", " + door);
            const TChildTestRun run = RunChildTest(QStringLiteral("PictureIntakeChild.Door"),
                                                   QString::fromLatin1(DoorVariable),
                                                   QString::fromLatin1(door) + QLatin1Char('|') + file);
            ASSERT_TRUE(run.Finished) << run.Output.toStdString();
            ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
            const qint64 peak = run.Value("PeakMB").toLongLong();
            const QString refused = QString::fromUtf8(run.Value("Refused"));
            std::printf("    %s, %s: %lld MB%s\n", c.What, door, static_cast<long long>(peak),
                        refused.isEmpty() ? "" : ", refused");
            // The largest of them decoded whole would be 134 MB, and more converted. A table's
            // rendering is cut into pages unscaled, so it is decoded whole within its bound.
            EXPECT_LT(peak, qstrcmp(door, "table") == 0 ? 200 : 48) << run.Output.toStdString();
            if (!refused.isEmpty()) {
                EXPECT_TRUE(refused.contains(file)) << refused.toStdString();
                // Too large, with its size; or, with its pixels missing, no picture.
                EXPECT_TRUE(refused.contains(QString::number(c.Canvas.width()))
                            || refused.startsWith(InvalidPictureText()))
                    << refused.toStdString();
            } else {
                EXPECT_NE(run.Value("Shown"), QByteArray("0x0")) << run.Output.toStdString();
            }
        }
    }
}

// A picture of 6000 x 6000 grey takes more than one frame may (its pixels are not even
// there): refused, and named with its size, in the chosen language.
TEST(PictureIntake, ARefusedPictureIsNamedWithItsReasonInTheChosenLanguage)
{
    QTemporaryDir folder;
    const QString file = WriteBytes(folder.filePath(QStringLiteral("pages.tif")), TwoPageTiff({6000, 6000}, {16, 16}));
    QTemporaryDir user;
    TLanguageHandler handler(ShippedLanguageSettings(user.path()));
    TLanguageHandler::SetGlobal(&handler);
    for (const char16_t *language : {u"English", u"简体中文"}) {
        const qsizetype index = handler.LanguageNames().indexOf(QString::fromUtf16(language));
        ASSERT_GE(index, 0);
        handler.SelectLanguage(int(index));
        const QString expected = PictureTexts::TooLargeStill.Text({file, 6000, 6000});
        EXPECT_TRUE(expected.contains(QString::fromUtf16(language) == QLatin1String("English")
                                          ? QStringLiteral("too large")
                                          : QStringLiteral("太大")))
            << expected.toStdString();
        try {
            ImageMaker(64, 32, FullColour).LoadPicture(file);
            ADD_FAILURE() << "decoded";
        } catch (const TTextException &e) {
            EXPECT_EQ(e.Text(), expected);
        }
    }
    TLanguageHandler::SetGlobal(nullptr);
}

// Interlaced frames of three and four rows keep their rows in order on every path: the
// loader, an animation's pages and a single frame.
TEST(PictureIntake, ShortInterlacedGifsKeepTheirRowOrder)
{
    const QList<QRgb> palette = InterlacedRowsPalette();
    QTemporaryDir folder;
    for (const int rows : {3, 4}) {
        SCOPED_TRACE(rows);
        const QByteArray gif = MakeInterlacedRowsGif(rows);
        const QString file = WriteBytes(folder.filePath(QStringLiteral("rows%1.gif").arg(rows)), gif);
        TLedBitmap loaded;
        ASSERT_TRUE(LoadPictureToBitmap(file, loaded));
        const ImageMaker maker(5, rows, FullColour);
        const std::vector<TLedBitmap> pages = maker.LoadAllFrames(file);
        ASSERT_EQ(pages.size(), 1u);
        const TLedBitmap single = maker.LoadFrame(file, 1);
        for (int y = 0; y < rows; ++y) {
            EXPECT_EQ(loaded.pixel(2, y), palette[y]) << "loader, row " << y;
            EXPECT_EQ(pages.front().pixel(2, y) | 0xFF000000, palette[y]) << "animation page, row " << y;
            EXPECT_EQ(single.pixel(2, y) | 0xFF000000, palette[y]) << "single frame, row " << y;
        }
    }
}

} // namespace PictureIntakeTests
