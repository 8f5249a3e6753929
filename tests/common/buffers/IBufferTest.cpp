/*
 * Drives a byte buffer through its three numbers: Position, where relative reads and writes
 * happen, Size, the end of the readable bytes, and Capacity, the end of the writable ones. Puts
 * advance Position and raise Size only when they pass it; gets stop at Size. Buffers come from
 * BufferFactory, which may round the capacity up, or from ByteArrayBuffer, which keeps it exact,
 * and Duplicate and Slice give views over the same storage. Misuse has to raise an exception, in
 * many cases with an exact text, and leave the buffer as it was.
 */
#include "buffers/uBufferExceptions.h"
#include "buffers/uBufferFactory.h"
#include "buffers/uBufferManager.h"
#include "buffers/uByteArrayBuffer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <climits>
#include <functional>
#include <thread>
#include <vector>

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The readable bytes of a buffer, for whole-buffer comparisons.
QByteArray Content(const IBuffer &buffer)
{
    // Takes everything from 0 to Size wherever Position stands, so it can be called straight after
    // a put.
    return BufferManager::ToBytes(buffer);
}

// Position returns to 0 so that reading starts at the first byte, while Size stays at the number
// of bytes put. The capacity is only a request: 8 or 16 gives 256.
std::unique_ptr<IBuffer> BufferWith(const QByteArray &bytes, int capacity)
{
    auto buffer = BufferFactory::Allocate(capacity);
    buffer->PutBytes(bytes);
    buffer->SetPosition(0);
    return buffer;
}

// Runs an operation that must raise a BufferException of exactly this text.
void ExpectRaises(const std::function<void()> &operation, const QString &text)
{
    try {
        operation();
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE() << "no exception; expected " << text.toStdString();
    } catch (const BufferException &e) {
        EXPECT_EQ(e.Text(), text);
    }
}

} // namespace

TEST(BufferFactory, SizeClassesZeroFillAndLimits)
{
    struct Case
    {
        qint64 request;
        int capacity;
    };
    // Requests here up to 2048 come out as the next multiple of 256, so 1025 gives 1280. From 2049
    // on the capacity is exactly what was asked for.
    const Case cases[] = {{1, 256},
                          {78, 256},
                          {256, 256},
                          {257, 512},
                          {1025, 1280},
                          {2047, 2048},
                          {2048, 2048},
                          {2049, 2049},
                          {100000, 100000}};
    for (const Case &c : cases) {
        auto buffer = BufferFactory::Allocate(c.request);
        EXPECT_EQ(buffer->Capacity(), c.capacity) << c.request;
        EXPECT_EQ(buffer->Size(), 0);
        EXPECT_EQ(buffer->Position(), 0);
        EXPECT_TRUE(buffer->BigEndian());
        // GetArray spans the whole capacity, not just the readable part, so it can be checked
        // while Size is still 0.
        const auto bytes = buffer->GetArray();
        ASSERT_EQ(qint64(bytes.size()), c.capacity);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }));
    }
    EXPECT_EQ(BufferFactory::Allocate(78)->ToString(),
              QStringLiteral("[DefaultBufferAllocator.PooledByteArrayBuffer, Position = 0, "
                             "Size = 0, Capacity = 256]"));

    for (qint64 bad : {qint64(0), qint64(-1), qint64(LLONG_MIN)})
        ExpectRaises([&] { BufferFactory::Allocate(bad); },
                     QStringLiteral("size,分配的缓冲容量必须大于0。"));
    // The limit itself is allowed; the first refused size is one byte more.
    EXPECT_EQ(BufferFactory::Allocate(BufferFactory::MaxBufferSize)->Capacity(), 51'200'000);
    ExpectRaises([] { BufferFactory::Allocate(51'200'001); },
                 QStringLiteral("分配缓冲容量 51200001 字节超过所允许最大缓冲长度 51200000 字节。"));
    // A size that would wrap a 32-bit sum is refused, not turned into a small buffer.
    ExpectRaises([] { BufferFactory::Allocate(qint64(1) << 32 | 16); },
                 QStringLiteral("分配缓冲容量 4294967312 字节超过所允许最大缓冲长度 51200000 字节。"));
    EXPECT_EQ(BufferFactory::MaxReceiveSize, 10'240);
}

