#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz input through the readers of one kind of outside file, each shared by its
// libFuzzer target and the test that runs the target's seed corpus. An entry returns
// normally for every input; what the reader refuses is refused with its own error,
// caught here. A memory error, a hang or an abort is the fault the fuzzer looks for.

// A zip archive (.xlsx, .docx): member names, every member inflated within a bound.
void ZipFuzzOne(const std::uint8_t *data, std::size_t size);
// A table item's file, rendered for a small region.
void TableFileFuzzOne(const std::uint8_t *data, std::size_t size);
// A picture item's file: its shape, every frame at a small region size, the first frame.
void PictureFuzzOne(const std::uint8_t *data, std::size_t size);
// Bytes from a card: reply frames found in a stream fed in pieces, the card-query reply.
void CardReplyFuzzOne(const std::uint8_t *data, std::size_t size);
// A scan set's pair of files in the scan-set folder, numbered as at start-up.
void ScanFilesFuzzOne(const std::uint8_t *data, std::size_t size);
// A network block ("ALL.NCF") and the setup tools' reply reader.
void NetworkFileFuzzOne(const std::uint8_t *data, std::size_t size);
// A language file, read by the one-pass reader and by Qt's stream reader alike.
void LanguageFileFuzzOne(const std::uint8_t *data, std::size_t size);
// Answers of the cluster server to a login and a card-list request: reply frames found in
// a stream fed in pieces, their result field and card records.
void ColonyAnswerFuzzOne(const std::uint8_t *data, std::size_t size);
// Records of the GPRS data centre: status and data records, the frames of one terminal's
// data records and the card replies in them.
void GprsRecordFuzzOne(const std::uint8_t *data, std::size_t size);
