/*
 * Saves the input as a file, since the archive reader takes a path, then reads members singly and
 * all together.
 */
#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "office/formats/uZipArchive.h"

void ZipFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QString archive = WriteFuzzFile(QStringLiteral("fuzz.zip"), FuzzBytes(data, size));
    const QStringList names = TZipArchive::MemberNames(archive);
    for (const QString &name : names)
        TZipArchive::ReadMember(archive, name, 1 << 20);
    TZipArchive::ReadAll(archive, 4 << 20);
}
