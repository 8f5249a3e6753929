#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// Finds reply frames in a byte stream that arrives in pieces.
//
// A frame is taken only when it is complete and sound: begin marker, the reply direction
// ("0000" then "0001"), an accepted code, end marker and checksum. Only the expected
// reply code ends the search (any accepted code while none is expected). Unsound bytes
// are dropped up to the next begin marker and the search goes on, so a garbled reply
// never hides a good one behind it; a sound frame with another code is dropped whole.
class TFrameReceiver
{
public:
    struct Frame
    {
        std::uint16_t Code = 0;
        QByteArray Payload;
    };

    // The reply code that ends the search; -1 accepts any accepted code.
    void Reset(int expectedCode = -1);

    // Appends bytes and searches; a found frame empties the buffer (what follows it
    // belongs to no request).
    std::optional<Frame> Feed(const char *data, qsizetype count);
    std::optional<Frame> Feed(const QByteArray &bytes) { return Feed(bytes.constData(), bytes.size()); }

    qsizetype Buffered() const { return m_buffer.size(); }
    int RejectedCount() const { return m_rejected; }
    // Frames refused as damaged (not those of another command); each one asks for a re-send.
    int GarbledCount() const { return m_garbled; }

private:
    enum class Check { Incomplete, Unsound, Sound };
    Check CheckAt(qsizetype pos, Frame &frame, qsizetype &length) const;
    bool IsWanted(int code) const;
    void DropToNextMarker();
    std::optional<Frame> LookAhead() const;

    QByteArray m_buffer;
    int m_expected = -1;
    int m_rejected = 0;
    int m_garbled = 0;
};
