/*
 * Pins down the exact behaviour of the basic data types: colours with two integer forms,
 * rectangles, bitmaps, bit arrays, an owning list, a font record and a wait event. The tests share
 * no state, each building its own objects, so their order does not matter. Where literal values
 * are not enough, the bit array is compared with a plain list of bits, the owning list with a log
 * written by its handlers and its items' destructors, and the event is signalled on or from a
 * second thread.
 */
#include "uDataDefines.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QThread>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Color holds red in the low byte and blue in the third; Argb holds alpha, red, green and blue
// from the top. So 1, 2, 3 gives 0x00030201 and 0xFF010203, FromRgb making the colour opaque.
TEST(LedColor, WindowsAndArgbFormsDescribeOneColour)
{
    const TLedColor rgb = TLedColor::FromRgb(1, 2, 3);
    EXPECT_EQ(rgb.Color, 0x00030201u);
    EXPECT_EQ(rgb.Argb, 0xFF010203u);
    EXPECT_EQ(rgb.GetR(), 1);
    EXPECT_EQ(rgb.GetG(), 2);
    EXPECT_EQ(rgb.GetB(), 3);

    const TLedColor argb = TLedColor::FromArgb(0x80102030u);
    EXPECT_EQ(argb.Color, 0x00302010u);
    EXPECT_EQ(argb.GetArgb(), 0x80102030u);

    // A Windows value is kept whole; its high byte never reaches the ARGB form.
    const TLedColor created = TLedColor::Create(0x7F0000FFu);
    EXPECT_EQ(created.Color, 0x7F0000FFu);
    EXPECT_EQ(created.Argb, 0xFFFF0000u);
    EXPECT_EQ(created.GetR(), 0xFF);
    EXPECT_EQ(created.GetB(), 0x00);

    // Equality goes by ARGB: the same RGB with another alpha is another colour.
    EXPECT_EQ(TLedColor::Create(0x0000FF), TLedColor::FromArgb(0xFFFF0000u));
    EXPECT_FALSE(TLedColor::FromArgb(0x7FFF0000u) == TLedColor::FromArgb(0xFFFF0000u));
}

TEST(LedRect, InclusiveFormRoundTrips)
{
    // Both edges count: 19 - 10 + 1 = 10 wide, which is also how QRect reports right and bottom.
    const TLedRect r = TLedRect::FromRect(10, 20, 19, 29);
    EXPECT_EQ(r, TLedRect::Create(10, 20, 10, 10));
    const QRect back = r.ToRect();
    EXPECT_EQ(back.left(), 10);
    EXPECT_EQ(back.top(), 20);
    EXPECT_EQ(back.right(), 19);
    EXPECT_EQ(back.bottom(), 29);
    EXPECT_EQ(TLedRect::FromRect(back), r);
    EXPECT_EQ(r.TopRight(), QPoint(19, 20));
    EXPECT_EQ(r.BottomLeft(), QPoint(10, 29));
    EXPECT_EQ(r.BottomRight(), QPoint(19, 29));
    EXPECT_EQ(r.GetSize(), QSize(10, 10));
}

struct OverlapCase
{
    const char *what = nullptr;
    TLedRect a, b;
    bool overlaps = false;
};

// A shared edge is no overlap, and an empty rectangle overlaps nothing. In the cross neither
// rectangle has a corner inside the other, so a test of corners would miss it. The huge case adds
// 2147483000 to itself, which exceeds a 32-bit int, so edges must be compared without wrapping.
TEST(LedRect, OverlapsIsTrueIntersection)
{
    const OverlapCase cases[] = {
        {"corner inside", {0, 0, 10, 10}, {9, 0, 10, 10}, true},
        {"touching side", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"touching bottom", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
        {"plus-shaped cross", {0, 4, 20, 2}, {9, 0, 2, 20}, true},
        {"overlap only in last column of b", {9, 0, 5, 5}, {0, 0, 10, 10}, true},
        {"overlap only in last row of b", {0, 9, 5, 5}, {0, 0, 10, 10}, true},
        {"inside", {2, 2, 3, 3}, {0, 0, 10, 10}, true},
        {"identical", {5, 5, 1, 1}, {5, 5, 1, 1}, true},
        {"apart diagonally", {0, 0, 5, 5}, {5, 5, 5, 5}, false},
        {"empty width", {3, 3, 0, 5}, {0, 0, 10, 10}, false},
        {"negative coordinates", {-5, -5, 6, 6}, {0, 0, 1, 1}, true},
        {"huge sizes do not wrap", {2147483000, 0, 2147483000, 1}, {0, 0, 10, 1}, false},
    };
    for (const OverlapCase &c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.what;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.what << " (swapped)";
    }
}

TEST(LedBitmap, NewBitmapsAreTransparentArgbAt96Dpi)
{
    const TLedBitmap fresh(7, 3);
    EXPECT_EQ(fresh.format(), QImage::Format_ARGB32);
    // 96 dots per inch / 0.0254 m is 3779.5, rounded to 3780.
    EXPECT_EQ(fresh.dotsPerMeterX(), 3780);
    EXPECT_EQ(fresh.dotsPerMeterY(), 3780);
    // A plain QImage of this size starts with undefined pixels, so the class has to clear them
    // itself.
    EXPECT_EQ(fresh.pixel(6, 2), 0u);

    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(QColor(10, 20, 30));
    const TLedBitmap converted(rgb);
    EXPECT_EQ(converted.format(), QImage::Format_ARGB32);
    EXPECT_EQ(converted.dotsPerMeterX(), 3780);
    EXPECT_EQ(GetPixelColor(converted, 1, 1), TLedColor::FromRgb(10, 20, 30));
    EXPECT_EQ(GetPixelColor(converted, 2, 0).GetArgb(), 0u);
}

// The key is opaque red, 0xFFFF0000, so 0xFFFE0000 stays. RGB32 has no alpha to clear, which is
// why the image itself must change to ARGB32; hits become transparent white, not black.
TEST(LedBitmap, MakeColorTransparentKeysOnlyTheExactArgb)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xFFFF0000u);
    image.setPixel(1, 0, 0xFFFE0000u);
    image.setPixel(2, 0, 0xFFFF0000u);
    MakeColorTransparent(image, TLedColor::FromRgb(255, 0, 0));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFE0000u);
    EXPECT_EQ(image.pixel(2, 0), 0x00FFFFFFu);
}

