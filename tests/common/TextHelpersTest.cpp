/*
 * Covers small text and number helpers, mostly through tables of inputs and expected results:
 * splitting and padding, saturating conversion, bounded byte access, a filter for keys typed into
 * a number field, and a scanf-like reader with typed targets. The tests share no state beyond the
 * list builder L. Much of what they fix is behaviour at the edges, such as empty text, ranges past
 * the end and malformed numbers.
 */
#include "buffers/uBitConverter.h"
#include "uCommonHelper.h"
#include "uNumberHelpers.h"
#include "uNumericKeyFilter.h"
#include "uSscanf.h"
#include "uTextSplit.h"

#include <gtest/gtest.h>

#include <limits>

// Names of this file stay apart from those of the files it is compiled with.
namespace TextHelpersTests {

namespace {

QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

struct SplitCase
{
    const char *text = nullptr;
    bool skipEmpty = false;
    QStringList expected;
};

// With skipEmpty, a piece that ends at a separator is dropped when empty, while the piece after
// the last separator is kept even then. So "a__b_" gives "a", "b" and "", and "_" gives a single
// empty piece. Empty text gives no pieces at all, with or without the flag.
TEST(TextSplit, EmptyPartsAreSkippedButTheRestIsAlwaysKept)
{
    const SplitCase cases[] = {
        {"a__b_", true, L({"a", "b", ""})},
        {"a__b_", false, L({"a", "", "b", ""})},
        {"", true, {}},
        {"", false, {}},
        {"abc", true, L({"abc"})},
        {"_", true, L({""})},
        {"_a", false, L({"", "a"})},
        {"PIC_3_12", true, L({"PIC", "3", "12"})},
    };
    for (const SplitCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(SplitToStringList(text, QLatin1Char('_'), c.skipEmpty), c.expected)
            << c.text << " skip " << c.skipEmpty;
        // Given a single separator, both functions have to agree on the whole table.
        EXPECT_EQ(SplitByChars(text, {QLatin1Char('_')}, c.skipEmpty), c.expected) << c.text;
    }
}

TEST(TextSplit, SeveralSeparatorsCutAtWhicheverComesFirst)
{
    const QString text = QStringLiteral("a-b,c;;d");
    EXPECT_EQ(SplitByChars(text, {QLatin1Char(','), QLatin1Char('-'), QLatin1Char(';')}, true),
              L({"a", "b", "c", "d"}));
    // This form takes its separators as bytes and has no flag. It behaves as if skipEmpty were
    // set: the gap in ";;" vanishes, but the empty tail of "x;y;" stays.
    EXPECT_EQ(CommonHelper::SplitByChars(text, QByteArray(",-;")), L({"a", "b", "c", "d"}));
    EXPECT_EQ(CommonHelper::SplitByChars(QStringLiteral("x;y;"), QByteArray(";")), L({"x", "y", ""}));

    // FindAnyChar goes by the order of the characters, not by their place in the text.
    EXPECT_EQ(FindAnyChar(text, {QLatin1Char(','), QLatin1Char('-')}), 4);
    // Positions count from 1, which leaves 0 free for "not found". The absent z is passed over and
    // the dash, second in the text, is reported.
    EXPECT_EQ(FindAnyChar(text, {QLatin1Char('z'), QLatin1Char('-')}), 2);
    EXPECT_EQ(FindAnyChar(text, {QLatin1Char('z')}), 0);
    EXPECT_EQ(FindAnyChar(QString(), {QLatin1Char('a')}), 0);
}

TEST(CommonHelper, ReplyFieldSplits)
{
    EXPECT_EQ(CommonHelper::SplitByDash(QStringLiteral("1-0-1")), L({"1", "0", "1"}));
    EXPECT_TRUE(CommonHelper::SplitByDash(QString()).isEmpty());
    EXPECT_EQ(CommonHelper::SplitByComma(QStringLiteral("A1,,B20,")), L({"A1", "B20", ""}));
    // Element i holds 2 to the power i + 1, so the list starts at 2 and not at 1: index 5 gives 64
    // and index 12, the last, gives 8192.
    const std::vector<uint16_t> powers = CommonHelper::GetPowersOfTwo();
    ASSERT_EQ(powers.size(), 13u);
    EXPECT_EQ(powers.front(), 2);
    EXPECT_EQ(powers[5], 64);
    EXPECT_EQ(powers.back(), 8192);
}

// The width is a minimum. Longer text is returned uncut, and a negative width adds nothing.
TEST(TextSplit, PadRight)
{
    EXPECT_EQ(PadRight(QStringLiteral("ab"), 5, QLatin1Char('0')), QStringLiteral("ab000"));
    EXPECT_EQ(PadRight(QStringLiteral("abcde"), 3, QLatin1Char('0')), QStringLiteral("abcde"));
    EXPECT_EQ(PadRight(QString(), -1, QLatin1Char('0')), QString());
}

TEST(Numbers, TruncFloatTowardZeroAndSaturating)
{
    EXPECT_EQ(TruncFloat(2.7), 2);
    EXPECT_EQ(TruncFloat(-2.7), -2);
    EXPECT_EQ(TruncFloat(0.999999), 0);
    // A plain cast of a value outside the int64_t range, or of NaN, is undefined in C++. The
    // helper clamps to the nearest limit and turns NaN into 0.
    EXPECT_EQ(TruncFloat(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncFloat(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TruncFloat(std::numeric_limits<double>::quiet_NaN()), 0);

    uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    // The destination comes first, as in memmove, and the two ranges overlap by two bytes, so the
    // copy has to cope with overlap: 3, 4, 5, 6 move to the front and the last two bytes are then
    // filled.
    MemCopy(bytes, bytes + 2, 4);
    MemSet(bytes + 4, 0xEE, 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), 6), QByteArray("\x03\x04\x05\x06\xEE\xEE", 6));
}

TEST(BitConverter, ReadsInsideTheArrayOnly)
{
    const uint8_t bytes[] = {0x34, 0x12, 0xFF};
    const std::span<const uint8_t> all(bytes);
    // The low byte comes first, so 34 12 reads as 0x1234.
    EXPECT_EQ(BitConverter::ToInt16(all, 0), 0x1234);
    // The top bit is set here, yet the result is the positive 65298: nothing is sign-extended.
    EXPECT_EQ(BitConverter::ToInt16(all, 1), 0xFF12);
    // Only one byte is left at index 1 of this shortened span, so the result is 0 and the third
    // byte is not read.
    EXPECT_EQ(BitConverter::ToInt16(all.first(2), 1), 0);
    EXPECT_EQ(BitConverter::ToInt16(all, -1), 0);
    EXPECT_EQ(BitConverter::ToInt16(QByteArray("\x34\x12", 2), 0), 0x1234);

    struct CopyCase
    {
        int index, count;
        bool copies;
    };
    // The index has to lie inside the array even when nothing is to be copied, which is why {3, 0}
    // is refused while {2, 1} passes. A refused copy leaves the destination as it was.
    const CopyCase cases[] = {{0, 3, true},
                              {1, 2, true},
                              {2, 1, true},
                              {2, 2, false},
                              {3, 0, false},
                              {-1, 1, false},
                              {0, -1, false},
                              {0, 5, false}};
    for (const CopyCase &c : cases) {
        uint8_t out[4] = {0, 0, 0, 0};
        EXPECT_EQ(BitConverter::CopyBytes(out, all, c.index, c.count), c.copies)
            << c.index << "," << c.count;
        if (c.copies)
            EXPECT_EQ(out[0], bytes[c.index]);
        else
            EXPECT_EQ(out[0], 0);
    }
    uint8_t small[1];
    EXPECT_FALSE(BitConverter::CopyBytes(small, all, 0, 2)); // would run past the destination
    // An empty source has no valid index, so even zero bytes from index 0 are refused.
    EXPECT_FALSE(BitConverter::CopyBytes(small, {}, 0, 0));
}

TEST(NumericKeyFilter, Keys)
{
    struct KeyCase
    {
        const char *text;
        int caret;
        char key;
        bool passes;
    };
    // A minus passes only at the very front and only once. A point passes once and not in front of
    // an existing minus. Digits and backspace pass; letters and blanks do not.
    const KeyCase cases[] = {
        {"", 0, '-', true},
        {"-5", 0, '-', false},
        {"5", 1, '-', false},
        {"5", 0, '-', true},
        {"-5", 0, '.', false},
        {"-5", 2, '.', true},
        {"5.1", 1, '.', false},
        {"", 0, '.', true},
        {"12", 1, '7', true},
        {"12", 2, '\b', true},
        {"", 0, 'a', false},
        {"", 0, ' ', false},
    };
    for (const KeyCase &c : cases) {
        const QChar key = QLatin1Char(c.key);
        const QChar result = FilterNumericKey(QString::fromUtf8(c.text), c.caret, key);
        // A refused key comes back as the null character, a passed one unchanged.
        EXPECT_EQ(result, c.passes ? key : QChar(0)) << c.text << " caret " << c.caret << " key " << c.key;
    }
}

TEST(Sscanf, ColourTextsAndWhereScanningStops)
{
    int32_t r = -1, g = -1, b = -1;
    const QString format = QStringLiteral("RGB(%d,%d,%d)");
    // The blank before 34 is skipped, as %d does in the C function of the same name.
    EXPECT_EQ(sscanf(QStringLiteral("RGB(12, 34,56)"), format, {&r, &g, &b}), 3);
    EXPECT_EQ(r, 12);
    EXPECT_EQ(g, 34);
    EXPECT_EQ(b, 56);

    struct StopCase
    {
        const char *source;
        int stored;
    };
    // The second number is how many fields were filled before scanning stopped. Stopping early is
    // not an error here; only the count tells the caller about it.
    const StopCase cases[] = {
        {"RGB(12,,56)", 1}, // empty field
        {"RGB(7)", 1},      // no further "," in the source
        {"RGB(1,2,", 2},    // nothing behind the last literal
        {"clRed", 0},       // literal "(" never found
        {"RGB(+5,-6,0)", 3},
        {"", 0},
    };
    for (const StopCase &c : cases)
        EXPECT_EQ(sscanf(QString::fromUtf8(c.source), format, {&r, &g, &b}), c.stored) << c.source;

    // Unknown directives end scanning.
    EXPECT_EQ(sscanf(QStringLiteral("5"), QStringLiteral("%x"), {&r}), 0);
}

TEST(Sscanf, FloatsTextsAndBadNumbers)
{
    long double extended = 0;
    double plain = 0;
    QString word;
    // The same %f fills a long double here and a double below, so the type of the target decides.
    // %s ends at the next blank, which leaves "rest" unread.
    EXPECT_EQ(sscanf(QStringLiteral("  -1.5e2 name rest"), QStringLiteral("%f %s"), {&extended, &word}), 2);
    EXPECT_EQ(extended, -150.0L);
    EXPECT_EQ(word, QStringLiteral("name"));
    // These values have exact binary forms, so comparing with == is sound.
    for (const auto &[text, value] : {std::pair{"0.25", 0.25}, std::pair{"+1.5e+3", 1500.0},
                                      std::pair{"-.5", -0.5}, std::pair{"7", 7.0}}) {
        EXPECT_EQ(sscanf(QString::fromUtf8(text), QStringLiteral("%f"), {&plain}), 1) << text;
        EXPECT_EQ(plain, value) << text;
    }

    int32_t value = 77;
    // Unlike an empty field, a number that is present but malformed throws. In "1-2" the whole run
    // of digits and signs is taken as one number, otherwise 1 would be stored. The last text
    // exceeds 32 bits. The target keeps its 77 each time.
    for (const char *bad : {"1-2", "+-3", "99999999999"}) {
        EXPECT_THROW(sscanf(QString::fromUtf8(bad), QStringLiteral("%d"), {&value}), std::invalid_argument) << bad;
        EXPECT_EQ(value, 77) << bad;
    }
    EXPECT_THROW(sscanf(QStringLiteral("1e"), QStringLiteral("%f"), {&plain}), std::invalid_argument);
    // A target of the wrong type is refused rather than written through.
    EXPECT_THROW(sscanf(QStringLiteral("12"), QStringLiteral("%d"), {&word}), std::invalid_argument);
    // The cast gives the null pointer the type that %d wants, so it is refused for being null and
    // not for its type.
    EXPECT_THROW(sscanf(QStringLiteral("12"), QStringLiteral("%d"), {static_cast<int32_t *>(nullptr)}),
                 std::invalid_argument);
}

} // namespace

} // namespace TextHelpersTests
