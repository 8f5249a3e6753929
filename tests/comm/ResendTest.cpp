// When the send-wait loop sends the frame again: at once after a damaged answer while it
// was the only answer owed, otherwise only when a wait ran out. A damaged answer while two
// sends are out, and a sound reply of another command, end no wait, so a late good answer
// to an earlier send is never cut short by an extra send.
#include "frames/uControlCardProtocol.h"
#include "transports/uProcessorBase.h"

#include "VirtualCard.h"

#include "ResultPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Names of this file stay apart from those of the files it is compiled with.
namespace ResendTests {

namespace {

constexpr int kTimeoutMs = 40;

// Answers each written frame with the next scripted reply, before the wait begins, and
// notes whether the wait was already released when it began.
class TScriptedTransport : public ProcessorBase
{
public:
    explicit TScriptedTransport(std::vector<QByteArray> replies, bool keepsChannel = true)
        : ProcessorBase(nullptr, kTimeoutMs), m_replies(std::move(replies)), m_keepsChannel(keepsChannel)
    {
    }

    std::vector<bool> ReleasedBeforeWait;

protected:
    bool WriteFrame(const QByteArray &) override
    {
        if (m_next < m_replies.size())
            OnData(m_replies[m_next]);
        ++m_next;
        return true;
    }

    bool WaitForReply(int timeoutMs) override
    {
        ReleasedBeforeWait.push_back(ReplyWaitEnded());
        return ProcessorBase::WaitForReply(timeoutMs);
    }

    bool AnswersReachLaterExchanges() const override { return m_keepsChannel; }

private:
    std::vector<QByteArray> m_replies;
    std::size_t m_next = 0;
    bool m_keepsChannel;
};

QByteArray Garbled(QByteArray frame)
{
    frame[frame.size() - 1] = frame.at(frame.size() - 1) == '0' ? '1' : '0';
    return frame;
}

struct ResendCase
{
    const char *what;
    std::vector<QByteArray> replies;
    ResultCodeType code;
    std::vector<bool> released;
};

TEST(ResendTest, ADamagedAnswerAsksAgainAtOnceOnlyWhileNoOtherSendIsOut)
{
    const QByteArray good = VirtualCard::ReplyFrame(5020, "0");
    const QByteArray other = VirtualCard::ReplyFrame(5054, "P1,");
    QByteArray requestForm = good;
    requestForm.replace(3, 8, "00010000");
    // clang-format off
    const std::vector<ResendCase> cases = {
        {"good reply", {good}, ResultCodeType::Success, {true}},
        // The damaged frame was the card's answer to the only send: the frame goes out
        // again at once, and nothing more is owed after the good answer.
        {"bad checksum, then good", {Garbled(good), good}, ResultCodeType::Success, {true, true}},
        // The first send went unanswered: the damaged frame may answer it, and the good
        // answer to the second send may still come, so the wait runs out. The third send is
        // answered; one answer is still owed, and the channel's last wait takes it.
        {"no answer, bad checksum, then good", {QByteArray(), Garbled(good), good}, ResultCodeType::Success,
         {false, false, true, false}},
        // A frame that is not a card's answer leaves the answer to the first send owed:
        // after the reply the exchange waits for it (the last wait).
        {"request direction, then good", {requestForm, good}, ResultCodeType::Success, {false, true, false}},
        {"always damaged", {Garbled(good), Garbled(good), Garbled(good)}, ResultCodeType::UnauthorizedAccessReplyPacket,
         {true, true, true}},
        {"another command's reply waits out the time-out", {other, good}, ResultCodeType::Success, {false, true, false}},
    };
    // clang-format on
    ControlCardProtocol clear(20);
    clear.MakeClearContent();
    const QByteArray frame = clear.Build();
    for (const ResendCase &c : cases) {
        SCOPED_TRACE(c.what);
        TScriptedTransport transport(c.replies);
        const TProtocolResult result = transport.Execute(frame);
        EXPECT_THAT(result, HasCode(c.code));
        EXPECT_EQ(transport.ReleasedBeforeWait, c.released);
        EXPECT_EQ(transport.SendCount(), static_cast<int>(std::min<std::size_t>(c.released.size(), c.replies.size())));
        if (c.code == ResultCodeType::Success) {
            EXPECT_EQ(result.Data, QByteArray("0"));
        }
    }
}

TEST(ResendTest, OwedAnswersAreAwaitedOnlyWhereTheChannelOutlivesTheExchange)
{
    // The first send goes unanswered, the second is answered: the answer to the first may
    // still come, and only a channel that the next exchange uses again could carry it there.
    const QByteArray good = VirtualCard::ReplyFrame(5020, "0");
    ControlCardProtocol clear(20);
    clear.MakeClearContent();
    const QByteArray frame = clear.Build();
    for (const bool keepsChannel : {true, false}) {
        SCOPED_TRACE(keepsChannel ? "serial line" : "a socket per exchange");
        TScriptedTransport transport({QByteArray(), good}, keepsChannel);
        EXPECT_THAT(transport.Execute(frame), Succeeds());
        EXPECT_EQ(transport.SendCount(), 2);
        const std::vector<bool> waits = keepsChannel ? std::vector<bool>{false, true, false} : std::vector<bool>{false, true};
        EXPECT_EQ(transport.ReleasedBeforeWait, waits) << "a wait for the owed answer after the reply, or none";
    }
}

} // namespace

} // namespace ResendTests
