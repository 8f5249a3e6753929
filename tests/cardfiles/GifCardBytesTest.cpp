// A GIF's pages on the card do not depend on the process that built them: a first frame that
// leaves part of the screen uncovered, and interlaced frames too short for all four passes,
// give the same card file in two processes.
#include "ChildTestRun.h"
#include "TestGif.h"

#include "config/uAppPaths.h"
#include "pages/uTeleTextMatrix.h"
#include "regionfiles/uACFBinaryFile.h"
#include "regions/uPictureRegionInfo.h"
#include "uProgramInfo.h"
#include "uImageMaker.h"
#include "uCardSnapshot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace GifCardBytesTests {

namespace {

constexpr char OutVariable[] = "PAVIX_GIF_CARD_OUT";

// The screen shows colours 0 to 3 of the local palette of its one frame, which covers its
// middle only; there is no global palette and no transparent colour.
QByteArray UncoveredFirstFrame()
{
    TTestGifFrame frame;
    frame.Rect = QRect(2, 1, 4, 2);
    frame.Indexes = {0, 1, 2, 3, 3, 2, 1, 0};
    frame.Palette = {0xFF005649, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    return MakeGif({8, 4}, {}, 0, {frame});
}

// The region file of a 16 x 8 picture region of the three GIFs as animation items.
QByteArray CardBytes()
{
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } gifs[] = {{"uncovered.gif", UncoveredFirstFrame()},
                {"three.gif", MakeInterlacedRowsGif(3)},
                {"four.gif", MakeInterlacedRowsGif(4)}};
    TProgramInfo program(1024, 1024);
    TPictureRegionInfo region(1024, 1024);
    region.BaseInfo().SetX(0);
    region.BaseInfo().SetY(0);
    region.BaseInfo().SetWidth(16);
    region.BaseInfo().SetHeight(8);
    for (const auto &gif : gifs) {
        QFile file(AppPaths::ProjectFolder() + QLatin1Char('/') + QLatin1String(gif.Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(gif.Bytes) == gif.Bytes.size());
        file.close();
        EXPECT_NE(region.AddItem(rtGif, QLatin1String(gif.Name), false, false), nullptr);
    }
    TeleTextMatrix builder;
    TMatrixContext context;
    context.Services.BackgroundColor = TLedColor::Create(0);
    builder.SetParameters(context);
    const std::unique_ptr<BinaryMatrixInfo> made = builder.Make(TRegionSubject(region, program), 3, TLedRect());
    const auto *info = dynamic_cast<const HyperTextMatrixInfo *>(made.get());
    EXPECT_NE(info, nullptr);
    return info ? TeleTextACFBinaryFile(*info).ToBytes() : QByteArray();
}

} // namespace

// Run by the test below in a process of its own: writes the card bytes it builds.
TEST(GifCardBytesChild, Build)
{
    const QString out = qEnvironmentVariable(OutVariable);
    if (out.isEmpty())
        GTEST_SKIP() << "run by GifCardBytes.AreTheSameInTwoProcesses in a process of its own";
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CardBytes());
}

TEST(GifCardBytes, AreTheSameInTwoProcesses)
{
    const QByteArray here = CardBytes();
    ASSERT_FALSE(here.isEmpty());
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("card.acf"));
    const TChildTestRun run =
        RunChildTest(QStringLiteral("GifCardBytesChild.Build"), QString::fromLatin1(OutVariable), out);
    ASSERT_TRUE(run.Finished && run.ExitCode == 0) << run.Output.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray there = file.readAll();
    ASSERT_EQ(there.size(), here.size());
    qsizetype first = 0;
    while (first < here.size() && here[first] == there[first])
        ++first;
    EXPECT_EQ(first, here.size()) << "the card files differ from byte " << first;
}

// The part of the screen the first frame leaves uncovered shows no colour of its own: black.
TEST(GifCardBytes, TheUncoveredPartOfTheScreenIsBlack)
{
    QFile uncovered(AppPaths::ProjectFolder() + QStringLiteral("/uncovered.gif"));
    ASSERT_TRUE(uncovered.open(QIODevice::WriteOnly));
    uncovered.write(UncoveredFirstFrame());
    uncovered.close();
    const TLedBitmap shown = ImageMaker(8, 4, TColorFilterOptions::ForScreen(3, 0, 28)).LoadFrame(uncovered.fileName(), 1);
    ASSERT_EQ(shown.size(), QSize(8, 4));
    EXPECT_EQ(shown.pixel(0, 0) | 0xFF000000, 0xFF000000u) << std::hex << shown.pixel(0, 0);
}

} // namespace GifCardBytesTests
