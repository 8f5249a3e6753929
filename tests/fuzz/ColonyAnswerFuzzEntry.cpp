#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "colony/uColonyAnswer.h"
#include "frames/uFrameReceiver.h"
#include "frames/uProtocolCodes.h"
#include "frames/uProtocolHelper.h"

namespace {

// What the login and card-list dialogs read of an answer that came as text.
void ReadAnswer(const QByteArray &payload)
{
    TColonyAnswer::ResultOf(payload);
    if (!ProtocolHelper::Decodes(payload))
        return;
    for (const auto &card : TColonyAnswer::ReadCardList(ProtocolHelper::BytesToString(payload)))
        (void)card->Id.size();
}

} // namespace

void ColonyAnswerFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    // The answer to a login or to a card-list request, in pieces as datagrams arrive.
    TFrameReceiver receiver;
    const int request = size > 0 && data[0] % 2 ? ProtocolCodes::CmdColonyLogin : ProtocolCodes::CmdColonyCardList;
    receiver.Reset(ProtocolCodes::ReplyCodeFor(request));
    const qsizetype piece = size > 0 ? 1 + data[size - 1] % 128 : 1;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        for (auto frame = receiver.Feed(bytes.mid(at, piece)); frame; frame = receiver.Next())
            ReadAnswer(frame->Payload);
    ReadAnswer(bytes);
}
