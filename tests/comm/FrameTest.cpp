// Request frames of every card command, and reply frames found in a byte stream.
#include "frames/uColonyProtocol.h"
#include "frames/uControlCardProtocol.h"
#include "uDisplayInfo.h"
#include "frames/uDisplayProtocol.h"
#include "frames/uFileProtocol.h"
#include "frames/uFrameReceiver.h"
#include "uProtocolError.h"
#include "frames/uProtocolHelper.h"

#include "VirtualCard.h"
#include "uLinkTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A frame written with blanks between its fields, as a readable expectation.
QByteArray Fields(const char *text)
{
    // Each blank is dropped, so a payload that itself holds a space cannot be written this way.
    return QByteArray(text).replace(' ', "");
}

QDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct RequestCase
{
    const char *what;
    // A factory rather than a finished frame: the table is copied out of an initializer list, and
    // a unique_ptr member could not be copied.
    std::function<std::unique_ptr<ProtocolBase>()> make;
    QByteArray expected; // without checksum, which is checked separately
};

TEST(FrameTest, RequestFramesOfEveryCommand)
{
    // Wraps a code and a fill step into a factory. The inner lambda copies both, because it runs
    // in the loop below, long after the std::function passed in as an argument is gone.
    auto display = [](std::uint16_t code, const std::function<void(DisplayProtocol &)> &make) {
        return [code, make] {
            auto frame = std::make_unique<DisplayProtocol>(code);
            make(*frame);
            return std::unique_ptr<ProtocolBase>(std::move(frame));
        };
    };
    auto card = [](std::uint16_t code, const std::function<void(ControlCardProtocol &)> &make) {
        return [code, make] {
            auto frame = std::make_unique<ControlCardProtocol>(code);
            make(*frame);
            return std::unique_ptr<ProtocolBase>(std::move(frame));
        };
    };
    // Both cluster commands carry the same login payload, the password between P and a comma: "pw"
    // becomes the four bytes "Ppw,".
    auto colony = [](std::uint16_t code) {
        return [code] {
            auto frame = std::make_unique<ColonyProtocol>(code);
            frame->MakeLogin(QStringLiteral("pw"));
            return std::unique_ptr<ProtocolBase>(std::move(frame));
        };
    };
    TDisplayInfo schedule;
    // Sets bits 1, 3 and 13. In the expected N field these are the ones at positions 1, 3 and 13,
    // counted from 0. Position 0 is 1 in the F field too, whose mask is 0, so it does not come
    // from the mask.
    schedule.SetAutoOpenScreenBitControl(2 | 8 | 8192);
    schedule.SetAutoOpenScreenTime(At(2013, 5, 7, 8, 0, 0));
    schedule.SetAutoCloseScreenBitControl(0);
    schedule.SetAutoCloseScreenTime(At(2013, 5, 7, 22, 30, 5));
    // The last header group is the payload length in decimal: "S0" gives 0002. Clock fields are
    // unpadded while the on/off times are padded to two digits. The weekday follows the date, 2
    // for Tuesday 7 May 2013 and 0 for a Sunday, where Qt's own dayOfWeek() gives 7.
    const std::vector<RequestCase> cases = {
        {"screen off", display(50, [](DisplayProtocol &p) { p.MakeScreenOnOff(0); }), Fields("QDB 0001 0000 0050 0002 S0 QDE")},
        {"screen on", display(50, [](DisplayProtocol &p) { p.MakeScreenOnOff(1); }), Fields("QDB 0001 0000 0050 0002 S1 QDE")},
        {"clock", display(50, [](DisplayProtocol &p) { p.MakeDateTime(At(2013, 5, 7, 9, 5, 30)); }),
         Fields("QDB 0001 0000 0050 0020 D2013-5-7-2,T9:5:30, QDE")},
        {"clock on a Sunday", display(50, [](DisplayProtocol &p) { p.MakeDateTime(At(2024, 12, 29, 23, 59, 0)); }),
         Fields("QDB 0001 0000 0050 0023 D2024-12-29-0,T23:59:0, QDE")},
        {"brightness", display(50, [](DisplayProtocol &p) { p.MakeBrightness(true, 15); }), Fields("QDB 0001 0000 0050 0007 l1,L15, QDE")},
        {"timed on/off", display(50, [&](DisplayProtocol &p) { p.MakeTimedOnOff(schedule.GetScheduleText()); }),
         Fields("QDB 0001 0000 0050 0098 N1-1-0-1-0-0-0-0-0-0-0-0-0-1-2013-05-07-08-00-00,F1-0-0-0-0-0-0-0-0-0-0-0-0-0-2013-05-07-22-30-05, QDE")},
        {"display query", display(51, [](DisplayProtocol &p) { p.MakeQuery(); }), Fields("QDB 0001 0000 0051 0014 D,T,S,l,L,N,F, QDE")},
        {"save display", display(52, [](DisplayProtocol &p) { p.MakeSave(); }), Fields("QDB 0001 0000 0052 0017 SAVE_DISPLAY_PARA QDE")},
        {"card query", card(54, [](ControlCardProtocol &p) { p.MakeCardInfoQuery(); }), Fields("QDB 0001 0000 0054 0028 P,V,D,d,w,b,T,I,i,S,W,H,c,g, QDE")},
        {"terminal status", card(54, [](ControlCardProtocol &p) { p.MakeGprsStatusQuery(); }), Fields("QDB 0001 0000 0054 0014 P,W,H,B,t,A,D, QDE")},
        {"clear content", card(20, [](ControlCardProtocol &p) { p.MakeClearContent(); }), Fields("QDB 0001 0000 0020 0013 CLEAR_CONTENT QDE")},
        {"save content", card(21, [](ControlCardProtocol &p) { p.MakeSaveContent(); }), Fields("QDB 0001 0000 0021 0012 SAVE_CONTENT QDE")},
        {"cluster login", colony(84), Fields("QDB 0000 0001 0084 0004 Ppw, QDE")},
        {"cluster card list", colony(82), Fields("QDB 0000 0001 0082 0004 Ppw, QDE")},
    };
    for (const RequestCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray frame = c.make()->Build();
        // The two extra bytes are the checksum. A wrong size ends the test here, since the slices
        // below rely on it.
        ASSERT_EQ(frame.size(), c.expected.size() + 2);
        EXPECT_EQ(frame.left(frame.size() - 2), c.expected);
        EXPECT_EQ(frame.right(2), ProtocolBase::Checksum(frame.constData(), frame.size() - 2));
        // The length field starts at byte 15, after QDB, eight address digits and four code
        // digits. The fixed parts take 19 bytes before the payload and 5 after it, so "S0" with
        // length 0002 makes a frame of 26 bytes.
        EXPECT_EQ(frame.mid(15, 4).toInt() + 24, frame.size());
    }
}