TEST(IBuffer, ValuesInBothByteOrders)
{
    struct Case
    {
        bool bigEndian;
        QByteArray bytes;
    };
    // 258 is 0x0102, and -2 is all ones but for the last bit. Of 0x1FFFE only the low 16 bits are
    // kept, giving fffe. The single byte 81 is the same in both orders.
    const Case cases[] = {{true, Hex("00000102"
                                     "fffe"
                                     "81"
                                     "fffffffe")},
                          {false, Hex("02010000"
                                      "feff"
                                      "81"
                                      "feffffff")}};
    for (const Case &c : cases) {
        auto buffer = BufferFactory::Allocate(16);
        buffer->SetBigEndian(c.bigEndian);
        buffer->PutInt(258).PutShort(0x1FFFE).PutInt8(-127).PutInt(std::uint32_t(-2));
        EXPECT_EQ(Content(*buffer), c.bytes) << c.bigEndian;

        // The gets below must follow the order and widths of the puts, since the bytes carry no
        // type information.
        buffer->SetPosition(0);
        EXPECT_EQ(buffer->GetInt(), 258);
        EXPECT_EQ(buffer->GetShort(), 65534) << "16-bit values read unsigned";
        EXPECT_EQ(buffer->GetByte(), 0x81);
        EXPECT_EQ(buffer->GetInt(), -2);
        EXPECT_EQ(buffer->Remaining(), 0);
    }
}

TEST(IBuffer, PutsOverwriteInsideAndExtendAtTheEnd)
{
    auto buffer = BufferFactory::Allocate(16);
    buffer->SetBigEndian(false);
    buffer->PutBytes(Hex("0102030405060708"));
    buffer->SetPosition(2);
    // Four bytes at 2 to 5 lie inside the eight already there, so they are overwritten, low byte
    // first, and Size does not move.
    buffer->PutInt(0xAABBCCDD);
    EXPECT_EQ(buffer->Size(), 8);
    EXPECT_EQ(Content(*buffer), Hex("0102ddccbbaa0708"));
    buffer->SetPosition(6);
    // Four bytes from 6 end at 10, two past the old Size, so Size follows.
    buffer->PutBytes(Hex("11223344"));
    EXPECT_EQ(buffer->Size(), 10);
    EXPECT_EQ(buffer->Position(), 10);

    // The card-file writers' offset patch: the placeholder at 2 receives the end.
    const int end = buffer->Position();
    buffer->SetPosition(2);
    buffer->PutInt(std::uint32_t(end));
    // Flip takes the current Position as the new Size. Without this step back to the end, Size
    // would be cut to 6, where the patch stopped.
    buffer->SetPosition(end);
    buffer->Flip();
    buffer->SetPosition(end);
    EXPECT_EQ(buffer->Size(), end);
    EXPECT_EQ(buffer->Position(), end);
    EXPECT_EQ(Content(*buffer), Hex("01020a000000"
                                    "11223344"));

    // The same patch as one absolute put, then bytes filled in place and zeros.
    buffer->PutIntAt(2, 0x0B).PutShortAt(8, 0xBEEF).PutByteAt(0, 0xFF);
    // The puts with an explicit offset leave Position alone, so the next relative write still goes
    // to the end.
    EXPECT_EQ(buffer->Position(), end);
    // Reserve moves Position and Size past two bytes and hands them out for filling. The zeros
    // therefore land behind them, and Size becomes 10 + 2 + 3 = 15.
    std::span<std::uint8_t> words = buffer->Reserve(2);
    words[0] = 0x12;
    words[1] = 0x34;
    buffer->PutZeros(3);
    EXPECT_EQ(buffer->Size(), 15);
    EXPECT_EQ(Content(*buffer), Hex("ff020b000000"
                                    "1122efbe"
                                    "1234"
                                    "000000"));
}

