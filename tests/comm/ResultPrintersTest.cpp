// A failed assertion on a result says why: the result's name and its own message, in the
// value gtest prints and in what the matchers explain.
#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::PrintToString;

// Runs the matcher against a value it has to reject and returns the text it wrote to the listener
// while deciding. A matcher that accepts the value is reported here as a failure, but the text is
// still returned, so the caller's own checks go on.
std::string Explained(const auto &matcher, const auto &value)
{
    ::testing::StringMatchResultListener listener;
    EXPECT_FALSE(::testing::ExplainMatchResult(matcher, value, &listener)) << PrintToString(value);
    return listener.str();
}

// The failure message carries the whole text, so a missing part can be judged without running the
// test again. The check does not stop the test, and the remaining parts are still looked for.
void ExpectContains(const std::string &text, const std::string &part)
{
    EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in: " << text;
}

TProtocolResult Exchange(ResultCodeType code, const QString &message)
{
    TProtocolResult result;
    result.ResultCode = code;
    result.Message = message;
    return result;
}

} // namespace

TEST(ResultPrinters, ValuesPrintByNameWithTheirMessage)
{
    // Each row pairs a printed value with the pieces it must contain. The pieces are looked up
    // separately, so their order and the wording between them stay free. The casts of 200 and 77
    // make values that have no enumerator, which must print as their number instead of a name.
    const struct
    {
        std::string Printed;
        std::vector<std::string> Parts;
    } cases[] = {
        {PrintToString(ResultCodeType::CancelSending), {"CancelSending (4)"}},
        {PrintToString(static_cast<ResultCodeType>(200)), {"(value 200)"}},
        {PrintToString(Exchange(ResultCodeType::SocketError, QStringLiteral("端口被占用"))),
         {"SocketError (6)", "端口被占用"}},
        {PrintToString(Exchange(ResultCodeType::Fail, {})), {"Fail (1)", "(no message)"}},
        {PrintToString(TOfficeStatus::Refused), {"Refused"}},
        {PrintToString(static_cast<TOfficeStatus>(77)), {"(value 77)"}},
        {PrintToString(TOfficeResult::Error(TOfficeStatus::TimedOut, QStringLiteral("转换“a.docx”超过 600 秒"))),
         {"TimedOut", "a.docx", "600"}},
        {PrintToString(TOfficeResult::Error(TOfficeStatus::Failed, QStringLiteral("x"), TOfficeReason::NoPdfReader)),
         {"Failed (NoPdfReader)", "\"x\""}},
    };
    for (const auto &c : cases)
        for (const std::string &part : c.Parts)
            ExpectContains(c.Printed, part);
}

// The first half shows that each matcher accepts a fitting result, with Succeeds() used on both
// result types. The second half feeds them results they must reject and reads the explanation.
TEST(ResultPrinters, MatchersPassOnTheRightResultAndExplainAFailureByItsMessage)
{
    const TProtocolResult sent = Exchange(ResultCodeType::Success, {});
    const TProtocolResult refused = Exchange(ResultCodeType::UnauthorizedAccessReplyPacket, QStringLiteral("密码错误"));
    const TOfficeResult done = TOfficeResult::Success();
    const TOfficeResult late = TOfficeResult::Error(TOfficeStatus::TimedOut, QStringLiteral("took over 600 s"));

    EXPECT_THAT(sent, Succeeds());
    EXPECT_THAT(refused, HasCode(ResultCodeType::UnauthorizedAccessReplyPacket));
    EXPECT_THAT(done, Succeeds());
    EXPECT_THAT(done, IsOk());
    EXPECT_THAT(late, HasStatus(TOfficeStatus::TimedOut));

    ExpectContains(Explained(Succeeds(), refused), "密码错误");
    // One explanation has to hold both the code's name and the result's message, so it is kept in
    // a variable and searched twice. The same goes for the office status below.
    const std::string wrongCode = Explained(HasCode(ResultCodeType::Success), refused);
    ExpectContains(wrongCode, "UnauthorizedAccessReplyPacket");
    ExpectContains(wrongCode, "密码错误");
    ExpectContains(Explained(IsOk(), late), "took over 600 s");
    const std::string wrongStatus = Explained(HasStatus(TOfficeStatus::Done), late);
    ExpectContains(wrongStatus, "TimedOut");
    ExpectContains(wrongStatus, "took over 600 s");
    // What the assertion says it wanted names the value, not its number.
    ExpectContains(::testing::DescribeMatcher<TProtocolResult>(HasCode(ResultCodeType::CancelSending)), "CancelSending");
}
