/*
 * Checks the framing BinaryFileBase puts around a body, then the fixed-size records
 * DataStructBinaryWriter puts into one. TProbeFile declares a body length and has a callback write
 * the body, so a test can make the two agree or differ. Expected bytes are spelled out in hex.
 */
#include "CardBytes.h"
#include "files/uBinaryFileBase.h"
#include "uCardFileError.h"
#include "files/uDataStructBinaryWriter.h"

#include <functional>

namespace {

// A file kind whose body a test writes by hand.
class TProbeFile : public BinaryFileBase
{
public:
    // The declared length is independent of what the callback writes; nothing here compares them.
    TProbeFile(std::int64_t body, std::function<void(TProbeFile &, TCardFileBuffer &)> write)
        : BinaryFileBase("TST", body), m_write(std::move(write))
    {
    }
    void Words(TCardFileBuffer &b, const TWordList &w) const { WriteWordList(b, w); }
    static void Patch(TCardFileBuffer &b, qsizetype at) { PatchOffset(b, at); }
    static qsizetype Reserve(TCardFileBuffer &b) { return ReserveOffset(b); }

protected:
    void WriteBody(TCardFileBuffer &buffer) override { m_write(*this, buffer); }
    void ReadBody(TCardFileBuffer &) override {}

private:
    std::function<void(TProbeFile &, TCardFileBuffer &)> m_write;
};

TEST(BinaryFileBase, HeaderAndLengthLimits)
{
    TProbeFile empty(0, [](TProbeFile &, TCardFileBuffer &) {});
    // The length field counts the header too: an empty body gives 0a, which is 10, stored low byte
    // first at offset 4.
    EXPECT_TRUE(SameBytes(empty.ToBytes(), Hex("545354 01 0a000000 0000")));

    const std::int64_t atLimit = 51200000 - 10;
    TProbeFile largest(atLimit, [=](TProbeFile &, TCardFileBuffer &b) { b.PutZeros(atLimit); });
    EXPECT_EQ(largest.ToBuffer().Size(), 51200000);

    // The callback writes nothing, yet the message must name the length asked for and the limit,
    // so the refusal has to come from the size and not from the missing body.
    TProbeFile tooLarge(atLimit + 1, [](TProbeFile &, TCardFileBuffer &) {});
    const QString text = ErrorOf([&] { tooLarge.ToBuffer(); });
    EXPECT_TRUE(text.contains(QStringLiteral("51200001")) && text.contains(QStringLiteral("51200000")))
        << text.toStdString();
}

TEST(BinaryFileBase, WrittenLengthMustEqualHeader)
{
    // Small buffers are never rounded up here, but a writer that stops short or runs on
    // must not produce a file whose header lies.
    TProbeFile shortBody(4, [](TProbeFile &, TCardFileBuffer &b) { b.PutUInt16(1); });
    EXPECT_FALSE(ErrorOf([&] { shortBody.ToBuffer(); }).isEmpty());
    TProbeFile longBody(2, [](TProbeFile &, TCardFileBuffer &b) { b.PutUInt32(1); });
    EXPECT_FALSE(ErrorOf([&] { longBody.ToBuffer(); }).isEmpty());
}

TEST(BinaryFileBase, PixelWordOrderAndPatching)
{
    // A UINT16 field, a placeholder, an empty word list, then one word.
    TProbeFile file(2 + 4 + 2, [](TProbeFile &f, TCardFileBuffer &b) {
        b.PutUInt16(0x1234);
        const qsizetype at = TProbeFile::Reserve(b);
        f.Words(b, {});
        // By now 10 header bytes, the 2-byte field and the 4-byte placeholder stand, and the empty
        // list added none. The placeholder therefore receives 16 (0x10), the position in the file
        // where the next word goes.
        TProbeFile::Patch(b, at);
        f.Words(b, {0x1234});
    });
    // The second flag turns only the words of a word list: 0x1234 as a plain field stays 3412 in
    // both files, while the listed one becomes 1234.
    const QByteArray little = file.ToBytes({false, false});
    const QByteArray big = file.ToBytes({false, true});
    EXPECT_TRUE(SameBytes(little.mid(10), Hex("3412 10000000 3412")));
    EXPECT_TRUE(SameBytes(big.mid(10), Hex("3412 10000000 1234")));
    EXPECT_EQ(U32(big, 4), 18u); // patching did not lengthen the file
}

TEST(DataStructBinaryWriter, NamesAndSchedules)
{
    using W = DataStructBinaryWriter;
    auto name = [](const QString &t) { return QByteArray(W::ToName16(t).data(), 16); };
    EXPECT_TRUE(SameBytes(name(QStringLiteral("ALL.ccf")), Hex("414c4c2e636366 000000000000000000")));
    EXPECT_TRUE(SameBytes(name(QString()), QByteArray(16, '\0')));
    // U+00E9 gives e9 and U+4E00 gives 00.
    EXPECT_EQ(name(QString::fromUtf8("\xc3\xa9\xe4\xb8\x80")).left(2), Hex("e900")); // low bytes only
    // Fifteen characters are the most a name can have, since the sixteenth byte must stay zero;
    // the next line's sixteen are refused.
    EXPECT_EQ(name(QStringLiteral("abcdefghijklmno")).at(15), '\0');
    EXPECT_FALSE(ErrorOf([&] { W::ToName16(QStringLiteral("abcdefghijklmnop")); }).isEmpty());

    auto written = [](const std::function<void(TCardFileBuffer &)> &f) {
        TCardFileBuffer b(64);
        f(b);
        return b.Bytes();
    };
    TCardSchedule plain;
    plain.PlayValue = 600;
    // 600 is 0x258, so 58 02 00 00. An untimed schedule fills the rest of the 16 bytes that hold
    // the two times in a timed one with zeros, and both kinds come to 20 bytes.
    EXPECT_TRUE(SameBytes(written([&](TCardFileBuffer &b) { W::WriteSchedule(b, plain); }),
                          Hex("58020000 000000000000000000000000 0000 0000")));
    TCardSchedule timed;
    timed.Timed = true;
    InitDateTimeRecord(timed.Start, 0x41, QDate(2026, 12, 15), QTime(8, 30, 5));
    InitDateTimeRecord(timed.End, 0x41, QDate(2027, 1, 2), QTime(23, 59, 59));
    // Each time takes 8 bytes: year 2026 as ea07, month, day, the 0x41 passed in, hour, minute,
    // second. The word after both times is 1 for a timed schedule and 0 for an untimed one.
    EXPECT_TRUE(SameBytes(written([&](TCardFileBuffer &b) { W::WriteSchedule(b, timed); }),
                          Hex("ea07 0c 0f 41 08 1e 05  eb07 01 02 41 17 3b 3b  0100 0000")));
    // Four zero bytes come before the 16-byte name.
    EXPECT_TRUE(SameBytes(written([&](TCardFileBuffer &b) { W::WriteDirectoryEntry(b, QStringLiteral("s_p0.pcf")); }),
                          Hex("00000000 735f70302e706366 0000000000000000")));
}

} // namespace