// Literal checksums, so that an error in Checksum() cannot cancel itself out as it could in the
// table above. The request's bytes up to QDE add up to 2201, which is 0x899, hence "99"; the
// reply's add up to 1258, or 0x4EA, hence "EA".
TEST(FrameTest, ChecksumOfTheClearContentExample)
{
    ControlCardProtocol clear(20);
    clear.MakeClearContent();
    EXPECT_EQ(clear.Build(), QByteArray("QDB000100000020") + "0013CLEAR_CONTENTQDE99");
    EXPECT_EQ(VirtualCard::ReplyFrame(5020, "0"), QByteArray("QDB0000000150200001") + "0QDEEA");
}

TEST(FrameTest, TheChecksumIsTheLowByteOfThePlainSumAtEveryLength)
{
    // Lengths around the word steps of the summing, and beyond the frame's largest; bytes
    // of 0xFF carry the most, the others vary.
    for (const qsizetype length : {0, 1, 7, 8, 9, 512, 1023, 1024, 1025, 10023, 70001}) {
        for (const bool full : {true, false}) {
            QByteArray bytes(length, '\xFF');
            if (!full) {
                for (qsizetype i = 0; i < length; ++i)
                    bytes[i] = static_cast<char>((i * 131 + 7) ^ (i >> 3));
            }
            // The reference sum adds one byte at a time. The largest case, 70001 bytes of 0xFF,
            // reaches 17850255, far below the limit of a 32-bit unsigned.
            unsigned sum = 0;
            for (const char c : bytes)
                sum += static_cast<unsigned char>(c);
            SCOPED_TRACE(testing::Message() << length << (full ? " bytes of 0xFF" : " varied bytes"));
            // The result is two upper-case hex digits, padded with a zero: no bytes give "00", and
            // seven bytes of 0xFF add up to 0x6F9 and give "F9".
            EXPECT_EQ(ProtocolBase::Checksum(bytes.constData(), bytes.size()),
                      QByteArray::number(sum & 0xFF, 16).toUpper().rightJustified(2, '0'));
        }
    }
}