TEST(BitArray, SetBitIgnoresOutsideAndReadsAreChecked)
{
    TBitArray bits;
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(bits.Add(0), i);
    // 70 is the first index past the end. Writing there must neither throw nor grow the array,
    // unlike reading, which throws.
    for (int index : {-1, 70, 1000})
        bits.SetBit(index, true);
    EXPECT_EQ(bits.CountOnes(), 0);
    bits.SetBit(69, true);
    bits.SetBit(0, true);
    EXPECT_EQ(bits[69], 1);
    EXPECT_EQ(bits[0], 1);
    EXPECT_EQ(bits[1], 0);
    EXPECT_THROW((void)bits[70], std::out_of_range);
    EXPECT_THROW((void)bits[-1], std::out_of_range);

    // Shrinking then growing again gives zero bits, not the old ones.
    bits.SetCount(60);
    bits.AddZeros(10);
    EXPECT_EQ(bits[69], 0);
    EXPECT_EQ(bits.CountOnes(), 1);
}

TEST(BitArray, WordAccessMatchesBitByBit)
{
    // Against a plain list of bits, at every alignment and across word boundaries.
    std::mt19937 random(7);
    const int count = 200;
    std::vector<int> plain(count);
    TBitArray bits(count);
    for (int i = 0; i < count; ++i) {
        plain[i] = int(random() & 1);
        bits.SetBit(i, plain[i]);
    }
    for (int at = 0; at < count; ++at) {
        // The bit at the start position is the word's highest, and positions past the end read as
        // 0: at 199 only 0x8000 can be set.
        uint16_t expected = 0;
        for (int b = 0; b < 16; ++b)
            if (at + b < count && plain[at + b])
                expected |= uint16_t(0x8000 >> b);
        ASSERT_EQ(bits.GetWord16(at), expected) << "at " << at;
    }

    // 16 bits from 48 end exactly at bit 63, from 49 they reach bit 64; from 190 only ten fit and
    // from 199 just one. What does not fit is dropped.
    for (int at : {0, 5, 48, 49, 60, 63, 64, 190, 199}) {
        TBitArray copy = bits;
        copy.SetWord16(at, 0xA5C3);
        std::vector<int> want = plain;
        for (int b = 0; b < 16 && at + b < count; ++b)
            want[at + b] = (0xA5C3 >> (15 - b)) & 1;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(copy[i], want[i]) << "set at " << at << ", bit " << i;
        EXPECT_EQ(copy.Count(), count);
    }

    TBitArray appended;
    appended.Add(1);
    appended.AddWord16(0x8001);
    EXPECT_EQ(appended.Count(), 17);
    // The single 1 followed by 0x8001 puts ones at bits 0, 1 and 16, so the first word is 0xC000.
    EXPECT_EQ(appended.GetWord16(0), 0xC000);
    EXPECT_EQ(appended[16], 1);
}

struct Probe
{
    Probe(std::vector<std::string> &log, std::string name) : log(log), name(std::move(name)) {}
    ~Probe() { log.push_back("free " + name); }
    std::vector<std::string> &log;
    std::string name;
};

