/*
 * Reads the input as RTF, writes the document and reads that back; only plain text is compared, so
 * lost formatting goes unnoticed.
 */
#include "RtfFuzzEntry.h"

#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"

bool RtfReaderFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TRtfTextDocument first;
    TRtfReader::Read(input, first);
    const QByteArray written = TRtfWriter::Write(first);
    TRtfTextDocument second;
    TRtfReader::Read(written, second);
    return first.toRawText() == second.toRawText();
}