TEST(IBuffer, OutOfRangeAccessRaisesAndChangesNothing)
{
    const QString range = QStringLiteral("指定的相对位置或长度超出可用容量范围。");
    const QByteArray four = Hex("01020304");
    struct Case
    {
        const char *what;
        std::function<void(IBuffer &)> operation;
    };
    // Each buffer below has 254 readable bytes and room for 257, so many cases miss by a single
    // byte. Reads and offset puts are bound by Size, relative puts by Capacity. INT_MAX and
    // LLONG_MAX would overflow if added to a position without care. In the last case the four-byte
    // prefix would end exactly at 257 and its one data byte would not fit, so both have to be
    // checked before the prefix is written.
    const Case cases[] = {
        {"get byte past size", [](IBuffer &b) { b.SetPosition(b.Size()); b.GetByte(); }},
        {"get short past size", [](IBuffer &b) { b.SetPosition(b.Size() - 1); b.GetShort(); }},
        {"get int past size", [](IBuffer &b) { b.SetPosition(b.Size() - 3); b.GetInt(); }},
        {"get bytes negative", [](IBuffer &b) { b.GetBytes(-1); }},
        {"get bytes wrapping int", [](IBuffer &b) { b.SetPosition(1); b.GetBytes(INT_MAX); }},
        {"get byte at size", [](IBuffer &b) { b.GetByteAt(b.Size()); }},
        {"get byte at -1", [](IBuffer &b) { b.GetByteAt(-1); }},
        {"get string past size", [](IBuffer &b) { b.GetString(b.Size() + 1); }},
        {"put int past capacity", [](IBuffer &b) { b.SetPosition(b.Size()); b.PutInt(1); }},
        {"put bytes past capacity",
         [&](IBuffer &b) { b.SetPosition(b.Size()); b.PutBytes(four); }},
        {"put bytes beyond the array", [&](IBuffer &b) { b.PutBytes(four, 2, 3); }},
        {"put bytes negative offset", [&](IBuffer &b) { b.PutBytes(four, -1, 2); }},
        {"put bytes wrapping offset",
         [&](IBuffer &b) { b.PutBytes(four, LLONG_MAX, 2); }},
        {"patch past size", [](IBuffer &b) { b.PutIntAt(b.Size() - 3, 1); }},
        {"patch at -1", [](IBuffer &b) { b.PutByteAt(-1, 1); }},
        {"reserve past capacity", [](IBuffer &b) { b.SetPosition(b.Size()); b.Reserve(4); }},
        {"zeros past capacity", [](IBuffer &b) { b.SetPosition(b.Size()); b.PutZeros(4); }},
        {"length prefix fits, bytes do not",
         [&](IBuffer &b) { b.SetPosition(b.Size() - 1); b.PutBytes(four, 0, 1, true); }},
    };
    for (const Case &c : cases) {
        // Capacity 257 is not reachable through the allocator's classes; a plain array is.
        ByteArrayBuffer buffer(257);
        // Filled with a value other than zero so that a stray zero would show among the readable
        // bytes.
        QByteArray fill(254, '\x5a');
        buffer.PutBytes(fill);
        buffer.SetPosition(7);
        // A deep copy of the whole storage, the three bytes past Size included, so a write begun
        // and then refused is noticed there too.
        const QByteArray before = QByteArray(reinterpret_cast<const char *>(
                                                 buffer.GetArray().data()),
                                             257);
        try {
            c.operation(buffer);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const BufferException &e) {
            EXPECT_EQ(e.Text(), range) << c.what;
        }
        // Position is not compared, because several operations move it themselves before the call
        // that fails.
        EXPECT_EQ(buffer.Size(), 254) << c.what;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.GetArray().data()), 257),
                  before)
            << c.what;
    }
}

TEST(IBuffer, CursorChecksAndTheirTexts)
{
    // Three bytes allow the positions 0 to 3; standing at the end is valid.
    auto buffer = BufferWith(Hex("010203"), 16);
    ExpectRaises([&] { buffer->SetPosition(4); },
                 QStringLiteral("Fposition,读写位置应该大于等于零且小于等于其可读内容。"));
    ExpectRaises([&] { buffer->SetPosition(-1); },
                 QStringLiteral("Fposition,读写位置应该大于等于零且小于等于其可读内容。"));
    // The 16 asked for became 256, so 257 is one more than the buffer holds.
    ExpectRaises([&] { buffer->SetSize(257); },
                 QStringLiteral("Capacity,最大可读内容应该大于等于零且小于其容量。"));
    ExpectRaises([&] { buffer->SetCapacity(-1); }, QStringLiteral("Capacity容量应该大于零。"));
    // The storage never grows, so a capacity above it is refused.
    ExpectRaises([&] { buffer->SetCapacity(257); },
                 QStringLiteral("指定的相对位置或长度超出可用容量范围。"));
    EXPECT_EQ(buffer->Capacity(), 256);

    buffer->SetPosition(3);
    // Lowering the capacity below Size pulls Size and Position down with it, both from 3 to 2. The
    // next put fails although the storage behind is longer.
    buffer->SetCapacity(2);
    EXPECT_EQ(buffer->Size(), 2);
    EXPECT_EQ(buffer->Position(), 2);
    ExpectRaises([&] { buffer->PutByte(9); }, QStringLiteral("指定的相对位置或长度超出可用容量范围。"));

    // Skip does nothing on an empty buffer and checks like SetPosition otherwise.
    auto empty = BufferFactory::Allocate(8);
    empty->Skip(5);
    EXPECT_EQ(empty->Position(), 0);
    auto three = BufferWith(Hex("010203"), 8);
    three->Skip(2).Skip(-1);
    EXPECT_EQ(three->Position(), 1);
    ExpectRaises([&] { three->Skip(5); },
                 QStringLiteral("Fposition,读写位置应该大于等于零且小于等于其可读内容。"));
    // Position is 1, so the sum would wrap to a negative int. It has to be refused like any other
    // target out of range.
    ExpectRaises([&] { three->Skip(INT_MAX); },
                 QStringLiteral("Fposition,读写位置应该大于等于零且小于等于其可读内容。"));
    EXPECT_EQ(three->Position(), 1);
}

