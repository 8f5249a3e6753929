/*
 * Tests the reader that picks card replies out of a raw byte stream, and the builders of the
 * request frames sent to the card. Reply assembles a frame, spoiled on request, and Read feeds a
 * stream to a ReplyReader in pieces, resetting it after each reply so that the next can be found.
 * The table test runs each stream in several piece sizes, since a serial line may split a frame
 * anywhere. The last test compares built requests byte by byte.
 */
#include "uReplyReader.h"
#include "uSetupFrames.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringBuilder>

#include <vector>

namespace {

QByteArray Hex2(unsigned value, bool lower = false)
{
    // The mask keeps the low byte of the sum, and the padding keeps two digits for values below
    // 16.
    const QByteArray hex = QByteArray::number(value & 0xFF, 16).rightJustified(2, '0');
    return lower ? hex : hex.toUpper();
}

// A reply frame as a card sends it; the direction fields and the checksum can be spoiled.
QByteArray Reply(const char *direction1, int code, const QByteArray &data, bool lowerHex = false, int sumDelta = 0)
{
    QByteArray frame("QDB");
    frame.append(direction1);
    frame.append("0001");
    frame.append(QByteArray::number(code).rightJustified(4, '0'));
    frame.append(QByteArray::number(data.size()).rightJustified(4, '0'));
    frame.append(data);
    frame.append("QDE");
    // The checksum covers the whole frame so far, from QDB through QDE. For code 5010 with data
    // "0" the sum is 1257, or 0x4E9, so the frame ends in E9.
    unsigned sum = 0;
    for (const char c : frame)
        sum += static_cast<unsigned char>(c);
    frame.append(Hex2(sum + unsigned(sumDelta), lowerHex));
    return frame;
}

struct TReply
{
    int Code;
    QByteArray Data;
};

// Feeds the stream in pieces of `piece` bytes, taking each reply as the owner does
// (resetting the reader), and lists what was found.
std::vector<TReply> Read(const QByteArray &stream, int piece = 1)
{
    ReplyReader reader;
    std::vector<TReply> found;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        // Without the Reset the reader would hold the first reply and ignore the rest of the
        // piece, and back-to-back replies in one piece would be lost.
        reader.FeedBytes(stream.mid(at, piece), [&](int code, const QByteArray &data) {
            found.push_back({code, data});
            reader.Reset();
        });
    }
    return found;
}

struct TCase
{
    const char *Name;
    QByteArray Stream;
    std::vector<int> Codes; // replies expected, in order
};

TEST(ReplyReaderTest, FindsRepliesInByteStreams)
{
    const QByteArray good = Reply("0000", 5010, "0");
    const QByteArray block(188, 'x');
    // Offsets in a frame: marker 0, direction fields 3 and 7, code 11, length 15, data 19.
    // Replacing byte 11 therefore spoils the code's first digit, and size - 4 is the D of the end
    // marker QDE. A spoiled frame must not stop the good one behind it from being found.
    const std::vector<TCase> cases = {
        {"one reply", good, {5010}},
        {"garbage before the marker", QByteArray("\x00\xFFQDQDxx", 8) + good, {5010}},
        {"stray Q right before the marker", "Q" + good, {5010}},
        {"lower-case checksum digits", Reply("0000", 5010, "0", true), {5010}},
        {"no data", Reply("0000", 5000, ""), {5000}},
        {"the largest block the tools read", Reply("0000", 5013, block), {5013}},
        {"bad checksum, then a good reply", Reply("0000", 5010, "0", false, 1) + good, {5010}},
        {"first direction field of a request", Reply("0001", 5010, "0"), {}},
        {"digit field with a letter", QByteArray(good).replace(11, 1, "A"), {}},
        {"checksum with a non-hex digit", QByteArray(good).replace(good.size() - 1, 1, "G"), {}},
        {"length past the reader's buffer", Reply("0000", 5013, QByteArray(ReplyReader::Capacity + 1, 'y')), {}},
        {"broken end marker", QByteArray(good).replace(good.size() - 4, 1, "X") + good, {5010}},
        {"two replies back to back", Reply("0000", 5000, "0") + Reply("0000", 5010, "1"), {5000, 5010}},
    };
    for (const TCase &c : cases) {
        // Pieces of 1 and 3 bytes split markers and digit fields, while 1000 delivers the shorter
        // streams in one call.
        for (const int piece : {1, 3, 1000}) {
            std::vector<int> codes;
            for (const TReply &reply : Read(c.Stream, piece))
                codes.push_back(reply.Code);
            EXPECT_EQ(codes, c.Codes) << c.Name << ", pieces of " << piece;
        }
    }
}

TEST(ReplyReaderTest, KeepsDataAndDirectionFields)
{
    ReplyReader reader;
    bool complete = false;
    for (const char c : Reply("0000", 5013, QByteArray("\x00\x01NCF", 5)))
        complete = reader.Feed(static_cast<std::uint8_t>(c)) || complete;
    ASSERT_TRUE(complete);
    EXPECT_EQ(reader.ReplyCode(), 5013);
    EXPECT_EQ(reader.FirstDirection(), 0);
    EXPECT_EQ(reader.SecondDirection(), 1);
    EXPECT_EQ(reader.Data(), QByteArray("\x00\x01NCF", 5));
}

TEST(ReplyReaderTest, HoldsACompleteReplyUntilReset)
{
    ReplyReader reader;
    const QByteArray stream = Reply("0000", 5000, "0") + Reply("0000", 5010, "1");
    int found = 0;
    reader.FeedBytes(stream, [&](int, const QByteArray &) { ++found; });
    EXPECT_EQ(found, 1);
    EXPECT_EQ(reader.ReplyCode(), 5000) << "bytes after a complete reply leave it alone";
    reader.Reset();
    reader.FeedBytes(Reply("0000", 5010, "1"), [&](int, const QByteArray &) { ++found; });
    EXPECT_EQ(found, 2);
    EXPECT_EQ(reader.Data(), "1");
}

TEST(SetupFramesTest, BuildsTheRequestFrames)
{
    // A request has 0001 in the first direction field and 0000 in the second, the reverse of a
    // reply. The sum here is 1206, or 0x4B6, hence B6.
    EXPECT_EQ(SetupFrames::MakePlainFrame(1, 13, QByteArray()), QByteArray("QDB0001000000130000QDEB6"));

    const QByteArray data(36, '\x5A');
    const QByteArray file = SetupFrames::MakeFileFrame(1, 10, "ALL.SEF", 512, data);
    // The 44 bytes are 24 of framing, 16 for the zero-padded file name and 4 for the offset. The
    // length field counts name, offset and data: 16 + 4 + 36 = 56.
    ASSERT_EQ(file.size(), 36 + 44);
    EXPECT_EQ(file.left(19), QByteArray("QDB0001000000100056"));
    EXPECT_EQ(file.mid(19, 16), QByteArray("ALL.SEF\0\0\0\0\0\0\0\0\0", 16));
    // The offset is little-endian over four bytes: 512 is 0x200, stored as 00 02 00 00.
    EXPECT_EQ(file.mid(35, 4), QByteArray("\x00\x02\x00\x00", 4));
    EXPECT_EQ(file.mid(39, 36), data);
    EXPECT_EQ(file.mid(75, 3), "QDE");

    const QByteArray preview = SetupFrames::MakePreviewFrame(1, QByteArray(10, '\0'));
    EXPECT_EQ(preview.size(), 34);
    EXPECT_EQ(preview.left(19), QByteArray("QDB0001000000600010"));
}

} // namespace
