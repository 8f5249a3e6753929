#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "language/uLanguageDocument.h"

#include <cstdlib>

void LanguageFileFuzzOne(const std::uint8_t *data, std::size_t size)
{
    // The one-pass reader must read a file as Qt's stream reader does, or leave it to it:
    // any difference between the two is a fault, and ends the run for the fuzzer to keep.
    const QByteArray bytes = FuzzBytes(data, size);
    QString fastError;
    QString generalError;
    const auto fast = TLanguageDocument::Parse(bytes, &fastError);
    const auto general = TLanguageDocument::ParseGeneral(bytes, &generalError);
    if (bool(fast) != bool(general) || (fast && !(fast->Root() == general->Root())) || fastError != generalError)
        std::abort();
}