TEST(IBuffer, MarkResetAndTheirDrops)
{
    auto buffer = BufferWith(Hex("0102030405060708"), 16);
    // No mark has been set yet, so there is nothing to return to.
    EXPECT_THROW(buffer->Reset(), BufferInvalidMarkException);

    buffer->SetPosition(4);
    buffer->Mark();
    buffer->SetPosition(6);
    // Moving forward from 4 to 6 keeps the mark, so this goes back to 4.
    buffer->Reset();
    EXPECT_EQ(buffer->Position(), 4);

    // Moving before the mark drops it; so do Flip, Rewind and Clear.
    buffer->SetPosition(2);
    EXPECT_THROW(buffer->Reset(), BufferInvalidMarkException);
    for (auto drop : {&IBuffer::Flip, &IBuffer::Rewind, &IBuffer::Clear}) {
        // A new buffer for each round, so that only the call under test can have dropped the mark.
        auto b = BufferWith(Hex("0102030405060708"), 16);
        b->SetPosition(3);
        b->Mark();
        (b.get()->*drop)();
        EXPECT_THROW(b->Reset(), BufferInvalidMarkException);
    }
    // The mark went when Position moved to 2, so Reset still throws. The text of this exception is
    // its own class name.
    try {
        buffer->Reset();
    } catch (const BufferInvalidMarkException &e) {
        EXPECT_EQ(e.Text(), QStringLiteral("BufferInvalidMarkException"));
    }
}

TEST(IBuffer, TextsAndCountedBytes)
{
    auto buffer = BufferFactory::Allocate(64);
    // The flag puts a four-byte length in front of the text, high byte first by default: 2, then
    // 61 62.
    buffer->PutString("ab", true);
    EXPECT_EQ(Content(*buffer), Hex("0000000261"
                                    "62"));
    // QDB has no length in front, so its reader below has to know that it is three bytes long.
    buffer->PutString(QStringLiteral("字幕"), true).PutString("QDB");
    buffer->PutBytes(Hex("a1b2c3"), true);
    buffer->SetPosition(0);
    EXPECT_EQ(buffer->GetStringWithLength(), QStringLiteral("ab"));
    EXPECT_EQ(buffer->GetStringWithLength(), QStringLiteral("字幕"));
    EXPECT_EQ(buffer->GetString(3), QStringLiteral("QDB"));
    EXPECT_EQ(buffer->GetBytesWithLength(), Hex("a1b2c3"));
    EXPECT_EQ(buffer->Remaining(), 0);

    // A count from the bytes that is negative or runs past Size moves nothing.
    for (const char *prefix : {"ffffffff", "00000010", "7fffffff"}) {
        // Read as signed lengths these are -1, 16 with only two bytes behind, and the largest int.
        // Both getters run on the same buffer, so the first must not even consume the four-byte
        // prefix.
        auto bad = BufferWith(Hex(prefix) + Hex("4142"), 16);
        ExpectRaises([&] { bad->GetBytesWithLength(); },
                     QStringLiteral("指定的相对位置或长度超出可用容量范围。"));
        ExpectRaises([&] { bad->GetStringWithLength(); },
                     QStringLiteral("指定的相对位置或长度超出可用容量范围。"));
        EXPECT_EQ(bad->Position(), 0) << prefix;
    }
    auto rest = BufferWith(Hex("01020304"), 8);
    // One byte is read first to show that the rest is taken from Position and not from the start.
    rest->GetByte();
    EXPECT_EQ(rest->GetRemainingBytes(), Hex("020304"));
}