TEST(AutoFreeList, RemovingIsAnnouncedBeforeFreeingAndExtractKeepsAlive)
{
    std::vector<std::string> log;
    std::unique_ptr<Probe> kept;
    {
        TAutoFreeList<Probe> list;
        list.OnItemAdded = [&](Probe *p) { log.push_back("added " + p->name); };
        // Reading the name shows that the item is still alive here, though Contains already denies
        // it.
        list.OnItemRemoving = [&](Probe *p) {
            log.push_back("removing " + p->name + (list.Contains(p) ? " listed" : " unlisted"));
        };
        for (const char *name : {"a", "b", "c", "d", "e"})
            list.Add(std::make_unique<Probe>(log, name));
        list.Delete(0);
        kept = list.Extract(list[0]);
        // Delete took a and Extract b, so the list holds c, d, e, and shrinking to two frees e
        // from the end. Extract leaves no trace in the log, and the end of the scope frees c
        // before d.
        list.SetCount(2);
        log.push_back("end of scope");
    }
    const std::vector<std::string> expected = {
        "added a", "added b", "added c", "added d", "added e",
        "removing a unlisted", "free a",
        "removing e unlisted", "free e",
        "end of scope",
        "removing c unlisted", "free c", "removing d unlisted", "free d"};
    EXPECT_EQ(log, expected);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "b");
}

// No exception from a handler may leave Add, Insert or Clear, as it would end the test there. The
// last two checks use the emptied list, where index 0 holds nothing to delete and index 1 lies
// beyond the end.
TEST(AutoFreeList, ThrowingHandlerDoesNotLeakOrStopTheList)
{
    std::vector<std::string> log;
    TAutoFreeList<Probe> list;
    list.OnItemAdded = [](Probe *) { throw std::runtime_error("observer failed"); };
    list.OnItemRemoving = [](Probe *) { throw std::runtime_error("observer failed"); };
    list.Add(std::make_unique<Probe>(log, "a"));
    list.Insert(0, std::make_unique<Probe>(log, "b"));
    EXPECT_EQ(list[0]->name, "b");
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a"}));
    EXPECT_THROW(list.Delete(0), std::out_of_range);
    EXPECT_THROW(list.Insert(1, nullptr), std::out_of_range);
}

TEST(LedFont, NameIsCutAt80AndStylesRoundTrip)
{
    QFont font(QString(90, QLatin1Char('x')));
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    TLedFont record;
    record.Assign(font, 0x0000FF);
    EXPECT_EQ(record.GetName(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(record.Size, 12);
    EXPECT_EQ(record.Color, 0x0000FF);
    EXPECT_EQ(record.Bold, 1);
    EXPECT_EQ(record.Italic, 0);
    EXPECT_EQ(record.Underline, 1);

    record.SetName(QStringLiteral("宋体"));
    // The shorter name is terminated after its two characters, so the rest of the 80 x's is not
    // read back.
    EXPECT_EQ(record.Name[2], 0);
    QFont target;
    target.setItalic(true);
    target.setStrikeOut(true);
    record.AssignTo(target);
    EXPECT_EQ(target.family(), QStringLiteral("宋体"));
    EXPECT_EQ(target.pointSize(), 12);
    EXPECT_TRUE(target.bold());
    EXPECT_FALSE(target.italic());
    EXPECT_TRUE(target.underline());
    EXPECT_TRUE(target.strikeOut()); // not part of the record: left alone
}

TEST(ManualResetEvent, WaitTestsOnceForNegativeTimeoutAndSeesSignals)
{
    ManualResetEvent event(false);
    EXPECT_FALSE(event.WaitFor(-1));
    EXPECT_FALSE(event.WaitFor(0));
    event.SetEvent();
    // A successful wait leaves the event set, so the next one succeeds too, until ResetEvent.
    EXPECT_TRUE(event.WaitFor(-1));
    EXPECT_TRUE(event.WaitFor(1000));
    event.ResetEvent();
    EXPECT_FALSE(event.WaitFor(5));
    EXPECT_TRUE(ManualResetEvent(true).WaitFor(-1));
}

TEST(ManualResetEvent, WaitingThreadKeepsServingItsOwnEvents)
{
    // A worker thread waits; an object living on that thread gets a queued call, which
    // only runs if the wait processes the thread's events. The call sets the event.
    ManualResetEvent event(false);
    std::atomic<bool> result{false};
    QThread *worker = QThread::create([&] {
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver, [&] { event.SetEvent(); }, Qt::QueuedConnection);
        result = event.WaitFor(5000);
    });
    worker->start();
    // Ten seconds outlast the worker's own five, so a failed wait still ends with result false and
    // the thread finished before it is deleted.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_TRUE(result);

    // Signalled from another thread while waiting.
    ManualResetEvent remote(false);
    std::thread setter([&] {
        QThread::msleep(20);
        remote.SetEvent();
    });
    EXPECT_TRUE(remote.WaitFor(5000));
    setter.join();
}

} // namespace
