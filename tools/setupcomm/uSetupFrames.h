#pragma once

#include <QByteArray>

#include <cstdint>

// The request frames of the setup tools: "QDB", the direction fields "0" + the three low
// decimal digits of the source byte and "0000", the code field "0" + the three low digits
// of the command, the length field, the payload, "QDE" and the two upper-case hexadecimal
// digits of the low 8 bits of the sum of every byte before them. Nothing pads a frame.
namespace SetupFrames {

constexpr int FileNameSize = 16;
constexpr int FrameOverhead = 24;
constexpr int FileHeadSize = FileNameSize + 4;
constexpr int PreviewBlockSize = 10;

// Payload: the file name in 16 bytes (zero-filled), the offset as u32 little-endian, the
// data; the length field counts all three. Total data + 44 bytes.
QByteArray MakeFileFrame(std::uint8_t source, std::uint8_t command, const QByteArray &fileName,
                         std::uint32_t offset, const QByteArray &data);
// Code 60 with the 10-byte preview block: 34 bytes.
QByteArray MakePreviewFrame(std::uint8_t source, const QByteArray &block);
// The data as the payload: data + 24 bytes.
QByteArray MakePlainFrame(std::uint8_t source, std::uint8_t command, const QByteArray &data);

} // namespace SetupFrames

// The one outstanding request of a tool's main window: the frame a time-out sends again.
struct SendSlot
{
    QByteArray Frame;
    std::uint8_t Source = 0;
    std::uint8_t Command = 0;
    std::uint32_t Offset = 0;
    bool Waiting = false;
    int ResendCount = 0;

    void Clear() { *this = SendSlot(); }
};
