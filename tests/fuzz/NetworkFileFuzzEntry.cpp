/*
 * Parses the input as a network block, builds and parses again what was accepted, then feeds the
 * same bytes to the reply reader.
 */
#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "uNcfBlock.h"
#include "uReplyReader.h"

void NetworkFileFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    if (const std::optional<TNcfSettings> settings = NcfBlock::Parse(bytes))
        NcfBlock::Parse(NcfBlock::Build(*settings));
    ReplyReader reader;
    reader.FeedBytes(bytes, [&](int, const QByteArray &reply) {
        NcfBlock::Parse(reply);
        reader.Reset();
    });
}
