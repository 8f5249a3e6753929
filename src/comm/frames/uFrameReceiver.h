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
// Bytes behind a found frame stay for the next search: after a re-send a second answer
// to the same request may follow the first at once.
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

    // Appends bytes and searches; a found frame is taken off the front of the buffer.
    std::optional<Frame> Feed(const char *data, qsizetype count);
    std::optional<Frame> Feed(const QByteArray &bytes) { return Feed(bytes.constData(), bytes.size()); }
    // Searches the bytes still buffered.
    std::optional<Frame> Next() { return Feed(nullptr, 0); }
    // Forgets the buffered bytes, keeps the counts.
    void ClearBuffer() { m_buffer.clear(); }

    qsizetype Buffered() const { return m_buffer.size(); }
    int RejectedCount() const { return m_rejected; }
    // Damaged frames that were whole (sound header, all their bytes, bad end marker or
    // checksum): a card's answer spoilt on the line, so one answer of the card.
    int DamagedAnswerCount() const { return m_damagedAnswers; }

private:
    enum class Check {
        Incomplete,
        Unsound,
        DamagedWhole,
        Sound
    };
    Check CheckAt(qsizetype pos, Frame &frame, qsizetype &length) const;
    bool IsWanted(int code) const;
    void DropToNextMarker();
    std::optional<Frame> LookAhead(qsizetype &end) const;

    QByteArray m_buffer;
    int m_expected = -1;
    int m_rejected = 0;
    int m_damagedAnswers = 0;
};