TEST(FrameTest, FilePacketsCarryNameOffsetAndData)
{
    const QByteArray packet = FileProtocol(0, 0x01020304, QByteArray("\xAA\xBB", 2), QStringLiteral("ALL.SCF")).Build();
    QByteArray expected = Fields("QDB 0001 0000 0000 0022");
    // The payload is a 16-byte name field filled up with zero bytes, the offset as four bytes with
    // the lowest first, then the data: 16 + 4 + 2 = 22. The explicit sizes keep the literals from
    // being measured as C strings.
    expected += QByteArray("ALL.SCF") + QByteArray(9, '\0') + QByteArray("\x04\x03\x02\x01\xAA\xBB", 6) + "QDE";
    EXPECT_EQ(packet.left(packet.size() - 2), expected);

    // With no data the name and offset remain, 20 bytes, and the frame around them adds 24.
    const QByteArray empty = FileProtocol(1, 0, {}, QStringLiteral("ALL_R.SCF")).Build();
    EXPECT_EQ(empty.size(), 44);
    EXPECT_EQ(empty.mid(15, 4), "0020");

    // The payload starts at byte 19 and is 22 bytes long. ReadPayload() must undo the packing,
    // dropping the zero bytes after the name.
    const auto read = FileProtocol::ReadPayload(packet.mid(19, 22));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Name, QStringLiteral("ALL.SCF"));
    EXPECT_EQ(read->Offset, 0x01020304u);
    EXPECT_EQ(read->Data, QByteArray("\xAA\xBB", 2));

    // The constructor itself refuses a name longer than its field. Exactly 16 characters still
    // fit, which leaves no zero byte to end the name, so a reader has to stop at the field's
    // width.
    EXPECT_THROW(FileProtocol(4, 0, {}, QStringLiteral("a_name_of_17_char")), EProtocolError);
    EXPECT_NO_THROW(FileProtocol(4, 0, {}, QStringLiteral("name_of_16_chars")));
}

TEST(FrameTest, PayloadsBeyondFourDigitsAreRefused)
{
    // 9999 is the largest number four digits can hold, which makes the largest frame 10023 bytes.
    // One more payload byte needs 10024, the first figure in the error text below.
    EXPECT_EQ(BinaryProtocol(4, QByteArray(9999, 'x'), 0).Build().size(), 9999 + 24);
    try {
        BinaryProtocol(4, QByteArray(10000, 'x'), 0).Build();
        FAIL() << "built a frame whose length field cannot hold its payload";
    } catch (const EProtocolError &error) {
        EXPECT_EQ(error.Text(), QStringLiteral("分配缓冲容量 10024 字节超过所允许最大缓冲长度 10023 字节。"));
    }
    EXPECT_EQ(BinaryProtocol(7, {}).Build(), Fields("QDB 0000 0001 0007 0000 QDE") + ProtocolBase::Checksum("QDB0000000100070000QDE", 22));
}

QByteArray Reply(int code, const QByteArray &payload) { return VirtualCard::ReplyFrame(code, payload); }

struct StreamCase
{
    const char *what;
    int expected;                  // expected reply code
    std::vector<QByteArray> reads; // pieces as they arrive
    // No value means that no frame may be taken from the stream; an empty array means that a frame
    // with an empty payload must be.
    std::optional<QByteArray> payload;
};

TEST(FrameTest, ReceiverFindsTheExpectedReplyInAStream)
{
    const QByteArray good = Reply(5020, "0");
    QByteArray badSum = good;
    badSum[badSum.size() - 1] = 'B';
    // A reply whose checksum has a hex letter, written in lower case.
    QByteArray lowerSum;
    // Tries payloads P0, P1 and so on until the checksum holds a letter. With digits alone, lower
    // case would change nothing and the case would prove nothing.
    for (int n = 0; lowerSum.isEmpty() || lowerSum.right(2) == lowerSum.right(2).toLower(); ++n)
        lowerSum = Reply(5054, "P" + QByteArray::number(n));
    lowerSum.replace(lowerSum.size() - 2, 2, lowerSum.right(2).toLower());
    QByteArray requestForm = good;
    // Turns the reply's address 00000001 into the request's 00010000. The digits still add up to
    // the same sum, so the checksum stays right and the direction alone must cause the refusal.
    requestForm.replace(3, 8, "00010000");
    QByteArray longHeader = good;
    longHeader.replace(15, 4, "0900"); // damaged length: would wait for 900 bytes

    // A valid frame must be found whatever precedes it, so refusing a candidate may not use up the
    // bytes behind it. In the non-decimal case the damaged header ends after three length
    // characters, and the fourth would be the Q of the good frame.
    const std::vector<StreamCase> cases = {
        {"one piece", 5020, {good}, QByteArray("0")},
        {"split over three reads", 5020, {good.left(5), good.mid(5, 15), good.mid(20)}, QByteArray("0")},
        {"byte by byte", 5020, [&] { std::vector<QByteArray> v; for (char c : good) v.push_back(QByteArray(1, c)); return v; }(), QByteArray("0")},
        {"garbage before the frame", 5020, {QByteArray("\x00\xFFQDQ garbage", 13) + good}, QByteArray("0")},
        {"bad checksum, then a good frame", 5020, {badSum, good}, QByteArray("0")},
        {"bad checksum and good frame in one read", 5020, {badSum + good}, QByteArray("0")},
        {"request direction is refused", 5020, {requestForm}, std::nullopt},
        {"request direction, then the reply", 5020, {requestForm + good}, QByteArray("0")},
        {"lower-case checksum is refused", 5054, {lowerSum}, std::nullopt},
        {"another command's reply does not end the wait", 5050, {Reply(5054, "P1,")}, std::nullopt},
        {"another reply, then the expected one", 5050, {Reply(5054, "P1,") + Reply(5050, "0")}, QByteArray("0")},
        {"unknown code refused", 5060, {Reply(5060, "0")}, std::nullopt},
        {"fewer than 24 bytes never complete", 5020, {good.left(23)}, std::nullopt},
        {"non-decimal length refused, next frame found", 5020, {QByteArray("QDB000000015020 x1") + good}, QByteArray("0")},
        {"damaged length does not hide the frame behind", 5020, {longHeader + good}, QByteArray("0")},
        {"empty payload", 5021, {Reply(5021, "")}, QByteArray("")},
    };
    for (const StreamCase &c : cases) {
        SCOPED_TRACE(c.what);
        TFrameReceiver receiver;
        receiver.Reset(c.expected);
        std::optional<TFrameReceiver::Frame> frame;
        for (const QByteArray &piece : c.reads) {
            // A frame that comes out early fails here, before the next Feed() could overwrite it.
            ASSERT_FALSE(frame.has_value()) << "a frame was taken before its last piece";
            frame = receiver.Feed(piece);
        }
        ASSERT_EQ(frame.has_value(), c.payload.has_value());
        if (frame) {
            EXPECT_EQ(frame->Code, c.expected);
            EXPECT_EQ(frame->Payload, *c.payload);
            // In the cases that yield a frame it ends the stream, so neither its own bytes nor the
            // garbage and refused frames before it may stay buffered.
            EXPECT_EQ(receiver.Buffered(), 0);
        }
    }
}

