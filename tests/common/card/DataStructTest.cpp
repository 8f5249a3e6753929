/*
 * Fills records with the init and setter routines and compares their stored bytes with
 * hand-written ones. Whole-record checks go through Stored, which also reads the bytes back, so
 * one case covers writing and reading. Multi-byte numbers are expected low byte first. The refusal
 * tests expect a RecordFieldException that identifies the field or the name, and a record left as
 * it was.
 */
#include "card/uDataStruct.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

template <std::size_t N>
QByteArray AsBytes(const std::array<std::uint8_t, N> &bytes)
{
    // The length is passed because records hold zero bytes, at which a copy made from a C string
    // would stop.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(N));
}

// The stored bytes of a record, checked to read back into the same record.
template <typename Record>
QByteArray Stored(const Record &record)
{
    const auto bytes = record.ToBytes();
    // An ASSERT cannot be used in a function that returns a value. A failed read-back is reported
    // here and the bytes still go to the caller's comparison.
    EXPECT_EQ(Record::FromBytes(std::span<const std::uint8_t, Record::ByteSize>(bytes)), record);
    return AsBytes(bytes);
}

// The caller has to name Record, since it cannot be deduced from a lambda with an auto parameter.
// Each call of the returned function fills a new record, so no case sees another's values.
template <typename Record>
std::function<QByteArray()> Filled(std::function<void(Record &)> fill)
{
    return [fill] {
        Record record;
        fill(record);
        return Stored(record);
    };
}

} // namespace

