#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz input through the RTF reader and writer: read it, write what was read, read
// that again. True when the second read holds the same text as the first (the writer
// loses nothing the reader took). Shared by the fuzzer and the corpus test.
bool RtfReaderFuzzOne(const std::uint8_t *data, std::size_t size);
