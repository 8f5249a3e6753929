#include "FuzzEntries.h"

#include "uControlCardInfo.h"
#include "uDisplayInfo.h"
#include "frames/uFrameReceiver.h"
#include "transports/uGprsHelper.h"
#include "frames/uProtocolHelper.h"

#include <algorithm>
#include <vector>

namespace {

// The input cut into whole records; the last one filled up with zeros, as a receive
// buffer is cleared before every call.
std::vector<TDccRecord> Records(const std::uint8_t *data, std::size_t size)
{
    std::vector<TDccRecord> records;
    for (std::size_t at = 0; at < size; at += DCC_RECORD_SIZE) {
        TDccRecord record{};
        std::copy(data + at, data + std::min(size, at + DCC_RECORD_SIZE), record.begin());
        records.push_back(record);
    }
    return records;
}

void ReadReply(const QByteArray &payload)
{
    if (!ProtocolHelper::Decodes(payload))
        return;
    const QString text = ProtocolHelper::BytesToString(payload);
    TControlCardInfo::ReadQueryReply(text);
    TDisplayInfo::ReadQueryReply(text);
}

} // namespace

void GprsRecordFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const std::vector<TDccRecord> records = Records(data, size);
    if (records.empty())
        return;
    // The terminal asked is the first record's; the data records of others are not its
    // answer. The frames of its records are searched across records, as a card's answer
    // may come in more than one.
    const QByteArray terminal = GprsHelper2::GetTerminalId(records.front());
    TFrameReceiver receiver;
    receiver.Reset(records.front()[DCC_ID_SIZE + 1] % 2 ? 5001 : -1);
    for (const TDccRecord &record : records) {
        // Status records carry one byte that is only compared; data records of others
        // are dropped.
        if (GprsHelper2::GetMessageType(record) != DCC_TYPE_DATA || GprsHelper2::GetTerminalId(record) != terminal)
            continue;
        for (auto frame = receiver.Feed(GprsHelper2::GetMessageData(record)); frame; frame = receiver.Next())
            ReadReply(frame->Payload);
    }
}
