/*
 * Builds request frames as byte arrays and sends nothing itself. The public functions lay out
 * their payloads and pass them to Frame, which adds the markers, fields and checksum.
 */
#include "uSetupFrames.h"

#include <stdexcept>

namespace {

// "0" followed by the three low decimal digits of a byte.
QByteArray CodeField(std::uint8_t value)
{
    return QByteArray::number(value % 1000).rightJustified(4, '0');
}

QByteArray Frame(std::uint8_t source, std::uint8_t command, const QByteArray &payload)
{
    // The length field has four digits; 10000 would widen it and shift all that follows.
    if (payload.size() > 9999)
        throw std::length_error("frame payload over 9999 bytes");
    QByteArray frame("QDB");
    frame.reserve(payload.size() + SetupFrames::FrameOverhead);
    frame.append(CodeField(source));
    frame.append("0000");
    frame.append(CodeField(command));
    frame.append(QByteArray::number(payload.size()).rightJustified(4, '0'));
    frame.append(payload);
    frame.append("QDE");
    // Summed after "QDE" is in place and before the digits are added: a sum of 0x2A7 ends the
    // frame with "A7".
    unsigned sum = 0;
    for (const char c : frame)
        sum += static_cast<std::uint8_t>(c);
    static const char digits[] = "0123456789ABCDEF";
    frame.append(digits[(sum >> 4) & 0xF]);
    frame.append(digits[sum & 0xF]);
    return frame;
}

} // namespace

namespace SetupFrames {

QByteArray MakeFileFrame(std::uint8_t source, std::uint8_t command, const QByteArray &fileName,
                         std::uint32_t offset, const QByteArray &data)
{
    // A name of exactly 16 bytes fits but leaves no terminating zero.
    if (fileName.size() > FileNameSize)
        throw std::length_error("file name over 16 bytes");
    QByteArray payload = fileName;
    payload.append(QByteArray(FileNameSize - fileName.size(), '\0'));
    // Lowest byte first: offset 0x400 is sent as 00 04 00 00, always at payload bytes 16 to 19.
    for (int i = 0; i < 4; ++i)
        payload.append(static_cast<char>((offset >> (8 * i)) & 0xFF));
    payload.append(data);
    return Frame(source, command, payload);
}

QByteArray MakePreviewFrame(std::uint8_t source, const QByteArray &block)
{
    if (block.size() != PreviewBlockSize)
        throw std::length_error("preview block must be 10 bytes");
    return Frame(source, 60, block);
}

QByteArray MakePlainFrame(std::uint8_t source, std::uint8_t command, const QByteArray &data)
{
    return Frame(source, command, data);
}

} // namespace SetupFrames
