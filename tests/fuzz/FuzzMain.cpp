// The libFuzzer driver of the targets; PAVIX_FUZZ_ENTRY names the target's entry
// (FuzzEntries.h). Every run gets a home folder of its own and an offscreen Qt
// application, as the tests do: cmake -DPAVIX_FUZZ=ON with clang, then
// bash scripts/fuzz.sh runs each target on its seed corpus.
#include "FuzzEntries.h"

#include <QGuiApplication>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir home;
    qputenv("PAVIX_HOME", home.path().toUtf8());
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    PAVIX_FUZZ_ENTRY(data, size);
    return 0;
}