TEST(IBuffer, IndexOfSearchesFromPosition)
{
    struct Case
    {
        const char *content;
        int position;
        const char *pattern;
        int found;
    };
    // The result counts from the start of the buffer, not from Position: looking for 41 from 1
    // finds it at 3. An empty pattern is found at Position itself, and -1 means not found.
    const Case cases[] = {
        {"4142444243", 0, "4243", 3}, // first byte matches at 1, the rest only at 3
        {"4142444243", 0, "", 0},
        {"4142444243", 2, "", 2},
        {"4142444243", 4, "4243", -1}, // Remaining shorter than the pattern
        {"4142434142", 1, "41", 3},
        {"414243", 0, "434445", -1},
        {"414243", 0, "44", -1},
        {"41424344", 2, "4344", 2},
    };
    for (const Case &c : cases) {
        auto buffer = BufferWith(Hex(c.content), 16);
        buffer->SetPosition(c.position);
        EXPECT_EQ(buffer->IndexOf(Hex(c.pattern)), c.found) << c.content << " " << c.pattern;
        EXPECT_EQ(buffer->Position(), c.position);
    }
}

// Follows one buffer through read-only, kept and released. Writing is refused while it is
// read-only and touching its bytes once it is released, each with its own exception type.
TEST(IBuffer, ReadOnlyAndReleasedBuffers)
{
    auto buffer = BufferWith(Hex("01020304"), 8);
    buffer->SetReadOnly(true);
    EXPECT_THROW(buffer->PutByte(1), BufferReadOnlyException);
    EXPECT_THROW(buffer->PutBytes(Hex("01")), BufferReadOnlyException);
    EXPECT_THROW(buffer->Compact(), BufferReadOnlyException);
    EXPECT_THROW(buffer->PutIntAt(0, 1), BufferReadOnlyException);
    EXPECT_THROW(buffer->Reserve(1), BufferReadOnlyException);
    // The slice takes over the read-only state, so it is no way around it.
    EXPECT_THROW(buffer->Slice()->PutByte(1), BufferReadOnlyException);
    // None of the refused calls moved Position, so all four bytes can still be read from 0.
    EXPECT_EQ(buffer->GetInt(), 0x01020304);
    buffer->SetReadOnly(false);

    // While Keep is set, Release does nothing and the bytes stay readable.
    buffer->SetKeep(true);
    buffer->Release();
    EXPECT_FALSE(buffer->Released());
    buffer->SetPosition(0);
    EXPECT_EQ(buffer->GetByte(), 1);

    // Made before the release, so it holds the storage by itself afterwards.
    auto view = buffer->Duplicate();
    // Keep has to be cleared first, or the release would be ignored again. The second Release is
    // harmless.
    buffer->SetKeep(false);
    buffer->Release();
    buffer->Release();
    EXPECT_TRUE(buffer->Released());
    // Each of these needs the storage or would alter its ownership. The view itself is still
    // usable; its Put fails because the source is released.
    const std::vector<std::function<void()>> refused = {
        [&] { buffer->GetByte(); },
        [&] { buffer->GetByteAt(0); },
        [&] { buffer->PutByte(1); },
        [&] { buffer->SetKeep(true); },
        [&] { buffer->Compact(); },
        [&] { buffer->Duplicate(); },
        [&] { buffer->Slice(); },
        [&] { buffer->IndexOf(Hex("01")); },
        [&] { buffer->ReadBuffer(1); },
        [&] { view->Put(*buffer, 1); },
        [&] { BufferManager::ToBytes(*buffer); },
    };
    for (const auto &operation : refused)
        EXPECT_THROW(operation(), BufferReleasedException);
    // The cursor still works on the numbers, and a view keeps the shared bytes.
    buffer->SetPosition(4);
    buffer->Flip();
    EXPECT_EQ(buffer->Size(), 4);
    // An empty pattern needs no bytes, so it is answered with Position, which Flip set to 0, even
    // after the release. The pattern with a byte in it was refused above.
    EXPECT_EQ(buffer->IndexOf({}), 0);
    view->SetPosition(0);
    EXPECT_EQ(view->GetInt(), 0x01020304);
}

