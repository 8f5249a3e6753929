/*
 * Builds small region files from hand-filled info structures and compares the written bytes and
 * offsets with values worked out by hand. The layout tests fill an info, set BodySize from the
 * class's own BodySizeOf, call ToBytes and pass the result to Walk, which lets a TCardFileWalker
 * look for problems independently. BodySize leaves out the ten header bytes, while offsets stored
 * in a file count from its very start. Other tests expect an error for a wrong info type, a value
 * too large for its field or a BodySize that does not match the data.
 */
#include "CardBytes.h"
#include "CardFileWalker.h"
#include "regionfiles/uACFBinaryFile.h"
#include "uCardFileError.h"
#include "regionfiles/uClockACFBinaryFile.h"
#include "regionfiles/uDialACFBinaryFile.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uTempretureACFBinaryFile.h"
#include "regionfiles/uTimingACFBinaryFile.h"

#include <functional>

// Names of this file stay apart from those of the files it is compiled with.
namespace RegionFilesTests {

namespace {

// Uses a new walker per call, so problems of one file do not show up under the next. A bad file is
// reported with its whole problem list and the test goes on.
void Walk(const QByteArray &file, const char *name)
{
    TCardFileWalker walker;
    walker.WalkFile(file, QString::fromLatin1(name));
    EXPECT_TRUE(walker.Problems.isEmpty()) << walker.Problems.join(QLatin1Char('\n')).toStdString();
}

// A template because the info types differ and need only share Name, Rect and BorderRecord. The
// speed is the third of the four border bytes, as in 00 00 05 00 for the default.
template <class Info>
void Frame(Info &info, qint64 x, qint64 y, qint64 w, qint64 h, qint64 speed = 5)
{
    info.Name = QStringLiteral("region");
    InitRectangleRecord(info.Rect, x, y, w, h);
    InitBorderRecord(info.BorderRecord, 0, 0, speed, 0, false);
}

// Each glyph is one word, which keeps offsets easy to work out: Glyphs(10, 0x10) holds 0x10 to
// 0x19 and takes 20 bytes in the file. The caller owns the list.
std::unique_ptr<TAutoFreeList<TUInt16List>> Glyphs(int count, std::uint16_t first)
{
    auto list = std::make_unique<TAutoFreeList<TUInt16List>>();
    // The cast is needed because first + i is an int, which the braces would refuse to narrow.
    for (int i = 0; i < count; ++i)
        list->Add(std::make_unique<TUInt16List>(TUInt16List{static_cast<std::uint16_t>(first + i)}));
    return list;
}

TEST(TextRegionFile, OnePageNoBorder)
{
    HyperTextMatrixInfo info;
    Frame(info, 8, 4, 32, 16);
    SHOWPARADCB show;
    InitShowRecord(show, 1, 0, 3, 25, 0, 0, 0, 0);
    info.ShowRecords = {show};
    info.PageWords = {{0x1234, 0xABCD}};
    SHOWPARAEXDCB ex;
    InitShowExRecord(ex, 32, 16);
    info.ShowExRecords = {ex};
    // Set after the page is added, since the size depends on it: 34 bytes of head, 12 + 8 for the
    // page's two records and 4 for its two words. With the header that makes 68, the 0x44 in the
    // expected file.
    info.BodySize = TeleTextACFBinaryFile::BodySizeOf(info);
    EXPECT_EQ(info.BodySize, 34 + 20 + 4);
    const QByteArray file = TeleTextACFBinaryFile(info).ToBytes({false, true});
    const QByteArray expected = Hex("414346 01 44000000 0000"
                                    "0100 0800 0400 2000 1000"
                                    "2c000000"             // first page record at 44
                                    "44000000 00 00 05 00" // border at the end, off
                                    "0100 0000 00000000 00000000"
                                    "38000000 01 00 03 19 00 00 00 00" // page words at 56
                                    "1234 abcd"                        // pixel words high byte first
                                    "2000 1000 0000 0000");
    EXPECT_TRUE(SameBytes(file, expected));
    Walk(file, "one page");

    // Without pages, the page offset and the border offset meet right behind the head, at 10 + 34
    // = 44.
    HyperTextMatrixInfo none;
    Frame(none, 0, 0, 8, 8);
    none.BodySize = TeleTextACFBinaryFile::BodySizeOf(none);
    const QByteArray empty = TeleTextACFBinaryFile(none).ToBytes();
    EXPECT_EQ(U32(empty, 20), 44u);
    EXPECT_EQ(U32(empty, 24), 44u);
    Walk(empty, "no pages");
}

TEST(RegionFiles, WrongRecordKindsAreRefused)
{
    // The constructors accept this type at compile time, so the mismatch shows only at run time.
    // The lambdas do nothing but construct, so the error has to come from the constructor, before
    // ToBytes.
    BinaryMatrixInfo plain;
    const struct
    {
        std::function<void()> make;
        const char *text;
    } cases[] = {
        {[&] { TeleTextACFBinaryFile f(plain); }, "图文二进制模型参数没有设置"},
        {[&] { ClockACFBinaryFile f(plain); }, "时钟二进制模型参数没有设置"},
        {[&] { DialACFBinaryFile f(plain); }, "表盘二进制模型参数没有设置"},
        {[&] { TimingACFBinaryFile f(plain); }, "计时二进制模型参数没有设置"},
        {[&] { TempretureACFBinaryFile f(plain); }, "温度二进制模型参数没有设置"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf(c.make), QString::fromUtf8(c.text));
}

TEST(RegionFiles, ClockDialTimingTemperatureLayouts)
{
    ClockBinaryMatrixInfo clock(0, 0, 64, 16);
    clock.Name = QStringLiteral("clock");
    InitBorderRecord(clock.BorderRecord, 0, 0, 2, 0, false);
    clock.Flags = 0x0740;
    clock.TimeOffset = {1, 2, 3, 4};
    clock.StillWords = {1, 2, 3};
    clock.DateChars.GlyphWidth = 6;
    clock.DateChars.GlyphHeight = 12;
    clock.DateChars.GlyphWords = TWordLists(10, TWordList{7});
    clock.WeekChars.GlyphWords = TWordLists(7, TWordList{8, 8});
    clock.TimeChars.GlyphWords = TWordLists(10, TWordList{9});
    clock.TimePositions = {1, 2, 3, 4, 0, 0};
    clock.BodySize = ClockACFBinaryFile::BodySizeOf(clock);
    const QByteArray c = ClockACFBinaryFile(clock).ToBytes();
    // The sections follow without gaps from 100: 6 + 20 + 28 + 20 bytes end at 174. The border is
    // off, so its offset equals the file size.
    EXPECT_EQ(U32(c, 20), 100u);
    EXPECT_EQ(U16(c, 42), 0x0740);
    EXPECT_EQ(c.mid(36, 4), Hex("01020304"));
    EXPECT_EQ(c.mid(44, 4), Hex("060c060c"));
    EXPECT_EQ(U32(c, 64), 106u); // after three still words
    EXPECT_EQ(U32(c, 76), 126u); // after ten one-word date glyphs
    EXPECT_EQ(U32(c, 96), 154u); // after seven two-word week glyphs
    EXPECT_EQ(U32(c, 24), 174u); // border last
    EXPECT_EQ(c.size(), 174);
    Walk(c, "clock");

    DialBinaryMatrixInfo dial;
    Frame(dial, 0, 0, 32, 32, 7);
    dial.FaceWords = {0xFFFF, 0xFFFF};
    // The pairs hold pointers, so the loop fills the dial's own vectors.
    for (auto [rects, words] : {std::pair{&dial.HourHands, &dial.HourHandWords},
                                std::pair{&dial.MinuteHands, &dial.MinuteHandWords},
                                std::pair{&dial.SecondHands, &dial.SecondHandWords}})
        for (int k = 0; k < 60; ++k) {
            RECTANGULARPARADCB r;
            InitRectangleRecord(r, k % 16, 3, 2, 5);
            rects->push_back(r);
            // Hands take one, two or three words in turn, so their offsets do not grow by a fixed
            // step.
            words->push_back(TWordList(static_cast<std::size_t>(1 + k % 3), 0x0101));
        }
    dial.BodySize = DialACFBinaryFile::BodySizeOf(dial);
    const QByteArray d = DialACFBinaryFile(dial).ToBytes();
    EXPECT_EQ(U32(d, 32), 40u);
    EXPECT_EQ(d.mid(40, 8), Hex("0000 0300 0200 0500")); // X, Y, Width, Height
    // The 180 hand records take 12 bytes each, eight for the rectangle and four for the word
    // offset. Two more bytes stand before the face: 40 + 2160 + 2 = 2202.
    const qsizetype face = 40 + 12 * 180 + 2;
    EXPECT_EQ(U32(d, 20), static_cast<quint32>(face));
    EXPECT_EQ(U32(d, 48), static_cast<quint32>(face + 4)); // first hour hand right after the face
    EXPECT_EQ(U32(d, 24), static_cast<quint32>(d.size())); // no border: the end of the file
    EXPECT_EQ(d.mid(28, 4), Hex("00000700"));
    Walk(d, "dial");

    TimingBinaryMatrixInfo timing;
    Frame(timing, 0, 0, 64, 32);
    timing.Flags = 0x3000;
    InitDateTimeRecord(timing.Target, 3, QDate(2027, 6, 30), QTime(12, 0, 0));
    timing.Digits.DigitWidth = timing.Digits.DigitWidth2 = 8;
    timing.Digits.DigitHeight = timing.Digits.DigitHeight2 = 16;
    timing.Digits.OriginX = 4;
    timing.Digits.Digits = Glyphs(10, 0x10);
    timing.ImageWords = {1, 2};
    timing.BodySize = TimingACFBinaryFile::BodySizeOf(timing);
    const QByteArray t = TimingACFBinaryFile(timing).ToBytes();
    EXPECT_EQ(U16(t, 38), 0x3000);
    // 2027 is 0x07EB, stored low byte first. The 3 after month and day is the weekday passed in
    // above, a Wednesday.
    EXPECT_EQ(t.mid(40, 8), Hex("eb07 06 1e 03 0c 00 00"));
    EXPECT_EQ(U32(t, 20), 68u);
    EXPECT_EQ(U32(t, 64), 72u); // no units image: the digits follow at once
    EXPECT_EQ(U32(t, 56), 72u);
    EXPECT_EQ(U32(t, 24), 92u);
    Walk(t, "timing");

    TempretureBinaryMatrixInfo temp;
    Frame(temp, 0, 0, 64, 32);
    temp.Value = TempretureBinaryMatrixInfo::ValueOf(-1.5);
    temp.Flags = 0x8000;
    temp.Digits.Digits = Glyphs(12, 0x20);
    temp.ImageWords = {5};
    temp.UnitWords = {6, 6};
    temp.BodySize = TempretureACFBinaryFile::BodySizeOf(temp);
    const QByteArray p = TempretureACFBinaryFile(temp).ToBytes();
    // The value is kept in tenths: -1.5 becomes -15, which is 0xFFF1 as a 16-bit word.
    EXPECT_EQ(U16(p, 32), 0xFFF1);
    // Digits past the tenth are cut off, so 2.57 gives 25 and not 26. 4000.0 would need 40000,
    // more than a signed 16-bit word holds, and throws.
    EXPECT_EQ(TempretureBinaryMatrixInfo::ValueOf(2.57), 0x0019);
    EXPECT_THROW(TempretureBinaryMatrixInfo::ValueOf(4000.0), RecordFieldException);
    EXPECT_EQ(U32(p, 4), static_cast<quint32>(p.size()));
    EXPECT_EQ(U32(p, 24) + 2, static_cast<quint32>(p.size())); // closing zero word after the border
    Walk(p, "temperature");
}

// The flash-text head differs from the background file's: border first, then the counts,
// speed and delay bytes, then the two section offsets.
TEST(RegionFiles, FlashTextHeadAndSections)
{
    DynamicBinaryMatrixInfo flash;
    Frame(flash, 4, 2, 16, 8);
    flash.FrameCount = 3;
    flash.Speed = 9;
    flash.Delay = 25;
    ELEMENTPARADCB element;
    element.LocusCount = 1;
    element.StartX = 2;
    // Negative positions are stored as two's complement: -3 is 0xFFFD, seen as fdff in the file.
    element.StartY = static_cast<std::uint16_t>(-3);
    flash.Elements = {element};
    ICOPARADCB icon;
    InitIconRecord(icon, 16, 1);
    flash.Icons = {icon};
    LOCUSPARADCB step;
    step.Bytes = {1, 0xFF, 1, 0};
    step.Tail = 2;
    flash.Loci = {{step}};
    flash.ElementWords = {{0x1234}};
    flash.BodySize = DynamicTextACFBinaryFile::BodySizeOf(flash);
    // Head, one element record, one icon record, one step and one pixel word: 64 bytes, or 74
    // (0x4a) with the header.
    EXPECT_EQ(flash.BodySize, 34 + 12 + 8 + 8 + 2);
    const QByteArray file = DynamicTextACFBinaryFile(flash).ToBytes();
    const QByteArray expected = Hex("414346 01 4a000000 0000"
                                    "0700 0400 0200 1000 0800"
                                    "4a000000 00 00 05 00" // border off: the end of the file
                                    "0300 0100 0100 09 19" // frames, elements, images, speed, delay
                                    "2c000000 38000000"    // element records at 44, images at 56
                                    "40000000 0100 0200 fdff 0000"
                                    "48000000 1000 0100"
                                    "0000 01ff 0100 0200"
                                    "3412"); // pixel words low byte first
    EXPECT_TRUE(SameBytes(file, expected));
    Walk(file, "flash text");
}

TEST(RegionFiles, ValuesThatDoNotFitStopTheBuild)
{
    DynamicBinaryMatrixInfo flash;
    Frame(flash, 0, 0, 16, 16);
    // The cases look for this name in the error text, so a failed build can be traced to its
    // region.
    flash.Name = QStringLiteral("flash text");
    flash.FrameCount = 3;
    flash.BodySize = DynamicTextACFBinaryFile::BodySizeOf(flash);
    const struct
    {
        const char *what;
        std::function<void(DynamicBinaryMatrixInfo &)> spoil;
    } cases[] = {
        {"stay time x 5 above a byte", [](auto &i) { i.Delay = 60 * 5; }},
        {"speed above a byte", [](auto &i) { i.Speed = 256; }},
        {"frame count above 16 bits", [](auto &i) { i.FrameCount = 70000; }},
    };
    for (const auto &c : cases) {
        DynamicBinaryMatrixInfo info = flash;
        c.spoil(info);
        const QString text = ErrorOf([&] { DynamicTextACFBinaryFile(info).ToBytes(); });
        EXPECT_TRUE(text.contains(QStringLiteral("flash text"))) << c.what << ": " << text.toStdString();
    }
    // The unspoiled info still builds, so the errors above come from the changed values. Without
    // elements or icons, only the header and the head remain, 10 + 34 bytes.
    const QByteArray sound = DynamicTextACFBinaryFile(flash).ToBytes();
    EXPECT_EQ(sound.size(), 44);
    Walk(sound, "flash");

    HyperTextMatrixInfo lying;
    Frame(lying, 0, 0, 8, 8);
    // One entry in each of the three vectors describes one page, so the page itself is consistent
    // and BodySize is what disagrees.
    lying.PageWords = {{1}};
    lying.ShowRecords.resize(1);
    lying.ShowExRecords.resize(1);
    lying.BodySize = TeleTextACFBinaryFile::BodySizeOf(lying) + 2; // says more than it writes
    EXPECT_FALSE(ErrorOf([&] { TeleTextACFBinaryFile(lying).ToBytes(); }).isEmpty());
}

} // namespace

} // namespace RegionFilesTests
