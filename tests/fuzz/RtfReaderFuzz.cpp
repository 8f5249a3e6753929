// libFuzzer target of the RTF reader: cmake -DPAVIX_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
// -DCMAKE_C_COMPILER=clang, then build/tests/fuzz_rtf_reader tests/data/rtf/corpus
#include "RtfFuzzEntry.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!RtfReaderFuzzOne(data, size))
        std::abort();
    return 0;
}
