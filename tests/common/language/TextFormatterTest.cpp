/*
 * Feeds patterns and argument lists to TTextFormatter. TryFormat yields the filled text, or an
 * empty optional when pattern and arguments do not fit; FormatOr turns such a refusal into the
 * built-in text, so a faulty translation still shows something usable.
 */
#include "language/uTextFormatter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TCase
{
    const char *pattern = nullptr;
    QVariantList args;
    // Empty means that TryFormat must refuse the pattern, which differs from an empty text.
    std::optional<QString> expected;
};

} // namespace

TEST(TextFormatter, FillsPlaceholdersAndRefusesMismatches)
{
    const std::optional<QString> refused;
    // An index also moves the place where plain placeholders go on: "%1:s %0:s %s" with a, b takes
    // b, a, then b again. Precision on %d pads digits without counting the sign, so -7 under
    // "%5.3d" becomes -007 and then gets one space. For %x the argument's type sets the length: an
    // int -1 gives 8 digits, a qint64 -2 gives 16.
    const TCase cases[] = {
        {"共%d个节目", {5}, QStringLiteral("共5个节目")},
        {"%s: %d", {QStringLiteral("屏幕"), 3}, QStringLiteral("屏幕: 3")},
        {"100%%", {}, QStringLiteral("100%")},
        {"%d%%", {50}, QStringLiteral("50%")},
        {"{} {0} {%}", {}, refused},
        {"{} and {0}", {}, QStringLiteral("{} and {0}")},
        {"100%", {}, refused},
        {"%", {QStringLiteral("x")}, refused},
        {"%d %d", {1}, refused},
        {"%s", {}, refused},
        {"%d", {QStringLiteral("x")}, refused},
        {"%d", {2.5}, refused},
        {"%s", {7}, QStringLiteral("7")},
        {"%q", {1}, refused},
        {"[%5d|%-4s]", {42, QStringLiteral("ab")}, QStringLiteral("[   42|ab  ]")},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b a b")},
        {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b a")},
        {"%9:s", {QStringLiteral("a")}, refused},
        {"%.2f m", {3.14159}, QStringLiteral("3.14 m")},
        {"%f", {1}, QStringLiteral("1.00")},
        {"%.3d", {7}, QStringLiteral("007")},
        {"%.3d", {-7}, QStringLiteral("-007")},
        {"%5.3d", {-7}, QStringLiteral(" -007")},
        {"%x", {255}, QStringLiteral("FF")},
        {"%.4x", {255}, QStringLiteral("00FF")},
        {"%x", {-1}, QStringLiteral("FFFFFFFF")},
        {"%x", {qint64(-2)}, QStringLiteral("FFFFFFFFFFFFFFFE")},
        {"%u", {-1}, QStringLiteral("4294967295")},
        {"%u", {42}, QStringLiteral("42")},
        {"%*d", {3, 7}, QStringLiteral("  7")},
        {"%*d", {QStringLiteral("3"), 7}, refused},
        {"%.1s", {QStringLiteral("abc")}, QStringLiteral("a")},
    };
    for (const TCase &c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(TTextFormatter::TryFormat(pattern, c.args), c.expected) << c.pattern;
    }
}

TEST(TextFormatter, HugeWidthsAreBounded)
{
    // The width does not fit in 32 bits; the result is held to 4096 characters, with the number
    // still at its right end.
    const auto filled = TTextFormatter::TryFormat(QStringLiteral("%99999999999d"), {1});
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->size(), 4096);
    EXPECT_TRUE(filled->endsWith(QLatin1Char('1')));
}

TEST(TextFormatter, MismatchFallsBackToTheBuiltInText)
{
    const QString builtIn = QStringLiteral("共%d个");
    EXPECT_EQ(TTextFormatter::FormatOr(QStringLiteral("%d programs"), builtIn, {4}),
              QStringLiteral("4 programs"));
    EXPECT_EQ(TTextFormatter::FormatOr(QStringLiteral("%s of %s"), builtIn, {4}),
              QStringLiteral("共4个"));
    // Here the built-in text lacks its argument too, so it comes back unfilled, with %d still in
    // it.
    EXPECT_EQ(TTextFormatter::FormatOr(QStringLiteral("50%"), builtIn, {}), builtIn);
}