TEST(DataStruct, FillRoutinesGiveTheStoredBytes)
{
    struct Case
    {
        const char *what;
        std::function<QByteArray()> bytes;
        // Hex of the whole record, split at field borders into literals that the compiler joins. A
        // height of 32 in two bytes reads "2000".
        const char *hex;
    };
    // clang-format off
    const Case cases[] = {
        {"rectangle is stored height, width, x, y",
         Filled<RECTANGULARPARADCB>([](auto &r) { InitRectangleRecord(r, 10, 20, 64, 32); }),
         "2000" "4000" "0a00" "1400"},
        {"show bytes unchanged, above 127 too",
         Filled<SHOWPARADCB>([](auto &r) {
             // A value left in Offset must be gone after the fill: the first four expected bytes
             // are zero.
             r.Offset = 0xDEADBEEF;
             InitShowRecord(r, 51, 0, 3, 25, 0, 0, 128, 255);
         }),
         "00000000" "3300031900" "0080ff"},
        {"show extra", Filled<SHOWPARAEXDCB>([](auto &r) { InitShowExRecord(r, 300, 7); }),
         "2c01" "0700" "0000" "0000"},
        {"icon", Filled<ICOPARADCB>([](auto &r) { InitIconRecord(r, 64, 65535); }),
         "00000000" "4000" "ffff"},
        {"element with a start left of the region",
         Filled<ELEMENTPARADCB>([](auto &r) {
             r.Offset = 0x01020304;
             r.LocusCount = 9;
             ClearElementRecord(r);
             r.SetLocusCount(3);
             r.SetStart(-5, 70);
             r.SetIconIndex(2);
             // Set again after the clear, so the expected offset bytes do not depend on what
             // ClearElementRecord does to them. The start of -5 is stored as 0xFFFB, hence "fbff".
             r.Offset = 0x01020304;
         }),
         "04030201" "0300" "fbff" "4600" "0200"},
        {"hidden step", Filled<LOCUSPARADCB>([](auto &r) {
             // Set first to show that InitLocusRecord zeroes an earlier move.
             r.SetMove(3, 3);
             InitLocusRecord(r, LOCUSPARADCB::HiddenValue);
         }),
         "ffff" "00000000" "0000"},
        {"moving step that switches image",
         Filled<LOCUSPARADCB>([](auto &r) {
             InitLocusRecord(r, 2);
             // The two moves take one byte each, ff and 01; the 01 after them is the show flag.
             r.SetMove(-1, 1);
             r.SetShow(true);
             r.SetTail(10);
         }),
         "0200" "ff010100" "0a00"},
        {"copied step", Filled<LOCUSPARADCB>([](auto &r) {
             LOCUSPARADCB source;
             InitLocusRecord(source, 7);
             source.SetMove(0, -128);
             source.SetTail(65535);
             CopyLocusRecord(source, r);
         }),
         "0700" "00800000" "ffff"},
        {"time of day", Filled<DATETIMEPARADCB>([](auto &r) {
             // The ones are there to be wiped: InitTimeRecord must zero the five date bytes as
             // well as set the time.
             InitClockSetRecord(r, 1, 1, 1, 1, 1, 1, 1);
             InitTimeRecord(r, 8, 30, 0);
         }),
         "0000000000" "081e00"},
        {"clock setting", Filled<DATETIMEPARADCB>([](auto &r) {
             InitClockSetRecord(r, 2026, 12, 15, 2, 20, 15, 59);
         }),
         "ea07" "0c0f02" "140f3b"},
        {"schedule date and time with its day flags",
         Filled<DATETIMEPARADCB>([](auto &r) {
             InitDateTimeRecord(r, 0x7F, QDate(2026, 1, 2), QTime(3, 4, 5));
         }),
         "ea07" "01027f" "030405"},
        {"null date and time", Filled<DATETIMEPARADCB>([](auto &r) {
             InitDateTimeRecord(r, 3, QDate(), QTime());
         }),
         "0000" "000003" "000000"},
        {"directory name keeps the offset",
         Filled<NAMEPARADCB>([](auto &r) {
             // InitNameRecord leaves Offset alone, unlike InitShowRecord. The seven name bytes are
             // followed by nine zeros, which fill the 16-byte field.
             r.Offset = 0x11223344;
             InitNameRecord(r, "ALL.ccf");
         }),
         "44332211" "414c4c2e636366" "000000000000000000"},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(c.bytes().toHex(), QByteArray(c.hex)) << c.what;
}

TEST(DataStruct, BorderFlagsFollowDirectionWhenOn)
{
    struct Case
    {
        int direction;
        bool enabled;
        std::uint8_t flags;
    };
    // 0x80 is set whenever the border is on. Directions 0 to 2 add 0x20, 0x40 or nothing, and 3 to
    // 5 repeat them with bit 0 added, so 4 gives 0xC1. A direction outside 0 to 5 leaves 0x80
    // alone.
    const Case cases[] = {{0, true, 0xA0},
                          {1, true, 0xC0},
                          {2, true, 0x80},
                          {3, true, 0xA1},
                          {4, true, 0xC1},
                          {5, true, 0x81},
                          {6, true, 0x80},
                          {-1, true, 0x80},
                          {3, false, 0x00},
                          {0, false, 0x00}};
    for (const Case &c : cases) {
        BORDERPARADCB record;
        // Must not survive the fill; the expected record starts with four zero bytes.
        record.Offset = 99;
        InitBorderRecord(record, 16, 2, 7, c.direction, c.enabled);
        const QByteArray expected = QByteArray::fromHex("00000000"
                                                        "100207")
                                    + QByteArray(1, char(c.flags));
        EXPECT_EQ(Stored(record), expected) << c.direction << " " << c.enabled;
    }
}

TEST(DataStruct, ValuesThatDoNotFitStopWithTheirField)
{
    struct Case
    {
        const char *field;
        std::function<void()> fill;
    };
    RECTANGULARPARADCB rect;
    SHOWPARADCB show;
    SHOWPARAEXDCB showEx;
    ICOPARADCB icon;
    ELEMENTPARADCB element;
    LOCUSPARADCB locus;
    BORDERPARADCB border;
    DATETIMEPARADCB time;
    // Several values lie just past a limit: starts at -32769 and 65536, moves at -129 and 256. The
    // tail of 2^32 would turn into 0 if it were cut to 32 bits before the check.
    const Case cases[] = {
        {"Width", [&] { InitRectangleRecord(rect, 0, 0, 65536, 1); }},
        {"X", [&] { InitRectangleRecord(rect, -1, 0, 1, 1); }},
        {"ShowBytes[3]", [&] { InitShowRecord(show, 1, 0, 3, 256, 0, 0, 0, 0); }},
        {"ShowBytes[0]", [&] { InitShowRecord(show, -1, 0, 0, 0, 0, 0, 0, 0); }},
        {"Y", [&] { InitShowExRecord(showEx, 0, -3); }},
        {"Height", [&] { InitIconRecord(icon, 1, 70000); }},
        {"StartX", [&] { element.SetStart(-32769, 0); }},
        {"StartY", [&] { element.SetStart(0, 65536); }},
        {"LocusCount", [&] { element.SetLocusCount(-1); }},
        {"Value", [&] { InitLocusRecord(locus, 65536); }},
        {"dx", [&] { locus.SetMove(-129, 0); }},
        {"dy", [&] { locus.SetMove(0, 256); }},
        {"Tail", [&] { locus.SetTail(qint64(1) << 32); }},
        {"Speed", [&] { InitBorderRecord(border, 1, 1, 300, 0, true); }},
        {"Year", [&] { InitDateTimeRecord(time, 0, QDate(-44, 3, 15), QTime(12, 0)); }},
        {"WeekDay", [&] { InitDateTimeRecord(time, 256, QDate(2026, 1, 1), QTime(12, 0)); }},
        {"Hour", [&] { InitTimeRecord(time, 256, 0, 0); }},
    };
    InitRectangleRecord(rect, 1, 2, 3, 4);
    // Both rectangle cases pass other coordinates than 1 and 2, so a fill that stored some fields
    // before refusing would show up in the comparison at the end.
    const RECTANGULARPARADCB rectBefore = rect;
    for (const Case &c : cases) {
        try {
            c.fill();
            ADD_FAILURE() << c.field << ": no exception";
        } catch (const RecordFieldException &e) {
            EXPECT_TRUE(e.Text().startsWith(QStringLiteral("记录字段 %1 的值")
                                                .arg(QLatin1String(c.field))))
                << e.what();
        }
    }
    EXPECT_EQ(rect, rectBefore) << "a refused fill leaves the record as it was";
    // Each call on this record was refused, so its eight bytes are still zero.
    EXPECT_EQ(Stored(locus), QByteArray(8, '\0'));
}

TEST(DataStruct, NamesMustFitWithTheirNul)
{
    NAMEPARADCB record;
    // Fifteen characters are the longest name that fits, as the sixteenth byte is needed for the
    // NUL.
    InitNameRecord(record, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(AsBytes(record.Name), QByteArray("ABCDEFGHIJKLMNO") + '\0');
    EXPECT_EQ(record.NameText(), QByteArray("ABCDEFGHIJKLMNO"));

    // A shorter name clears what the longer one left.
    InitNameRecord(record, "p1_r2.acf");
    EXPECT_EQ(AsBytes(record.Name), QByteArray("p1_r2.acf") + QByteArray(7, '\0'));
    // The explicit length carries the bytes behind the NUL into the call.
    InitNameRecord(record, QByteArrayView("AB\0CD", 5));
    EXPECT_EQ(record.NameText(), QByteArray("AB")) << "the copy ends at the first NUL";
    InitNameRecord(record, "");
    EXPECT_EQ(AsBytes(record.Name), QByteArray(16, '\0'));

    InitNameRecord(record, "keep.rcf");
    // The first name has exactly 16 characters, the shortest length that is refused.
    for (const char *tooLong : {"ABCDEFGHIJKLMNOP", "a-very-long-member-name.acf"}) {
        try {
            InitNameRecord(record, tooLong);
            ADD_FAILURE() << tooLong;
        } catch (const RecordFieldException &e) {
            EXPECT_TRUE(e.Text().contains(QLatin1String(tooLong))) << e.what();
        }
        EXPECT_EQ(record.NameText(), QByteArray("keep.rcf")) << "never cut, never changed";
    }
}
