#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "uControlCardInfo.h"
#include "frames/uFrameReceiver.h"

void CardReplyFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    // In pieces of a size the input chooses, as datagrams and serial reads arrive.
    TFrameReceiver receiver;
    receiver.Reset(size > 0 && data[0] % 2 ? 5001 : -1);
    const qsizetype piece = size > 0 ? 1 + data[size - 1] % 64 : 1;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        for (auto frame = receiver.Feed(bytes.mid(at, piece)); frame; frame = receiver.Next())
            TControlCardInfo::ReadQueryReply(QString::fromLatin1(frame->Payload));
    TControlCardInfo::ReadQueryReply(QString::fromLatin1(bytes));
}