TEST(FrameTest, ReplyTexts)
{
    const QByteArray reply("R0,S12345678901234567,W256,P7C-V3");
    // S carries 17 digits here and is cut to its first 14.
    EXPECT_EQ(ProtocolHelper::GetField(reply, u'S'), QStringLiteral("12345678901234"));
    EXPECT_EQ(ProtocolHelper::GetField(reply, u'R'), QStringLiteral("0"));
    EXPECT_EQ(ProtocolHelper::GetField(reply, u'P'), QStringLiteral("7C-V3"));
    // W256 is in the reply, yet asking for W gives the same empty text as the absent X. An empty
    // result therefore does not prove that a field is missing.
    EXPECT_EQ(ProtocolHelper::GetField(reply, u'W'), QString());
    EXPECT_EQ(ProtocolHelper::GetField(reply, u'X'), QString());

    // Leading zeros, a sign and white space around the digits are accepted, and values may need
    // the full 64 bits.
    const struct
    {
        QByteArray text;
        long long value;
    } numbers[] = {{"0", 0},
                   {"12", 12},
                   {"007", 7},
                   {" 1", 1},
                   {"1\r\n", 1},
                   {"-1", -1},
                   {"+3", 3},
                   {"123456789012345678", 123456789012345678LL},
                   {"1234567890123456789", 1234567890123456789LL}};
    for (const auto &number : numbers) {
        EXPECT_EQ(ProtocolHelper::BytesToInt(number.text), number.value) << number.text.constData();
    }
    // Nothing at all, letters, digits with a letter behind them and a number too large for 64 bits
    // all raise the same error, so a caller cannot mistake them for a 0.
    for (const QByteArray &bad : {QByteArray(""), QByteArray("x"), QByteArray("1a"), QByteArray("99999999999999999999")}) {
        try {
            ProtocolHelper::BytesToInt(bad);
            ADD_FAILURE() << bad.constData();
        } catch (const EProtocolError &error) {
            EXPECT_EQ(error.Text(), LinkTexts::ReplyNotNumber.Text());
        }
    }
    EXPECT_EQ(ProtocolHelper::BytesToString(QByteArray("\xE4\xB8\xAD")), QStringLiteral("中"));
    // Bytes that are neither UTF-8 nor ASCII read as nothing: a damaged "R0" is no "R0".
    for (const QByteArray &undecodable : {QByteArray("a\xFF"), QByteArray("R0\xFF,"), QByteArray("R0,\xC3")}) {
        EXPECT_EQ(ProtocolHelper::BytesToString(undecodable), QString());
        EXPECT_FALSE(ProtocolHelper::Decodes(undecodable));
        EXPECT_EQ(ProtocolHelper::GetField(undecodable, u'R'), QString());
    }
    EXPECT_TRUE(ProtocolHelper::Decodes(QByteArray("R0,")));
    // A file packet without data takes 44 bytes, 24 for the frame and 20 for name and offset,
    // which leaves 512 - 44 = 468 for data.
    EXPECT_EQ(ProtocolHelper::GetPacketDataSize(512), 468);
}

} // namespace