TEST(IBuffer, ConcurrentReleasesFreeOnce)
{
    // One round would rarely make the four releases meet, so the race is repeated with a new
    // buffer each time.
    for (int round = 0; round < 50; ++round) {
        auto buffer = BufferFactory::Allocate(4096);
        std::vector<std::thread> threads;
        threads.reserve(4);
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] { buffer->Release(); });
        for (auto &thread : threads)
            thread.join();
        EXPECT_TRUE(buffer->Released());
        // Asking a released buffer for its array does not throw but gives an empty span.
        EXPECT_TRUE(buffer->GetArray().empty());
    }
}

TEST(IBuffer, ViewsShareStorage)
{
    auto buffer = BufferFactory::Allocate(16);
    // Switched away from the default so that the duplicate can be seen not to take the byte order
    // over.
    buffer->SetBigEndian(false);
    buffer->PutBytes(Hex("0102030405060708"));
    buffer->SetPosition(2);
    // The mark stays at 2 while Position goes on to 3, so the duplicate can be checked for both.
    buffer->Mark();
    buffer->SetPosition(3);

    auto copy = buffer->Duplicate();
    EXPECT_TRUE(copy->BigEndian()) << "a duplicate reads big-endian until switched";
    EXPECT_FALSE(copy->Keep());
    EXPECT_EQ(copy->Capacity(), 256);
    EXPECT_EQ(copy->Size(), 8);
    EXPECT_EQ(copy->Position(), 3);
    // Bytes 3 and 4 are 04 and 05, read high byte first. This moves only the duplicate: the slice
    // made below still starts at the parent's Position of 3.
    EXPECT_EQ(copy->GetShort(), 0x0405);
    copy->Reset();
    EXPECT_EQ(copy->Position(), 2) << "the mark travels with the duplicate";
    copy->PutByte(0xEE);
    EXPECT_EQ(buffer->GetByteAt(2), 0xEE);

    // The slice covers what the parent has left to read, 8 - 3 = 5 bytes, not the rest of its
    // capacity. It starts with Size 0, ready to be written.
    auto slice = buffer->Slice();
    EXPECT_EQ(slice->BaseOffset(), 3);
    EXPECT_EQ(slice->Capacity(), 5);
    EXPECT_EQ(slice->Size(), 0);
    slice->PutBytes(Hex("a1a2"));
    EXPECT_EQ(Content(*slice), Hex("a1a2"));
    EXPECT_EQ(Content(*buffer), Hex("0102eea1a2060708"));
    // Two of the five bytes are used, so four more do not fit, although the parent's storage goes
    // on behind the slice.
    ExpectRaises([&] { slice->PutBytes(Hex("b1b2b3b4")); },
                 QStringLiteral("指定的相对位置或长度超出可用容量范围。"));
    EXPECT_EQ(slice->HexDump().section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("[DelegateReleaseBuffer, Position = 2, Size = 2, Capacity = 5]"));

    // Freeing or releasing a view leaves the parent alone, and the other way round.
    slice->Release();
    copy.reset();
    // This byte was written through the slice, so it shows that both views are gone and the shared
    // bytes remain.
    EXPECT_EQ(buffer->GetByteAt(3), 0xA1);

    // A buffer over existing storage shares it and may not reach past its end.
    const TByteStorage storage = TByteStorage::Create(8);
    // The window starts at byte 2 and is four long, so one int fills it exactly, at bytes 2 to 5
    // of the storage. The ranges refused below would end at 9 of 8, start before 0, or start past
    // the end with no length.
    ByteArrayBuffer over(storage, 2, 4);
    over.PutInt(0x0A0B0C0D);
    EXPECT_EQ(storage.Bytes[2], 0x0A);
    EXPECT_EQ(storage.Bytes[5], 0x0D);
    // A pair, not a structured binding: clang before 16 does not let a lambda capture one.
    for (const auto &range : {std::pair{2, 7}, std::pair{-1, 2}, std::pair{9, 0}})
        ExpectRaises([&] { ByteArrayBuffer(storage, range.first, range.second); },
                     QStringLiteral("指定的相对位置或长度超出可用容量范围。"));
}

