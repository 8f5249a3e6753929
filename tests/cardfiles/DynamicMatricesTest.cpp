/*
 * Builds flash-text regions and program backgrounds into card file bytes, then reads those bytes
 * back and compares what they play with the effect previews. Small helpers make the region, run
 * the matrix builder and write the result to a file, so a test can look at both the in-memory info
 * and the bytes. The structure is checked first by a walker, then the effect is replayed frame by
 * frame and its lit pixels are compared. Other tests cover size arithmetic, values too large for
 * their fields, empty input, and a whole screen compiled into a container.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "EffectReplayer.h"
#include "TestMatrices.h"
#include "dynamic/uDynamicBackgroundMatrix.h"
#include "dynamic/uDynamicTextMatrix.h"
#include "effects/text/uFlashBulbEffect.h"
#include "effects/uDynamicEffectRegistry.h"
#include "effects/uEffectsManager.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardSnapshot.h"
#include "led/uFlashBorderPatterns.h"
#include "regions/uFlashTextRegionInfo.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "uProgramInfo.h"
#include "content/uRCFBinaryFile.h"
#include "matrices/uTypeMatrixPickerManager.h"

namespace {

// The region constructor takes height before width, while this helper and QRect take width first.
// The name "sign" matters: the error tests look for it in the messages of failed builds.
std::unique_ptr<TFlashTextRegionInfo> Flash(const QString &text, int style, int width = 64, int height = 16)
{
    auto region = std::make_unique<TFlashTextRegionInfo>(height, width);
    region->SetBoundingRect(QRect(0, 0, width, height));
    region->BaseInfo().SetWidth(width);
    region->BaseInfo().SetHeight(height);
    region->BaseInfo().SetX(0);
    region->BaseInfo().SetY(0);
    region->BaseInfo().AssignName(QStringLiteral("sign"));
    region->SetText(text);
    region->DisplayInfo().SetStyle(style);
    return region;
}

// Info is kept beside the bytes so that a test can compare the sizes and lists the builder
// computed with what was written. File stays empty when no info was made.
struct TBuilt
{
    std::unique_ptr<DynamicBinaryMatrixInfo> Info;
    QByteArray File;
};

// Runs the builder without writing a file, so a test can inspect values that the file writer would
// refuse. The builder is a local and is gone on return; the info must stand on its own after that.
std::unique_ptr<DynamicBinaryMatrixInfo> TextInfo(const TFlashTextRegionInfo &region, int planes = 1,
                                                  const TMatrixContext &context = {})
{
    TProgramInfo program(region.GetHeight(), region.GetWidth());
    DynamicTextMatrix matrix;
    matrix.SetParameters(context);
    std::unique_ptr<BinaryMatrixInfo> result = matrix.Make(TRegionSubject(region, program), planes, {});
    return std::unique_ptr<DynamicBinaryMatrixInfo>(dynamic_cast<DynamicBinaryMatrixInfo *>(result.release()));
}

// An exception from the builder or the writer passes straight through to the caller, which is how
// the error tests get their text by wrapping this call in ErrorOf.
TBuilt BuildText(const TFlashTextRegionInfo &region, int planes = 1, const TMatrixContext &context = {})
{
    TBuilt built;
    built.Info = TextInfo(region, planes, context);
    if (built.Info)
        built.File = DynamicTextACFBinaryFile(*built.Info).ToBytes();
    return built;
}

// The background counterpart of BuildText. The caller passes the area to fill separately from the
// program, so a test can ask for areas unlike the program's own size, such as 40000 x 1.
TBuilt BuildBackground(const TProgramInfo &program, const TLedRect &area, int planes = 1)
{
    DynamicBackgroundMatrix matrix;
    matrix.SetParameters({});
    std::unique_ptr<BinaryMatrixInfo> result = matrix.Make(TProgramSubject(program), planes, area);
    TBuilt built;
    built.Info.reset(dynamic_cast<DynamicBinaryMatrixInfo *>(result.release()));
    if (built.Info)
        built.File = BCFBinaryFile(*built.Info).ToBytes();
    return built;
}

// Problems are reported with EXPECT, so the calling test goes on after a badly formed file. The
// label in what goes to the walker with the bytes.
void ExpectSound(const QByteArray &file, const char *what)
{
    TCardFileWalker walker;
    walker.WalkFile(file, QString::fromLatin1(what));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

// Every frame the card plays from the region file lights the pixels the preview shows,
// and every character the card shows stands where the preview puts it, at its size.
void ExpectCardPlaysThePreview(const TFlashTextRegionInfo &region)
{
    const TBuilt built = BuildText(region);
    // A failed ASSERT here leaves only this helper. A caller looping over styles still goes on to
    // the next one.
    ASSERT_TRUE(built.Info);
    ExpectSound(built.File, "flash text");
    TEffectReplay replay = TEffectReplay::FromFlashTextFile(built.File, 1);
    const auto frames = replay.Play();
    ASSERT_TRUE(replay.Problems.isEmpty()) << replay.Problems.join(QLatin1Char('\n')).toStdString();
    const TLedRect area = region.GetInnerRect();
    // The effect class name is the style's type name with "Effect" appended; the registry finds
    // the preview by that name.
    const QString name =
        EffectsManager::TextEffectTypeName(region.DisplayInfo().Style()) + QStringLiteral("Effect");
    const int characters = static_cast<int>(DynamicTextEffectBase::SplitCharacters(region.Text()).size());
    ASSERT_EQ(replay.FrameCount, static_cast<int>(frames.size()));
    for (int f = 1; f <= replay.FrameCount; ++f) {
        // A new preview is created for each frame, so frame f has to come out right from its
        // number alone, without the earlier frames having been drawn.
        const auto preview = TDynamicEffectRegistry::Instance().CreateText(name, region, DefaultEffectGlyphs());
        int count = 0;
        const TLedBitmap picture = preview->GetFrameBitmap(f, count);
        ASSERT_EQ(count, replay.FrameCount);
        // Frames are numbered from 1 but stored from 0, so frame 1 is frames[0].
        const QImage card = replay.Draw(frames[static_cast<std::size_t>(f - 1)], QSize(area.Width, area.Height));
        EXPECT_TRUE(LitPixels(picture) == LitPixels(card)) << name.toStdString() << " frame " << f;
        // Only effects that compose their picture from separate characters have rectangles to
        // compare. For the other modes the pixel comparison above is the whole check.
        if (preview->BackgroundMode() != DynamicTextEffectBase::ComposeChars)
            continue;
        // The characters come first among a frame's places. Further elements, such as the flash
        // shared by the flash-bulb characters, lie past this count and are covered by the pixel
        // comparison only.
        for (int c = 0; c < characters; ++c) {
            const TEffectReplay::Place &place = frames[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(c)];
            // A hidden character has no position to compare, and its image index is not used.
            if (!place.Visible)
                continue;
            // These rectangles belong to frame f because GetFrameBitmap(f) has just run on the
            // same preview; read them after that call.
            const TLedRect &rect = preview->ElementRects()[static_cast<std::size_t>(c)];
            const TEffectReplay::Image &image = replay.Images[static_cast<std::size_t>(place.Image)];
            EXPECT_EQ(QRect(place.X, place.Y, image.Width, image.Height), QRect(rect.X, rect.Y, rect.Width, rect.Height))
                << name.toStdString() << " frame " << f << " character " << c + 1;
        }
    }
}

} // namespace

TEST(DynamicTextMatrix, CardPlaysThePreviewOfEveryEffect)
{
    for (int style = 0; style < 8; ++style) {
        SCOPED_TRACE(style);
        // The region is a temporary that lives until the end of this statement, long enough for
        // the whole comparison.
        ExpectCardPlaysThePreview(*Flash(QStringLiteral("Ab中"), style));
    }
}

TEST(DynamicTextMatrix, CardPlaysThePreviewOnWideAndTallAreas)
{
    // centred far from the corner: the flash-bulb characters share one flash element
    auto wide = Flash(QStringLiteral("AB"), static_cast<int>(DynamicTextEffectType::FlashBulb), 400, 16);
    const TBuilt built = BuildText(*wide);
    ASSERT_TRUE(built.Info);
    // Two characters plus one shared flash make three elements. A separate flash for each
    // character would give four.
    EXPECT_EQ(built.Info->Elements.size(), 3u);
    ExpectCardPlaysThePreview(*wide);
    // a text wider than its area, every effect
    for (int style = 0; style < 8; ++style)
        ExpectCardPlaysThePreview(*Flash(QStringLiteral("WWWWWWWWWW"), style, 40, 16));
    // big characters whose stretched pictures leave the area
    for (int style : {static_cast<int>(DynamicTextEffectType::Spring), static_cast<int>(DynamicTextEffectType::RollOver),
                      static_cast<int>(DynamicTextEffectType::Waltz)}) {
        auto tall = Flash(QStringLiteral("8g"), style, 64, 40);
        // Font is copied, changed and handed back through SetFont; changing the copy alone would
        // leave the region at its old size.
        TRegionFont font = tall->Font();
        font.Size = 20;
        tall->SetFont(font);
        ExpectCardPlaysThePreview(*tall);
    }
}

TEST(DynamicTextMatrix, RecordSizesSpeedDelayAndBorder)
{
    auto region = Flash(QStringLiteral("AB"), static_cast<int>(DynamicTextEffectType::Domino));
    // Width and X now differ from the 64 and 0 that Flash set, so the checks below show that the
    // record follows these base values.
    region->BaseInfo().SetWidth(48);
    region->BaseInfo().SetX(8);
    region->DisplayInfo().SetSpeed(7);
    region->DisplayInfo().SetDelay(3);
    const TBuilt built = BuildText(*region);
    ASSERT_TRUE(built.Info);
    const DynamicBinaryMatrixInfo &info = *built.Info;
    EXPECT_EQ(info.Rect.X, 8);
    EXPECT_EQ(info.Rect.Width, 48);
    EXPECT_EQ(info.Speed, 7);
    // The stay is stored as five units per second: 3 seconds become 15.
    EXPECT_EQ(info.Delay, 15);
    EXPECT_EQ(info.BorderRecord.Flags, 0);
    EXPECT_TRUE(info.BorderWords.empty());
    EXPECT_EQ(info.FrameCount, 15);
    ASSERT_EQ(info.Elements.size(), 2u);
    ASSERT_EQ(info.Icons.size(), 26u);
    ASSERT_EQ(info.ElementWords.size(), 26u);
    std::int64_t words = 0;
    for (std::size_t i = 0; i < info.ElementWords.size(); ++i) {
        // Each image row is padded to whole 16-bit words. A picture 17 wide and 2 high would take
        // (17 + 15) / 16 = 2 words a row, 4 in all, for one plane.
        EXPECT_EQ(info.ElementWords[i].size(),
                  static_cast<std::size_t>((info.Icons[i].Width + 15) / 16 * info.Icons[i].Height));
        words += 2 * static_cast<std::int64_t>(info.ElementWords[i].size());
    }
    // Before the image words this is 34 + 24 + 208 + 224 = 490 bytes. The words are already
    // counted in bytes, since the loop above adds two for each.
    EXPECT_EQ(info.BodySize, 34 + 12 * 2 + 8 * 26 + 8 * 28 + words);
    EXPECT_EQ(built.File.size(), info.BodySize + 10);
    // Speed and stay share one 16-bit value, speed in the low byte: 7 + 15 * 256 = 3847, or
    // 0x0F07.
    EXPECT_EQ(U16(built.File, 34) & 0xFF, 7); // speed
    EXPECT_EQ(U16(built.File, 34) >> 8, 15);  // stay time x 5
    ExpectSound(built.File, "domino");
    // the builder keeps the effect alive with its lists
    EXPECT_TRUE(info.Effect);

    // two and three planes: each image's words follow the planes
    const TBuilt colour = BuildText(*region, 3);
    EXPECT_EQ(colour.Info->ElementWords[0].size(), 3 * info.ElementWords[0].size());
    ExpectSound(colour.File, "colour domino");

    // a stay the card's byte cannot hold stops the build, naming the region
    region->DisplayInfo().SetDelay(52);
    // The info holds the stay as 52 * 5 = 260 without complaint; the limit is met only when the
    // file is written. The longest stay that fits is 51 seconds, as 51 * 5 = 255.
    const auto longStay = TextInfo(*region);
    ASSERT_TRUE(longStay);
    EXPECT_EQ(longStay->Delay, 260);
    const QString stay = ErrorOf([&] { DynamicTextACFBinaryFile(*longStay).ToBytes(); });
    EXPECT_TRUE(stay.contains(QStringLiteral("sign"))) << stay.toStdString();
    EXPECT_TRUE(stay.contains(QStringLiteral("停留时间 52 秒"))) << stay.toStdString();
    EXPECT_TRUE(stay.contains(QStringLiteral("最长停留时间 51 秒"))) << stay.toStdString();
    // Back to a stay that fits, otherwise the framed builds below would stop with the same error.
    region->DisplayInfo().SetDelay(3);

    // with its flash border on, the border frames end the file
    int index = 0;
    // Takes the first pattern of thickness 2, to agree with the frames of that thickness from
    // BorderServices below. Finding one is what ends the loop, so the pattern list must contain
    // it.
    while (FlashBorderPatterns::ThicknessOf(index) != 2)
        ++index;
    region->GetFlashBorder().SetStyle(1);
    region->GetFlashBorder().SetStyleIndex(index);
    region->GetFlashBorder().SetEnabled(true);
    TMatrixContext context;
    context.Services = BorderServices(8, 2);
    const TBuilt framed = BuildText(*region, 1, context);
    ASSERT_TRUE(framed.Info);
    EXPECT_NE(framed.Info->BorderRecord.Flags, 0);
    ASSERT_EQ(framed.Info->BorderWords.size(), 4u);
    EXPECT_EQ(framed.Info->BodySize, 34 + framed.Info->SectionBytes() + GetWordListsSize(framed.Info->BorderWords));
    // The value at offset 20 is where the border words start. They are the last thing in the file,
    // so it equals the file size less their length.
    EXPECT_EQ(U32(framed.File, 20), static_cast<quint32>(framed.File.size() - GetWordListsSize(framed.Info->BorderWords)));
    ExpectSound(framed.File, "framed domino");
    // With the border enabled the effect plays in the smaller inner rectangle, so this repeats the
    // comparison for an area that is not the whole region.
    ExpectCardPlaysThePreview(*region);

    // no region, no result
    TCardProgram notARegion;
    DynamicTextMatrix matrix;
    EXPECT_EQ(matrix.Make(notARegion, 1, {}), nullptr);
}

TEST(DynamicTextMatrix, EmptyTextAndStylesWithoutAnEffect)
{
    // Flash bulb is the telling style here, as it adds a shared flash element beside its
    // characters: with no characters that element must be absent too, leaving only the 34 fixed
    // bytes.
    auto empty = Flash(QString(), static_cast<int>(DynamicTextEffectType::FlashBulb));
    const TBuilt built = BuildText(*empty);
    ASSERT_TRUE(built.Info);
    EXPECT_TRUE(built.Info->Elements.empty());
    EXPECT_EQ(built.Info->BodySize, 34);
    ExpectSound(built.File, "empty");

    auto magnet = Flash(QStringLiteral("AB"), static_cast<int>(DynamicTextEffectType::Magnet));
    const QString text = ErrorOf([&] { BuildText(*magnet); });
    EXPECT_TRUE(text.contains(QStringLiteral("“sign”"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Class MagnetEffect not found"))) << text.toStdString();
}

TEST(DynamicBackgroundMatrix, CardPlaysThePreviewOfEveryEffect)
{
    // Height comes first here, while TLedRect::Create takes x, y, width and height; both describe
    // 96 x 48.
    TProgramInfo program(48, 96);
    program.SetName(QStringLiteral("show"));
    program.SetDynamicBackgroundSpeed(9);
    const TLedRect area = TLedRect::Create(0, 0, 96, 48);
    for (int style = 0; style < 12; ++style) {
        program.SetDynamicBackgroundStyle(style);
        SCOPED_TRACE(EffectsManager::BackgroundEffectTypeName(style).toStdString());
        const TBuilt built = BuildBackground(program, area);
        ASSERT_TRUE(built.Info);
        const DynamicBinaryMatrixInfo &info = *built.Info;
        // The fixed part of a background body is 18 bytes, against 34 for flash text.
        EXPECT_EQ(info.BodySize, 18 + info.SectionBytes());
        EXPECT_EQ(built.File.size(), info.BodySize + 10);
        ExpectSound(built.File, "background");
        TEffectReplay replay = TEffectReplay::FromBackgroundFile(built.File, 1);
        EXPECT_EQ(replay.Speed, 9);
        const auto frames = replay.Play();
        ASSERT_TRUE(replay.Problems.isEmpty()) << replay.Problems.join(QLatin1Char('\n')).toStdString();
        // The preview is drawn by the effect the builder itself kept, not by a fresh one as in the
        // text comparison. The cast is unchecked at run time and relies on the builder having
        // stored a DynamicEffect.
        const auto effect = std::static_pointer_cast<DynamicEffect>(info.Effect);
        ASSERT_EQ(replay.FrameCount, effect->FrameCount());
        for (int f = 1; f <= replay.FrameCount; ++f) {
            int count = 0;
            const TLedBitmap preview = effect->GetFrameBitmap(f, count);
            const QImage card = replay.Draw(frames[static_cast<std::size_t>(f - 1)], QSize(96, 48));
            // ASSERT ends the test at the first differing frame, so the remaining styles are not
            // tried.
            ASSERT_TRUE(LitPixels(preview) == LitPixels(card)) << "frame " << f;
        }
    }
    // a subject that is not a program gives no background
    TCardProgram plain;
    DynamicBackgroundMatrix matrix;
    EXPECT_EQ(matrix.Make(plain, 1, area), nullptr);
}

TEST(DynamicBackgroundMatrix, DegenerateAreasAndCounts)
{
    TProgramInfo program(16, 5);
    program.SetName(QStringLiteral("narrow"));
    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::SingleScan));
    // A failed background build has to name both the program and the effect class, so the user can
    // tell which program to change.
    const QString narrow = ErrorOf([&] { BuildBackground(program, TLedRect::Create(0, 0, 5, 16)); });
    EXPECT_TRUE(narrow.contains(QStringLiteral("“narrow”"))) << narrow.toStdString();
    EXPECT_TRUE(narrow.contains(QStringLiteral("SingleScanEffect"))) << narrow.toStdString();

    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::Babysbreath));
    const QString crowded = ErrorOf([&] { BuildBackground(program, TLedRect::Create(0, 0, 2048, 512)); });
    EXPECT_TRUE(crowded.contains(QStringLiteral("65535"))) << crowded.toStdString();

    // 40000 columns: repeats and the frame count no longer fit their 16-bit fields
    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::SideswaySlipLine));
    // 40000 itself fits in 16 bits; it is the values derived from that width that pass 65535. The
    // program keeps the name "narrow" from the start of the test, hence the name expected here.
    const QString wide = ErrorOf([&] { BuildBackground(program, TLedRect::Create(0, 0, 40000, 1)); });
    EXPECT_TRUE(wide.contains(QStringLiteral("“narrow”"))) << wide.toStdString();
    EXPECT_TRUE(wide.contains(QStringLiteral("65535"))) << wide.toStdString();
    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::CrewelScan));
    const QString frames = ErrorOf([&] { BuildBackground(program, TLedRect::Create(0, 0, 40000, 1)); });
    EXPECT_TRUE(frames.contains(QStringLiteral("帧数"))) << frames.toStdString();

    // an empty area: a file with no elements
    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::Block));
    // An empty area is not an error: the body is just its 18 fixed bytes and the file still passes
    // the walker.
    const TBuilt empty = BuildBackground(program, TLedRect::Create(0, 0, 0, 0));
    ASSERT_TRUE(empty.Info);
    EXPECT_EQ(empty.Info->BodySize, 18);
    ExpectSound(empty.File, "empty background");
}

// A screen of the model with a flash-text region and an animated background compiles into
// a container whose region and background files play.
TEST(DynamicMatrices, ContainerOfAScreen)
{
    // The picker is shared by the whole process, so it is cleared first to keep earlier tests from
    // influencing this build.
    TypeMatrixPickerManager::Instance().Clear();
    TLedFactory screen;
    screen.MonitorInfo().SetName(QStringLiteral("shop"));
    screen.MonitorInfo().SetWidth(128);
    screen.MonitorInfo().SetHeight(32);
    screen.Programs().Add(screen.NewProgram());
    TProgramInfo &program = screen.Programs().GetItem(0);
    program.SetEnabledDynamicBackground(true);
    program.SetDynamicBackgroundStyle(static_cast<int>(DynamicBackgroundEffectType::Snow));
    auto region = Flash(QStringLiteral("SALE"), static_cast<int>(DynamicTextEffectType::RollOver), 128, 32);
    // The region now belongs to the program and the local pointer is empty; the later style change
    // therefore goes through program.Regions().
    program.Regions().Add(std::move(region));

    TCardScreen snapshot = TCardSnapshot::ScreenOf(screen);
    RCFBinaryFile rcf(snapshot, {});
    EXPECT_TRUE(rcf.MemberNames().contains(QStringLiteral("s_p0_b.bcf"))) << rcf.MemberNames().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(rcf.MemberNames().contains(QStringLiteral("p0_r0.acf")));
    TCardFileWalker walker;
    walker.WalkContainer(rcf.ToBytes());
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
    for (const auto &member : rcf.Members()) {
        if (member.Name.endsWith(QStringLiteral(".bcf"))) {
            TEffectReplay replay = TEffectReplay::FromBackgroundFile(member.Bytes, 1);
            replay.Play();
            EXPECT_TRUE(replay.Problems.isEmpty()) << replay.Problems.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(replay.Elements.size(), 1u);
        }
        if (member.Name == QStringLiteral("p0_r0.acf")) {
            TEffectReplay replay = TEffectReplay::FromFlashTextFile(member.Bytes, 1);
            replay.Play();
            EXPECT_TRUE(replay.Problems.isEmpty()) << replay.Problems.join(QLatin1Char('\n')).toStdString();
            // SALE has four characters, so the roll-over effect is expected to run 4 + 19 = 23
            // frames.
            EXPECT_EQ(replay.FrameCount, 4 + 19);
        }
    }

    // a style without an effect stops the build, naming the region and the class
    program.Regions()[0]->DisplayInfo().SetStyle(static_cast<int>(DynamicTextEffectType::Shiver));
    // A new snapshot is needed, since the first was taken before the style changed.
    TCardScreen again = TCardSnapshot::ScreenOf(screen);
    // Constructing the container is enough to raise the error; ToBytes is not reached.
    const QString text = ErrorOf([&] { RCFBinaryFile(again, {}); });
    EXPECT_TRUE(text.contains(QStringLiteral("sign"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ShiverEffect"))) << text.toStdString();
}