TEST(IBuffer, PutFromBufferCompactAndReadBuffer)
{
    auto source = BufferWith(Hex("0102030405"), 8);
    source->GetByte();
    auto target = BufferFactory::Allocate(8);
    // Copies from the Position of the source to that of the target and advances both. Without a
    // count, as below, it takes all that remains.
    target->Put(*source, 2);
    EXPECT_EQ(Content(*target), Hex("0203"));
    EXPECT_EQ(source->Position(), 3);
    target->Put(*source);
    EXPECT_EQ(Content(*target), Hex("02030405"));
    EXPECT_EQ(source->Remaining(), 0);

    // The source has been read to its end, so even one byte is too many.
    for (int bad : {-1, 1})
        ExpectRaises([&] { target->Put(*source, bad); }, QStringLiteral("IndexOutofRange"));
    // A buffer cannot be put into itself.
    ExpectRaises([&] { target->Put(*target); }, QStringLiteral("IndexOutofRange"));
    EXPECT_EQ(Content(*target), Hex("02030405"));

    auto stream = BufferWith(Hex("0a0b0c0d0e"), 8);
    stream->SetPosition(1);
    // Takes 0b 0c from Position 1 into a new buffer and then moves the unread 0d 0e to the front.
    // The 0a, already read, is gone. The new buffer stands at its end, so it needs a rewind before
    // it can be read.
    auto part = stream->ReadBuffer(2);
    EXPECT_EQ(Content(*part), Hex("0b0c"));
    EXPECT_EQ(part->Position(), 2);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(Content(*stream), Hex("0d0e")) << "the unread bytes move to the front";

    // Only two bytes are left. A refused call does not move anything, so the stream stays as it
    // was. A count of 0 is refused with the allocator's own text.
    ExpectRaises([&] { stream->ReadBuffer(3); }, QStringLiteral("IndexOutofRange"));
    ExpectRaises([&] { stream->ReadBuffer(0); }, QStringLiteral("size,分配的缓冲容量必须大于0。"));
    EXPECT_EQ(Content(*stream), Hex("0d0e"));
    EXPECT_EQ(stream->Position(), 0);
}

TEST(IBuffer, HexDumpRows)
{
    auto buffer = BufferFactory::Allocate(16);
    buffer->PutBytes(QByteArray("ABC"));
    // Made directly, because the factory would round 16 up to 256 and the dump would have sixteen
    // rows.
    ByteArrayBuffer small(16);
    small.PutBytes(QByteArray("ABC"));
    // The star takes the place of the blank after the third byte, where Position and Size both
    // stand. Bytes past Size are dumped as well, and a zero shows as a point in the text column.
    EXPECT_EQ(small.HexDump(),
              QStringLiteral("[ByteArrayBuffer, Position = 3, Size = 3, Capacity = 16]\r\n"
                             "00000000H: 41 42 43*00 00 00 00 00 00 00 00 00 00 00 00 00"
                             " : ABC............."));

    // A row past the storage end shows blanks; Position and Size get their own marker.
    ByteArrayBuffer odd(18);
    odd.PutBytes(Hex("00112233445566778899aabbccddeeff4a4b"));
    // Position now stands after the 17th byte and Size after the 18th, so the second row has two
    // stars.
    odd.SetPosition(17);
    const QStringList lines = odd.HexDump().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // Fourteen of the sixteen cells are missing, each two digits and a separator wide, less the
    // separator that the last cell does not have: 41 blanks.
    EXPECT_EQ(lines[2], QStringLiteral("00000010H: 4A*4B*") + QString(14 * 3 - 1, QLatin1Char(' '))
                            + QStringLiteral(" : JK"));
    // One heading and sixteen rows of 16 bytes for the 256, with no line break after the last.
    EXPECT_EQ(buffer->HexDump().count(QStringLiteral("\r\n")), 16);
}

TEST(BufferManager, BytesOutAndBackIn)
{
    auto buffer = BufferManager::FromBytes(QByteArray::fromHex("515142"
                                                               "0a0b"));
    EXPECT_EQ(buffer->Size(), 5);
    // Unlike after a plain put, Position is already at 0, so the result can be read at once.
    EXPECT_EQ(buffer->Position(), 0);
    EXPECT_EQ(buffer->Capacity(), 256);
    EXPECT_EQ(buffer->GetString(3), QStringLiteral("QQB"));
    EXPECT_EQ(BufferManager::ToBytes(*buffer), QByteArray::fromHex("5151420a0b"));
    // Empty input raises an exception and does not give an empty buffer.
    EXPECT_THROW(BufferManager::FromBytes(QByteArrayView()), BufferException);
}
